// What the MARCHA REAL table lays over itself: the result panel with its victory effects, the
// choice dialog, the menu, the tutorial page, the enlarged card and the flash.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "marcha/marcha_draw_context.h"
#include "marcha/marcha_draw_parts.h"
#include "marcha/marcha_tutorial_page.h"
#include "marcha/marcha_ui.h"
#include "marcha/marcha_view_effects.h"
#include "marcha/marcha_view_paint.h"
#include "marcha/table_layout.h"

namespace marcha {

namespace {

using paint::GOLD;
using paint::GOLD_LIGHT;

// The result is in design units, so callers place everything else relative to this rectangle.
QRectF centred(const QSizeF& design, double w, double h)
{
    return {(design.width() - w) / 2, (design.height() - h) / 2, w, h};
}

bool in_game(const MarchaUi& ui)
{
    return ui.mode == QLatin1String("game");
}

// --- the victory effects behind the panel ---
void victory(DrawContext& ctx, QPointF centre, double e)
{
    // Paints in three layers, rays, then glow, then confetti, all computed from e alone and the
    // design size; no state is kept here between frames. It runs before the panel is drawn, so the
    // panel covers its middle.
    QPainter& p = ctx.p;
    p.save();
    p.setPen(Qt::NoPen);
    for (const auto& ray : effects::rays(e)) {
        if (ray.length <= 0) continue;
        QPainterPath wedge;
        wedge.moveTo(centre);
        // The ray's angle is its middle line in radians, with half of RAY_WIDTH on each side. The
        // wedge is a plain triangle whose two outer corners lie at ray.length, where the gradient
        // has faded to nothing.
        const double a0 = ray.angle - effects::RAY_WIDTH / 2, a1 = ray.angle + effects::RAY_WIDTH / 2;
        wedge.lineTo(centre + ray.length * QPointF(std::cos(a0), std::sin(a0)));
        wedge.lineTo(centre + ray.length * QPointF(std::cos(a1), std::sin(a1)));
        wedge.closeSubpath();
        QRadialGradient fade(centre, ray.length);
        fade.setColorAt(0, QColor(255, 226, 140, ray.bright ? 120 : 64));
        fade.setColorAt(1, QColor(255, 226, 140, 0));
        p.setBrush(fade);
        p.drawPath(wedge);
    }
    const double r = effects::glow_radius(e);
    if (r > 0) {
        QRadialGradient disc(centre, r);
        disc.setColorAt(0, QColor(255, 214, 110, 110));
        disc.setColorAt(1, QColor(255, 214, 110, 0));
        p.setBrush(disc);
        p.drawEllipse(centre, r, r);
    }
    for (const auto& c : effects::confetti(e, ctx.design.width(), ctx.design.height())) {
        if (!c.drawn) continue;
        p.save();
        p.translate(c.p);
        // QPainter::rotate takes degrees while the piece's angle is in radians. Translating first
        // makes the piece turn about its own centre.
        p.rotate(c.angle * 180 / M_PI);
        p.setBrush(c.colour);
        // The height is held to at least 0.6 so that a piece whose height has shrunk to almost
        // nothing still shows as a sliver.
        p.drawRect(QRectF(-c.w / 2, -c.h / 2, c.w, std::max(c.h, 0.6)));
        p.restore();
    }
    p.restore();
}

// A gold crown of three points, 150 × 92, its base at `base`.
void crown(QPainter& p, QPointF base, double scale, double alpha)
{
    // The shape is drawn around the origin, with the base on y = 0 and the points at negative y;
    // translate and then scale put it in place, so it grows from the base upwards. setOpacity
    // replaces the painter's opacity instead of multiplying it, and the closing restore brings the
    // old one back.
    p.save();
    p.setOpacity(alpha);
    p.translate(base);
    p.scale(scale, scale);
    QRadialGradient glow(QPointF(0, -46), 120);
    glow.setColorAt(0, QColor(255, 220, 120, 120));
    glow.setColorAt(1, QColor(255, 220, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, -46), 120, 90);
    QPainterPath body;
    body.moveTo(-75, 0);
    body.lineTo(-75, -30);
    body.lineTo(-66, -82);
    body.lineTo(-34, -44);
    // The middle tip ends at -84, under the pearl of radius 7 centred at -88, which hides the
    // sharp corner. The side tips at -82 sit under their pearls at -86 in the same way.
    body.lineTo(0, -92 + 8);
    body.lineTo(34, -44);
    body.lineTo(66, -82);
    body.lineTo(75, -30);
    body.lineTo(75, 0);
    body.closeSubpath();
    QLinearGradient gold(0, -92, 0, 0);
    gold.setColorAt(0, QColor(255, 236, 150));
    gold.setColorAt(0.6, QColor(232, 176, 60));
    gold.setColorAt(1, QColor(170, 110, 30));
    p.setBrush(gold);
    p.setPen(QPen(QColor(90, 52, 10), 3));
    p.drawPath(body);
    p.setBrush(QColor(150, 90, 22));
    p.drawRoundedRect(QRectF(-75, -28, 150, 24), 5, 5);
    const std::array<QColor, 3> jewels = {QColor(210, 30, 46), QColor(40, 170, 80), QColor(210, 30, 46)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(jewels[std::size_t(i)]);
        p.setPen(QPen(QColor(255, 240, 200), 1.5));
        // The jewels lie at x = -42, 0 and 42, on the middle of the band, which runs from -28 to
        // -4.
        p.drawEllipse(QPointF(-42 + 42 * i, -16), 7, 7);
    }
    p.setBrush(QColor(250, 246, 236));
    p.setPen(QPen(QColor(160, 140, 120), 1));
    for (const QPointF pearl : {QPointF(-66, -86), QPointF(0, -88), QPointF(66, -86)}) p.drawEllipse(pearl, 7, 7);
    p.restore();
}

// --- 5 and 6. the result panel ---
void result_panel(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    ctx.shade();
    // The game's own result decides while there is one, with 0 as the player's side; without a
    // game the flag kept on the screen is used.
    const bool won = ui.g ? ui.g->winner == 0 : ui.won;
    const QRectF r = centred(ctx.design, 760, 460);
    const double e = ui.over_t;
    // Painted before the panel's scaling is set, so the rays and confetti are not scaled with the
    // panel.
    if (won) victory(ctx, r.center(), e);
    QPainter& p = ctx.p;
    p.save();
    const double sc = effects::panel_scale(e);
    // Moving to the centre, scaling and moving back makes the panel grow about its own middle.
    // Everything up to the restore, the texts and buttons included, is drawn at this scale.
    p.translate(r.center());
    p.scale(sc, sc);
    p.translate(-r.center());
    ctx.panel(r, true);
    const QString title = won ? QStringLiteral("VITÓRIA!") : QStringLiteral("DERROTA");
    ctx.text(title, QPointF(r.left(), r.top() + 100), Face::title, 64, won ? GOLD_LIGHT : QColor(244, 140, 50),
             r.width(), Qt::AlignHCenter, 4);
    ctx.text(won ? QStringLiteral("Sua dupla coroou os 8 peões.") : QStringLiteral("A dupla rival coroou os 8 peões primeiro."),
             QPointF(r.left(), r.top() + 152), Face::semi, 26, paint::CREAM, r.width(), Qt::AlignHCenter, 2);
    if (ui.g)
        ctx.text(QStringLiteral("PEÕES COROADOS  %1  X  %2").arg(ui.g->team_crowned(0)).arg(ui.g->team_crowned(1)),
                 QPointF(r.left(), r.top() + 204), Face::semi_sp2, 24, GOLD, r.width(), Qt::AlignHCenter, 2);
    ctx.gold_button(QRectF(r.left() + 60, r.top() + 240, r.width() - 120, 80), QStringLiteral("VOLTAR AO SALÃO DA MARCHA"),
                    30, QStringLiteral("over_again"));
    ctx.dark_button(QRectF(r.center().x() - 200, r.top() + 346, 400, 64), QStringLiteral("SAIR DO MODO"), 26,
                    QStringLiteral("over_back"));
    p.restore();
    // Drawn after the restore because the crown has its own scale, lift and opacity; inside the
    // panel's transform it would be scaled twice.
    if (won) {
        const auto c = effects::crown(e);
        crown(p, QPointF(r.center().x(), r.top() - 30 - c.lift), c.scale, c.alpha);
    }
}

// --- 4. the choice dialog ---
void choice_dialog(DrawContext& ctx, const std::vector<MarchaUi::Choice>& options)
{
    MarchaUi& ui = ctx.ui;
    ctx.shade();
    const double w = ctx.lay.portrait ? 960 : 820;
    // The fixed 250 holds the headings and the cancel button, and each option adds a row of 112:
    // two options make a panel 474 high.
    const QRectF r = centred(ctx.design, w, 250 + 112.0 * double(options.size()));
    ctx.panel(r, true);
    const int sel = ui.sel_card;
    // The heading with the card's name is left out when no card is selected or the index lies past
    // the hand.
    if (ui.g && sel >= 0 && sel < int(ui.g->hands[0].size())) {
        const QString label = QString::fromStdString(card_label(ui.g->hands[0][std::size_t(sel)])).toUpper();
        ctx.text(label, QPointF(r.left(), r.top() + 70 + 15), Face::title, 44, GOLD_LIGHT, r.width(), Qt::AlignHCenter, 3);
    }
    ctx.text(ui.choice_title(), QPointF(r.left(), r.top() + 118 + 9), Face::semi_sp, 26, paint::CREAM, r.width(),
             Qt::AlignHCenter, 2);
    for (std::size_t i = 0; i < options.size(); ++i) {
        const auto& o = options[i];
        // Rows start 146 below the panel's top. In each, the button takes 62 and the subtitle's
        // baseline falls at 95, inside the 112 of the row; a change to one of these must keep the
        // others and the panel's height in step.
        const double top = r.top() + 146 + 112.0 * double(i);
        // A disabled option keeps its row and its hit name; the button is told of its state and
        // the subtitle turns grey.
        ctx.gold_button(QRectF(r.left() + 50, top, r.width() - 100, 62), o.title, 32, QStringLiteral("choice_") + o.option,
                        o.enabled);
        ctx.text(o.subtitle, QPointF(r.left(), top + 88 + 7), Face::semi, 21,
                 o.enabled ? paint::CREAM : QColor(150, 136, 150), r.width(), Qt::AlignHCenter, 2);
    }
    // Measured from the bottom edge, so it stays below the last row whatever the number of
    // options.
    ctx.dark_button(QRectF(r.center().x() - 150, r.bottom() - 80, 300, 56), QStringLiteral("CANCELAR"), 24,
                    QStringLiteral("choice_cancel"));
}

// --- 7. the menu ---
void menu(DrawContext& ctx)
{
    ctx.shade();
    const QRectF r = centred(ctx.design, 600, 380);
    ctx.panel(r, true);
    ctx.text(QStringLiteral("MENU"), QPointF(r.left(), r.top() + 74), Face::title, 40, GOLD_LIGHT, r.width(),
             Qt::AlignHCenter, 3);
    // The three buttons share this width and left edge; their tops at 112, 196 and 274 leave gaps
    // of 18 between them.
    const double bw = 420, x = r.center().x() - bw / 2;
    ctx.gold_button(QRectF(x, r.top() + 112, bw, 66), QStringLiteral("CONTINUAR"), 28, QStringLiteral("menu_close"));
    ctx.dark_button(QRectF(x, r.top() + 196, bw, 60), QStringLiteral("COMO JOGAR"), 24, QStringLiteral("menu_tutorial"));
    ctx.dark_button(QRectF(x, r.top() + 274, bw, 60), QStringLiteral("SAIR DA PARTIDA"), 24, QStringLiteral("menu_quit"));
}

// The quit box: leaving counts as an abandon (and online hands the seat to a bot).
void quit_box(DrawContext& ctx)
{
    ctx.shade();
    const QRectF r = centred(ctx.design, 660, 340);
    ctx.panel(r, true);
    QPainter& p = ctx.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(214, 52, 48), 4));
    // The red frame lies 3 units outside the panel's edge, marking this box apart from the menu.
    p.drawRect(r.adjusted(-3, -3, 3, 3));
    p.restore();
    const QString title = QStringLiteral("SAIR DA PARTIDA?");
    ctx.text(title, QPointF(r.left(), r.top() + 88), Face::title,
             ctx.fit(title, Face::title, 46, r.width() - 60), QColor(255, 214, 90), r.width(), Qt::AlignHCenter, 3);
    const QString note = QStringLiteral("A partida conta como abandono no histórico.");
    ctx.text(note, QPointF(r.left(), r.top() + 150), Face::semi, ctx.fit(note, Face::semi, 27, r.width() - 60),
             paint::CREAM, r.width(), Qt::AlignHCenter, 2);
    // With 40 at each side and two buttons of 270, the 660 of the box leaves 40 between them as
    // well.
    const double bw = 270, bh = 80, y = r.bottom() - 40 - bh;
    ctx.dark_button(QRectF(r.left() + 40, y, bw, bh), QStringLiteral("SAIR"), 30, QStringLiteral("quit_yes"));
    ctx.gold_button(QRectF(r.right() - 40 - bw, y, bw, bh), QStringLiteral("CONTINUAR"), 30,
                    QStringLiteral("quit_no"));
}

// --- 2. the enlarged card; it takes no presses ---
void enlarged_card(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    const int i = ui.peek_card;
    // The peeked index is checked against the hand on each draw, since an index past its end would
    // read outside the vector.
    if (!ui.g || i < 0 || i >= int(ui.g->hands[0].size())) return;
    QPainter& p = ctx.p;
    p.fillRect(QRectF(QPointF(0, 0), ctx.design), QColor::fromRgbF(0, 0, 0, 0.72f));
    // The card is 1.4 times as high as wide. Its height is at most 62% of the design's, and its
    // width at most 72%: a design of 1000 by 2000 gives min(1240, 1008), a card 720 wide and 1008
    // high.
    const double h = std::min(0.62 * ctx.design.height(), 0.72 * ctx.design.width() * 1.4);
    const QRectF r = centred(ctx.design, h / 1.4, h);
    // Six outlines reach 30 units beyond the card, their alpha falling from 0.8 to about 0.13. The
    // card is drawn after them.
    paint::glow_outlines(p, r, 6, 5, 4, GOLD_LIGHT, 0.8, paint::card_radius(r.width()));
    paint::blit(ctx, ctx.card_face(ui.g->hands[0][std::size_t(i)]), r);
}

// --- 11. the flash; it takes no presses ---
void flash(DrawContext& ctx)
{
    const QString& s = ctx.ui.flash;
    // The box follows the text's width, with 30 to spare on each side.
    const double w = ctx.text_w(s, Face::semi, 26) + 60;
    const double top = (ctx.lay.portrait ? 0.18 : 0.88) * ctx.design.height();
    const QRectF r((ctx.design.width() - w) / 2, top, w, 56);
    QPainter& p = ctx.p;
    p.setPen(QPen(GOLD, 2.5));
    p.setBrush(QColor(18, 10, 24, 235));
    p.drawRoundedRect(r, 12, 12);
    ctx.text(s, QPointF(r.left(), r.center().y() + 9), Face::semi, 26, paint::CREAM, r.width(), Qt::AlignHCenter, 2);
}

}  // namespace

// The order of the calls is the stacking order, each later screen covering the earlier ones: the
// quit box lies over the menu, the enlarged card over the tutorial, and the flash over everything.
// The conditions are separate, so several screens can be drawn in one frame.
void draw_screens(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    if (ui.mode == QLatin1String("over") && !ui.overlay_wait) result_panel(ctx);
    // An open menu hides the choice without closing it; choice_open is left as it is, so the
    // dialog returns once the menu is gone.
    if (in_game(ui) && ui.choice_open && !ui.menu_open) {
        const auto options = ui.two_choices();
        // With no options nothing is drawn, not even the shade, so the table stays fully visible.
        if (!options.empty()) choice_dialog(ctx, options);
    }
    if (ui.menu_open) menu(ctx);
    if (in_game(ui) && ui.confirm_quit) quit_box(ctx);
    if (ui.tut_page >= 0) draw_tutorial_page(ctx);
    if (in_game(ui) && ui.peek_card >= 0) enlarged_card(ctx);
    if (!ui.flash.isEmpty()) flash(ctx);
}

}  // namespace marcha
