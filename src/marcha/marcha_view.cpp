#include "marcha/marcha_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "marcha/board_layout_r57.h"
#include "marcha/marcha_ui.h"

namespace marcha {

namespace {

const QColor INK(24, 18, 12);
const QColor GOLD(214, 176, 92);
const QColor CREAM(246, 236, 212);
const QColor FELT(28, 74, 52);
const std::array<QColor, 4> KINGDOM = {QColor(240, 232, 214), QColor(190, 40, 52),
                                       QColor(40, 40, 48), QColor(36, 150, 88)};
constexpr double BOARD_SCALE = MarchaView::BOARD.width() / BoardLayoutR57::SIZE;
constexpr double REACH = 44 * BOARD_SCALE * 1.6;
// Each seat's plate beside its corner of the board: the player's home lies bottom left.
constexpr std::array<QRectF, 4> PLATES = {QRectF(100, 500, 300, 80), QRectF(100, 60, 300, 80),
                                          QRectF(1200, 60, 300, 80), QRectF(1200, 500, 300, 80)};
// The chat's button, left of the help and menu icons.
constexpr QRectF CHAT(1260, 10, 100, 40);

QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

MarchaView::MarchaView(MarchaUi* ui, QWidget* parent) : QWidget(parent), _ui(ui)
{
    setObjectName(QStringLiteral("MarchaTableView"));
    setMouseTracking(true);
}

double MarchaView::_k() const
{
    return std::min(width() / DESIGN_W, height() / DESIGN_H);
}

QPointF MarchaView::_origin() const
{
    const double k = _k();
    return {(width() - DESIGN_W * k) / 2, (height() - DESIGN_H * k) / 2};
}

QRectF MarchaView::_to_view(const QRectF& d) const
{
    const double k = _k();
    return {_origin() + d.topLeft() * k, d.size() * k};
}

QPointF MarchaView::_to_view(QPointF d) const
{
    return _origin() + d * _k();
}

QPointF MarchaView::pawn_point(PawnRef p) const
{
    if (!_ui->g || !p.valid()) return {};
    const Cell& c = _ui->g->pawns[std::size_t(p.seat)][std::size_t(p.pawn)];
    BoardPoint b;
    if (c.zone == Zone::home) b = BoardLayoutR57::home_cell(p.seat, p.pawn);
    else if (c.zone == Zone::lane) b = BoardLayoutR57::lane_cell(p.seat, c.pos);
    else b = BoardLayoutR57::track_cell(c.pos);
    return {BOARD.left() + b.x * BOARD_SCALE, BOARD.top() + b.y * BOARD_SCALE};
}

QRect MarchaView::seat_rect(int seat) const
{
    if (seat < 0 || seat >= 4) return {};
    return _to_view(PLATES[std::size_t(seat)]).toAlignedRect().translated(mapTo(window(), QPoint(0, 0)));
}

QRect MarchaView::chat_rect() const
{
    return _to_view(CHAT).toAlignedRect().translated(mapTo(window(), QPoint(0, 0)));
}

QRect MarchaView::hit_rect(const QString& id) const
{
    for (const auto& h : _ui->hits)
        if (h.id == id) return h.rect.toAlignedRect().translated(mapTo(window(), QPoint(0, 0)));
    return {};
}

std::optional<PawnRef> MarchaView::piece_at(QPointF p) const
{
    std::optional<PawnRef> best;
    double best_d = REACH * _k();
    for (const PawnRef& c : _ui->candidate_pawns()) {
        const double d = QLineF(_to_view(pawn_point(c)), p).length();
        if (d <= best_d) {
            best_d = d;
            best = c;
        }
    }
    return best;
}

void MarchaView::mousePressEvent(QMouseEvent* event)
{
    _ui->on_press(event->position());
}

void MarchaView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), INK);
    const double k = _k();
    p.save();
    p.translate(_origin());
    p.scale(k, k);
    p.fillRect(QRectF(0, 0, DESIGN_W, DESIGN_H), FELT);

    const auto text = [&p](const QRectF& r, const QString& s, int px, const QColor& c,
                           int flags = Qt::AlignCenter, bool bold = true) {
        QFont f = p.font();
        f.setPixelSize(px);
        f.setBold(bold);
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, flags | Qt::TextWordWrap, s);
    };
    const auto button = [&](const QRectF& r, const QString& label, const QString& id, bool on = true) {
        p.setPen(QPen(GOLD, 2));
        p.setBrush(on ? QColor(92, 30, 30) : QColor(70, 60, 50));
        p.drawRoundedRect(r, 8, 8);
        text(r, label, 22, on ? CREAM : QColor(160, 150, 140));
        if (on) _ui->hits.push_back({_to_view(r), id});
    };

    const QString& mode = _ui->mode;
    if (mode == QLatin1String("lobby") || !_ui->g) {
        text(QRectF(0, 90, DESIGN_W, 90), QStringLiteral("MARCHA REAL"), 72, GOLD);
        const AccessInfo& a = _ui->gate_info;
        text(QRectF(200, 220, 1200, 50), a.known ? a.label : QStringLiteral("VERIFICANDO ACESSO…"), 30,
             CREAM);
        if (a.known && !a.note.isEmpty())
            text(QRectF(300, 270, 1000, 60), a.note, 20, CREAM, Qt::AlignCenter, false);
        // The start waits for the access check.
        if (a.known && !a.checking) {
            button(QRectF(600, 370, 400, 70), QStringLiteral("CONTRA BOTS"), QStringLiteral("lobby_bots"));
            button(QRectF(600, 460, 400, 70), QStringLiteral("JOGAR ONLINE"), QStringLiteral("lobby_online"));
        }
        button(QRectF(600, 550, 400, 60), QStringLiteral("COMO JOGAR"), QStringLiteral("lobby_tutorial"));
        if (a.known && !a.can_play && !a.unlimited && !a.checking)
            button(QRectF(560, 630, 480, 60), QStringLiteral("CONHECER CLUB VELDOR"), QStringLiteral("lobby_club"));
        button(QRectF(40, 800, 200, 60), QStringLiteral("VOLTAR"), QStringLiteral("lobby_back"));
        button(QRectF(1360, 800, 200, 60), QStringLiteral("CONVIDAR"), QStringLiteral("lobby_invite"));
    } else {
        const Rules& g = *_ui->g;
        // Seat s wears the colours of kingdom s + view_seat.
        const auto kingdom = [this](int s) { return (s + _ui->view_seat) % SEATS; };
        // The board: the track, the lanes and the homes.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(232, 220, 190));
        p.drawRoundedRect(BOARD, 16, 16);
        const auto at = [](BoardPoint b) {
            return QPointF(BOARD.left() + b.x * BOARD_SCALE, BOARD.top() + b.y * BOARD_SCALE);
        };
        const double cell = 15;
        for (int i = 0; i < Rules::TRACK; ++i) {
            const bool gate = i % BoardLayout::ARM == 0;
            p.setBrush(gate ? KINGDOM[std::size_t(kingdom(i / BoardLayout::ARM))] : QColor(200, 184, 150));
            p.setPen(QPen(QColor(120, 100, 70), 1));
            p.drawEllipse(at(BoardLayoutR57::track_cell(i)), cell, cell);
        }
        for (int s = 0; s < SEATS; ++s) {
            QColor c = KINGDOM[std::size_t(kingdom(s))];
            c.setAlpha(120);
            p.setBrush(c);
            for (int k2 = 0; k2 < 4; ++k2) p.drawEllipse(at(BoardLayoutR57::lane_cell(s, k2)), cell, cell);
            for (int k2 = 0; k2 < 4; ++k2) p.drawEllipse(at(BoardLayoutR57::home_cell(s, k2)), cell, cell);
        }
        // The pawns, the offered ones ringed.
        const auto offered = _ui->candidate_pawns();
        for (int s = 0; s < SEATS; ++s) {
            for (int i = 0; i < PAWNS; ++i) {
                const PawnRef ref{s, i};
                const QPointF c = pawn_point(ref);
                const bool lit = std::find(offered.begin(), offered.end(), ref) != offered.end();
                const bool chosen = _ui->sel_pawn == ref || _ui->sel_target == ref || _ui->sel_second == ref;
                p.setPen(QPen(chosen ? QColor(255, 220, 60) : lit ? QColor(255, 255, 255) : INK, chosen || lit ? 4 : 2));
                p.setBrush(KINGDOM[std::size_t(kingdom(s))]);
                p.drawEllipse(c, 11, 11);
                if (g.pawns[std::size_t(s)][std::size_t(i)].zone == Zone::lane &&
                    g.pawns[std::size_t(s)][std::size_t(i)].pos == LANE_CELLS - 1) {
                    p.setBrush(GOLD);
                    p.drawEllipse(c, 4, 4);
                }
            }
        }
        // The seats.
        for (int s = 0; s < SEATS; ++s) {
            const QRectF r = PLATES[std::size_t(s)];
            p.setPen(QPen(g.turn == s ? QColor(255, 220, 60) : GOLD, g.turn == s ? 4 : 2));
            p.setBrush(QColor(40, 30, 24));
            p.drawRoundedRect(r, 10, 10);
            p.setBrush(KINGDOM[std::size_t(kingdom(s))]);
            p.drawEllipse(r.left() + 40, r.center().y(), 22, 22);
            text(r.adjusted(70, 4, -8, -36), _ui->seat_name(s), 22,
                 _ui->seat_dimmed(s) ? QColor(150, 140, 125) : CREAM, Qt::AlignLeft | Qt::AlignVCenter);
            text(r.adjusted(70, 40, -8, -4),
                 QStringLiteral("%1 · %2 cartas · %3 coroados")
                     .arg(QString::fromUtf8(MarchaUi::KINGDOM_LABEL[std::size_t(kingdom(s))]))
                     .arg(g.hands[std::size_t(s)].size())
                     .arg(g.crowned(s)),
                 16, CREAM, Qt::AlignLeft | Qt::AlignVCenter, false);
            _ui->hits.push_back({_to_view(r), QStringLiteral("seat_%1").arg(s)});
        }
        // The turn panel and the pile.
        const QString turn = g.turn == 0 ? QStringLiteral("SUA VEZ · %1 s").arg((_ui->turn_left_ms + 999) / 1000)
                                         : QStringLiteral("VEZ DE %1").arg(_ui->seat_name(g.turn).toUpper());
        text(QRectF(100, 620, 400, 40), turn, 24, CREAM);
        QString pile;
        for (const auto& c : _ui->pile) pile += q(rank_text(c.rank)) + (c.dead ? QStringLiteral("× ") : QStringLiteral(" "));
        text(QRectF(100, 660, 400, 30), QStringLiteral("MESA: ") + pile, 18, CREAM, Qt::AlignCenter, false);
        // The hand.
        const Cards& hand = g.hands[0];
        for (int i = 0; i < int(hand.size()); ++i) {
            QRectF r(560 + i * 110, 720, 96, 136);
            if (_ui->sel_card == i) r.translate(0, -24);
            p.setPen(QPen(_ui->sel_card == i ? QColor(255, 220, 60) : INK, 3));
            p.setBrush(CREAM);
            p.drawRoundedRect(r, 8, 8);
            const bool red = SUIT_OF[std::size_t(rank_index(hand[std::size_t(i)]))] == "copas" ||
                             SUIT_OF[std::size_t(rank_index(hand[std::size_t(i)]))] == "ouros";
            text(r, q(rank_text(hand[std::size_t(i)])), 44, red ? QColor(170, 20, 30) : INK);
            if (_ui->card_can_capture(i)) text(r.adjusted(0, 100, 0, 0), QStringLiteral("ABATER"), 14, QColor(170, 20, 30));
            if (_ui->card_can_crown(i)) text(r.adjusted(0, 0, 0, -100), QStringLiteral("CHEGADA"), 14, QColor(20, 110, 50));
            _ui->hits.push_back({_to_view(r), QStringLiteral("card_%1").arg(i)});
        }
        // The play controls.
        const bool discard = _ui->pending && _ui->pending->kind == MoveKind::discard;
        button(QRectF(1200, 620, 300, 60), discard ? QStringLiteral("DESCARTAR CARTA") : QStringLiteral("JOGAR CARTA"),
               QStringLiteral("play"), _ui->can_play());
        if (_ui->can_discard_all())
            button(QRectF(1200, 700, 300, 56), QStringLiteral("DESCARTAR TODAS (%1)").arg(hand.size()),
                   QStringLiteral("discard_all"));
        if (_ui->sel_card >= 0)
            button(QRectF(1200, 770, 300, 56), QStringLiteral("CANCELAR"), QStringLiteral("cancel"));
        const auto splits = _ui->split_options();
        if (splits.size() >= 2) {
            for (std::size_t i = 0; i < splits.size(); ++i) {
                const int s = splits[i];
                button(QRectF(100 + double(i) * 80, 700, 70, 50),
                       s == 7 ? QStringLiteral("7") : QStringLiteral("%1+%2").arg(s).arg(7 - s),
                       QStringLiteral("split_%1").arg(s), true);
            }
        }
        // The icons.
        button(QRectF(1480, 10, 100, 40), QStringLiteral("MENU"), QStringLiteral("menu"));
        button(QRectF(1370, 10, 100, 40), QStringLiteral("?"), QStringLiteral("help"));
        // The choice box.
        if (_ui->choice_open) {
            _ui->hits.clear();  // nothing under a box takes a press
            p.fillRect(QRectF(0, 0, DESIGN_W, DESIGN_H), QColor(0, 0, 0, 150));
            const QRectF box(450, 180, 700, 520);
            p.setPen(QPen(GOLD, 3));
            p.setBrush(QColor(40, 30, 24));
            p.drawRoundedRect(box, 16, 16);
            text(QRectF(box.left(), box.top() + 20, box.width(), 40), _ui->choice_title(), 30, GOLD);
            const auto entries = _ui->two_choices();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const QRectF r(box.left() + 60, box.top() + 90 + double(i) * 120, box.width() - 120, 100);
                button(r, entries[i].title, QStringLiteral("choice_") + entries[i].option, entries[i].enabled);
                text(r.adjusted(0, 60, 0, 0), entries[i].subtitle, 16, CREAM, Qt::AlignCenter, false);
            }
            button(QRectF(box.center().x() - 120, box.bottom() - 80, 240, 56), QStringLiteral("CANCELAR"),
                   QStringLiteral("choice_cancel"));
        }
        // The menu.
        if (_ui->menu_open) {
            _ui->hits.clear();  // nothing under a box takes a press
            p.fillRect(QRectF(0, 0, DESIGN_W, DESIGN_H), QColor(0, 0, 0, 170));
            button(QRectF(600, 280, 400, 70), QStringLiteral("CONTINUAR"), QStringLiteral("menu_close"));
            button(QRectF(600, 370, 400, 70), QStringLiteral("COMO JOGAR"), QStringLiteral("menu_tutorial"));
            button(QRectF(600, 460, 400, 70), QStringLiteral("SAIR DA PARTIDA"), QStringLiteral("menu_quit"));
        }
        // The result, once the stage's picture has gone.
        if (mode == QLatin1String("over") && !_ui->overlay_wait) {
            _ui->hits.clear();  // nothing under a box takes a press
            p.fillRect(QRectF(0, 0, DESIGN_W, DESIGN_H), QColor(0, 0, 0, 180));
            text(QRectF(0, 220, DESIGN_W, 100), _ui->won ? QStringLiteral("VITÓRIA!") : QStringLiteral("DERROTA"), 80, GOLD);
            button(QRectF(520, 420, 560, 70), QStringLiteral("VOLTAR AO SALÃO DA MARCHA"), QStringLiteral("over_again"));
            button(QRectF(620, 510, 360, 60), QStringLiteral("SAIR DO MODO"), QStringLiteral("over_back"));
        }
    }
    // The tutorial over everything.
    if (_ui->tut_page >= 0) {
        _ui->hits.clear();  // nothing under a box takes a press
        p.fillRect(QRectF(0, 0, DESIGN_W, DESIGN_H), QColor(0, 0, 0, 200));
        text(QRectF(0, 200, DESIGN_W, 80), QStringLiteral("COMO JOGAR · %1/%2").arg(_ui->tut_page + 1).arg(MarchaUi::TUTORIAL_PAGES), 40, GOLD);
        button(QRectF(400, 600, 240, 60), QStringLiteral("ANTERIOR"), QStringLiteral("tut_prev"));
        button(QRectF(680, 600, 240, 60),
               _ui->tut_page >= MarchaUi::TUTORIAL_PAGES - 1 ? QStringLiteral("COMEÇAR") : QStringLiteral("PRÓXIMO"),
               QStringLiteral("tut_next"));
        button(QRectF(960, 600, 240, 60), QStringLiteral("FECHAR"), QStringLiteral("tut_close"));
    }
    if (!_ui->flash.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 200));
        p.drawRoundedRect(QRectF(400, 400, 800, 70), 12, 12);
        text(QRectF(400, 400, 800, 70), _ui->flash, 24, CREAM);
    }
    p.restore();
}

}  // namespace marcha
