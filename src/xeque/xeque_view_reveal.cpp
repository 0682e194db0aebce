// The outcome of a challenge: the revealed fan with its caption, the safe panel and the mate.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk_pieces.h"
#include "xeque/xeque_view_texts.h"

namespace xeque {

namespace {

// Base card size; the reveal doubles it and multiplies by the layout's size, so a card comes out
// 720 by 1008 times that size.
constexpr double CARD_W = 360;
constexpr double CARD_H = 504;
const QColor WINE(0x7a, 0x10, 0x18);
const QColor RED(0xe0, 0x2a, 0x36);

// The card's index picks the same entry in either table, so PLURAL and NAMES must keep the same
// order.
QString upper(Card c, bool plural)
{
    const std::string_view s = (plural ? PLURAL : NAMES)[std::size_t(card_index(c))];
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toUpper();
}

QString id_of(Card c)
{
    // The length is passed along, so the conversion does not rely on a closing zero after the id.
    return QString::fromLatin1(card_id(c).data(), qsizetype(card_id(c).size()));
}

}  // namespace

// --- texts ---

QString declared(int n, Card target)
{
    // Everything but exactly one takes the plural, zero included.
    return QStringLiteral("%1 %2").arg(n).arg(upper(target, n != 1));
}

// Builds the two halves of the caption: what was claimed, from the number of cards and the target,
// and what the cards were. _draw_reveal colours the second half by `truthful`.
RevealCaption reveal_caption(const Resolution& r)
{
    RevealCaption out;
    out.said = QStringLiteral("DISSE ") + declared(int(r.cards.size()), r.target);
    out.truthful = r.truthful;
    if (r.truthful) {
        out.verdict = QStringLiteral("ERA VERDADE");
        return out;
    }
    // The false cards by kind, in the order each kind first shows.
    std::vector<std::pair<Card, int>> kinds;
    // A linear search is enough for a handful of cards and keeps the order of first sight: false
    // cards A, B, A become A with 2 and B with 1.
    for (Card c : r.false_cards) {
        auto it = std::find_if(kinds.begin(), kinds.end(), [c](const auto& k) { return k.first == c; });
        if (it == kinds.end()) kinds.push_back({c, 1});
        else ++it->second;
    }
    QStringList parts;
    for (const auto& [card, n] : kinds) parts << declared(n, card);
    // Two kinds read as "TINHA 2 … E 1 …", each part worded by declared() with its own singular or
    // plural.
    out.verdict = QStringLiteral("TINHA ") + parts.join(QStringLiteral(" E "));
    return out;
}

// next_chance is a fraction: 0.333 is shown as 33%. From 1 up the wording changes to a certain
// mate instead of 100%.
QString safe_line(const QString& loser_name, double next_chance)
{
    const QString next = next_chance >= 1 ? QStringLiteral("XEQUE-MATE CERTO")
                                          : QStringLiteral("%1% DE XEQUE-MATE").arg(int(std::lround(next_chance * 100)));
    // Passing both strings in one arg() call fills them in a single pass, so a "%2" inside a
    // player's name stays plain text.
    return QStringLiteral("%1 ESCAPOU · PRÓXIMO ACIONAMENTO: %2").arg(loser_name.toUpper(), next);
}

// _draw_mate passes true when the loser is the accused, who was caught bluffing; otherwise the
// loser is the one who challenged without cause.
QString mate_line(const QString& loser_name, bool loser_bluffed)
{
    return loser_bluffed
               ? QStringLiteral("%1 BLEFOU, O RELÓGIO DISPAROU · ELIMINADO").arg(loser_name.toUpper())
               : QStringLiteral("%1 DEU XEQUE À TOA, O RELÓGIO DISPAROU · ELIMINADO").arg(loser_name.toUpper());
}

// --- drawing ---

void XequeView::_draw_reveal(DrawContext& ctx, bool all_turned)
{
    // With all_turned set, as _draw_mate calls it, the flip is skipped and the cards lie face up
    // at once; otherwise each card follows its own flip progress. Without a result or cards
    // nothing is drawn, caption included.
    XequeUi& ui = *_ui;
    if (!ui.result || ui.result->cards.empty()) return;
    const Resolution& r = *ui.result;
    const int n = int(r.cards.size());
    const double scale = ctx.L.reveal.size;
    const double cw = 720 * scale;
    const QSizeF size(CARD_W * 2 * scale, CARD_H * 2 * scale);
    const QImage back = ui.art.image(QStringLiteral("xeque/art/cartas/carta_verso.png"));
    // At the desk the cards come from DeskPieces and the loop below does not run; the caption is
    // shared by both.
    if (desk(ui)) DeskPieces::reveal_cards(ctx);
    for (int i = 0; i < n && !desk(ui); ++i) {
        // Steps from the middle of the fan: -1, 0, 1 for three cards, -0.5 and 0.5 for two. It
        // sets the sideways place, the drop and the tilt.
        const double off = i - (n - 1) / 2.0;
        const QPointF c = ctx.L.reveal.at + QPointF(off * cw, std::abs(off) * 0.2 * cw);
        const double f = all_turned ? 1.0 : ui.flip_progress(i);
        // The turn is faked by narrowing the card: full width at f = 0, half at 0.25, half again
        // at 0.75 and full at 1. The floor of 0.05 keeps a thin edge in view at the middle, where
        // the width would be zero.
        const double squeeze = std::max(0.05, std::abs(2 * f - 1));
        const Card card = r.cards[std::size_t(i)];
        ctx.p.save();
        ctx.p.translate(c);
        ctx.p.rotate(8 * off);
        const QRectF full(-size.width() / 2, -size.height() / 2, size.width(), size.height());
        // Narrowed evenly from both sides about the card's centre, which is the origin after the
        // translate, so the card turns in place.
        const QRectF drawn(-size.width() * squeeze / 2, full.top(), size.width() * squeeze, full.height());
        ctx.p.fillRect(drawn.translated(6, 8), QColor(0, 0, 0, 110));
        // The red glow waits for the full turn, so a false card is not given away while it is
        // still moving.
        if (f >= 1 && !is_true_card(card, r.target)) {
            _d.glow(drawn, QColor::fromRgbF(1, 0.1f, 0.1f, float(0.6 + 0.3 * std::sin(3 * ui.t))), 18);
        }
        // Back and face swap at the halfway point, where the card is thinnest and the change hides
        // best. If the back image is missing, _card draws the back instead.
        if (f < 0.5 && !back.isNull()) _d.tex_rect(back, drawn);
        else _card(ctx, f < 0.5 ? QStringLiteral("back") : id_of(card), drawn);
        ctx.p.restore();
    }
    // The caption under the fan.
    const RevealCaption cap = reveal_caption(r);
    const bool desktop = ui.layout.name == QLatin1String("desktop");
    const bool landscape = ui.layout.name == QLatin1String("landscape");
    const double fs = landscape ? 26 : 30;
    const QString key = desktop ? QStringLiteral("o7_sp") : QStringLiteral("ui_sp");
    // The caption is split in two because the verdict has its own colour; the box is measured from
    // both widths together.
    const QString head = cap.said + QStringLiteral(" · ");
    const double w = _d.tw(head, key, fs) + _d.tw(cap.verdict, key, fs);
    // The desktop uses a fixed distance; the other layouts go 26 below the half height of an
    // upright card.
    const double y = ctx.L.reveal.at.y() + (desktop ? 135 : size.height() / 2 + 26);
    const QRectF box(ctx.L.reveal.at.x() - (w + 40) / 2, y, w + 40, fs * 1.6);
    ctx.p.setPen(QPen(QColor::fromRgba(EDGE_DARK), 2));
    ctx.p.setBrush(QColor(0xf6, 0xec, 0xd2));
    ctx.p.drawRoundedRect(box, 8, 8);
    const double base = box.center().y() + 0.36 * fs;
    _d.text(head, QPointF(box.left() + 20, base), key, fs, QColor::fromRgba(BROWN));
    // Starts where the first half ends, measured with the same key and size, so the two read as
    // one line.
    _d.text(cap.verdict, QPointF(box.left() + 20 + _d.tw(head, key, fs), base), key, fs, cap.truthful ? WINE : RED);
}

// Shown when the clock did not fire. It needs the game as well as the result, since the second
// line gives the loser's chance at the next activation.
void XequeView::_draw_safe(DrawContext& ctx)
{
    XequeUi& ui = *_ui;
    if (!ui.result || !ui.g) return;
    const int loser = ui.result->loser;
    const double fs = ctx.L.mate_line.size;
    const QString l1 = QStringLiteral("O RELÓGIO NÃO DISPAROU");
    const QString l2 = safe_line(ui.seat_name(loser), ui.g->clock_chance(loser));
    // The wider line decides the width, with 30 free at each side. The sizes here must match those
    // in the two text calls below, or the text could outgrow the panel.
    const double w = std::max(_d.tw(l1, QStringLiteral("ui_sp"), fs + 10), _d.tw(l2, QStringLiteral("ui_sp"), fs - 4)) + 60;
    // Lifted so that the panel ends just above the mate line's anchor: with fs = 40 it is 116 high
    // and its bottom lies 6 above.
    const QPointF c = ctx.L.mate_line.at - QPointF(0, 1.6 * fs);
    const double h = 2.9 * fs;
    const QRectF r(c.x() - w / 2, c.y() - h / 2, w, h);
    _d.panel(r, QColor::fromRgba(PANEL_BORDER), true);
    _d.text(l1, QPointF(r.left(), r.top() + 0.45 * h), QStringLiteral("ui_sp"), fs + 10, QColor(0xff, 0xd2, 0x57),
            r.width(), Qt::AlignHCenter, 3);
    _d.text(l2, QPointF(r.left(), r.top() + 0.82 * h), QStringLiteral("ui_sp"), fs - 4, QColor::fromRgba(IVORY),
            r.width(), Qt::AlignHCenter);
}

// Drawn from back to front, timed by phase_t: red cover, plate and button, rings, glow and clock,
// cards, title, line. Moving a step changes what covers what.
void XequeView::_draw_mate(DrawContext& ctx)
{
    XequeUi& ui = *_ui;
    if (!ui.result) return;
    const Resolution& r = *ui.result;
    const double t = ui.phase_t;
    // 1-2.
    ctx.p.fillRect(ctx.visible, QColor::fromRgbF(0.35f, 0.0f, 0.02f, 0.55f));
    // The plate and the button are drawn again over the red cover, so they stand out from the
    // tinted table. A negative loser has no plate.
    if (r.loser >= 0) _draw_plate(ctx, r.loser);
    _draw_xeque_button(ctx, true);
    // 3. Shock rings, a fading glow and the fired clock.
    const QPointF at = ctx.L.mate_clock.at;
    ctx.p.setBrush(Qt::NoBrush);
    // Three rings start 0.18 apart and live 1.1 each. Halfway through its life a ring has radius
    // 645, line width 16 and alpha 0.4; outside that span it is skipped.
    for (double start : {0.0, 0.18, 0.36}) {
        const double k = (t - start) / 1.1;
        if (k < 0 || k >= 1) continue;
        const double radius = 40 + 1100 * (t - start);
        ctx.p.setPen(QPen(QColor::fromRgbF(1, 0.3f, 0.2f, float(0.8 * (1 - k))), 29 - 26 * k));
        ctx.p.drawEllipse(at, radius, radius);
    }
    // Six discs of radius 120 to 320 lie over each other, so the glow is strongest in the middle;
    // it is gone by t = 0.5.
    if (t < 0.5) {
        ctx.p.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            ctx.p.setBrush(QColor::fromRgbF(1, 0.35f, 0.15f, float(0.12 * (1 - t / 0.5) * (1 - i / 6.0))));
            ctx.p.drawEllipse(at, 120.0 + 40 * i, 120.0 + 40 * i);
        }
    }
    // The clock appears at 1.55 times its size and settles to 1 by t = 0.25, without a jump at the
    // change.
    const double pop = t < 0.25 ? 1.55 - 0.55 * (t / 0.25) : 1.0;
    const double shake = t < 0.6 ? 4 : 1;
    // Runs on the ui clock with a different speed for each axis, so the shake wanders instead of
    // swinging along one line. After 0.6 a slight tremble of 1 remains.
    const QPointF jolt(std::sin(53 * ui.t) * shake, std::cos(41 * ui.t) * shake);
    _d.tex_center(ui.art.clock(QStringLiteral("disparado")), at + jolt, 2 * ctx.L.mate_clock.size * pop);
    // 4.
    if (!r.accept) _draw_reveal(ctx, true);
    // 5. The title slams in.
    if (t >= 0.15) {
        const QString title = QStringLiteral("Xeque-Mate");
        const double size = _d.fit(title, QStringLiteral("title"), ctx.L.mate_title.size, ctx.w() - 80);
        // The title shrinks from 2.4 times its size to 1 over 0.3, fast at first and then slower:
        // at t = 0.3, k is 0.5 and the scale 1.35.
        const double k = std::clamp((t - 0.15) / 0.3, 0.0, 1.0);
        const double s = 1 + 1.4 * (1 - k) * (1 - k);
        ctx.p.save();
        // Moving to the anchor first makes the scaling act about the title's own place instead of
        // the page's corner.
        ctx.p.translate(ctx.L.mate_title.at);
        ctx.p.scale(s, s);
        _d.text(title, QPointF(-ctx.w() / 2, 0), QStringLiteral("title"), size, QColor(0xff, 0xe3, 0xdc), ctx.w(),
                Qt::AlignHCenter, 8, QColor(0x3a, 0x02, 0x06));
        ctx.p.restore();
    }
    // 6. The line, with the loser's crown row after it.
    const QString line = mate_line(ui.seat_name(r.loser), r.loser == r.accused);
    // Of the 164 held back, 74 are for the gap of 30 and the crown of 44; the other 90 stay free
    // at the sides.
    const double fs = _d.fit(line, QStringLiteral("ui_sp"), ctx.L.mate_line.size, ctx.w() - 164);
    const double lw = _d.tw(line, QStringLiteral("ui_sp"), fs);
    const double crown_w = 44;
    // Centres text, gap and crown as one group: a text 600 wide makes 674, so it starts 337 left
    // of the anchor.
    const double x = ctx.L.mate_line.at.x() - (lw + 30 + crown_w) / 2;
    _d.text(line, QPointF(x, ctx.L.mate_line.at.y()), QStringLiteral("ui_sp"), fs, QColor::fromRgba(IVORY), -1,
            Qt::AlignLeft, 3);
    // Crown height from its width by a fixed ratio, about 37 for 44.
    const double ch = crown_w * 192 / 228;
    // The row stands in the room of three crowns; the one that is drawn sits in its middle.
    _crowns(ctx, QPointF(x + lw + 30 - (3 - Rules::LIVES) * (crown_w + 4) / 2, ctx.L.mate_line.at.y() - ch * 0.8),
            r.loser, crown_w, 4);
}

}  // namespace xeque
