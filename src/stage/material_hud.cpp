/*
 * Works out the material balance from the pieces on the board and paints it as two rows, the
 * opponent's and the player's. A clock tick or a direct call reaches refresh, which compares a
 * text key of everything shown with the last one and asks for a paint only when they differ. The
 * paint event keeps its own key and a cached picture of both rows, so exposing the widget again
 * costs a copy, not a new drawing. Anything new that affects the rows must therefore enter
 * redraw_key, or the old picture stays on screen.
 */
#include "stage/material_hud.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "ui_kit/picture_draw.h"
#include "world/world.h"

namespace stage {

namespace {

// Row heights feed these sizes, and a very low row truncates to 0. Qt rejects pixel sizes below 1,
// hence the floor.
QFont hud_font(int px)
{
    QFont f = platform::Fonts::body_font(std::max(1, px), QFont::Bold);
    f.setPixelSize(std::max(1, px));
    return f;
}

QColor alpha(QColor c, double a)
{
    c.setAlphaF(static_cast<float>(std::clamp(a, 0.0, 1.0)));
    return c;
}

}  // namespace

MaterialHud::MaterialHud(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MaterialHud"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
}

// Captures are inferred from the position alone, with no move history. With 7 pawns and 2 queens,
// White has 1 extra piece, so the missing pawns are 8 - 7 - 1 = 0: the pawn was promoted, not
// taken. An empty board lists the whole starting set except the kings as captured, for both sides.
MaterialSummary MaterialHud::summarize(const chess::Board& pieces)
{
    QHash<char, QHash<char, int>> count;
    MaterialSummary s;
    pieces.for_each([&](chess::Cell, chess::Piece piece) {
        // Anything that is neither white nor black stays out of both the counts and the sums.
        if (piece.color != 'w' && piece.color != 'b') return;
        ++count[piece.color][piece.kind];
        (piece.color == 'w' ? s.material_w : s.material_b) += VALUES.value(piece.kind, 0);
    });
    for (const char side : {'w', 'b'}) {
        const QHash<char, int>& have = count[side];
        // Pieces beyond the starting set are promoted pawns.
        int extras = 0;
        for (const char kind : {'N', 'B', 'R', 'Q'})
            extras += std::max(0, have.value(kind, 0) - START.value(kind));
        QStringList& taken_by_other = side == 'w' ? s.captured_by_b : s.captured_by_w;
        // Walking ORDER puts equal codes next to each other in the list, which _paint_icons relies
        // on to overlap them.
        for (const char* k = ORDER; *k; ++k) {
            const char kind = *k;
            const int missing = kind == 'P'
                                    ? std::max(0, 8 - have.value('P', 0) - extras)
                                    : std::max(0, START.value(kind) - have.value(kind, 0));
            for (int i = 0; i < missing; ++i)
                taken_by_other.push_back(QString(QChar(side)) + QChar(kind));
        }
    }
    s.diff = s.material_w - s.material_b;
    return s;
}

char MaterialHud::my_color() const
{
    return game && game->board_flipped() ? 'b' : 'w';
}

void MaterialHud::bind_clock(platform::FrameClock* clock)
{
    if (!clock) return;
    // Passing `this` as the context ends the connection when the widget is destroyed, so a clock
    // that outlives it does no harm. Ticks that change nothing stop at the key comparison in
    // refresh.
    connect(clock, &platform::FrameClock::ticked, this, [this](double) { refresh(); });
}

// Covers what _paint_rows reads: the pieces with their cells, both rectangles, the player's side,
// the look and the skin's font size. The pieces go in as a hash to keep the key short.
QString MaterialHud::redraw_key() const
{
    if (!game) return {};
    const world::BoardModel& m = game->model();
    QString text;
    m.pieces.for_each([&](chess::Cell c, chess::Piece piece) {
        text += QString::number(c.x) + QString::number(c.y) +
                QString::fromStdString(piece.code()) + ';';
    });
    auto rect_text = [](const QRectF& r) {
        return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("%1|%2|%3|%4|%5|%6%7%8")
        .arg(m.move_count)
        .arg(qHash(text))
        .arg(rect_text(top_rect), rect_text(bottom_rect))
        .arg(QChar(my_color()))
        .arg(compact ? 'c' : '-')
        .arg(skin ? 's' : '-')
        .arg(skin_font);
}

bool MaterialHud::refresh()
{
    // Leaves before storing the key, so a change made while the widget is hidden is still noticed
    // by the first refresh after it is shown.
    if (!game || !isVisible()) return false;
    const QString key = redraw_key();
    if (key == _last_key) return false;
    _last_key = key;
    ++_redraws;
    update();
    return true;
}

bool MaterialHud::eventFilter(QObject* watched, QEvent* event)
{
    // Follows the parent's size, since a child widget does not grow with it. The event is only
    // observed, never swallowed.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void MaterialHud::paintEvent(QPaintEvent* event)
{
    if (!game) return;
    const QPointF at = pos();
    // The row rectangles are moved from the parent's coordinates into this widget's. The 6 pixels
    // around them leave room for strokes that spill over a row's edge, such as the skin text's
    // outline.
    const QRect area = (top_rect | bottom_rect).translated(-at).toAlignedRect()
                           .adjusted(-6, -6, 6, 6).intersected(rect());
    if (area.isEmpty()) return;
    const qreal dpr = devicePixelRatioF();
    // The piece pictures can change under the same position (a new theme or piece set).
    const QString key = redraw_key() + QStringLiteral("|%1|%2|%3")
                                           .arg(dpr)
                                           .arg(game->piece_icon(QStringLiteral("wQ")).image.cacheKey())
                                           .arg(game->piece_icon(QStringLiteral("bQ")).image.cacheKey());
    // The area is compared besides the key because it also depends on this widget's own position
    // and size, which the key does not hold.
    if (key != _cache_key || area != _cache_area) {
        _cache_key = key;
        _cache_area = area;
        // The picture has one pixel per device pixel; setting its ratio lets _paint_rows go on
        // working in logical coordinates.
        _cache = QImage(area.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        _cache.setDevicePixelRatio(dpr);
        _cache.fill(Qt::transparent);
        QPainter c(&_cache);
        c.translate(-area.topLeft());
        _paint_rows(c);
        c.end();
        _cache_ink = dpr == 1.0 ? ui_kit::inked_boxes(_cache) : QList<QRect>{};
    }
    const QRect wanted = event->rect().intersected(area);
    if (wanted.isEmpty()) return;
    QPainter p(this);
    if (dpr != 1.0) {
        // The source rectangle counts the picture's own pixels, the target logical ones. At ratio
        // 2, a 50x20 piece lying 10,4 into the area is read from 20,8 with a size of 100x40.
        p.drawImage(wanted.topLeft(), _cache,
                    QRectF(QPointF(wanted.topLeft() - area.topLeft()) * dpr, QSizeF(wanted.size()) * dpr));
        return;
    }
    // Blending the empty picture between the rows (over the board, on a phone) would change
    // nothing.
    for (const QRect& ink : std::as_const(_cache_ink)) {
        // The ink boxes are relative to the cached picture: shifted to the widget to be clipped
        // against the exposed part, then shifted back to read the source.
        const QRect part = wanted & ink.translated(area.topLeft());
        if (!part.isEmpty()) p.drawImage(part.topLeft(), _cache, part.translated(-area.topLeft()));
    }
}

void MaterialHud::_paint_rows(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const MaterialSummary s = summarize(game->model().pieces);
    const char me = my_color();
    const char other = me == 'w' ? 'b' : 'w';
    // The lead seen from the player's side. With White at 20 and Black at 23, diff is -3: a Black
    // player's row gets 3, the opponent's gets -3 and so no pill.
    const int adv = me == 'w' ? s.diff : -s.diff;
    // The rows are given in the parent's coordinates, whatever this widget's own geometry.
    const QPointF at = pos();
    const Row top{top_rect.translated(-at), s.captured_by(other), -adv,
                  QString::fromUtf8(OPPONENT_LABEL)};
    const Row bottom{bottom_rect.translated(-at), s.captured_by(me), adv,
                     QString::fromUtf8(PLAYER_LABEL)};
    for (const Row& row : {top, bottom}) {
        if (skin) _paint_skin_row(p, row);
        else _paint_row(p, row);
    }
}

// Lays the row out from the right edge inwards: label, then pill, each moving `right` to the left.
// The captured pieces get whatever remains between the left margin and `right`.
void MaterialHud::_paint_row(QPainter& p, const Row& row) const
{
    const QRectF r = row.rect;
    if (r.isEmpty()) return;
    // A compact row with nothing to report is left out altogether, frame included.
    if (compact && row.captured.isEmpty() && row.advantage <= 0) return;
    const double h = r.height();
    const double cy = r.center().y();
    QPainterPath box;
    box.addRoundedRect(r, 8, 8);
    p.fillPath(box, QColor::fromRgbF(0.056f, 0.084f, 0.141f, 0.8f));
    p.setPen(QPen(QColor(0x8a, 0x74, 0x42), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(box);

    // The other sizes derive from this one. A desktop row 40 high gives 16.8, cut to 16, and a
    // label of 9.92, cut to 9.
    const int fs = static_cast<int>(h * (compact ? 0.5 : 0.42));
    const double margin = compact ? 6 : 10;
    double right = r.right() - margin;
    if (!compact) {
        const int ls = static_cast<int>(0.62 * fs);
        const QFont f = hud_font(ls);
        const double w = QFontMetricsF(f).horizontalAdvance(row.label);
        p.setFont(f);
        p.setPen(alpha(CREAM, 0.5));
        p.drawText(QPointF(right - w, cy + 0.36 * ls), row.label);
        right -= w + 10;
    }
    if (row.advantage > 0) {
        const QString text = QStringLiteral("+%1").arg(row.advantage);
        const QFont f = hud_font(fs);
        const double tw = QFontMetricsF(f).horizontalAdvance(text);
        const QRectF pill(right - (tw + 14), cy - 0.62 * fs, tw + 14, 1.24 * fs);
        QPainterPath path;
        path.addRoundedRect(pill, 6, 6);
        p.fillPath(path, QColor(0xca, 0xa0, 0x4a));
        p.setFont(f);
        p.setPen(QColor(0x1c, 0x14, 0x05));
        p.drawText(QPointF(pill.left() + 7, cy + 0.36 * fs), text);
        right = pill.left() - 8;
    }
    const double left = r.left() + margin;
    if (row.captured.isEmpty()) {
        if (!compact) {
            const int ns = static_cast<int>(0.85 * fs);
            p.setFont(hud_font(ns));
            p.setPen(alpha(CREAM, 0.5));
            p.drawText(QPointF(left, cy + 0.36 * ns), QString::fromUtf8(NO_CAPTURES));
        }
        return;
    }
    _paint_icons(p, row.captured, left, right, cy, (compact ? 0.84 : 0.8) * h, true);
}

// The look without frame or label. The text size follows skin_font, while the icons follow the
// row's height.
void MaterialHud::_paint_skin_row(QPainter& p, const Row& row) const
{
    const QRectF r = row.rect;
    if (r.width() <= 0) return;
    const int size = static_cast<int>(std::lround(skin_font));
    const double cy = r.center().y();
    const QString text = QStringLiteral("Material:  %1")
                             .arg(row.advantage > 0 ? QStringLiteral("+%1").arg(row.advantage)
                                                    : QStringLiteral("0"));
    const QFont f = hud_font(size);
    QPainterPath path;
    path.addText(QPointF(r.left(), cy + 0.36 * size), f, text);
    // With the default odd-even rule, places where glyph contours overlap would show as holes.
    path.setFillRule(Qt::WindingFill);
    // The outline goes first: the fill then covers the inner half of the 3 pixel pen, leaving 1.5
    // pixels around the letters.
    p.setPen(QPen(QColor(0, 0, 0, 153), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf1, 0xec, 0xe2));
    p.drawPath(path);
    if (row.captured.isEmpty()) return;
    const double left = r.left() + QFontMetricsF(f).horizontalAdvance(text) + 1.2 * size;
    _paint_icons(p, row.captured, left, r.right(), cy, 0.95 * r.height(), false);
}

void MaterialHud::_paint_icons(QPainter& p, const QStringList& codes, double left, double right,
                               double cy, double ic, bool discs) const
{
    // Equal pieces overlap, different ones stand apart; a long list shrinks to fit.
    double total = ic;
    // Every step is a multiple of `ic`, so a single division makes the list fit. Two pawns and a
    // knight at 40 need 40 + 16.8 + 32 = 88.8; with room for 44.4, `ic` becomes 20. Negative room
    // gives 0.
    for (int i = 1; i < codes.size(); ++i) total += (codes[i] == codes[i - 1] ? 0.42 : 0.8) * ic;
    const double room = right - left;
    if (total > room && total > 0) ic *= std::max(0.0, room) / total;
    double x = left;
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0) x += (codes[i] == codes[i - 1] ? 0.42 : 0.8) * ic;
        const world::World::Sprite icon = game->piece_icon(codes[i]);
        // The step was already added to x, so a piece without a picture leaves a gap and the later
        // ones keep their places.
        if (icon.image.isNull()) continue;
        const QRect region = icon.region.isEmpty() ? icon.image.rect() : icon.region;
        const QSizeF s = QSizeF(region.size()).scaled(QSizeF(ic, ic), Qt::KeepAspectRatio);
        const QPointF centre(x + ic / 2, cy);
        if (discs) {
            // The disc contrasts with the piece: light behind black pieces, dark behind white
            // ones.
            const bool black = codes[i].startsWith('b');
            p.setPen(Qt::NoPen);
            p.setBrush(black ? QColor::fromRgbF(0.93f, 0.86f, 0.68f, 0.55f)
                             : QColor::fromRgbF(0.029f, 0.043f, 0.071f, 0.55f));
            p.drawEllipse(centre + QPointF(0, 0.04 * ic), 0.44 * ic, 0.44 * ic);
        }
        p.drawImage(QRectF(centre - QPointF(s.width() / 2, s.height() / 2), s), icon.image,
                    region);
    }
}

}  // namespace stage
