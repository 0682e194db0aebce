/*
 * Draws the two full-window scenes of a game: the intro that deals out the deck's card kinds, and
 * the result sheet at the end. The intro is a function of its own clock, intro_anim: each element
 * derives its position and strength from that time, and pictures that have come to rest are kept
 * in DeskState and copied. The result is a painted sheet with portraits, names and lines set into
 * fixed slots. Slots are in the sheet's own coordinates and go through the map in DeskState, so
 * its blocks must be set for the layout before anything is placed. draw_result_r57 picks the sheet
 * from the outcome and hands portrait windows to draw_result_p177.
 */
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "ui_kit/outlined_text.h"
#include "xeque/cards.h"
#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk.h"

namespace xeque {

namespace {

// Length of the intro in seconds. The fade-out takes the last 0.4 of it, so the scene is at full
// strength until 2.8.
constexpr double INTRO_T = 3.2;
const QColor GOLD_TXT(0xf2, 0xc6, 0x5a);
const QColor JOKER_RED(0xff, 0x6e, 0x86);
const QColor NAME_COL(0xfb, 0xf1, 0xd8);
const QColor PLACE_COL(0xf2, 0xc6, 0x5a);
const QColor BANNER_COL(0xf6, 0xea, 0xcc);
const QColor ROW_COL(0xf4, 0xec, 0xd6);
const QColor LINE_COL(0xb8, 0xc8, 0xe0);
const QColor TAG_FILL(0x8e, 0xc7, 0xf6);
const QColor TAG_TEXT(0x0a, 0x16, 0x31);

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The window origin and scale of the current drawing (shake included).
QPointF window_origin(const QPainter& p) { return p.transform().map(QPointF(0, 0)); }

// Draws `tex` cut to the proportions of `dst`; nothing without a texture.
void cover(DrawContext& ctx, const QImage& tex, const QRectF& dst)
{
    // An empty target is refused as well, as it has no proportions to cut to.
    if (tex.isNull() || dst.isEmpty()) return;
    const QRectF src = cover_source(tex.size(), dst.size());
    ctx.p.save();
    ctx.p.setRenderHint(QPainter::SmoothPixmapTransform);
    ctx.p.drawImage(dst, tex, src);
    ctx.p.restore();
}

// Writes text at sheet coordinates. It holds references to the context and the state, so it must
// not outlive the drawing call that made it.
struct SheetPen {
    DrawContext& ctx;
    DeskState& st;

    // Returns the width of what was drawn, which the result rows use to put the tag right after
    // the name.
    double text(const QString& s, QPointF pos, const SheetText::Style& style)
    {
        return SheetText::draw(ctx.p, st.map, st.fonts, ctx.design, ctx.d.k(),
                               window_origin(ctx.p), s, pos, style);
    }
    // Measures with the same layout but draws nothing, for choosing a size or a box before the
    // text goes down.
    double width(const QString& s, const QString& fkey, double fs, double sp = 0)
    {
        SheetText::Style style;
        style.fkey = fkey;
        style.fs = fs;
        style.sp = sp;
        return SheetText::layout(st.map, st.fonts, ctx.design, ctx.d.k(), {}, s, {}, style).width;
    }
};

SheetText::Style style(const char* fkey, double fs, QColor col, double room = -1,
                       SheetText::Align align = SheetText::Left, double width = -1,
                       double outline = 0, bool bold = false, double sp = 0)
{
    SheetText::Style s;
    s.fkey = QString::fromLatin1(fkey);
    s.fs = fs;
    s.col = col;
    s.room = room;
    s.align = align;
    s.width = width;
    s.outline = outline;
    s.bold = bold;
    s.sp = sp;
    return s;
}

// The buttons of a sheet: painted in the picture, lit under the pointer, each with its hit.
void sheet_buttons(DrawContext& ctx, DeskState& st, const QImage& sheet,
                   const std::array<SheetSlots::Button, 3>& buttons, double image_dy)
{
    // Runs after the sheet is drawn, as the lit cut-out has to cover the button painted in it.
    for (const auto& b : buttons) {
        const QString id = QString::fromLatin1(b.id);
        const QRectF r = st.map.r(ctx.design, b.rect);
        if (!sheet.isNull() && ctx.ui.hover_id == id) {
            const bool pressed = ctx.ui.pressed_id == id;
            // `image_dy` leads from slot coordinates to rows of the picture, for a sheet with
            // extra picture above slot 0. The cut is rounded out to whole pixels.
            const QRect src = b.rect.translated(0, image_dy).toAlignedRect();
            // Pressed gives a darker copy and hover alone a brighter one. The pressed look needs
            // the pointer still over the button, because the outer test is on hover.
            const QImage& lit = pressed ? st.lit(id, sheet, src, 0.9, 0.88, 0.85)
                                        : st.lit(id, sheet, src, 1.22, 1.18, 1.1);
            ctx.p.save();
            ctx.p.setRenderHint(QPainter::SmoothPixmapTransform);
            // Goes back from the rounded cut, not from b.rect, so the lit copy lands exactly on
            // the pixels it was taken from.
            ctx.p.drawImage(st.map.r(ctx.design, QRectF(src).translated(0, -image_dy)), lit);
            ctx.p.restore();
        }
        // Registered for every button, lit or not, and also when the sheet is missing.
        ctx.d.hit(r, id);
    }
}

QString hero_name(const XequeUi& ui, const SheetOutcome& o)
{
    // A negative hero means that there is none, and an empty name is drawn.
    if (o.hero < 0) return {};
    return o.hero == 0 ? QStringLiteral("Você") : ui.seat_name(o.hero);
}

QString mated_name(const XequeUi& ui, int seat)
{
    if (seat < 0) return {};
    return seat == 0 ? QStringLiteral("Você") : ui.seat_name(seat);
}

int eliminated_round(const XequeUi& ui, int seat)
{
    // Answers 0 without a game or for a seat outside 0 to 3, so callers need no check of their
    // own.
    return ui.g && seat >= 0 && seat < 4 ? ui.g->eliminated_round()[std::size_t(seat)] : 0;
}

// The player, and at an online table every seat a person holds.
bool person(const XequeUi& ui, int seat)
{
    // A seat whose info lacks the "bot" entry counts as a person, since an invalid QVariant
    // converts to false.
    return !ui.seat_info(seat).value(QStringLiteral("bot")).toBool();
}

SheetOutcome outcome_of(const XequeUi& ui)
{
    // Without a game the outcome is built from no winner and an empty order, so the drawing code
    // always has one to read.
    if (!ui.g) return SheetOutcome::of(-1, {});
    return SheetOutcome::of(ui.g->winner(), ui.g->finish_order());
}

QImage avatar(const XequeUi& ui, int seat)
{
    return seat >= 0 && seat < 4 ? ui.avatars[std::size_t(seat)] : QImage();
}

}  // namespace

namespace {

QString intro_label(int i)
{
    // Index 3 is the joker, the one kind whose label carries a name beside its count.
    return i == 3 ? QStringLiteral("%1 × CORINGA").arg(DECK_COUNTS[3])
                  : QStringLiteral("%1 ×").arg(DECK_COUNTS[std::size_t(i)]);
}

// Drawn once at its resting size and scaled as it pops.
ui_kit::TextLook intro_label_look(const ViewDraw& d, bool portrait, int i)
{
    ui_kit::TextLook look;
    look.font = d.font(QStringLiteral("ui_sp4"), portrait ? 48 : 64);
    look.fill = i == 3 ? JOKER_RED : GOLD_TXT;
    look.outline = QColor::fromRgba(EDGE_DARK);
    look.outline_px = 12;
    return look;
}

QString intro_counts()
{
    return QStringLiteral("%1 CARTAS  ·  %2 PARA CADA JOGADOR").arg(deck_size()).arg(5);
}

const QString INTRO_PAWN = QStringLiteral("O PEÃO VALE COMO QUALQUER PEÇA");

}  // namespace

// Lists each text of the intro with the look draw_intro gives it. The sizes, colours and outlines
// are written out in both places and have to be changed together. The last field is true only for
// the card labels, which are drawn as scaled sprites and not through ctx.d.text.
std::vector<IntroText> intro_texts(const ViewDraw& d, bool portrait)
{
    std::vector<IntroText> out;
    out.push_back({QStringLiteral("O BARALHO DESTA PARTIDA"),
                   d.look(portrait ? QStringLiteral("ui_sp4") : QStringLiteral("title"), portrait ? 58 : 86,
                          GOLD_TXT, 10),
                   false});
    for (int i = 0; i < CARD_KINDS; ++i) out.push_back({intro_label(i), intro_label_look(d, portrait, i), true});
    if (portrait) {
        out.push_back({intro_counts(), d.look(QStringLiteral("ui_sp4"), 32, GOLD_TXT, 5), false});
        out.push_back({INTRO_PAWN, d.look(QStringLiteral("ui_sp4"), 32, JOKER_RED, 5), false});
    } else {
        out.push_back({intro_counts() + QStringLiteral("  ·  ") + INTRO_PAWN,
                       d.look(QStringLiteral("ui_sp4"), 38, QColor(0xf4, 0xec, 0xd8), 5), false});
    }
    return out;
}

namespace {

// A card come to rest: its shadow and turned face, the same every frame until the intro
// fades, kept as one upright picture in window pixels and copied; drawing them turned
// costs most of an intro frame.
void settled_face(DrawContext& ctx, const QString& kind, QPointF c, double cw, double rot,
                  const std::function<void(DrawContext&)>& draw, double opacity = 1, bool show = true)
{
    // Makes the picture on the first call for a key and copies it afterwards. With `show` false it
    // only fills the store, so the cost can be paid before the picture is needed.
    QPainter& p = ctx.p;
    const QTransform t = p.transform();
    // The intro's shadow reaches 8 and 10 design units past the face; the face's margin and
    // its own shadow a few pixels.
    const double ch = cw * 1.4;
    // The area around the card centre before turning: the card itself, plus 10 to the right and 12
    // below for the shadow.
    const QRectF reach(-cw / 2, -ch / 2, cw + 10, ch + 12);
    QTransform turn;
    turn.translate(c.x(), c.y());
    turn.rotate(rot * 180 / M_PI);
    // The turned area as an upright box in window pixels, rounded out and with 12 pixels to spare
    // on each side for soft edges.
    const QRect box = (turn * t).mapRect(reach).toAlignedRect().adjusted(-12, -12, 12, 12);
    // The key holds size, turn, scale and place, so a resize or a shaken window makes a new
    // picture and does not reuse one that no longer fits. Opacity is left out because it is
    // applied when copying.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5,%6,%7,%8")
                            .arg(kind)
                            .arg(cw)
                            .arg(rot)
                            .arg(t.m11())
                            .arg(t.dx())
                            .arg(t.dy())
                            .arg(box.x())
                            .arg(box.y());
    DeskState& st = DeskState::of(ctx.view);
    auto it = st.settled_faces.constFind(key);
    if (it == st.settled_faces.constEnd()) {
        QImage img(box.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter q(&img);
        q.setRenderHints(p.renderHints());
        // First the window transform, then a shift that brings the corner of the box to 0,0.
        // `draw` can thus use the same coordinates as on the window.
        q.setTransform(t * QTransform::fromTranslate(-box.x(), -box.y()));
        DrawContext in{q, ctx.ui, ctx.view, ctx.d, ctx.L, ctx.design, ctx.visible};
        draw(in);
        q.end();
        // A bound on memory for when keys keep changing. Four cards with up to three pictures each
        // make 12, so an intro that stays in place never empties the store.
        if (st.settled_faces.size() > 16) st.settled_faces.clear();
        it = st.settled_faces.insert(key, img);
        // Notes the frame in which a picture was made; fade_pictures reads it to spread its work
        // over several frames.
        st.settled_made_at = st.frame;
    }
    if (!show) return;
    p.save();
    // The picture is already in window pixels, so scale and offset must not be applied a second
    // time.
    p.resetTransform();
    p.setOpacity(p.opacity() * opacity);
    p.drawImage(box.topLeft(), *it);
    p.restore();
}

}  // namespace

void draw_intro(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    const double T = ui.intro_anim;
    // A negative time means that no intro is running.
    if (T < 0) return;
    const bool portrait = ui.layout.name == QLatin1String("portrait");
    // Overall strength: up over the first 0.3 seconds, down over the last 0.4. It is 0.5 at T =
    // 0.15 and again at T = 3.0.
    const double a = clamp01(T / 0.3) * clamp01((INTRO_T - T) / 0.4);
    // Not begun (the countdown still runs): nothing of it shows yet.
    if (a <= 0) return;
    QPainter& p = ctx.p;
    const double W = ctx.w(), H = ctx.h();
    p.fillRect(ctx.visible, QColor::fromRgbF(0.02f, 0.03f, 0.02f, float(0.78 * a)));

    const double title_y = H * (portrait ? 0.22 : 0.2);
    p.save();
    p.setOpacity(p.opacity() * a);
    ctx.d.text(QStringLiteral("O BARALHO DESTA PARTIDA"), QPointF(0, title_y),
               portrait ? QStringLiteral("ui_sp4") : QStringLiteral("title"), portrait ? 58 : 86,
               GOLD_TXT, W, Qt::AlignHCenter, 10);
    p.restore();

    const double cw = portrait ? INTRO_CARD_W_PORTRAIT : INTRO_CARD_W, gap = portrait ? 18 : 40;
    const double row_w = 4 * cw + 3 * gap;
    const double rest_y = H * (portrait ? 0.5 : 0.52);
    // One picture, the king's, decides for all kinds whether the faces are built by card_face or
    // the whole card pictures are used. The desk and the other layouts look for different files.
    const bool clean = !ui.art.image(QStringLiteral("xeque/art/cartas/carta_rei_limpa2%1.png")
                                         .arg(desk(ui) ? QString() : QStringLiteral("_cel")))
                            .isNull();
    for (int i = 0; i < CARD_KINDS; ++i) {
        const QString kind = QString::fromLatin1(CARD_IDS[std::size_t(i)].data(),
                                                 int(CARD_IDS[std::size_t(i)].size()));
        // Cards start 0.18 apart and take 0.35 each: the first moves from 0.25 to 0.60, the fourth
        // from 0.79 to 1.14.
        const double u = clamp01((T - 0.25 - 0.18 * i) / 0.35);
        if (u <= 0) continue;
        // Fast at first and slow at the end: halfway through its time a card has covered 87.5% of
        // the way.
        const double e = 1 - std::pow(1 - u, 3);
        const double x = (W - row_w) / 2 + cw / 2 + i * (cw + gap);
        // Rises into place from 260 units below.
        const QPointF c(x, rest_y + 260 * (1 - e));
        // At rest the four cards fan out at -6, -2, 2 and 6 degrees. The turn grows with e, so
        // they set off upright. The value is in radians, hence the conversion at each rotate.
        const double rot = (i - 1.5) * 4 * M_PI / 180 * e;
        const double ch = cw * 1.4;
        if (i == 3) {
            // The five rings as one kept picture, drawn turned with the card: stroking them
            // anew each frame cost more than the rest of the intro.
            const double k = ctx.d.k();
            // Swings between 0 and 4 units. It follows the general clock ui.t, so the rings keep
            // moving after the card has come to rest.
            const double breathe = 4 * (0.5 + 0.5 * std::sin(6 * ui.t));
            const QImage& rings = DeskState::of(ctx.view).intro_rings(cw, ch, breathe, k);
            // The kept picture is in window pixels; dividing by the scale gives back its size in
            // design units.
            const QSizeF size(rings.width() / k, rings.height() / k);
            p.save();
            p.translate(c);
            p.rotate(rot * 180 / M_PI);
            p.setOpacity(p.opacity() * a);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), rings);
            p.restore();
        }
        // Fading at rest: its shadow and the whole picture, each kept at full strength; made
        // ahead, one a frame, while the intro shows the faces.
        const auto fade_pictures = [&](bool show) {
            const QImage full = ui.art.card(kind);
            DeskState& st = DeskState::of(ctx.view);
            // When only preparing, skip if any picture was already made in this frame. The test is
            // repeated for the second picture because the first may just have been made.
            if (show || st.settled_made_at != st.frame)
                settled_face(ctx, kind + QStringLiteral(":sombra"), c, cw, rot, [&](DrawContext& in) {
                    in.p.translate(c);
                    in.p.rotate(rot * 180 / M_PI);
                    in.p.fillRect(QRectF(-cw / 2 + 8, -ch / 2 + 10, cw, ch), Qt::black);
                }, 0.45 * a, show);
            if (!full.isNull() && (show || st.settled_made_at != st.frame))
                settled_face(ctx, kind + QStringLiteral(":inteira"), c, cw, rot, [&](DrawContext& in) {
                    in.p.translate(c);
                    in.p.rotate(rot * 180 / M_PI);
                    in.p.setRenderHint(QPainter::SmoothPixmapTransform);
                    in.p.drawImage(QRectF(-cw / 2, -ch / 2, cw, ch), full);
                }, a, show);
        };
        // Fading, or without the clean art, a card at rest is copied from its two kept pictures,
        // with the fade applied as opacity.
        if ((a < 0.99 || !clean) && u >= 1) {
            // Shadow and card are kept apart because their strengths differ, 0.45 of the fade
            // against all of it.
            fade_pictures(true);
        } else if (a < 0.99 || !clean) {
            // The same look for a card that is still moving. Its place changes every frame, so a
            // kept picture would never be used again.
            const QImage full = ui.art.card(kind);
            p.save();
            p.translate(c);
            p.rotate(rot * 180 / M_PI);
            p.fillRect(QRectF(-cw / 2 + 8, -ch / 2 + 10, cw, ch), QColor::fromRgbF(0, 0, 0, float(0.45 * a)));
            p.setOpacity(p.opacity() * a);
            // Only while fading: drawn straight from the picture, so no copy is made for it.
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            if (!full.isNull()) p.drawImage(QRectF(-cw / 2, -ch / 2, cw, ch), full);
            p.restore();
        } else {
            const auto shadow_and_face = [&](DrawContext& in) {
                // The turn is undone before card_face, which gets the centre and the angle itself
                // and would otherwise turn the card twice.
                in.p.save();
                in.p.translate(c);
                in.p.rotate(rot * 180 / M_PI);
                in.p.fillRect(QRectF(-cw / 2 + 8, -ch / 2 + 10, cw, ch), QColor::fromRgbF(0, 0, 0, float(0.45 * a)));
                in.p.restore();
                card_face(in, kind, c, cw, rot);
            };
            // Kept only at full strength, because the shadow has `a` mixed into its colour and a
            // copy made while fading would stay too pale.
            if (u >= 1 && a >= 1) {
                settled_face(ctx, kind, c, cw, rot, shadow_and_face);
                // Prepares the fade-out while nothing else is new, so that its first frame does
                // not have to make all the pictures at once.
                fade_pictures(false);
            } else {
                shadow_and_face(ctx);
            }
        }
        // The label follows its card: the first pops from 0.70 to 0.95, the fourth from 1.24 to
        // 1.49.
        const double u2 = clamp01((T - 0.7 - 0.18 * i) / 0.25);
        if (u2 > 0) {
            const QString label = intro_label(i);
            const QPointF at(x, rest_y + ch / 2 + 70);
            // Starts at 1.6 times its size and shrinks to 1.
            const double grow = 1 + 0.6 * (1 - u2);
            // Drawn once at its resting size and scaled as it pops, not drawn anew each frame.
            const ui_kit::TextLook look = intro_label_look(ctx.d, portrait, i);
            const double k = ctx.d.k();
            const ui_kit::OutlinedText::Sprite sprite = ui_kit::OutlinedText::sprite(label, look, k);
            const double adv = ui_kit::OutlinedText::advance(label, look);
            p.save();
            p.translate(at);
            p.scale(grow, grow);
            p.setOpacity(p.opacity() * a);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // The origin is the label's anchor under the card, so half the advance to the left
            // centres it and the growth spreads evenly to both sides. The sprite's own offset
            // makes room for the outline.
            p.drawImage(QRectF(QPointF(-adv / 2, 0) + sprite.offset,
                               QSizeF(sprite.image.width() / k, sprite.image.height() / k)),
                        sprite.image);
            p.restore();
        }
    }
    // The closing lines wait until 1.4 and take 0.4 to appear, multiplied by `a` so that they
    // leave with the rest.
    if (T >= 1.4) {
        const double fa = a * clamp01((T - 1.4) / 0.4);
        const QString counts = intro_counts();
        const QString& pawn = INTRO_PAWN;
        p.save();
        p.setOpacity(p.opacity() * fa);
        if (portrait) {
            ctx.d.text(counts, QPointF(0, H * 0.68), QStringLiteral("ui_sp4"), 32, GOLD_TXT, W,
                       Qt::AlignHCenter, 5);
            ctx.d.text(pawn, QPointF(0, H * 0.68 + 46), QStringLiteral("ui_sp4"), 32, JOKER_RED, W,
                       Qt::AlignHCenter, 5);
        } else {
            ctx.d.text(counts + QStringLiteral("  ·  ") + pawn, QPointF(0, title_y + 74),
                       QStringLiteral("ui_sp4"), 38, QColor(0xf4, 0xec, 0xd8), W, Qt::AlignHCenter, 5);
        }
        p.restore();
    }
}

// Returns false when the sheet for this outcome is missing, before anything has been painted, so
// the caller can still draw something else.
bool draw_result_r57(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    const SheetOutcome o = outcome_of(ui);
    DeskState& st = DeskState::of(ctx.view);
    if (ui.layout.name == QLatin1String("portrait")) {
        if (st.sheet(QStringLiteral("p177_") + o.key()).isNull()) return false;
        draw_result_p177(ctx, o.key());
        return true;
    }
    // The portrait layout leaves its block in this shared map. Without the clear, a window turned
    // from portrait to landscape would place these slots by it.
    st.map.blocks.clear();
    const QSizeF d = ctx.design;
    const QImage& sheet = st.sheet(o.key());
    if (sheet.isNull()) return false;
    QPainter& p = ctx.p;
    const QRectF sheet_r = st.map.r(d, QRectF(0, 0, SheetSlots::R57_W, SheetSlots::R57_H));
    if (desk(ui)) {
        // Behind it all the same sheet, darkened, covers the window.
        cover(ctx, sheet, ctx.visible);
        p.fillRect(ctx.visible, QColor(0, 0, 0, int(255 * 0.63)));
    }
    {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fills what the sheet leaves free at its sides with strips of the sheet itself, each
        // multiplied by a colour.
        for (const SideFill& f : SideFill::of(sheet_r, ctx.visible)) {
            p.save();
            if (f.mirrored) {
                // Mirrors about the strip's own centre line: move it to 0, flip, move back. The
                // strip stays where it was and only its content is reversed.
                p.translate(f.dst.center().x(), 0);
                p.scale(-1, 1);
                p.translate(-f.dst.center().x(), 0);
            }
            p.drawImage(f.dst, sheet, f.src);
            p.restore();
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.fillRect(f.dst, QColor::fromRgbF(float(f.r), float(f.g), float(f.b)));
            p.restore();
        }
        p.restore();
        // After the strips, so that the sheet's own edge is on top where they meet.
        ctx.d.tex_rect(sheet, sheet_r);
    }
    sheet_buttons(ctx, st, sheet, SheetSlots::R57_BUTTONS, 0);

    cover(ctx, avatar(ui, o.hero), st.map.r(d, SheetSlots::R57_PORTRAIT));
    // The jewels are optional. They come after the portrait because they lie over it.
    const QImage& jewels = st.sheet(QStringLiteral("joias_") + o.key());
    if (!jewels.isNull()) ctx.d.tex_rect(jewels, st.map.r(d, SheetSlots::R57_JEWELS));

    SheetPen pen{ctx, st};
    pen.text(hero_name(ui, o), SheetSlots::R57_NAME,
             style("name", 52, NAME_COL, 252, SheetText::Centre, SheetSlots::R57_NAME_W, 3));
    pen.text(SheetOutcome::placing_line(o.placing), SheetSlots::R57_PLACE,
             style("mono", 38, PLACE_COL, 320, SheetText::Centre, SheetSlots::R57_PLACE_W, 2, true));
    pen.text(SheetOutcome::banner(mated_name(ui, o.last_mated)), SheetSlots::R57_BANNER,
             style("mono", 43, BANNER_COL, 505, SheetText::Left, -1, 0, true, -2));

    // Four is the number of row slots on the sheet; a shorter order leaves the remaining ones as
    // painted.
    for (std::size_t i = 0; i < o.rows.size() && i < 4; ++i) {
        const int seat = o.rows[i];
        const double top = SheetSlots::R57_ROWS_Y[i];
        cover(ctx, avatar(ui, seat), st.map.r(d, QRectF(859, top + 2, 70, 70)));
        const QString tag = seat == 0 ? QString() : ui.seat_tag(seat);
        const QString name = seat == 0 ? QStringLiteral("Você") : ui.seat_name(seat);
        // With a tag the name gets 240 in place of 300, which leaves space for the box to its
        // right.
        const double name_w = pen.text(name, QPointF(951, top + 30),
                                       style("name", 29, ROW_COL, tag.isEmpty() ? 300 : 240,
                                             SheetText::Left, -1, 2));
        if (!tag.isEmpty()) {
            const double tw = std::max(43.0, pen.width(tag, QStringLiteral("ui"), 19) + 22);
            // Placed from the width actually drawn: a name 100 wide puts the box at 951 + 100 + 14
            // = 1065.
            const QRectF box(951 + name_w + 14, top + 10, tw, 26);
            const QRectF r = st.map.r(d, box);
            p.fillRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), QColor(0x0b, 0x07, 0x03));
            p.fillRect(r, TAG_FILL);
            pen.text(tag, QPointF(box.x(), box.y() + 19),
                     style("ui", 19, TAG_TEXT, -1, SheetText::Centre, box.width(), 0, false, 1));
        }
        pen.text(SheetOutcome::row_line(int(i), seat, eliminated_round(ui, seat), person(ui, seat)),
                 QPointF(952, top + 58), style("mono", 27, LINE_COL, 300, SheetText::Left, -1, 0, true, 1));
    }
    return true;
}

// The portrait version. `key` chooses the pictures and, by whether it is "vitoria", the set of
// slots; the names and rows are worked out again from the game.
void draw_result_p177(DrawContext& ctx, const QString& key)
{
    XequeUi& ui = ctx.ui;
    const SheetOutcome o = outcome_of(ui);
    const bool win = key == QLatin1String("vitoria");
    const SheetSlots::Portrait& S = SheetSlots::p177(win);
    DeskState& st = DeskState::of(ctx.view);
    QPainter& p = ctx.p;
    const QRectF vis = ctx.visible;
    const QImage& blur = st.sheet(key + QStringLiteral("_blur"));
    if (!blur.isNull()) {
        cover(ctx, blur, vis);
        p.fillRect(vis, QColor(0, 0, 0, int(255 * 0.46)));
    }
    // Has to come before the first st.map call below, as every slot is placed through this block.
    st.map.blocks = {SheetMap::portrait_block(vis)};
    const QSizeF d = ctx.design;
    const double s = st.map.blocks.front().s;

    // Here the pictures go down before the sheet, unlike in the landscape version, and show
    // through its openings. They are 3 units larger on each side, and the small ones 2, so that no
    // gap appears at the rim.
    cover(ctx, avatar(ui, o.hero), st.map.r(d, S.portrait.adjusted(-3, -3, 3, 3)));
    for (std::size_t i = 0; i < o.rows.size() && i < 4; ++i)
        cover(ctx, avatar(ui, o.rows[i]), st.map.r(d, S.thumbs[i].adjusted(-2, -2, 2, 2)));
    const QImage& sheet = st.sheet(QStringLiteral("p177_") + key);
    if (!sheet.isNull()) {
        // The picture goes on for P177_EXT above and below the slot area, so it starts at a
        // negative y and is taller by twice that amount.
        const QPointF top = st.map.p(d, QPointF(0, -SheetSlots::P177_EXT));
        ctx.d.tex_rect(sheet, QRectF(top, QSizeF(SheetSlots::P177_W * s,
                                                 (SheetSlots::P177_H + 2 * SheetSlots::P177_EXT) * s)));
    }
    // The same extension is passed on, so that the lit cut-outs are taken from the right rows of
    // the picture.
    sheet_buttons(ctx, st, sheet, S.buttons, SheetSlots::P177_EXT);

    SheetPen pen{ctx, st};
    const QString hero = hero_name(ui, o);
    // Goes down from 66 one step at a time until the name is at most 296 wide, and stops at 30
    // even if it is still too wide.
    double size = 66;
    while (size > 30 && pen.width(hero, QStringLiteral("name"), size) > 296) --size;
    // False for a name without any upper or lower case letter, such as one made of digits; it then
    // sits 3 units higher.
    const bool cased = std::any_of(hero.begin(), hero.end(), [](QChar c) { return c.isUpper() || c.isLower(); });
    // The box is 320 wide and centred on name_x. The baseline moves with the size, about 20 below
    // name_y at 66 and 9 at 30, so a smaller name stays centred in height.
    pen.text(hero, QPointF(S.name_x - 160, S.name_y + 0.305 * size + (cased ? 3 : 0)),
             style("name", size, S.c_name, 300, SheetText::Centre, 320, 3));
    pen.text(SheetOutcome::placing_line(o.placing), QPointF(S.place_x - 240, S.place_y),
             style("mono", S.place_fs, S.c_place, 450, SheetText::Centre, 480, 2, true));
    SheetText::Style banner = style("oswald", 38, S.c_banner, 615, SheetText::Left, -1, 2);
    banner.ocol = QColor(0x4a, 0x09, 0x11);
    pen.text(SheetOutcome::banner(mated_name(ui, o.last_mated)), QPointF(S.banner_x, S.banner_y), banner);
    for (std::size_t i = 0; i < o.rows.size() && i < 4; ++i) {
        const int seat = o.rows[i];
        const QString tag = seat == 0 ? QString() : ui.seat_tag(seat);
        const QString name = seat == 0 ? QStringLiteral("Você") : ui.seat_name(seat);
        // As in the landscape rows, the room shrinks when a tag follows and the returned width
        // places its box.
        const double name_w = pen.text(name, QPointF(280, S.nb[i]),
                                       style("name", S.nfs, S.c_row, tag.isEmpty() ? 400 : 310,
                                             SheetText::Left, -1, 2));
        if (!tag.isEmpty()) {
            const double tw = std::max(62.0, pen.width(tag, QStringLiteral("ui"), 28) + 26);
            const QRectF box(280 + name_w + 18, S.nb[i] - 27, tw, 31);
            const QRectF r = st.map.r(d, box);
            p.fillRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), QColor(0x0b, 0x07, 0x03));
            p.fillRect(r, TAG_FILL);
            pen.text(tag, QPointF(box.x(), box.y() + 24),
                     style("ui", 28, TAG_TEXT, -1, SheetText::Centre, box.width(), 0, false, 1.5));
        }
        pen.text(SheetOutcome::row_line(int(i), seat, eliminated_round(ui, seat), person(ui, seat)), QPointF(281, S.sb[i]),
                 style("mono", S.sfs, LINE_COL, 470, SheetText::Left, -1, 0, true));
    }
}

}  // namespace xeque
