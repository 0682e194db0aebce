/*
 * Paints pawns, cards, buttons and panels as simple shapes, reading the table's state from
 * MarchaUi and changing none of its fields directly. Cards and buttons are given string ids such
 * as `card_2` or `menu_quit` as they are drawn, so what can be tapped follows what is on screen.
 * The overlay screens are tested one after another and not as alternatives: a later one paints
 * over an earlier one, and the flash message comes last.
 */
#include <QPainter>
#include <algorithm>

#include "marcha/marcha_draw_context.h"
#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"

// Plain stand-ins for the board, the hand, the context box and the screens over the table,
// drawn until their painted forms take their place.
namespace marcha {

namespace {

const QColor GOLD(222, 182, 92);
const QColor LIGHT(248, 238, 214);
const std::array<QColor, 4> KINGDOM = {QColor(240, 232, 214), QColor(190, 40, 52),
                                       QColor(40, 40, 48), QColor(36, 150, 88)};

// The length is passed along because a string_view need not end in a zero byte.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

void TableView::_interim_board(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    if (!ui.g) return;
    QPainter& p = ctx.p;
    // Paired with the restore at the end, so the pens, brushes and antialiasing set here don't
    // leak into later drawing. The early return must stay above it.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double r = 13 * ctx.board_s() * 1.6;
    const auto offered = ui.candidate_pawns();
    for (int s = 0; s < SEATS; ++s) {
        for (int i = 0; i < PAWNS; ++i) {
            const PawnRef ref{s, i};
            const QPointF c = ctx.board_to_design(ui.pawn_point(s, i));
            const bool lit = std::find(offered.begin(), offered.end(), ref) != offered.end();
            // Chosen wins over offered: a pawn that is both gets the white outline, not the gold
            // one.
            const bool chosen = ui.sel_pawn == ref || ui.sel_target == ref || ui.sel_second == ref;
            p.setPen(QPen(chosen ? QColor(255, 255, 255) : lit ? GOLD : QColor(20, 12, 8), chosen || lit ? 4 : 2));
            // Colours turn with the viewer's seat: with view_seat 1, seat 0 takes entry 1, the
            // red. The table has four entries, so SEATS must not exceed four.
            p.setBrush(KINGDOM[std::size_t((s + ui.view_seat) % SEATS)]);
            p.drawEllipse(c, r, r);
        }
    }
    // The pile's newest card.
    if (!ui.pile.empty()) {
        const QRectF pr = ui.layout.pile_rect();
        p.setPen(QPen(QColor(20, 12, 8), 2));
        p.setBrush(LIGHT);
        p.drawRoundedRect(pr, 8, 8);
        ctx.text(q(rank_text(ui.pile.back().rank)), QPointF(pr.left(), pr.center().y() + 14), Face::title,
                 40, QColor(30, 20, 10), pr.width(), Qt::AlignHCenter);
    }
    p.restore();
}

void TableView::_interim_hand(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    if (!ui.g) return;
    const Cards& hand = ui.g->hands[0];
    // Counts the hidden cards too, so the others keep their places: with card 2 of 5 in flight,
    // the rest stay in slots 0, 1, 3 and 4 of five.
    const int n = int(hand.size());
    for (int i = 0; i < n; ++i) {
        if (std::find(ui.fly_hide.begin(), ui.fly_hide.end(), i) != ui.fly_hide.end()) continue;
        QRectF r = ui.layout.card_rect(i, n);
        // Grows the selected card by 8 both ways and raises its centre by 6.
        if (ui.sel_card == i) r = r.adjusted(-4, -10, 4, -2);
        const QPixmap face = ctx.card_face(hand[std::size_t(i)]);
        // Without a picture for the card, a plain one with its rank is drawn, so the hand stays
        // playable.
        if (!face.isNull()) {
            ctx.crisp(face, r);
        } else {
            ctx.p.setPen(QPen(ui.sel_card == i ? GOLD : QColor(20, 12, 8), 3));
            ctx.p.setBrush(LIGHT);
            ctx.p.drawRoundedRect(r, 8, 8);
            ctx.text(q(rank_text(hand[std::size_t(i)])), QPointF(r.left(), r.center().y() + 16), Face::title,
                     44, QColor(30, 20, 10), r.width(), Qt::AlignHCenter);
        }
        // Uses the raised rectangle, so the touch area matches the card as drawn. The id carries
        // the index in the hand, hidden cards included.
        ctx.hit(r, QStringLiteral("card_%1").arg(i));
    }
}

void TableView::_interim_choices(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    if (!ui.g || ui.mode != QLatin1String("game")) return;
    const TableLayout& lay = ui.layout;
    // Discarding the whole hand takes precedence: the return below keeps the split buttons from
    // being drawn with it.
    if (ui.can_discard_all()) {
        const QRectF r = lay.blk ? lay.rr(TableLayout::R57_PLAY) : lay.rr(QRectF(1335, 600, 300, 76));
        ctx.gold_button(r, QStringLiteral("DESCARTAR TODAS (%1)").arg(ui.g->hands[0].size()), r.height() * 0.42,
                        QStringLiteral("discard_all"));
        return;
    }
    const auto splits = ui.split_options();
    // A single way to split leaves nothing to choose, so neither the buttons nor their cancel
    // appear.
    if (splits.size() < 2) return;
    const QRectF box = lay.rr(QRectF(22, 560, 326, 70));
    // The box is cut into one part per split plus two for the cancel. Two splits in a box 326 wide
    // give parts of 81.5, so buttons of 77.5 with a gap of 4 and a cancel of 163.
    const double w = box.width() / (double(splits.size()) + 2);
    for (std::size_t i = 0; i < splits.size(); ++i) {
        const int s = splits[i];
        // The id names the first part and the label shows both: 3 reads "3+4" with id `split_3`,
        // while 7 leaves nothing over and stands alone.
        ctx.gold_button(QRectF(box.left() + double(i) * w, box.top(), w - 4, box.height()),
                        s == 7 ? QStringLiteral("7") : QStringLiteral("%1+%2").arg(s).arg(7 - s), 18,
                        QStringLiteral("split_%1").arg(s));
    }
    ctx.dark_button(QRectF(box.right() - 2 * w, box.top(), 2 * w, box.height()), QStringLiteral("CANCELAR"), 16,
                    QStringLiteral("cancel"));
}

void TableView::_interim_screens(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    const QSizeF d = ctx.design;
    const auto centred = [&](double w, double h) { return QRectF((d.width() - w) / 2, (d.height() - h) / 2, w, h); };
    // `overlay_wait` holds the result back even though the mode is already "over".
    if (ui.mode == QLatin1String("over") && !ui.overlay_wait) {
        ctx.shade();
        const QRectF r = centred(760, 460);
        ctx.panel(r, true);
        ctx.text(ui.won ? QStringLiteral("VITÓRIA!") : QStringLiteral("DERROTA"), QPointF(r.left(), r.top() + 100),
                 Face::title, 64, ui.won ? GOLD : QColor(240, 140, 40), r.width(), Qt::AlignHCenter, 3);
        ctx.gold_button(QRectF(r.left() + 60, r.top() + 250, r.width() - 120, 80),
                        QStringLiteral("VOLTAR AO SALÃO DA MARCHA"), 28, QStringLiteral("over_again"));
        ctx.dark_button(QRectF(r.left() + 60, r.top() + 350, r.width() - 120, 64), QStringLiteral("SAIR DO MODO"), 24,
                        QStringLiteral("over_back"));
    }
    // An open menu hides the choice panel, but `choice_open` is left as it is, so the panel can
    // return once the menu closes.
    if (ui.mode == QLatin1String("game") && ui.choice_open && !ui.menu_open) {
        const auto entries = ui.two_choices();
        // Tested before shading, so an empty list doesn't darken the table with no panel to close.
        if (!entries.empty()) {
            ctx.shade();
            // Grows by 112 a row to match the step between buttons: two entries make it 474 high,
            // with the last button ending at 320 and the cancel starting at 394.
            const QRectF r = centred(820, 250 + 112 * double(entries.size()));
            ctx.panel(r, true);
            ctx.text(ui.choice_title(), QPointF(r.left(), r.top() + 118), Face::semi_sp, 26, LIGHT, r.width(),
                     Qt::AlignHCenter);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const QRectF b(r.left() + 50, r.top() + 146 + 112 * double(i), r.width() - 100, 62);
                ctx.gold_button(b, entries[i].title, 32, QStringLiteral("choice_") + entries[i].option,
                                entries[i].enabled);
            }
            ctx.dark_button(QRectF(r.center().x() - 150, r.bottom() - 80, 300, 56), QStringLiteral("CANCELAR"), 24,
                            QStringLiteral("choice_cancel"));
        }
    }
    if (ui.menu_open) {
        ctx.shade();
        const QRectF r = centred(600, 380);
        ctx.panel(r, true);
        ctx.text(QStringLiteral("MENU"), QPointF(r.left(), r.top() + 70), Face::title, 40, GOLD, r.width(),
                 Qt::AlignHCenter);
        ctx.gold_button(QRectF(r.left() + 80, r.top() + 110, r.width() - 160, 64), QStringLiteral("CONTINUAR"), 28,
                        QStringLiteral("menu_close"));
        ctx.dark_button(QRectF(r.left() + 80, r.top() + 190, r.width() - 160, 60), QStringLiteral("COMO JOGAR"), 24,
                        QStringLiteral("menu_tutorial"));
        ctx.dark_button(QRectF(r.left() + 80, r.top() + 266, r.width() - 160, 60), QStringLiteral("SAIR DA PARTIDA"),
                        24, QStringLiteral("menu_quit"));
    }
    // A negative page means the tutorial is closed. Pages count from 0, hence the + 1 in the
    // heading.
    if (ui.tut_page >= 0) {
        ctx.shade();
        const QRectF r(60, 140, d.width() - 120, d.height() - 260);
        ctx.panel(r, true);
        ctx.text(QStringLiteral("COMO JOGAR · %1 / %2").arg(ui.tut_page + 1).arg(MarchaUi::TUTORIAL_PAGES),
                 QPointF(r.left(), r.top() + 50), Face::semi_sp2, 18, LIGHT, r.width(), Qt::AlignHCenter);
        const double y = r.bottom() - 96;
        ctx.dark_button(QRectF(r.left() + 40, y, 260, 60), QStringLiteral("ANTERIOR"), 24, QStringLiteral("tut_prev"),
                        ui.tut_page > 0);
        ctx.dark_button(QRectF(r.center().x() - 130, y, 260, 60), QStringLiteral("FECHAR"), 24,
                        QStringLiteral("tut_close"));
        // The last page changes the label but not the id, so the handler of `tut_next` has to tell
        // from the page that the tutorial ends.
        ctx.gold_button(QRectF(r.right() - 300, y, 260, 60),
                        ui.tut_page >= MarchaUi::TUTORIAL_PAGES - 1 ? QStringLiteral("COMEÇAR") : QStringLiteral("PRÓXIMO"),
                        24, QStringLiteral("tut_next"));
    }
    if (!ui.flash.isEmpty()) {
        // Measured with the face and size used to draw it below; change them together or the text
        // no longer has its 30 units of room on either side.
        const double w = ctx.text_w(ui.flash, Face::semi, 26) + 60;
        // Near the top when upright, near the foot otherwise: 180 or 880 down on a design 1000
        // high.
        const QRectF r((d.width() - w) / 2, d.height() * (ui.layout.portrait ? 0.18 : 0.88), w, 56);
        ctx.p.setPen(QPen(GOLD, 2));
        ctx.p.setBrush(QColor(20, 12, 24, 230));
        ctx.p.drawRoundedRect(r, 10, 10);
        ctx.text(ui.flash, QPointF(r.left(), r.top() + 37), Face::semi, 26, LIGHT, r.width(), Qt::AlignHCenter);
    }
}

}  // namespace marcha
