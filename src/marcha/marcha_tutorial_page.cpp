// The page of the MARCHA REAL tutorial drawn over the screen.
#include "marcha/marcha_tutorial_page.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "marcha/board_layout_r57.h"
#include "marcha/marcha_draw_context.h"
#include "marcha/marcha_ui.h"
#include "marcha/marcha_view_paint.h"
#include "marcha/table_layout.h"

namespace marcha {

namespace {

using paint::GOLD;
using paint::GOLD_LIGHT;

// `r` runs from the centre to a corner, so the shape is 2r wide and high. The outline comes from
// whatever pen the caller has set, and the brush is left at `fill`.
void diamond(QPainter& p, QPointF c, double r, const QColor& fill)
{
    QPainterPath d;
    d.moveTo(c + QPointF(0, -r));
    d.lineTo(c + QPointF(r, 0));
    d.lineTo(c + QPointF(0, r));
    d.lineTo(c + QPointF(-r, 0));
    d.closeSubpath();
    p.setBrush(fill);
    p.drawPath(d);
}

// The wrapped lines of `s` from baseline `y`, `step` apart, none below `bottom`.
double lines(DrawContext& ctx, const QString& s, double x, double y, double width, double bottom, Face face,
             double size, double step, const QColor& colour, double outline)
{
    for (const QString& line : ctx.wrap(s, face, size, width)) {
        // A baseline exactly on `bottom` is still drawn; after that the rest of the text is
        // dropped without a sign.
        if (y > bottom) break;
        ctx.text(line, QPointF(x, y), face, size, colour, 0, Qt::AlignLeft, outline);
        y += step;
    }
    // This is the baseline the next line would take, one step past the last one drawn, so a caller
    // that wants the last baseline must subtract `step`.
    return y;
}

// Stacks the rows from the top of `area`. The 12 units between boxes are also counted in
// tutorial_row_height(), so the two must change together or the last box misses the bottom.
void row_boxes(DrawContext& ctx, const TutorialPage& page, QRectF area)
{
    QPainter& p = ctx.p;
    const int n = int(page.rows.size());
    if (n == 0) return;
    const double h = tutorial_row_height(area.height(), n);
    for (int i = 0; i < n; ++i) {
        const QStringList& row = page.rows[std::size_t(i)];
        const QRectF box(area.left(), area.top() + i * (h + 12), area.width(), h);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(36, 18, 48, 235));
        p.drawRoundedRect(box, 10, 10);
        p.setBrush(QColor(255, 255, 255, 16));
        p.drawRoundedRect(QRectF(box.left(), box.top(), box.width(), box.height() / 2), 10, 10);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(GOLD, 2));
        p.drawRoundedRect(box, 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(GOLD);
        p.drawRect(QRectF(box.left(), box.top() + 4, 5, box.height() - 8));
        // The marker sits at mid-height in low boxes and stops at 40 in tall ones, staying beside
        // the heading: a box of 60 puts it at 30, one of 118 at 40.
        const QPointF marker(box.left() + 38, box.top() + std::min(h / 2, 40.0));
        if (page.kind == TutorialPage::Kind::steps) {
            p.setBrush(GOLD);
            p.drawEllipse(marker, 17, 17);
            // The text width of 34 is the disc's diameter, starting at its left edge, which
            // centres the number.
            ctx.text(QString::number(i + 1), QPointF(marker.x() - 17, marker.y() + 8), Face::bold, 22, paint::INK, 34,
                     Qt::AlignHCenter);
        } else {
            diamond(p, marker, 15, GOLD);
            diamond(p, marker, 8, QColor(120, 20, 40));
        }
        const double x = box.left() + 76;
        ctx.text(row.value(0), QPointF(x, box.top() + 34), Face::bold_sp, 22, GOLD_LIGHT, 0, Qt::AlignLeft, 2);
        // In a full box of 118 the baselines fall at 64 and 91; the next, 118, is past the limit
        // of 110, so two lines fit.
        lines(ctx, row.value(1), x, box.top() + 64, box.right() - 16 - x, box.bottom() - 8, Face::semi, 21, 27,
              paint::CREAM, 0);
    }
}

// Lays the rows in two columns, each box with its card faces fanned at the left and the text
// starting after the last face drawn.
void card_boxes(DrawContext& ctx, const TutorialPage& page, QRectF area)
{
    QPainter& p = ctx.p;
    const int n = int(page.rows.size());
    if (n == 0) return;
    const int line_count = (n + 1) / 2;
    const bool outro = !page.outro.isEmpty();
    const double h = tutorial_card_box_height(area.height(), n, outro);
    const double col = (area.width() - 16) / 2;
    for (int i = 0; i < n; ++i) {
        const QStringList& row = page.rows[std::size_t(i)];
        const int line = i / 2, side = i % 2;
        const bool span = n % 2 == 1 && i == n - 1;
        const QRectF box(area.left() + side * (col + 16), area.top() + line * (h + 16), span ? area.width() : col, h);
        p.setPen(QPen(GOLD, 2));
        p.setBrush(QColor(36, 18, 48, 235));
        p.drawRoundedRect(box, 10, 10);
        const double ch = h - 20, cw = 0.7 * ch;
        // Faces overlap, each moved right by `gap`. A box of 196 gives ch 176, cw 123.2 and gap
        // 26, so five cards take 4 × 26 + 123.2 = 227.2 units.
        const double gap = std::min(26.0, 0.32 * cw);
        double x = box.left() + 18;
        double last_right = x;
        for (const QString& value : row.value(0).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const auto rank = rank_from_text(value.toStdString());
            // Skipping before `x` moves leaves no hole in the fan for an unknown rank or a missing
            // picture.
            if (!rank) continue;
            const QPixmap face = ctx.card_face(*rank);
            if (face.isNull()) continue;
            const QRectF r(x, box.top() + 10, cw, ch);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 110));
            p.drawRoundedRect(r.translated(4, 5), paint::card_radius(cw), paint::card_radius(cw));
            paint::blit(ctx, face, r);
            last_right = r.right();
            x += gap;
        }
        const double tx = last_right + 22;
        ctx.text(row.value(1), QPointF(tx, box.top() + 40), Face::title, 26, GOLD_LIGHT, 0, Qt::AlignLeft, 2);
        lines(ctx, row.value(2), tx, box.top() + 70, box.right() - 14 - tx, box.bottom() - 6, Face::semi, 21, 27,
              paint::CREAM, 0);
    }
    if (outro) {
        // Uses the 46 units that tutorial_card_box_height() held back. When the boxes fill their
        // room, this baseline lands 8 units above the bottom of the area.
        const double y = area.top() + line_count * (h + 16) + 22;
        p.setPen(Qt::NoPen);
        diamond(p, QPointF(area.left() + 10, y - 7), 7, GOLD);
        ctx.text(page.outro, QPointF(area.left() + 26, y), Face::semi, 22, paint::CREAM, 0, Qt::AlignLeft, 2);
    }
}

void board_marks(DrawContext& ctx, const QRectF& pic)
{
    // Converts board units to design units, which holds only while the picture shows exactly the
    // whole board square.
    const double s = pic.width() / BoardLayoutR57::SIZE;
    // The order gives the numbers 1 to 5 and must follow the rows of the page that sets `marks`.
    const std::array<BoardPoint, 5> points = {BoardLayoutR57::home_center(0), BoardLayoutR57::track_cell(0),
                                              BoardLayoutR57::track_cell(9), BoardLayoutR57::track_cell(74),
                                              BoardLayoutR57::lane_cell(0, 2)};
    QPainter& p = ctx.p;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The shift up and right is in design units, not scaled with the board, so the disc of
        // radius 17 stays clear of the point it marks.
        const QPointF c = pic.topLeft() + QPointF(points[i].x, points[i].y) * s + QPointF(26, -26);
        p.setPen(QPen(QColor(60, 30, 6), 2.5));
        p.setBrush(GOLD);
        p.drawEllipse(c, 17, 17);
        ctx.text(QString::number(i + 1), QPointF(c.x() - 17, c.y() + 8), Face::bold, 22, paint::INK, 34,
                 Qt::AlignHCenter);
    }
}

}  // namespace

double tutorial_row_height(double room, int rows)
{
    // The gaps are taken out before dividing: 4 rows in 500 give (500 - 36) / 4 = 116, while 3
    // rows would give about 158.7 and are held at 118.
    return rows <= 0 ? 0 : std::min(118.0, (room - 12.0 * (rows - 1)) / rows);
}

double tutorial_card_box_height(double room, int rows, bool outro)
{
    const int lines = (rows + 1) / 2;
    // Two rows share a line, rounded up. With 5 rows, an outro and a room of 500, three lines get
    // (500 - 46 - 32) / 3, about 140.7 each.
    return lines <= 0 ? 0 : std::min(196.0, (room - (outro ? 46.0 : 0.0) - 16.0 * (lines - 1)) / lines);
}

// Pure geometry: everything is measured from the panel, and the text area ends above the buttons
// in each layout.
TutorialFrame tutorial_frame(QSizeF design, bool portrait, const TutorialPage& page, QSizeF picture)
{
    TutorialFrame f;
    f.panel = portrait ? QRectF(30, 150, design.width() - 60, design.height() - 260)
                       : QRectF(60, 140, design.width() - 120, design.height() - 260);
    const QRectF& P = f.panel;
    f.buttons_y = P.bottom() - 96;
    const bool cards = page.kind == TutorialPage::Kind::cards;
    // An empty size also covers a picture that failed to load, and leaving here keeps a zero
    // height out of the aspect division below.
    if (cards || picture.isEmpty()) {
        f.text = QRectF(P.left() + 36, P.top() + 128, P.width() - 72, P.height() - 250);
        return f;
    }
    const double aspect = picture.width() / picture.height();
    if (portrait) {
        // Upright, the width leads and the height is capped: a square picture in a panel 1020 wide
        // starts at 948 and is cut to 760 × 760, centred.
        double w = P.width() - 72, h = w / aspect;
        if (h > 760) {
            h = 760;
            w = h * aspect;
        }
        f.picture = QRectF(P.center().x() - w / 2, P.top() + 130, w, h);
        const double top = f.picture.bottom() + 30;
        f.text = QRectF(P.left() + 36, top, P.width() - 72, P.bottom() - 150 - top);
    } else {
        // On a wide screen the height leads and the width is capped at 55% of the panel to leave
        // room for text. In a panel of 1800 × 820, a 2:1 picture starts at 1120 × 560 and becomes
        // 990 × 495.
        double h = P.height() - 260, w = h * aspect;
        if (w > 0.55 * P.width()) {
            w = 0.55 * P.width();
            h = w / aspect;
        }
        f.picture = QRectF(P.left() + 36, P.top() + 130, w, h);
        const double left = f.picture.right() + 40;
        f.text = QRectF(left, P.top() + 140, P.right() - 36 - left, P.bottom() - 130 - (P.top() + 140));
    }
    return f;
}

void draw_tutorial_page(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    const auto pages = tutorial_pages();
    const int n = int(pages.size());
    // The stored page number is only read, so an out-of-range value shows the first or last page
    // without being changed.
    const int at = std::clamp(ui.tut_page, 0, n - 1);
    const TutorialPage& page = pages[std::size_t(at)];
    // Must come before the buttons are drawn, because it empties the hits recorded so far and
    // would drop theirs too.
    ctx.shade();

    // The board picture is the table plate's board; any other picture is its own image.
    QPixmap pic;
    QRectF src;
    if (page.kind != TutorialPage::Kind::cards) {
        if (shows_board(page)) {
            pic = ctx.r57(QStringLiteral("mesa"));
            const auto a = BoardLayoutR57::ART_RECT_FULL;
            src = QRectF(a.x, a.y, a.width, a.height);
        } else {
            pic = ctx.tex(page.img);
            src = QRectF(pic.rect());
        }
    }
    // The frame gets the size of the region to be shown, not of the whole plate, so the board
    // keeps its proportions.
    const TutorialFrame f = tutorial_frame(ctx.design, ctx.lay.portrait, page, pic.isNull() ? QSizeF() : src.size());
    ctx.panel(f.panel, true);
    QPainter& p = ctx.p;
    const QRectF& P = f.panel;
    ctx.text(QStringLiteral("COMO JOGAR · %1 / %2").arg(at + 1).arg(n), QPointF(P.left() + 36, P.top() + 48),
             Face::semi_sp2, 18, GOLD, 0, Qt::AlignLeft, 2);
    ctx.text(page.title, QPointF(P.left() + 36, P.top() + 98), Face::title, ctx.lay.portrait ? 38 : 40, GOLD_LIGHT, 0,
             Qt::AlignLeft, 3);
    p.setPen(QPen(QColor(60, 30, 6), 1.5));
    // The dots are placed from the right: the current last one is 40 from the panel edge and, with
    // 7 pages, the first is 196 from it.
    for (int i = 0; i < n; ++i)
        diamond(p, QPointF(P.right() - 40 - 26.0 * (n - 1 - i), P.top() + 42), 8,
                i == at ? GOLD_LIGHT : QColor(90, 64, 100));

    if (!f.picture.isEmpty()) {
        p.setPen(QPen(QColor(GOLD.red(), GOLD.green(), GOLD.blue(), 60), 8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(f.picture.adjusted(-8, -8, 8, 8));
        // Keeps the smoothing hint to this one picture. The empty brush was set before the save,
        // so the frame drawn after the restore stays unfilled.
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(f.picture, pic, src);
        p.restore();
        p.setPen(QPen(GOLD, 3));
        p.drawRect(f.picture.adjusted(-2, -2, 2, 2));
        if (page.marks) board_marks(ctx, f.picture);
    }

    QRectF area = f.text;
    if (!page.intro.isEmpty()) {
        const double end = lines(ctx, page.intro, area.left(), area.top() + 23, area.width(), area.bottom(), Face::semi,
                                 23, 31, paint::CREAM, 2);
        // Steps back from the next baseline to the last one drawn, then leaves 23 units. With the
        // area at 100, two lines sit at 123 and 154, `end` is 185 and the boxes start at 177.
        const double top = end - 31 + 9 + 14;
        area.setTop(top);
    }
    if (page.kind == TutorialPage::Kind::cards) card_boxes(ctx, page, area);
    else row_boxes(ctx, page, area);

    const double y = f.buttons_y, bh = 64, bw = 260;
    ctx.dark_button(QRectF(P.left() + 36, y, bw, bh), QStringLiteral("ANTERIOR"), 24, QStringLiteral("tut_prev"), at > 0);
    ctx.dark_button(QRectF(P.center().x() - bw / 2, y, bw, bh), QStringLiteral("FECHAR"), 24, QStringLiteral("tut_close"));
    // Only the label changes on the last page; the id stays the same, so it alone cannot tell the
    // press handler that the tutorial is finished.
    ctx.gold_button(QRectF(P.right() - 36 - bw, y, bw, bh),
                    at == n - 1 ? QStringLiteral("COMEÇAR") : QStringLiteral("PRÓXIMO"), 26, QStringLiteral("tut_next"));
}

}  // namespace marcha
