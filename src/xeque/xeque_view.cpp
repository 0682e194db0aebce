#include "xeque/xeque_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "party/table_chat.h"
#include "party/table_host.h"
#include "xeque/xeque_ui.h"

namespace xeque {

namespace {

const QColor FELT(0x12, 0x3a, 0x2c);
const QColor FELT_DARK(0x0a, 0x22, 0x1a);
const QColor NAVY(0x16, 0x22, 0x3c);
const QColor GOLD(0xf2, 0xc6, 0x6d);
const QColor CREAM(0xf1, 0xe6, 0xc8);
const QColor DIM(0xb9, 0xad, 0x8e);
const QColor RED(0xd8, 0x3a, 0x2e);

QString art_id(Card c)
{
    return QString::fromLatin1(card_id(c).data(), qsizetype(card_id(c).size()));
}

QString card_label(Card c)
{
    return QString::fromUtf8(NAMES[std::size_t(card_index(c))].data()).toUpper();
}

// "Escolha de *1 a 3* cartas": the starred words in gold.
void starred_line(QPainter& p, const QRectF& r, const QString& line)
{
    const QStringList parts = line.split(QLatin1Char('*'));
    const QFontMetricsF fm(p.font());
    double total = 0;
    for (const QString& part : parts) total += fm.horizontalAdvance(part);
    double x = r.center().x() - total / 2;
    for (int i = 0; i < parts.size(); ++i) {
        p.setPen(i % 2 ? GOLD : CREAM);
        p.drawText(QPointF(x, r.center().y() + fm.ascent() / 2 - 2), parts[i]);
        x += fm.horizontalAdvance(parts[i]);
    }
}

}  // namespace

XequeView::XequeView(XequeUi* ui, QWidget* parent) : QWidget(parent), _ui(ui)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QFont XequeView::_font(double px, bool bold) const
{
    QFont f = _ui->fonts.value(bold ? QStringLiteral("o7") : QStringLiteral("o6"));
    f.setPixelSize(std::max(1, int(px)));
    return f;
}

double XequeView::_w() const
{
    return _ui->layout.design.width();
}

double XequeView::_h() const
{
    return _ui->layout.design.height();
}

QPointF XequeView::to_design(QPointF window) const
{
    const double k = std::max(1e-6, _ui->layout.k);
    return (window - _ui->layout.origin) / k;
}

QRectF XequeView::chat_rect() const
{
    if (_ui->layout.name == QLatin1String("portrait")) {
        // The right half of the play-button row.
        const QRectF row(_w() * 0.52, _h() * 0.9, _w() * 0.44, _h() * 0.06);
        return QRectF(row.center().x(), row.top(), row.width() / 2, row.height());
    }
    return QRectF(_w() * 0.02, _h() * 0.02, _w() * 0.07, _h() * 0.06);
}

QRectF XequeView::_seat_rect(int seat) const
{
    const double w = _w(), h = _h();
    switch (seat) {
    case 0: return {w * 0.03, h * 0.78, w * 0.22, h * 0.19};
    case 1: return {w * 0.03, h * 0.30, w * 0.22, h * 0.19};
    case 2: return {w * 0.39, h * 0.03, w * 0.22, h * 0.19};
    default: return {w * 0.75, h * 0.30, w * 0.22, h * 0.19};
    }
}

void XequeView::_button(QPainter& p, const QRectF& r, const QString& text, const QString& id,
                        bool enabled, bool gold)
{
    const bool hover = _ui->hover_id == id && enabled;
    const bool pressed = _ui->pressed_id == id;
    QColor fill = gold ? GOLD : NAVY;
    if (!enabled) fill = QColor(0x2c, 0x30, 0x36);
    if (hover) fill = fill.lighter(120);
    if (pressed) fill = fill.darker(120);
    p.setPen(QPen(enabled ? GOLD : DIM, 3));
    p.setBrush(fill);
    p.drawRoundedRect(r, 14, 14);
    p.setPen(gold && enabled ? QColor(0x2a, 0x1c, 0x0a) : (enabled ? CREAM : DIM));
    p.setFont(_font(std::min(r.height() * 0.42, 40.0)));
    p.drawText(r, Qt::AlignCenter, text);
    _ui->add_hit(r, id);
}

void XequeView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), FELT_DARK);
    _ui->hits.clear();
    p.translate(_ui->layout.origin + _ui->shake_offset() * _ui->layout.k);
    p.scale(_ui->layout.k, _ui->layout.k);
    _paint_backdrop(p);
    if (_ui->mode == QLatin1String("game") && _ui->g) {
        _paint_table(p);
        _ui->_sync_chat_dock();
    } else if (_ui->mode == QLatin1String("over") && _ui->g) {
        _paint_over(p);
    } else {
        _paint_tutorial(p);
    }
    _paint_effects(p);
    if (_ui->menu_open || _ui->confirm_quit) _paint_menu(p);
    _paint_flash(p);
}

void XequeView::_paint_backdrop(QPainter& p)
{
    QRadialGradient felt(QPointF(_w() / 2, _h() * 0.45), std::max(_w(), _h()) * 0.6);
    felt.setColorAt(0, FELT.lighter(125));
    felt.setColorAt(1, FELT_DARK);
    p.setPen(Qt::NoPen);
    p.setBrush(felt);
    p.drawRect(QRectF(0, 0, _w(), _h()));
}

void XequeView::_paint_tutorial(QPainter& p)
{
    const double w = _w(), h = _h();
    p.setPen(GOLD);
    p.setFont(_font(h * 0.09));
    p.drawText(QRectF(0, h * 0.08, w, h * 0.12), Qt::AlignCenter, QStringLiteral("XEQUE"));
    p.setPen(CREAM);
    p.setFont(_font(h * 0.028, false));
    const QString rules = QStringLiteral(
        "A mesa pede uma peça. Na sua vez, baixe de 1 a 3 cartas viradas para baixo dizendo "
        "que são a peça pedida — ou desafie a última jogada com XEQUE.\n"
        "Quem perde o desafio puxa o próprio relógio: cada puxada arrisca mais. "
        "O último de pé vence.");
    p.drawText(QRectF(w * 0.15, h * 0.24, w * 0.7, h * 0.3), Qt::AlignCenter | Qt::TextWordWrap,
               rules);
    const double bw = std::min(w * 0.36, 560.0), bh = h * 0.08;
    const double x = (w - bw) / 2;
    double y = h * 0.56;
    if (_ui->tutorial_from_game) {
        _button(p, QRectF(x, y, bw, bh), QStringLiteral("VOLTAR À PARTIDA"), QStringLiteral("tut_back"), true, true);
        return;
    }
    _button(p, QRectF(x, y, bw, bh), QStringLiteral("CONTRA BOTS"), QStringLiteral("tut_bots"), true, true);
    y += bh * 1.25;
    _button(p, QRectF(x, y, bw, bh), QStringLiteral("JOGAR ONLINE"), QStringLiteral("tut_online"));
    y += bh * 1.25;
    _button(p, QRectF(x, y, bw, bh), QStringLiteral("CONVIDAR AMIGO"), QStringLiteral("tut_invite"));
    y += bh * 1.25;
    _button(p, QRectF(x, y, bw, bh), QStringLiteral("VOLTAR"), QStringLiteral("tut_back"));
}

void XequeView::_paint_table(QPainter& p)
{
    for (int s = 0; s < SEATS; ++s) _paint_seat(p, s);
    _paint_centre(p);
    _paint_hand(p);
    _paint_buttons(p);
}

void XequeView::_paint_seat(QPainter& p, int seat)
{
    const QRectF r = _seat_rect(seat);
    const Rules& g = *_ui->g;
    const bool turn = g.state() == State::TURN_WAITING && g.turn() == seat && _ui->phase.isEmpty();
    p.setPen(QPen(turn ? GOLD : DIM, turn ? 5 : 2));
    p.setBrush(QColor(0x0c, 0x14, 0x24, 220));
    p.drawRoundedRect(r, 18, 18);
    const double pad = r.height() * 0.08;
    const QRectF pic(r.left() + pad, r.top() + pad, r.height() * 0.5, r.height() * 0.5);
    const QImage& avatar = _ui->avatars[std::size_t(seat)];
    if (!avatar.isNull()) {
        p.drawImage(pic, avatar);
    } else {
        p.setBrush(NAVY.lighter(140));
        p.drawEllipse(pic);
    }
    const double tx = pic.right() + pad;
    p.setPen(CREAM);
    p.setFont(_font(r.height() * 0.16));
    p.drawText(QRectF(tx, r.top() + pad, r.right() - tx - pad, r.height() * 0.2),
               Qt::AlignLeft | Qt::AlignVCenter, _ui->seat_name(seat));
    p.setPen(DIM);
    p.setFont(_font(r.height() * 0.11, false));
    const QString counts = QStringLiteral("%1 · %2 cartas")
                               .arg(seat == 0 ? QStringLiteral("VOCÊ") : _ui->seat_tag(seat))
                               .arg(g.public_state().hand_counts[seat]);
    p.drawText(QRectF(tx, r.top() + pad + r.height() * 0.22, r.right() - tx - pad, r.height() * 0.16),
               Qt::AlignLeft | Qt::AlignVCenter, counts);
    // The clock: one slot per pull, the used ones dark.
    const int used = _ui->clock_used(seat);
    const double slot = r.height() * 0.09;
    for (int i = 0; i < Rules::CLOCK_SLOTS; ++i) {
        p.setPen(QPen(GOLD, 2));
        p.setBrush(i < used ? QColor(0x40, 0x10, 0x10) : GOLD);
        p.drawEllipse(QRectF(tx + i * slot * 1.5, r.top() + pad + r.height() * 0.42, slot, slot));
    }
    // The clock's picture of the seat's danger, at the plate's right; a narrow plate has no
    // room beside its portrait and keeps the slots only.
    const QImage clock = _ui->art.clock(_ui->clock_visual(seat));
    if (!clock.isNull() && r.width() > r.height() * 1.6) {
        const double side = r.height() * 0.42;
        p.drawImage(QRectF(r.right() - pad - side, r.top() + r.height() * 0.3, side, side), clock);
    }
    const XequeUi::SeatStatus status = _ui->seat_status(seat);
    const bool alarm = status.id == QLatin1String("xeque_mate") || status.id == QLatin1String("em_risco") ||
                       status.id == QLatin1String("eliminado");
    p.setPen(alarm ? RED : (status.id == QLatin1String("sua_vez") ? GOLD : CREAM));
    p.setFont(_font(r.height() * 0.13));
    p.drawText(QRectF(r.left() + pad, r.bottom() - pad - r.height() * 0.22, r.width() - 2 * pad,
                      r.height() * 0.22),
               Qt::AlignCenter, status.text);
    _ui->add_hit(r, QStringLiteral("seat_%1").arg(seat));
}

void XequeView::_paint_centre(QPainter& p)
{
    const Rules& g = *_ui->g;
    const double w = _w(), h = _h();
    const QRectF box(w * 0.3, h * 0.26, w * 0.4, h * 0.36);
    p.setPen(QPen(GOLD, 3));
    p.setBrush(QColor(0x06, 0x18, 0x12, 200));
    p.drawRoundedRect(box, 24, 24);
    p.setPen(DIM);
    p.setFont(_font(h * 0.026));
    p.drawText(QRectF(box.left(), box.top() + h * 0.01, box.width(), h * 0.04), Qt::AlignCenter,
               QStringLiteral("RODADA %1 · A MESA PEDE").arg(g.round_no()));
    p.setPen(GOLD);
    p.setFont(_font(h * 0.06));
    p.drawText(QRectF(box.left(), box.top() + h * 0.05, box.width(), h * 0.08), Qt::AlignCenter,
               g.target() ? card_label(*g.target()) : QStringLiteral("—"));
    // The pile: how many cards lie face down this round.
    int pile = 0;
    for (const Play& pl : g.plays()) pile += pl.count;
    p.setPen(CREAM);
    p.setFont(_font(h * 0.024, false));
    p.drawText(QRectF(box.left(), box.top() + h * 0.13, box.width(), h * 0.04), Qt::AlignCenter,
               QStringLiteral("%1 cartas na mesa").arg(pile));
    // The phase and, during a reveal, the cards turning.
    QString phase_text;
    if (_ui->phase == QLatin1String("reveal")) phase_text = QStringLiteral("REVELANDO");
    else if (_ui->phase == QLatin1String("clock")) phase_text = QStringLiteral("O RELÓGIO GIRA");
    else if (_ui->phase == QLatin1String("safe")) phase_text = QStringLiteral("SALVO!");
    else if (_ui->phase == QLatin1String("mate")) phase_text = QStringLiteral("XEQUE-MATE!");
    if (!phase_text.isEmpty()) {
        p.setPen(_ui->phase == QLatin1String("safe") ? QColor(0x9c, 0xf0, 0x9a) : RED);
        p.setFont(_font(h * 0.04));
        p.drawText(QRectF(box.left(), box.top() + h * 0.18, box.width(), h * 0.05), Qt::AlignCenter,
                   phase_text);
    }
    if (_ui->phase == QLatin1String("reveal") && _ui->result) {
        const Cards& cards = _ui->result->cards;
        const double cw = h * 0.07, ch = h * 0.1;
        const double x0 = box.center().x() - (cards.size() * cw * 1.15) / 2;
        for (int i = 0; i < int(cards.size()); ++i) {
            const double f = _ui->flip_progress(i);
            const QRectF c(x0 + i * cw * 1.15, box.top() + h * 0.24, cw, ch);
            const QImage pic = f >= 0.5 ? _ui->art.card(art_id(cards[std::size_t(i)]))
                                        : _ui->art.image(QStringLiteral("xeque/art/cartas/carta_verso.png"));
            if (!pic.isNull()) {
                p.drawImage(c, pic);
                continue;
            }
            p.setPen(QPen(GOLD, 2));
            p.setBrush(f >= 0.5 ? CREAM : NAVY);
            p.drawRoundedRect(c, 8, 8);
            if (f >= 0.5) {
                const bool true_card = is_true_card(cards[std::size_t(i)], _ui->result->target);
                p.setPen(true_card ? QColor(0x1a, 0x50, 0x2a) : RED);
                p.setFont(_font(h * 0.016));
                p.drawText(c, Qt::AlignCenter | Qt::TextWordWrap, card_label(cards[std::size_t(i)]));
            }
        }
    }
    // The player's time.
    if (g.turn() == 0 && g.state() == State::TURN_WAITING && _ui->phase.isEmpty()) {
        const int secs = (_ui->turn_left_ms + 999) / 1000;
        p.setPen(_ui->turn_left_ms < XequeUi::LOW_TIME_MS ? RED : CREAM);
        p.setFont(_font(h * 0.03));
        p.drawText(QRectF(box.left(), box.bottom() - h * 0.05, box.width(), h * 0.04),
                   Qt::AlignCenter, QStringLiteral("0:%1").arg(secs, 2, 10, QLatin1Char('0')));
    }
    // Two help lines under the table's centre.
    const QStringList help = _ui->help_text();
    p.setFont(_font(h * 0.026));
    for (int i = 0; i < help.size(); ++i) {
        starred_line(p, QRectF(0, box.bottom() + h * 0.01 + i * h * 0.035, w, h * 0.035), help[i]);
    }
}

void XequeView::_paint_hand(QPainter& p)
{
    const Cards hand = _ui->g->private_hand(0);
    const double h = _h(), w = _w();
    const double cw = h * 0.09, ch = h * 0.13;
    const int n = int(hand.size());
    const int shown = std::min(n, _ui->deal_landed(0));
    const double x0 = w / 2 - (n * cw * 1.12) / 2;
    for (int i = 0; i < shown; ++i) {
        const bool sel = _ui->selected.contains(i);
        const QRectF c(x0 + i * cw * 1.12, h * 0.8 - (sel ? h * 0.03 : 0), cw, ch);
        const QImage face = _ui->art.card(art_id(hand[std::size_t(i)]));
        if (!face.isNull()) {
            p.drawImage(c, face);
            p.setPen(QPen(sel ? GOLD : Qt::transparent, 5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(c, 10, 10);
        } else {
            p.setPen(QPen(sel ? GOLD : DIM, sel ? 5 : 2));
            p.setBrush(CREAM);
            p.drawRoundedRect(c, 10, 10);
            p.setPen(QColor(0x2a, 0x1c, 0x0a));
            p.setFont(_font(h * 0.014));
            p.drawText(c.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                       card_label(hand[std::size_t(i)]));
        }
        if (sel) {
            p.setPen(RED);
            p.setFont(_font(h * 0.02));
            // The order chosen, in the card's corner.
            p.drawText(QRectF(c.left() + 6, c.top() + 4, c.width() * 0.4, h * 0.03),
                       Qt::AlignLeft | Qt::AlignTop, QString::number(_ui->selected.indexOf(i) + 1));
        }
        _ui->add_hit(c, QStringLiteral("card_%1").arg(i));
    }
}

void XequeView::_paint_buttons(QPainter& p)
{
    const double w = _w(), h = _h();
    const QRectF xeque_r(w * 0.72, h * 0.8, w * 0.12, h * 0.09);
    const QRectF play_r(w * 0.855, h * 0.8, w * 0.12, h * 0.09);
    _button(p, xeque_r, QStringLiteral("XEQUE"), QStringLiteral("xeque"), _ui->can_human_challenge());
    if (_ui->can_human_accept()) {
        _button(p, play_r, QStringLiteral("ACEITAR"), QStringLiteral("accept"), true, true);
    } else if (!_ui->selected.isEmpty()) {
        _button(p, play_r, QStringLiteral("JOGAR"), QStringLiteral("play"), _ui->can_human_play(), true);
    } else {
        _button(p, play_r, QStringLiteral("JOGAR"), QStringLiteral("play_empty"), false);
    }
    // The row of small controls at the top right.
    const double s = h * 0.06;
    double x = w - s * 1.2;
    struct Small {
        const char* text;
        const char* id;
    };
    std::vector<Small> row = {{"☰", "menu"}, {"?", "help"}, {"♪", "mute_music"},
                              {"FX", "mute_fx"}, {"[ ]", "fullscreen"}};
    if (_ui->online) {
        row.push_back({"VOZ", "voice"});
        row.push_back({"i", "voice_info"});
    }
    for (const Small& b : row) {
        _button(p, QRectF(x, h * 0.02, s, s), QString::fromUtf8(b.text), QString::fromLatin1(b.id));
        x -= s * 1.2;
    }
    // Upright, the chat's button is drawn here; the chat's own lies invisible over it.
    if (_ui->layout.name == QLatin1String("portrait") && _ui->host &&
        (_ui->online || _ui->host->table_chat().local())) {
        const int unread = _ui->host->table_chat().unread();
        _button(p, chat_rect(),
                unread > 0 ? QStringLiteral("CHAT (%1)").arg(unread) : QStringLiteral("CHAT"),
                QStringLiteral("chat_art"));
    }
}

void XequeView::_paint_effects(QPainter& p)
{
    for (const Particle& part : _ui->particles) {
        QColor c = part.colour;
        c.setAlphaF(float(c.alphaF() * std::clamp(part.life / std::max(0.01, part.max_life), 0.0, 1.0)));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(part.pos, part.size / 2, part.size / 2);
    }
    if (_ui->slam.t >= 0) {
        // A dark band keeps the announcement readable over the table.
        p.fillRect(QRectF(0, _h() * 0.2, _w(), _h() * 0.21), QColor(0, 0, 0, 170));
        p.setPen(_ui->slam.colour);
        p.setFont(_font(_h() * 0.12));
        p.drawText(QRectF(0, _h() * 0.2, _w(), _h() * 0.14), Qt::AlignCenter, _ui->slam.title);
        p.setFont(_font(_h() * 0.035));
        p.drawText(QRectF(0, _h() * 0.34, _w(), _h() * 0.06), Qt::AlignCenter, _ui->slam.line);
    }
    if (_ui->flash_col.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(_ui->flash_col);
        p.drawRect(QRectF(0, 0, _w(), _h()));
    }
}

void XequeView::_paint_over(QPainter& p)
{
    const Rules& g = *_ui->g;
    const double w = _w(), h = _h();
    const bool won = g.winner() == 0;
    p.setPen(won ? GOLD : RED);
    p.setFont(_font(h * 0.1));
    p.drawText(QRectF(0, h * 0.12, w, h * 0.14), Qt::AlignCenter,
               won ? QStringLiteral("VITÓRIA!") : QStringLiteral("DERROTA"));
    p.setPen(CREAM);
    p.setFont(_font(h * 0.04));
    const QString winner = g.winner() >= 0 ? _ui->seat_name(g.winner()) : QStringLiteral("—");
    p.drawText(QRectF(0, h * 0.28, w, h * 0.06), Qt::AlignCenter,
               QStringLiteral("VENCEDOR: %1").arg(winner.toUpper()));
    const int place = g.placement(0);
    if (place > 0) {
        p.drawText(QRectF(0, h * 0.35, w, h * 0.06), Qt::AlignCenter,
                   QStringLiteral("VOCÊ FICOU EM %1º LUGAR").arg(place));
    }
    const double bw = std::min(w * 0.3, 480.0), bh = h * 0.08;
    const double x = (w - bw) / 2;
    _button(p, QRectF(x, h * 0.5, bw, bh), QStringLiteral("JOGAR DE NOVO"), QStringLiteral("again"), true, true);
    _button(p, QRectF(x, h * 0.5 + bh * 1.25, bw, bh), QStringLiteral("COMO JOGAR"), QStringLiteral("over_tutorial"));
    _button(p, QRectF(x, h * 0.5 + bh * 2.5, bw, bh), QStringLiteral("SAIR"), QStringLiteral("over_menu"));
}

void XequeView::_paint_menu(QPainter& p)
{
    // The shade takes every press: only its own controls remain.
    _ui->hits.clear();
    const double w = _w(), h = _h();
    p.fillRect(QRectF(0, 0, w, h), QColor(0, 0, 0, 160));
    const double bw = std::min(w * 0.32, 520.0), bh = h * 0.08;
    const double x = (w - bw) / 2;
    p.setPen(GOLD);
    p.setFont(_font(h * 0.05));
    if (_ui->confirm_quit) {
        p.drawText(QRectF(0, h * 0.3, w, h * 0.08), Qt::AlignCenter, QStringLiteral("SAIR DA PARTIDA?"));
        _button(p, QRectF(x, h * 0.42, bw, bh), QStringLiteral("SIM, SAIR"), QStringLiteral("quit_yes"), true, true);
        _button(p, QRectF(x, h * 0.42 + bh * 1.25, bw, bh), QStringLiteral("NÃO"), QStringLiteral("quit_no"));
        return;
    }
    p.drawText(QRectF(0, h * 0.26, w, h * 0.08), Qt::AlignCenter, QStringLiteral("MENU"));
    _button(p, QRectF(x, h * 0.38, bw, bh), QStringLiteral("CONTINUAR"), QStringLiteral("menu_continue"), true, true);
    _button(p, QRectF(x, h * 0.38 + bh * 1.25, bw, bh), QStringLiteral("COMO JOGAR"), QStringLiteral("menu_tutorial"));
    _button(p, QRectF(x, h * 0.38 + bh * 2.5, bw, bh), QStringLiteral("SAIR DA PARTIDA"), QStringLiteral("menu_quit"));
}

void XequeView::_paint_flash(QPainter& p)
{
    if (_ui->flash.isEmpty()) return;
    const QRectF r(_w() * 0.15, _h() * 0.705, _w() * 0.7, _h() * 0.05);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 190));
    p.drawRoundedRect(r, 12, 12);
    p.setPen(CREAM);
    p.setFont(_font(_h() * 0.026));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, _ui->flash);
}

void XequeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPointF at = to_design(event->position());
    const XequeUi::Hit* hit = _ui->hit_at(at);
    _ui->pressed_id = hit ? hit->id : QString();
    _ui->on_press(at);
    event->accept();
}

void XequeView::mouseReleaseEvent(QMouseEvent* event)
{
    _ui->pressed_id.clear();
    update();
    event->accept();
}

void XequeView::mouseMoveEvent(QMouseEvent* event)
{
    _ui->on_hover(to_design(event->position()));
    event->accept();
}

void XequeView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && _ui->on_escape()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace xeque
