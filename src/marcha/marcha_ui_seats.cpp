/*
 * Matches points in the table's design space to controls, pawns and seats, and gathers what is
 * shown for a seat. A press goes first to the hit rectangles left by the last paint, and only a
 * press that none of them holds is tried as a tap on a pawn. Hovering reads the same list,
 * repaints when the control under the pointer changes, and moves the host's player card from seat
 * to seat. Seats count from the viewer, who is seat 0.
 */
#include <QLineF>

#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"
#include "party/player_card.h"
#include "party/table_host.h"

// The controller's side of the table's places: where each pawn is drawn, what a seat's plate
// and player card show, and which control or pawn a press or the pointer finds.
namespace marcha {

namespace {

// A tap on a pawn counts within this many board units, measured to its cell and to its
// figure, which stands up from the cell.
constexpr double PICK_REACH = 44;
constexpr double FIGURE_RISE = 28;

}  // namespace

void MarchaUi::_layout()
{
    // Until the widget has a size of its own, the parent's size stands in for it.
    QSizeF area(size());
    if (area.isEmpty() && parentWidget()) area = QSizeF(parentWidget()->size());
    layout.pass(area, host && host->phone_layout_active());
    if (view) view->load_art();
    _redraw();
}

BoardPoint MarchaUi::pawn_point(int seat, int i) const
{
    const PawnRef p{seat, i};
    if (!p.valid()) return {};
    // A running animation wins over the rules' position, so taps look for a moving pawn where the
    // animation has it. Without a game the pawns stand at home.
    if (const auto at = anim.point(p)) return *at;
    if (!g) return BoardLayoutR57::home_cell(seat, i);
    return MoveAnimation::cell_of(seat, g->pawns[std::size_t(seat)][std::size_t(i)]);
}

std::optional<PawnRef> MarchaUi::pawn_at(QPointF p) const
{
    if (!g || mode != QLatin1String("game") || tut_page >= 0 || menu_open || confirm_quit || !my_turn() || busy ||
        sel_card < 0)
        return std::nullopt;
    const QRectF b = layout.board_rect();
    // The width is the divisor just below, so a board not laid out yet finds no pawn.
    if (b.width() <= 0) return std::nullopt;
    const QPointF q = (p - b.topLeft()) / (b.width() / TableLayout::BOARD_UNITS);
    std::optional<PawnRef> best;
    double best_d = PICK_REACH;
    for (const PawnRef& c : candidate_pawns()) {
        const BoardPoint at = pawn_point(c.seat, c.pawn);
        // With the cell at (300, 300) the figure's point is (300, 272). A tap at (300, 240) is 60
        // from the cell but 32 from the figure, so it counts.
        const double d = std::min(QLineF(q, QPointF(at.x, at.y)).length(),
                                  QLineF(q, QPointF(at.x, at.y - FIGURE_RISE)).length());
        if (d < best_d) {
            best_d = d;
            best = c;
        }
    }
    return best;
}

void MarchaUi::on_press(QPointF p)
{
    // Walked backwards because a control drawn later lies over the earlier ones.
    for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
        if (it->rect.contains(p)) {
            press(it->id);
            return;
        }
    }
    if (const auto piece = pawn_at(p)) pick_pawn(*piece);
}

void MarchaUi::on_hover(QPointF p)
{
    QString id;
    for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
        if (it->rect.contains(p)) {
            id = it->id;
            break;
        }
    }
    int seat = -1;
    const bool table = mode == QLatin1String("game") || mode == QLatin1String("over");
    if (table && tut_page < 0 && !menu_open && !confirm_quit && !choice_open) {
        // A search of its own, since the one above stops at the topmost control: a seat is found
        // even when another control lies over it. "seat_2" gives 2.
        for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
            if (it->id.startsWith(QLatin1String("seat_")) && it->rect.contains(p)) {
                seat = it->id.mid(5).toInt();
                break;
            }
        }
    }
    // The hits stay as drawn: a press right after this move still finds its control.
    if (id != hover_id) {
        hover_id = id;
        if (view) view->update();
    }
    if (!host || seat == hover_seat) return;
    party::PlayerCard& card = host->table_player_card();
    // The key must be the one the seat was hovered with, so the old seat is let go before
    // hover_seat changes.
    if (hover_seat >= 0) card.unhover(QStringLiteral("marcha_seat_%1").arg(hover_seat));
    hover_seat = seat;
    if (seat >= 0)
        card.hover(QStringLiteral("marcha_seat_%1").arg(seat), seat_info(seat),
                   view ? view->seat_rect(seat) : QRect());
}

// Empty for offline tables, bots and seats without an entry; seat_avatar takes that as having no
// picture.
QVariantMap MarchaUi::seat_look(int seat) const
{
    if (!online || seat < 0 || seat >= players.size()) return {};
    const QVariantMap entry = players[seat].toMap();
    if (entry.value(QStringLiteral("bot")).toBool()) return {};
    return entry;
}

QImage MarchaUi::seat_avatar(int seat) const
{
    const QVariantMap entry = seat_look(seat);
    if (entry.isEmpty() || !host) return {};
    QImage picture = host->avatar_texture_for(entry);
    if (picture.isNull()) {
        const QString id = entry.value(QStringLiteral("avatar")).toString();
        picture = host->avatar_texture(id.isEmpty() ? QStringLiteral("warrior") : id);
    }
    return picture;
}

QVariantMap MarchaUi::seat_info(int seat) const
{
    if (seat < 0 || seat >= SEATS) return {};
    // With view_seat 1, seat 0 shows kingdom 1 and the last seat wraps round to kingdom 0.
    const int kingdom = (seat + view_seat) % SEATS;
    QVariantMap info{
        {"name", seat_name(seat)},
        {"mode", "marcha"},
        {"mode_label", "MARCHA REAL"},
        {"subtitle", QString::fromUtf8(KINGDOM_LABEL[std::size_t(kingdom)]) +
                         (seat == 2 ? QStringLiteral(" · ALIADO") : QStringLiteral(" · ADVERSÁRIO"))}};
    const QString portrait = QString::fromLatin1(BOT_PORTRAITS[std::size_t(seat)]);
    if (online && seat < players.size()) {
        const QVariantMap entry = players[seat].toMap();
        const bool bot = entry.value(QStringLiteral("bot")).toBool();
        info.insert(QStringLiteral("user_id"), entry.value(QStringLiteral("user_id")));
        info.insert(QStringLiteral("bot"), bot);
        if (bot) {
            info.insert(QStringLiteral("avatar"), portrait);
        } else {
            const QImage picture = seat_avatar(seat);
            if (!picture.isNull()) info.insert(QStringLiteral("avatar"), picture);
            // Only missing keys are copied, so the name set above stays. When no picture was
            // found, the entry's own "avatar" value passes through here instead.
            for (auto it = entry.begin(); it != entry.end(); ++it)
                if (!info.contains(it.key())) info.insert(it.key(), it.value());
        }
    } else {
        info.insert(QStringLiteral("bot"), seat != 0);
        info.insert(QStringLiteral("avatar"), portrait);
    }
    return info;
}

}  // namespace marcha
