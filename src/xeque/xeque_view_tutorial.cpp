// The tutorial page: a red chequered hall, the heading, six cream panels with their pictures
// and texts filled from the rules, the footer and the ways into a match.
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_tutorial.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view_pages.h"

namespace xeque {

namespace {

const QColor DEEP_RED(0x5c, 0x0b, 0x12);
const QColor LIGHT_RED(0x8c, 0x1c, 0x24);
const QColor BAND_CREAM(0xf1, 0xe6, 0xc8);
const QColor BAND_RED(0xa4, 0x1c, 0x26);
const QColor CREAM(0xf3, 0xe8, 0xcc);
const QColor CREAM_EDGE(0xd9, 0xc6, 0x9a);
const QColor INK(0x2a, 0x15, 0x05);
const QColor WINE(0x8e, 0x14, 0x22);
const QColor GOLD(0xf2, 0xc6, 0x6d);
const QColor HIGHLIGHT_GOLD(0xff, 0xd2, 0x57);
const QColor NAVY_TOP(0x1e, 0x33, 0x64);
const QColor NAVY_BOTTOM(0x12, 0x21, 0x48);
const QColor RED(0xd8, 0x22, 0x2e);
constexpr double CARD_ASPECT = 360.0 / 504.0;

QString ui_key()
{
    return QStringLiteral("ui");
}

// Qt hands a fill of 96 spans or more to its threads and waits for them, which costs more than
// such a fill; a rectangle with soft edges makes up to three spans a row. Rectangles go in
// bands of 30 rows, cut on whole device rows so no seam shows.
void fill_banded(QPainter& p, const QRectF& r, const QColor& colour)
{
    const double sy = p.worldTransform().m22(), dy = p.worldTransform().dy();
    if (sy <= 0 || p.worldTransform().type() > QTransform::TxScale) {
        p.fillRect(r, colour);
        return;
    }
    constexpr int ROWS = 30;
    const double bottom = r.bottom() * sy + dy;
    for (double y = r.top() * sy + dy; y < bottom;) {
        const double next = std::min(bottom, std::floor(y) + ROWS);
        p.fillRect(QRectF(r.left(), (y - dy) / sy, r.width(), (next - y) / sy), colour);
        y = next;
    }
}

void tutorial_bg(DrawContext& ctx, const QSizeF& page)
{
    QPainter& p = ctx.p;
    const QRectF vis = ctx.visible;
    p.fillRect(vis, DEEP_RED);
    // Only the squares inside the window.
    const double sq = 120;
    QColor light = LIGHT_RED;
    light.setAlphaF(0.55f);
    for (int row = int(std::floor(vis.top() / sq)); row * sq < vis.bottom(); ++row) {
        for (int col = int(std::floor(vis.left() / sq)); col * sq < vis.right(); ++col) {
            if (((col + row) % 2 + 2) % 2 == 0) fill_banded(p, QRectF(col * sq, row * sq, sq, sq), light);
        }
    }
    // Faint dark frames outside the page darken the window toward its edges.
    const double band = 36;
    // Each frame is four plain rectangles: filled as rectangles they cost a fraction of the
    // same frame filled as a path.
    const QRectF inside(vis.left(), vis.top() + band, vis.width(), vis.height() - 2 * band);
    const QRectF area(QPointF(0, 0), page);
    for (int i = 0; i < 10; ++i) {
        const double off = 40 + 30 * i;
        const QRectF outer = area.adjusted(-off - 60, -off - 60, off + 60, off + 60);
        const QRectF hole = area.adjusted(-off, -off, off, off);
        const QRectF sides[] = {
            QRectF(outer.left(), outer.top(), outer.width(), hole.top() - outer.top()),
            QRectF(outer.left(), hole.bottom(), outer.width(), outer.bottom() - hole.bottom()),
            QRectF(outer.left(), hole.top(), hole.left() - outer.left(), hole.height()),
            QRectF(hole.right(), hole.top(), outer.right() - hole.right(), hole.height())};
        for (const QRectF& side : sides) {
            const QRectF shown = side.intersected(inside);
            if (!shown.isEmpty()) fill_banded(p, shown, QColor(0, 0, 0, 22));
        }
    }
    // The chequered bands along the window's top and bottom edges.
    for (const bool top : {true, false}) {
        const double y = top ? vis.top() : vis.bottom() - band;
        for (int col = int(std::floor(vis.left() / band)); col * band < vis.right(); ++col) {
            p.fillRect(QRectF(col * band, y, band, band),
                       ((col % 2) + 2) % 2 == 0 ? BAND_CREAM : BAND_RED);
        }
        const double line_y = top ? y + band : y - 3;
        p.fillRect(QRectF(vis.left(), line_y, vis.width(), 3), QColor::fromRgba(EDGE_DARK));
    }
}

// The picture's pieces laid side by side and centred in the box.
struct Piece {
    double w;
    std::function<void(double x)> draw;
};

void lay_out(const QRectF& box, const std::vector<Piece>& pieces, double gap)
{
    double total = -gap;
    for (const Piece& piece : pieces) total += piece.w + gap;
    double x = box.center().x() - total / 2;
    for (const Piece& piece : pieces) {
        piece.draw(x);
        x += piece.w + gap;
    }
}

// An image fitted into r, keeping its aspect, centred.
void fit_image(ViewDraw& d, const QImage& image, const QRectF& r, ViewDraw::Tint tint = {})
{
    if (image.isNull()) return;
    const double s = std::min(r.width() / image.width(), r.height() / image.height());
    const QSizeF size(image.width() * s, image.height() * s);
    d.tex_rect(image, QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2), size), tint);
}

// How much pieces of `variable` total width shrink to fit `room` beside `fixed` units.
double fit_factor(double variable, double fixed, double room)
{
    return std::clamp((room - fixed) / std::max(1.0, variable), 0.2, 1.0);
}

Piece arrow_piece(ViewDraw& d, double cy)
{
    // ViewDraw::arrow draws 34 wide with its middle 13 above the given point.
    return {34, [&d, cy](double x) { d.arrow(QPointF(x, cy + 13), GOLD); }};
}

Piece card_piece(ViewDraw& d, const QImage& image, const QRectF& box, double h)
{
    const double w = h * CARD_ASPECT;
    return {w, [&d, image, box, w, h](double x) {
                fit_image(d, image, QRectF(x, box.center().y() - h / 2, w, h));
            }};
}

// The art is made for the table, far larger than a panel shows it. Nothing in a panel is drawn
// larger than its picture box: a copy read a little larger than the box is shrunk little when
// drawn, and on a phone the half-size copies packaged beside the art serve for it. The small
// crowns have no such copy and are read at twice the box, which on a phone leaves them whole.
QSize art_fit(ViewDraw& d, QSizeF art_box, bool crown = false)
{
    const double px = (crown ? 2 : 1.15) * d.k();
    return {int(std::ceil(art_box.width() * px)), int(std::ceil(art_box.height() * px))};
}

bool is_crown(const QString& path)
{
    return path.startsWith(QLatin1String("xeque/art/interface/coroa"));
}

// The picture box inside a panel, and the box its art is fitted in.
QRectF picture_box(const QRectF& panel, double picture_h)
{
    return QRectF(panel.left() + 18, panel.top() + 16 + 48 + 14, panel.width() - 36, picture_h);
}
QRectF art_box(const QRectF& picture)
{
    return picture.adjusted(6, 6, -6, -6);
}

QStringList tutorial_art_paths()
{
    QStringList out{QStringLiteral("xeque/art/cartas/carta_verso.png"),
                    QStringLiteral("xeque/art/interface/coroa.png"),
                    QStringLiteral("xeque/art/interface/botao_xeque_r125_normal.png"),
                    QStringLiteral("xeque/art/interface/coroa_perdida.png")};
    for (const char* id : {"rei", "rainha", "cavalo", "peao"})
        out << QStringLiteral("xeque/art/cartas/carta_%1.png").arg(QLatin1String(id));
    for (const char* key : {"neutro", "perigo", "quase", "disparado"})
        out << QStringLiteral("xeque/art/relogio/relogio_%1.png").arg(QLatin1String(key));
    return out;
}

void tutorial_art(DrawContext& ctx, const QRectF& box, const QString& kind)
{
    ViewDraw& d = ctx.d;
    const QSize fit = art_fit(d, box.size()), crown_fit = art_fit(d, box.size(), true);
    const auto art = [&ctx, fit, crown_fit](const QString& path) {
        return ctx.ui.art.image_within(path, is_crown(path) ? crown_fit : fit);
    };
    const auto card = [&art](const char* id) {
        return art(QStringLiteral("xeque/art/cartas/carta_%1.png").arg(QLatin1String(id)));
    };
    const auto clock_art = [&art](const char* key) {
        return art(QStringLiteral("xeque/art/relogio/relogio_%1.png").arg(QLatin1String(key)));
    };
    const QImage back = art(QStringLiteral("xeque/art/cartas/carta_verso.png"));
    const double cy = box.center().y();
    if (kind == QLatin1String("crowns")) {
        const QImage crown = art(QStringLiteral("xeque/art/interface/coroa.png"));
        const double gap = 14;
        const double side = std::min(box.height() * 0.66, (box.width() - 3 * gap) / 4);
        const double top = cy - side / 2 + box.height() * 0.12;
        std::vector<Piece> pieces;
        for (int seat = 0; seat < 4; ++seat) {
            pieces.push_back({side, [&, seat, side, top](double x) {
                                  const QRectF r(x, top, side, side);
                                  const QImage face = ctx.ui.avatars[std::size_t(seat)];
                                  const ViewDraw::Tint dim =
                                      seat == 0 ? ViewDraw::Tint{} : ViewDraw::Tint{0.45, 0.45, 0.45, 1};
                                  ctx.p.fillRect(r.adjusted(-3, -3, 3, 3), QColor::fromRgba(EDGE_DARK));
                                  ctx.p.fillRect(r, NAVY_BOTTOM);
                                  if (face.isNull()) fit_image(d, back, r, dim);
                                  else d.tex_rect(face, r, dim);
                                  if (seat == 0) {
                                      const double cw = side * 0.7, ch = cw * 192 / 228;
                                      fit_image(d, crown,
                                                QRectF(x + (side - cw) / 2, top - ch * 0.72, cw, ch));
                                  }
                              }});
        }
        lay_out(box, pieces, gap);
    } else if (kind == QLatin1String("cards")) {
        const double h = std::min(box.height() - 16, (box.width() - 36) / 4 / CARD_ASPECT);
        std::vector<Piece> pieces;
        for (const char* id : {"rei", "rainha", "cavalo", "peao"})
            pieces.push_back(card_piece(d, card(id), box, h));
        lay_out(box, pieces, 12);
    } else if (kind == QLatin1String("backs")) {
        const double h = box.height() - 30, w = h * CARD_ASPECT;
        const QString two = QStringLiteral("2");
        const QString name = QStringLiteral(" × RAINHA");
        const double fs = std::min(34.0, box.height() * 0.24);
        const double label_w = d.tw(two, QStringLiteral("ui_sp"), fs) +
                               d.tw(name, QStringLiteral("ui_sp"), fs) + 28;
        lay_out(box,
                {{w * 1.55,
                  [&, w, h](double x) {
                      // Two backs tilted a little apart.
                      const double sc = h / std::max(1, back.height());
                      d.tex_center(back, QPointF(x + w * 0.5, cy), sc, -0.14);
                      d.tex_center(back, QPointF(x + w * 1.05, cy + 2), sc, 0.12);
                  }},
                 {label_w,
                  [&, fs, label_w, two, name](double x) {
                      const QRectF r(x, cy - fs * 0.9, label_w, fs * 1.8);
                      d.stair(r.adjusted(-2, -2, 2, 2), 3, QColor::fromRgba(EDGE_DARK));
                      d.stair(r, 3, CREAM);
                      const double base = cy + fs * 0.36;
                      d.text(two, QPointF(x + 14, base), QStringLiteral("ui_sp"), fs, RED);
                      d.text(name, QPointF(x + 14 + d.tw(two, QStringLiteral("ui_sp"), fs), base),
                             QStringLiteral("ui_sp"), fs, INK);
                  }}},
                26);
    } else if (kind == QLatin1String("xeque")) {
        const QImage button = art(QStringLiteral("xeque/art/interface/botao_xeque_r125_normal.png"));
        // Shrunk together when the narrow portrait box cannot hold them side by side.
        const double f = fit_factor((box.height() - 24) * 864 / 520 + 2 * (box.height() - 30) * CARD_ASPECT,
                                    34 + 3 * 18, box.width());
        const double bh = (box.height() - 24) * f, bw = bh * 864 / 520;
        const double ch = (box.height() - 30) * f;
        lay_out(box,
                {{bw,
                  [&, bw, bh](double x) {
                      d.tex_rect(button, QRectF(x, cy - bh / 2, bw, bh));
                  }},
                 arrow_piece(d, cy), card_piece(d, card("rainha"), box, ch),
                 card_piece(d, card("rei"), box, ch)},
                18);
    } else if (kind == QLatin1String("clocks")) {
        const double s = std::min(box.height() - 20, (box.width() - 2 * 34 - 4 * 16) / 3);
        std::vector<Piece> pieces;
        for (const char* key : {"neutro", "perigo", "quase"}) {
            if (!pieces.empty()) pieces.push_back(arrow_piece(d, cy));
            const QImage clock = clock_art(key);
            pieces.push_back({s, [&, clock, s](double x) {
                                  fit_image(d, clock, QRectF(x, cy - s / 2, s, s));
                              }});
        }
        lay_out(box, pieces, 16);
    } else if (kind == QLatin1String("mate")) {
        const QImage clock = clock_art("disparado");
        const QImage lost = art(QStringLiteral("xeque/art/interface/coroa_perdida.png"));
        const QString out = QStringLiteral("FORA");
        const double fs0 = std::min(44.0, box.height() * 0.3);
        const double f = fit_factor(box.height() - 20 + box.height() * 0.62 +
                                        d.tw(out, QStringLiteral("ui_sp4"), fs0),
                                    34 + 3 * 16, box.width());
        const double s = (box.height() - 20) * f;
        const double cw = box.height() * 0.62 * f, ch = cw * 192 / 228;
        const double fs = fs0 * f;
        lay_out(box,
                {{s, [&, s](double x) { fit_image(d, clock, QRectF(x, cy - s / 2, s, s)); }},
                 arrow_piece(d, cy),
                 {cw, [&, cw, ch](double x) { fit_image(d, lost, QRectF(x, cy - ch / 2, cw, ch)); }},
                 {d.tw(out, QStringLiteral("ui_sp4"), fs),
                  [&, fs, out](double x) {
                      d.text(out, QPointF(x, cy + fs * 0.36), QStringLiteral("ui_sp4"), fs, RED, -1,
                             Qt::AlignLeft, 3);
                  }}},
                16);
    }
}

void tutorial_panel(DrawContext& ctx, const QRectF& r, int number, const TutorialPanel& panel,
                    double picture_h)
{
    ViewDraw& d = ctx.d;
    // A cream card with stepped corners and a dark rim.
    d.stair(r.adjusted(-4, -4, 4, 4), 6, QColor::fromRgba(EDGE_DARK));
    d.stair(r, 6, CREAM_EDGE);
    d.stair(r.adjusted(3, 3, -3, -3), 5, CREAM);
    // The number in its wine square, the title beside it.
    const QRectF sq(r.left() + 18, r.top() + 16, 48, 48);
    d.stair(sq.adjusted(-2, -2, 2, 2), 3, QColor::fromRgba(EDGE_DARK));
    d.stair(sq, 3, WINE);
    d.text(QString::number(number), QPointF(sq.left(), sq.center().y() + 0.36 * 36), ui_key(), 36,
           QColor::fromRgba(IVORY), sq.width(), Qt::AlignHCenter);
    const double ts = d.fit(panel.title, QStringLiteral("ui_sp4"), 44, r.width() - 100);
    d.text(panel.title, QPointF(sq.right() + 14, sq.center().y() + 0.36 * ts),
           QStringLiteral("ui_sp4"), ts, INK);
    // The picture box: navy in two tones with a thin gold line.
    const QRectF box = picture_box(r, picture_h);
    ctx.p.fillRect(box.adjusted(-2, -2, 2, 2), QColor::fromRgba(EDGE_DARK));
    ctx.p.fillRect(QRectF(box.left(), box.top(), box.width(), box.height() / 2), NAVY_TOP);
    ctx.p.fillRect(QRectF(box.left(), box.center().y(), box.width(), box.height() / 2), NAVY_BOTTOM);
    ctx.p.setPen(QPen(GOLD, 1.5));
    ctx.p.setBrush(Qt::NoBrush);
    ctx.p.drawRect(box.adjusted(3, 3, -3, -3));
    ctx.p.save();
    ctx.p.setClipRect(box);
    tutorial_art(ctx, art_box(box), panel.picture);
    ctx.p.restore();
    // The text, wrapped word by word, the starred stretches in wine.
    const double fs = 27;
    const auto width = [&d, fs](const QString& s) { return d.tw(s, ui_key(), fs); };
    double y = box.bottom() + 34;
    for (const RichLine& line : wrap_rich(panel.text, r.width() - 38, width)) {
        double x = r.left() + 19;
        for (const RichRun& run : line) {
            d.text(run.text, QPointF(x, y), ui_key(), fs, run.highlight ? WINE : INK);
            x += width(run.text);
        }
        y += fs * 1.16;
    }
}

}  // namespace

void draw_tutorial(DrawContext& ctx)
{
    ViewDraw& d = ctx.d;
    const bool portrait = ctx.ui.layout.name == QLatin1String("portrait");
    const TutorialLayout t = tutorial_layout(portrait, ctx.ui.tutorial_from_game);
    tutorial_bg(ctx, t.page);
    // The heading, and the mode's name with its line.
    const QString heading = QStringLiteral("Como jogar");
    d.text(heading, t.heading.bottomLeft(), QStringLiteral("title"), t.heading_size,
           QColor::fromRgba(IVORY), -1, Qt::AlignLeft, 6);
    const QString mode = QStringLiteral("Xeque");
    const QString line = QStringLiteral("blefe de cartas no reino do xadrez");
    if (portrait) {
        const QString all = mode + QStringLiteral(" · ") + line;
        const double fs = d.fit(all, QStringLiteral("ui_sp"), 34, t.page.width() - 2 * t.heading.left());
        const double x = t.heading.left();
        const double y = t.heading.bottom() + 52;
        d.text(mode, QPointF(x, y), QStringLiteral("ui_sp"), fs, GOLD, -1, Qt::AlignLeft, 3);
        d.text(QStringLiteral(" · ") + line, QPointF(x + d.tw(mode, QStringLiteral("ui_sp"), fs), y),
               QStringLiteral("ui_sp"), fs, QColor::fromRgba(IVORY), -1, Qt::AlignLeft, 3);
    } else {
        const double right = t.panels[2].right();
        d.text(mode, QPointF(right - 600, t.heading.top() + 58), QStringLiteral("title"), 64, GOLD,
               600, Qt::AlignRight, 4);
        d.text(line, QPointF(right - 700, t.heading.top() + 102), QStringLiteral("ui_sp"), 32,
               QColor::fromRgba(IVORY), 700, Qt::AlignRight, 3);
    }
    // The six panels in reading order, their pictures read together first.
    const QSizeF art_size = art_box(picture_box(t.panels[0], t.picture_h)).size();
    QStringList paths = tutorial_art_paths(), crowns;
    for (const QString& path : paths)
        if (is_crown(path)) crowns << path;
    for (const QString& path : crowns) paths.removeOne(path);
    ctx.ui.art.read_within(paths, art_fit(d, art_size));
    ctx.ui.art.read_within(crowns, art_fit(d, art_size, true));
    const std::array<TutorialPanel, 6> panels = tutorial_panels();
    for (int i = 0; i < 6; ++i) tutorial_panel(ctx, t.panels[i], i + 1, panels[i], t.picture_h);
    // The footer: how to win, the last words in gold.
    const QString before = QStringLiteral("Como vencer: seja o ");
    const QString gold = QStringLiteral("último jogador de pé");
    double x = t.panels[0].left();
    const QString key = QStringLiteral("ui_sp");
    d.text(before, QPointF(x, t.footer_y), key, t.footer_size, QColor::fromRgba(IVORY), -1,
           Qt::AlignLeft, 3);
    x += d.tw(before, key, t.footer_size);
    d.text(gold, QPointF(x, t.footer_y), key, t.footer_size, HIGHLIGHT_GOLD, -1, Qt::AlignLeft, 3);
    x += d.tw(gold, key, t.footer_size);
    d.text(QStringLiteral("."), QPointF(x, t.footer_y), key, t.footer_size, QColor::fromRgba(IVORY),
           -1, Qt::AlignLeft, 3);
    for (const TutorialButton& b : t.buttons) {
        if (b.gold) d.button_gold(b.rect, b.label, b.id);
        else d.button_dark(b.rect, b.label, b.id);
    }
}

}  // namespace xeque
