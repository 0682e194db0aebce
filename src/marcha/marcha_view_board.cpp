// The board of the MARCHA REAL table over the table plate: the kingdom colours of another
// view seat, the pile, locked entrances, the path preview, the pawns and the crown
// celebrations; and the card flights over the whole table.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "marcha/marcha_draw_context.h"
#include "marcha/marcha_draw_parts.h"
#include "marcha/marcha_ui.h"
#include "marcha/marcha_view_effects.h"
#include "marcha/marcha_view_marks.h"
#include "marcha/marcha_view.h"
#include "marcha/marcha_view_paint.h"
#include "marcha/table_layout.h"

namespace marcha {

namespace {

using paint::GOLD;
using paint::GOLD_LIGHT;

// Sizes in board units, turned into design units through `BoardSpace::u` when drawn. `PAWN_BASE`
// is how far a pawn's foot lies below the point of its cell.
constexpr double PILE_W = 270, PILE_H = 378;
constexpr double PAWN_H_HOME = 84, PAWN_H_TRACK = 62, PAWN_BASE = 11;
// Lane rectangles by place on the screen, not by kingdom. They go through the layout's `rr`,
// unlike the other points here, which go through `BoardSpace::at`.
constexpr std::array<QRectF, 4> VIEW_LANES = {QRectF(828, 573, 38, 125), QRectF(543, 405, 130, 45),
                                              QRectF(827, 163, 40, 120), QRectF(1016, 405, 128, 45)};
const QString CROWN_TEX = QStringLiteral("marcha/art/coroa_coroacao.png");
const QString CROWN_EMBLEM = QStringLiteral("marcha/art/coroacao_emblema.png");
const QString CROWN_TITLE = QStringLiteral("marcha/art/coroado_pixel.png");
const QColor VIOLET_GLOW(150, 70, 220);
const QColor SWAP_MARK(130, 210, 255);

// Board units to design units for this pass.
struct BoardSpace {
    DrawContext& ctx;
    // Design units per board unit. Lengths go through `u` and points through `at`; a raw board
    // number handed to the painter would come out at the wrong size.
    double s;
    QPointF at(QPointF q) const { return ctx.board_to_design(q); }
    QPointF at(BoardPoint q) const { return ctx.board_to_design(q); }
    double u(double units) const { return units * s; }
};

double pulse(double t, double rate)
{
    // Swings between 0 and 1 with a period of 2π / rate, so a rate of 5 repeats about every 1.26
    // units of `t`.
    return 0.5 + 0.5 * std::sin(rate * t);
}

QColor with_alpha(QColor c, double a)
{
    // Clamped because callers compute the opacity from animation values, and `setAlphaF` expects 0
    // to 1.
    c.setAlphaF(std::clamp(a, 0.0, 1.0));
    return c;
}

void disc(QPainter& p, QPointF c, double r, const QColor& fill)
{
    // The pen and brush stay changed after this call, as they do after `ring`, so code that draws
    // next has to set its own.
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
}

void ring(QPainter& p, QPointF c, double r, const QColor& colour, double width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width));
    p.drawEllipse(c, r, r);
}

// A picture centred at `c`, turned by `angle`, drawn `size` big through the crisp copies.
void turned(DrawContext& ctx, const QPixmap& pic, QPointF c, QSizeF size, double angle, double opacity = 1)
{
    // The angle is in radians while `QPainter::rotate` takes degrees. The origin moves to `c`
    // first, so the picture turns about its own centre.
    ctx.p.save();
    ctx.p.translate(c);
    ctx.p.rotate(angle * 180 / M_PI);
    ctx.crisp(pic, QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), opacity);
    ctx.p.restore();
}

// --- 7. the kingdom colours of another view seat ---
void overlays(DrawContext& ctx, const BoardSpace& b)
{
    // In the loop below `seat` is a place on the screen and `c` the kingdom shown there. With four
    // seats and a view seat of 1, place 3 wraps round to kingdom 0.
    const int v = ctx.ui.view_seat;
    // One scale, taken at a single point of the board, serves the home and gate pictures, so they
    // keep their sizes relative to each other.
    const double plate = ctx.lay.r57_s_at(QPointF(845, 400), false);
    const auto centred = [&](const QPixmap& pic, QPointF at) {
        if (pic.isNull()) return;
        const QSizeF size = QSizeF(pic.size()) * plate;
        ctx.p.drawPixmap(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), pic,
                         QRectF(pic.rect()));
    };
    for (int seat = 0; seat < SEATS; ++seat) {
        const int c = (seat + v) % SEATS;
        if (c == seat) continue;
        const QPixmap lane = ctx.r57(QStringLiteral("cores/pista_l%1_c%2").arg(seat).arg(c));
        if (!lane.isNull())
            ctx.p.drawPixmap(ctx.lay.rr(VIEW_LANES[std::size_t(seat)].adjusted(-1, -1, 1, 1)), lane,
                             QRectF(lane.rect()));
        // The picture is chosen by the kingdom `c` but placed by the screen `seat`; swapping the
        // two would put the right colours in the wrong corners.
        centred(ctx.r57(QStringLiteral("cores/base_%1").arg(c)), b.at(BoardLayoutR57::home_center(seat)));
        centred(ctx.r57(QStringLiteral("cores/saida_%1").arg(c)),
                b.at(BoardLayoutR57::track_cell(BoardLayout::gate_index(seat))));
    }
}

// --- 2. the pile and the card the player has pressed play for ---
void pile(DrawContext& ctx, const BoardSpace& b)
{
    MarchaUi& ui = ctx.ui;
    const QPointF c = b.at(ctx.lay.pile_center());
    const QSizeF size(b.u(PILE_W), b.u(PILE_H));
    // Centred on the origin, because the painter is moved to the pile's centre and turned
    // separately for each card. What is drawn on a card in this rectangle turns with it.
    const QRectF local(QPointF(-size.width() / 2, -size.height() / 2), size);
    QPainter& p = ctx.p;
    // Cards are painted in the order given, so later ones cover earlier ones. Each index is used
    // on `ui.pile` unchecked and must lie within the size passed in.
    for (const auto& shown : board_marks::pile_shown(int(ui.pile.size()))) {
        const auto& card = ui.pile[std::size_t(shown.index)];
        p.save();
        p.translate(c);
        p.rotate(shown.angle * 180 / M_PI);
        ctx.crisp(ctx.card_face(card.rank), local);
        if (card.dead) {
            paint::darken_card(p, local, QColor::fromRgbF(0.55f, 0.47f, 0.47f));
            p.setPen(QPen(QColor(200, 24, 32), b.u(18), Qt::SolidLine, Qt::RoundCap));
            // The cross is inset 40 units at the sides and 50 at top and bottom, so on a 270 × 378
            // card it spans 190 × 278 and its round ends stay on the card.
            const QRectF x = local.adjusted(b.u(40), b.u(50), -b.u(40), -b.u(50));
            p.drawLine(x.topLeft(), x.bottomRight());
            p.drawLine(x.topRight(), x.bottomLeft());
        }
        p.restore();
    }
    const int sel = ui.sel_card;
    // The pressed card is still read from hand 0, after the pile so that it lies on top. The range
    // test keeps a selection that no longer matches the hand from reading past its end.
    if (ui.card_played && ui.g && sel >= 0 && sel < int(ui.g->hands[0].size())) {
        p.save();
        p.translate(c);
        p.rotate(board_marks::PLAYED_ANGLE * 180 / M_PI);
        ctx.crisp(ctx.card_face(ui.g->hands[0][std::size_t(sel)]), local);
        // The outline's strength breathes between 0.6 and 1, so it never fades out entirely.
        const double a = 0.6 + 0.4 * pulse(ctx.t, 5);
        paint::glow_outlines(p, local, 5, b.u(7), b.u(6), GOLD_LIGHT, a,
                             paint::card_radius(local.width()));
        p.restore();
    }
}

// --- 3. entrances a pawn of the other team stands on ---
void locked_entrances(DrawContext& ctx, const BoardSpace& b)
{
    QPainter& p = ctx.p;
    MoveAnimation& anim = ctx.ui.anim;
    // Needs a game, which `draw_board` has checked. The callback lets the rule in `board_marks`
    // take account of pawns that are in motion.
    for (const int cell : board_marks::locked_entrances(*ctx.ui.g, [&anim](PawnRef r) { return anim.moving(r); })) {
        const QPointF c = b.at(BoardLayoutR57::track_cell(cell));
        disc(p, c, b.u(29), QColor(96, 10, 18, 235));
        ring(p, c, b.u(29), QColor(230, 40, 48), b.u(4));
        const double arm = b.u(15);
        // Two passes draw the same cross: 12 units wide in red, then 7 in near black, which leaves
        // a red rim of 2.5 units on each side. Reversing them would hide the dark stroke.
        for (const auto& [w, col] : {std::pair{b.u(12), QColor(230, 40, 48)}, std::pair{b.u(7), QColor(10, 6, 8)}}) {
            p.setPen(QPen(col, w, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
            p.drawLine(c + QPointF(arm, -arm), c + QPointF(-arm, arm));
        }
    }
}

// --- 4 and 5. where the pending move goes ---
void path_preview(DrawContext& ctx, const BoardSpace& b)
{
    MarchaUi& ui = ctx.ui;
    // The callback supplies each pawn's point as the controller currently shows it. The result
    // stays in board units until `b.at` converts it.
    const auto pv = board_marks::preview_for(ui, [&ui](PawnRef r) {
        const BoardPoint q = ui.pawn_point(r.seat, r.pawn);
        return QPointF(q.x, q.y);
    });
    if (pv.empty()) return;
    QPainter& p = ctx.p;
    for (std::size_t j = 0; j < pv.dots.size(); ++j) {
        // Brightness runs from 0.7 to 1, and each dot lags the one before it by half a radian, so
        // the shine travels along the path towards the higher indexes.
        const double bright = 0.85 + 0.15 * std::sin(5 * ctx.t - 0.5 * double(j));
        const QPointF c = b.at(pv.dots[j]);
        disc(p, c, b.u(25), with_alpha(QColor(255, 236, 160), 0.45 * bright));
        disc(p, c, b.u(19), QColor::fromRgbF(1.0f * float(bright), 0.84f * float(bright), 0.30f * float(bright)));
        ring(p, c, b.u(19), with_alpha(QColor(255, 250, 220), 0.9), b.u(3));
    }
    const double grow = pulse(ctx.t, 6);
    for (const auto& d : pv.destinations) {
        const QColor tone = d.tone == board_marks::Tone::red      ? QColor(226, 36, 44)
                            : d.tone == board_marks::Tone::orange ? QColor(240, 138, 36)
                                                                  : GOLD;
        const QPointF c = b.at(d.p);
        // The rings widen and fade together. The innermost starts at radius 26 with opacity 0.55;
        // the outermost at full growth has radius 55 and opacity of about 0.11.
        for (int i = 0; i < 4; ++i)
            ring(p, c, b.u(26 + 7 * i + 8 * grow), with_alpha(tone, (0.55 - 0.12 * i) * (1 - 0.4 * grow)), b.u(4));
        disc(p, c, b.u(21), tone);
        ring(p, c, b.u(22), QColor(255, 246, 214), b.u(3));
    }
    // A second pass, so that no destination's rings cover the tag of another.
    for (const auto& d : pv.destinations) {
        if (d.tag.isEmpty()) continue;
        // Green takes precedence over the tone; a tag that is neither green nor orange is red,
        // even where its destination is gold.
        const QColor colour = d.green                               ? QColor(40, 170, 80)
                              : d.tone == board_marks::Tone::orange ? QColor(236, 128, 30)
                                                                    : QColor(214, 34, 44);
        // The tag is sized in board units like the rest of the board.
        ctx.p.save();
        ctx.p.translate(b.at(d.p));
        // With the painter moved to the destination and scaled, everything `tag` draws is in board
        // units, including the rise above the point.
        ctx.p.scale(b.s, b.s);
        ctx.tag(QPointF(0, -board_marks::TAG_RISE), d.tag, colour);
        ctx.p.restore();
    }
}

void shield(QPainter& p, QPointF c, double s, const QColor& fill)
{
    // A heater shield 30 × 36 units with a padlock on it.
    QPainterPath path;
    // The outline runs from 17 units above `c` to 19 below it, so `c` lies slightly above its
    // middle.
    const double w = 15 * s, top = -17 * s, h = 36 * s;
    path.moveTo(c + QPointF(-w, top));
    path.lineTo(c + QPointF(w, top));
    path.lineTo(c + QPointF(w, top + h * 0.45));
    path.quadTo(c + QPointF(w, top + h * 0.85), c + QPointF(0, top + h));
    path.quadTo(c + QPointF(-w, top + h * 0.85), c + QPointF(-w, top + h * 0.45));
    path.closeSubpath();
    // A translucent outline 2 units lower goes down first and is partly covered by the shield,
    // which leaves a soft shadow under its edge.
    p.setPen(QPen(QColor(0, 0, 0, 110), 5 * s));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path.translated(0, 2 * s));
    p.setPen(QPen(GOLD, 3 * s));
    p.setBrush(fill);
    p.drawPath(path);
    const QRectF body(c + QPointF(-7 * s, -1 * s), QSizeF(14 * s, 11 * s));
    p.setPen(QPen(GOLD, 2.6 * s));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the ellipse:
    // the padlock's shackle.
    p.drawArc(QRectF(c + QPointF(-5 * s, -9 * s), QSizeF(10 * s, 14 * s)), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(GOLD);
    p.drawRoundedRect(body, 2 * s, 2 * s);
    p.setBrush(QColor(40, 24, 8));
    p.drawEllipse(body.center() + QPointF(0, -s), 1.8 * s, 1.8 * s);
}

// A pawn's soft shadow of three flat ellipses, `w` design units wide at the foot, painted once
// per size on the window and kept: sixteen pawns' ellipses every frame cost milliseconds.
QPixmap shadow(DrawContext& ctx, double w)
{
    const double px = w * ctx.k;
    // The key rounds the width to quarter pixels, so widths of 20.0 and 20.1 share one picture
    // under 80. Without rounding, tiny changes of scale would each add another picture to the
    // cache.
    const QString key = QStringLiteral("pawn_shadow:%1").arg(int(std::lround(px * 4)));
    QPixmap kept = ctx.view.kept(key);
    if (!kept.isNull()) return kept;
    // The largest ellipse measures 1.1 × 0.4 of the width; the image allows 1.2 × 0.44 and two
    // spare pixels, so the smoothed edge is not cut off.
    const QSize size(int(std::ceil(px * 1.2)) + 2, int(std::ceil(px * 0.44)) + 2);
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter q(&img);
    q.setRenderHint(QPainter::Antialiasing);
    q.setPen(Qt::NoPen);
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    // Each ellipse is smaller than the one before and equally faint, so they add up to a shadow
    // darkest in the middle.
    for (int i = 0; i < 3; ++i) {
        q.setBrush(QColor(0, 0, 0, 60));
        q.drawEllipse(c, px * (0.55 - 0.1 * i), px * (0.2 - 0.04 * i));
    }
    q.end();
    kept = QPixmap::fromImage(img);
    ctx.view.keep(key, kept);
    return kept;
}

// --- 6. the sixteen pawns ---
void pawns(DrawContext& ctx, const BoardSpace& b)
{
    MarchaUi& ui = ctx.ui;
    const Rules& g = *ui.g;
    QPainter& p = ctx.p;
    const auto point = [&ui](PawnRef r) {
        const BoardPoint q = ui.pawn_point(r.seat, r.pawn);
        return QPointF(q.x, q.y);
    };
    const auto candidates = ui.candidate_pawns();
    // The selection is tested against the hand's size before it is read, since it may be negative
    // or out of range.
    const bool jack = ui.sel_card >= 0 && ui.sel_card < int(g.hands[0].size()) &&
                      g.hands[0][std::size_t(ui.sel_card)] == Rank::J;
    const double wave = pulse(ctx.t, 5);
    const QPixmap crown = ctx.tex(CROWN_TEX);
    struct Arrow {
        QPointF tip;
        QColor colour;
    };
    std::vector<Arrow> arrows;
    // Pawns drawn later cover earlier ones, so the order is worked out from the points where they
    // are shown now, including any in motion.
    for (const PawnRef r : board_marks::draw_order(point)) {
        const Cell& cell = g.pawns[std::size_t(r.seat)][std::size_t(r.pawn)];
        const QPointF c = b.at(point(r));
        const bool moving = ui.anim.moving(r);
        const double alpha = ui.anim.alpha(r);
        const bool selected = ui.sel_pawn == r || ui.sel_target == r || ui.sel_second == r;
        if (ui.anim.glowing(r) || (jack && (ui.sel_pawn == r || ui.sel_target == r))) {
            // The glow sits 14 units above the cell's point, behind the pawn's body and not around
            // its foot.
            const QPointF hc = c - QPointF(0, b.u(14));
            for (int i = 0; i < 5; ++i)
                disc(p, hc, b.u(30 + 7 * i + 8 * wave), with_alpha(GOLD, 0.16 - 0.025 * i));
            ring(p, hc, b.u(34 + 6 * wave), with_alpha(GOLD_LIGHT, 0.85), b.u(3));
        }
        const bool offered = std::find(candidates.begin(), candidates.end(), r) != candidates.end();
        // A pawn the Jack's chosen pawn can change places with is marked in its own colour.
        const bool target = offered && jack && ui.sel_pawn && r.seat != ui.sel_pawn->seat;
        const QColor mark = target ? SWAP_MARK : GOLD_LIGHT;
        if (offered) {
            disc(p, c, b.u(34 + 4 * wave), with_alpha(mark, 0.22 + 0.12 * wave));
            ring(p, c, b.u(34 + 4 * wave), with_alpha(mark, 0.75 + 0.25 * wave), b.u(8));
        }
        if (selected) ring(p, c, b.u(26), QColor(255, 255, 255), b.u(5));

        // A selected pawn is raised 6 units while its shadow stays at the cell, which makes it
        // look lifted.
        const double raise = selected ? 6 : 0;
        const QPixmap pic = ctx.pawn(r.seat);
        // Pawns outside the home, those in a lane included, share the smaller height.
        const double h = cell.zone == Zone::home ? PAWN_H_HOME : PAWN_H_TRACK;
        // The tip hovers 12 to 24 units over the pawn's head. For an unselected track pawn the
        // head is 51 units above the cell's point, so the tip moves between 63 and 75. Arrows are
        // only gathered here, because pawns drawn later would cover them.
        if (offered) arrows.push_back({c - QPointF(0, b.u(h - PAWN_BASE + raise + 12 + 12 * wave)), mark});
        // A missing picture, or one of zero height, falls back to a width of 0.7 of the height,
        // which avoids dividing by zero and still gives the shadow a size.
        const double w = pic.isNull() || pic.height() == 0 ? h * 0.7 : h * pic.width() / pic.height();
        const QPointF foot = c + QPointF(0, b.u(PAWN_BASE - raise));
        const QPixmap foot_shadow = shadow(ctx, b.u(w));
        // The kept picture is in window pixels, so dividing by `k` brings it back to the design
        // units the painter works in.
        const QSizeF ss = QSizeF(foot_shadow.size()) / foot_shadow.devicePixelRatio() / ctx.k;
        // The opacity is confined to the shadow by this save and restore; the pawn and its crown
        // receive `alpha` as an argument.
        p.save();
        p.setOpacity(alpha);
        p.drawPixmap(QRectF(c + QPointF(-ss.width() / 2, b.u(PAWN_BASE - 2) - ss.height() / 2), ss), foot_shadow,
                     QRectF(foot_shadow.rect()));
        p.restore();
        const QRectF rect(foot.x() - b.u(w) / 2, foot.y() - b.u(h), b.u(w), b.u(h));
        const bool spinning = ui.anim.spinning(r);
        if (spinning) {
            turned(ctx, pic, rect.center(), rect.size(), ui.anim.rotation(r), alpha);
        } else {
            paint::blit(ctx, pic, rect, alpha);
            if (cell.zone == Zone::lane && !crown.isNull()) {
                // The crown is a little wider than the pawn and overlaps its head by 0.38 of the
                // crown's own width. For a pawn 40 units wide, that is a crown of 42 reaching
                // about 16 units down.
                const double cw = 1.05 * rect.width();
                paint::blit(ctx, crown, QRectF(rect.center().x() - cw / 2, rect.top() - 0.62 * cw, cw, cw), alpha);
            }
        }
        if (board_marks::shielded(r, cell, moving))
            shield(p, c + QPointF(b.u(26), -b.u(14)), b.s, paint::KINGDOM_COLOR[std::size_t(r.seat)]);
    }
    // Over every pawn, a bobbing arrow above each one the player may tap.
    for (const Arrow& a : arrows) {
        QPainterPath path;
        const double w = b.u(32), hgt = b.u(44);
        // The outline starts at the tip, which is the lowest point. The head takes 60% of the
        // height and the shaft the rest.
        path.moveTo(a.tip);
        path.lineTo(a.tip + QPointF(-w, -hgt * 0.6));
        path.lineTo(a.tip + QPointF(-w * 0.42, -hgt * 0.6));
        path.lineTo(a.tip + QPointF(-w * 0.42, -hgt));
        path.lineTo(a.tip + QPointF(w * 0.42, -hgt));
        path.lineTo(a.tip + QPointF(w * 0.42, -hgt * 0.6));
        path.lineTo(a.tip + QPointF(w, -hgt * 0.6));
        path.closeSubpath();
        p.setPen(QPen(QColor(40, 20, 6), b.u(5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(a.colour);
        p.drawPath(path);
    }
}

// --- 8. the crown celebrations ---
void celebrations(DrawContext& ctx, const BoardSpace& b)
{
    MarchaUi& ui = ctx.ui;
    if (ui.celebs.empty()) return;
    QPainter& p = ctx.p;
    const QPixmap emblem = ctx.tex(CROWN_EMBLEM);
    const QPixmap title = ctx.tex(CROWN_TITLE);
    // A missing or empty picture gets a stand-by ratio, so the sizes computed from it stay finite.
    const double aspect = emblem.isNull() || emblem.width() == 0 ? 1.0 : double(emblem.height()) / emblem.width();
    const double title_aspect = title.isNull() || title.width() == 0 ? 0.25 : double(title.height()) / title.width();
    const QPointF centre(ctx.lay.pile_center());
    for (const auto& celeb : ui.celebs) {
        // The effect works in board units from the celebration's point and the pile's centre; its
        // results are converted only when drawn.
        const auto c = effects::celebration(celeb.t, QPointF(celeb.p.x, celeb.p.y), centre, ctx.t, aspect);
        if (!c.drawn) continue;
        const QPointF at = b.at(c.centre);
        if (c.hold > 0) {
            // The board darkens with `hold`, up to 55% black. This happens for each celebration,
            // so two held at once darken it twice.
            p.fillRect(ctx.lay.board_rect(), QColor::fromRgbF(0, 0, 0, float(0.55 * c.hold)));
            for (int i = 0; i < 4; ++i) {
                QRadialGradient halo(at, b.u(c.width * (0.45 + 0.18 * i)));
                halo.setColorAt(0, with_alpha(VIOLET_GLOW, 0.32 * c.hold));
                halo.setColorAt(1, with_alpha(VIOLET_GLOW, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(halo);
                p.drawEllipse(at, b.u(c.width * (0.45 + 0.18 * i)), b.u(c.width * (0.45 + 0.18 * i)));
            }
        }
        // Only the width is multiplied by `spin`, so the emblem narrows and widens like a turning
        // coin. A width of 200 at a spin of 0.5 is drawn 100 wide at full height.
        const QSizeF size(b.u(c.width * c.spin), b.u(c.width * aspect));
        const QRectF er(at - QPointF(size.width() / 2, size.height() / 2), size);
        if (c.back) {
            p.save();
            // Moving to the centre, flipping x and moving back mirrors the emblem in place;
            // flipping alone would mirror it about the painter's origin.
            p.translate(er.center());
            p.scale(-1, 1);
            p.translate(-er.center());
            ctx.crisp(emblem, er);
            p.restore();
            // The back is the same gold seen in its own shade.
            p.save();
            // Multiply darkens what is already painted, so this has to follow the emblem. The
            // ellipse is inset by a tenth on each side to keep the shade away from the picture's
            // corners.
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(120, 100, 110));
            p.drawEllipse(er.adjusted(er.width() * 0.1, er.height() * 0.1, -er.width() * 0.1, -er.height() * 0.1));
            p.restore();
        } else {
            ctx.crisp(emblem, er);
        }
        if (c.title) {
            const QSizeF ts(b.u(c.title_width), b.u(c.title_width * title_aspect));
            const QPointF tc = b.at(c.title_centre);
            ctx.crisp(title, QRectF(tc - QPointF(ts.width() / 2, ts.height() / 2), ts), c.title_alpha);
        }
        for (const auto& rg : c.rings) ring(p, b.at(c.ring_centre), b.u(rg.r), with_alpha(VIOLET_GLOW, rg.alpha), b.u(5));
    }
}

}  // namespace

// The order is the stacking: colours on the plate, pile, entrance marks, path, pawns, then the
// celebrations that dim them all. Without a game only the colours are drawn, and the early return
// must stay ahead of the helpers that dereference `ui.g`.
void draw_board(DrawContext& ctx)
{
    const BoardSpace b{ctx, ctx.board_s()};
    if (ctx.ui.view_seat != 0) overlays(ctx, b);
    if (!ctx.ui.g) return;
    pile(ctx, b);
    locked_entrances(ctx, b);
    path_preview(ctx, b);
    pawns(ctx, b);
    celebrations(ctx, b);
}

void draw_flights(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    // Flights run in design units from start to end, so unlike the board pieces they need no
    // `BoardSpace` conversion.
    const QRectF pile = ctx.lay.pile_rect();
    QPainter& p = ctx.p;
    for (const auto& f : ui.flies) {
        const auto fl = effects::flight(f.t, f.from, pile);
        if (!fl.drawn) continue;
        const QRectF local(QPointF(-fl.size.width() / 2, -fl.size.height() / 2), fl.size);
        p.save();
        p.translate(fl.centre);
        p.rotate(fl.angle * 180 / M_PI);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        // The shadow is offset in the card's turned frame, so its direction rotates along with the
        // card.
        p.drawRoundedRect(local.translated(10, 14), paint::card_radius(local.width()), paint::card_radius(local.width()));
        // One copy for the whole flight, at the larger of its two ends: a copy at each
        // frame's own size would be resampled anew every frame.
        const QSizeF widest = f.from.width() > pile.width() ? f.from.size() : pile.size();
        const QPixmap face = ctx.card_face(f.rank);
        // The copy is sized in device pixels: a card 100 design units wide at a `k` of 0.5 on a
        // screen with ratio 2 gets a copy 100 pixels wide. The painter then scales that one copy
        // to each frame's size.
        const QPixmap copy = ui_kit::CrispTex::at(face, widest * ctx.k * p.device()->devicePixelRatioF());
        if (!copy.isNull()) p.drawPixmap(local, copy, QRectF(copy.rect()));
        p.restore();
    }
}

}  // namespace marcha
