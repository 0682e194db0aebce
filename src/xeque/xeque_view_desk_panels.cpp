/*
 * Paints the desk's title plaque, the panel naming the card the table asks for, and the rules
 * panel. Each is laid out from a rectangle in design units and skipped when the repaint doesn't
 * touch it. Text that varies is fitted to its room first, and the size found is then used to draw
 * it. The target panel alone moves by itself: its outlines are kept as pictures in the view's
 * `DeskState` and only their opacity changes with the clock, while its border colour follows
 * `mesa_anim`.
 */
#include "xeque/xeque_view_desk_pieces.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "xeque/cards.h"
#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view_desk_tones.h"

namespace xeque {

using namespace desk_tones;

namespace {

const QColor RED_TXT(0xff, 0x4b, 0x44);

// Upper case is applied after decoding the UTF-8 bytes, so accented letters change too. The length
// is passed along because a `string_view` needn't end in a zero.
QString card_upper(Card c, bool plural)
{
    const std::string_view s = (plural ? PLURAL : NAMES)[std::size_t(card_index(c))];
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toUpper();
}

}  // namespace

// --- title, target, how-to ---

void DeskPieces::title(DrawContext& ctx, const QRectF& lr)
{
    if (ctx.d.outside(lr)) return;
    const QImage logo = ctx.ui.art.image(QStringLiteral("xeque/art/interface/logo_r125.png"));
    if (!logo.isNull()) ctx.d.tex_rect(logo, lr);
    // The plaque is a fixed share of the logo's rectangle, so the text follows the logo at any
    // size. It is still written when the logo picture is missing.
    const QRectF plaque(lr.left() + 0.1951 * lr.width(), lr.top() + 0.8086 * lr.height(),
                        0.6112 * lr.width(), 0.0747 * lr.height());
    const int round_no = ctx.ui.g ? ctx.ui.g->round_no() : 1;
    const QString text = QStringLiteral("RODADA %1 · BLEFE DE CARTAS").arg(round_no);
    const QString key = QStringLiteral("o7_sp3");
    const double size = ctx.d.fit(text, key, 17, plaque.width() - 8);
    ctx.d.text(text, QPointF(plaque.left(), plaque.center().y() + 0.4 * size), key, size, GOLD_TXT,
               plaque.width(), Qt::AlignHCenter, 2, Qt::black);
}

void DeskPieces::mesa_pede(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    const QRectF r = ctx.L.mesa;
    if (r.isEmpty()) return;
    // Only the pulsing outlines move by themselves; the panel is repainted with them as one
    // rectangle, since a repaint clipped to a ring of strips takes Qt's slow line-by-line path.
    const double o = 19;
    // Marked before the clip test, so a drawing that doesn't reach the panel still marks it. The
    // 19 units hold the outermost outline, which ends 18 units out, with one to spare.
    ctx.view._mark_live(r.adjusted(-o, -o, o, o));
    if (ctx.d.outside(r.adjusted(-o, -o, o, o))) return;
    QPainter& p = ctx.p;
    const double pulse = 0.6 + 0.4 * (0.5 + 0.5 * std::sin(3.2 * ui.t));
    // The four outlines are kept as one picture at full strength and copied with the pulse
    // as its opacity: translucent fills this tall are handed to helper threads line by line.
    const QTransform to_px = p.transform();
    const QRectF outer = to_px.mapRect(r.adjusted(-o, -o, o, o));
    const QPoint at(int(std::floor(outer.left())), int(std::floor(outer.top())));
    const QRectF dev = to_px.mapRect(r);
    // The key holds the panel's place and size in pixels and the scale, so a moved or resized
    // window gets its own picture. The pulse is left out, or each frame would make a new one.
    const QString key = QStringLiteral("%1,%2,%3,%4,%5")
                            .arg(dev.left(), 0, 'g', 10).arg(dev.top(), 0, 'g', 10)
                            .arg(dev.width(), 0, 'g', 10).arg(dev.height(), 0, 'g', 10)
                            .arg(to_px.m11(), 0, 'g', 10);
    DeskState& st = DeskState::of(ctx.view);
    auto it = st.outlines.constFind(key);
    if (it == st.outlines.constEnd()) {
        QImage img(QSize(int(std::ceil(outer.right())) - at.x(), int(std::ceil(outer.bottom())) - at.y()),
                   QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter q(&img);
        // Each outline as four strips 2 units wide on whole pixels.
        const auto strip = [&](const QRectF& s, const QColor& c) {
            // Edges are rounded, not widths, so strips that share an edge land on the same pixel
            // with no gap or overlap. A strip that rounds to nothing is skipped.
            const QRectF d = to_px.mapRect(s);
            const QPoint tl(int(std::lround(d.left())), int(std::lround(d.top())));
            const QPoint br(int(std::lround(d.right())), int(std::lround(d.bottom())));
            if (br.x() > tl.x() && br.y() > tl.y())
                q.fillRect(QRect(tl - at, QSize(br.x() - tl.x(), br.y() - tl.y())), c);
        };
        for (int i = 0; i < 4; ++i) {
            // The outlines lie 5, 9, 13 and 17 units out, with opacity falling from 0.22 to 0.07.
            const double d = 5 + 4 * i;
            const QRectF o_r = r.adjusted(-d - 1, -d - 1, d + 1, d + 1);
            const QColor c = with_alpha(QColor::fromRgba(FRAME_GOLD), 0.22 - 0.05 * i);
            strip(QRectF(o_r.left(), o_r.top(), o_r.width(), 2), c);
            strip(QRectF(o_r.left(), o_r.bottom() - 2, o_r.width(), 2), c);
            // The side strips stop 2 units short at both ends, since translucent corners painted
            // twice would show darker or brighter spots.
            strip(QRectF(o_r.left(), o_r.top() + 2, 2, o_r.height() - 4), c);
            strip(QRectF(o_r.right() - 2, o_r.top() + 2, 2, o_r.height() - 4), c);
        }
        // Painting must end before the picture is stored: Qt makes a deep copy of an image that
        // still has an active painter.
        q.end();
        // Old places are dropped all at once, so at most nine pictures are held. `it` is set again
        // by the insert, as clearing invalidates it.
        if (st.outlines.size() > 8) st.outlines.clear();
        it = st.outlines.insert(key, img);
    }
    p.save();
    // The kept picture is already in device pixels and `at` is its corner there, so it is copied
    // without the view's transform. The pulse multiplies whatever opacity the painter had.
    p.resetTransform();
    p.setOpacity(p.opacity() * pulse);
    p.drawImage(at, *it);
    p.restore();
    double blend = ui.mesa_anim >= 0 ? std::clamp((ui.mesa_anim - 1.45) / 0.45, 0.0, 1.0) : 0.0;
    // The border brightens from 1.45 to 1.9 on `mesa_anim`, in tenths: at 1.6 the blend is 0.33,
    // rounded to 0.3. This limits the panel to eleven border colours.
    blend = std::round(blend * 10) / 10;
    const QColor border = mix(QColor::fromRgba(FRAME_GOLD), QColor(0xff, 0xf3, 0xc0), blend);
    const double header = 42;
    npanel(ctx, r, header, border);
    otext(ctx, QStringLiteral("A MESA PEDE"), QPointF(r.left(), r.top() + 4.5 + header * 0.5 + 8),
          QStringLiteral("o7_sp3"), 22, GOLD_TXT, r.width(), Qt::AlignHCenter, 3);
    // Without a match or a target, the panel stays with its heading and an empty body.
    if (!ui.g || !ui.g->target()) return;
    const Card target = *ui.g->target();
    const QRectF body(r.left() + 14, r.top() + header + 10, r.width() - 28, r.height() - header - 20);
    const double cw = 104;
    card_face(ctx, card_id_of(target), QPointF(body.left() + cw / 2, body.center().y()), cw);
    const double x = body.left() + cw + 18;
    // The texts get what the card leaves: a panel 400 units wide has 250 for them. Each line is
    // fitted separately, so a long name doesn't shrink the two lines under it.
    const double room = body.right() - x;
    const QString name = card_upper(target, false);
    const double ns = ctx.d.fit(name, QStringLiteral("o7"), 60, room);
    const double y0 = body.center().y() - 10;
    otext(ctx, name, QPointF(x, y0), QStringLiteral("o7"), ns, QColor(0xff, 0xe3, 0x9a));
    const QString l1 = QStringLiteral("Diga que suas cartas");
    const QString l2 = QStringLiteral("são %1").arg(card_upper(target, true).toLower());
    const double s1 = ctx.d.fit(l1, QStringLiteral("o6"), 22, room);
    otext(ctx, l1, QPointF(x, y0 + 30), QStringLiteral("o6"), s1, OFF_WHITE, -1, Qt::AlignLeft, 3);
    const double s2 = ctx.d.fit(l2, QStringLiteral("o6"), 22, room);
    otext(ctx, l2, QPointF(x, y0 + 58), QStringLiteral("o6"), s2, OFF_WHITE, -1, Qt::AlignLeft, 3);
}

void DeskPieces::como_jogar(DrawContext& ctx, const QRectF& r)
{
    if (ctx.d.outside(r.adjusted(-8, -8, 8, 8))) return;
    npanel(ctx, r, 46);
    otext(ctx, QStringLiteral("COMO JOGAR"), QPointF(r.left(), r.top() + 4.5 + 23 + 7),
          QStringLiteral("o7_sp3"), 18, GOLD_TXT, r.width(), Qt::AlignHCenter, 3);
    // Each string is one line, broken by hand, because the text is neither wrapped nor fitted to
    // the panel here.
    const QStringList steps[4] = {
        {QStringLiteral("A mesa pede uma peça.")},
        {QStringLiteral("Baixe de 1 a 3 cartas"), QStringLiteral("viradas e diga que são"), QStringLiteral("essa peça.")},
        {QStringLiteral("Duvidou de alguém? *XEQUE!*")},
        {QStringLiteral("Quem errou aciona o seu"), QStringLiteral("Relógio. Se disparar, é"), QStringLiteral("xeque-mate: está fora.")},
    };
    const double fs = 19, line_h = 24, box = 26;
    double y = r.top() + 46 + 22;
    for (int i = 0; i < 4; ++i) {
        const QRectF num(r.left() + 16, y, box, box);
        // The rim is a square one unit larger painted first, so the gold one must follow it.
        ctx.p.fillRect(num.adjusted(-1, -1, 1, 1), RIM);
        ctx.p.fillRect(num, QColor::fromRgba(FRAME_GOLD));
        ctx.d.text(QString::number(i + 1), QPointF(num.left(), num.center().y() + 0.36 * 18),
                   QStringLiteral("o7"), 18, QColor(0x2a, 0x15, 0x05), num.width(), Qt::AlignHCenter);
        const double x = num.right() + 12;
        for (int j = 0; j < steps[i].size(); ++j)
            rich(ctx, steps[i][j], QPointF(x, y + 19 + j * line_h), false, fs, OFF_WHITE, RED_TXT,
                 QStringLiteral("o6_sp"), QStringLiteral("o7_sp"), 3, 2);
        // A step is as tall as the larger of its number box and its lines, plus 16: 42 units for
        // one line, 88 for three. The four start 68, 110, 198 and 240 units down and the last ends
        // at 312, so a shorter panel would be overrun.
        y += std::max<double>(box, steps[i].size() * line_h) + 16;
    }
}

}  // namespace xeque
