#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <string_view>

#include "platform/fonts.h"
#include "world/world.h"

// The board's letters and digits: those written in the corner squares and those in the
// margin around the board.
namespace world {

namespace {

constexpr Tint WOOD_INK{0.16, 0.2, 0.1, 0.9};

}  // namespace

void World::_paint_coordinates(QPainter& p)
{
    if (!_model.show_coordinates) return;
    const BoardGeometry g = _model.geometry();
    if (_labels.empty()) {
        // Each letter and digit shaped once; a frame only places their glyphs.
        const QFont font = platform::Fonts::body_font(15, QFont::Bold);
        for (const char c : std::string_view("abcdefgh12345678")) {
            QTextLayout layout(QString(QLatin1Char(c)), font);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            _labels.push_back({c, runs.isEmpty() ? QGlyphRun() : runs.first(), line.ascent()});
        }
    }
    const auto write = [&](QPointF baseline, char c) {
        for (const Label& l : _labels)
            if (l.c == c) p.drawGlyphRun(baseline - QPointF(0, l.ascent), l.run);
    };
    const auto ink = [&](chess::Cell c) {
        if (_wood()) return WOOD_INK.color();
        QColor other = (c.x + c.y) % 2 == 0 ? palette_dark : palette_light;
        other.setAlphaF(0.9f);
        return other;
    };
    for (int dx = 0; dx < 8; ++dx) {
        const chess::Cell c = g.display_cell({dx, 7});
        const QRectF r = g.cell_rect(c);
        p.setPen(ink(c));
        write(QPointF(r.right() - 15, r.bottom() - 4.5), g.file_label(dx));
    }
    for (int dy = 0; dy < 8; ++dy) {
        const chess::Cell c = g.display_cell({0, dy});
        const QRectF r = g.cell_rect(c);
        p.setPen(ink(c));
        write(QPointF(r.left() + 4.5, r.top() + 18), g.rank_label(dy));
    }
}

void World::_paint_margin_coordinates(QPainter& p)
{
    if (!shows_margin_coordinates()) return;
    // Sixteen texts laid out on every frame cost more than the rest of the board's writing:
    // the row of letters and the column of digits are written once per scale, place and side,
    // each on whole widget pixels so the copy lands where the writing would have.
    const BoardGeometry g = _model.geometry();
    const QTransform& t = p.worldTransform();
    const qreal dpr = devicePixelRatioF();
    const MarginKey key{g.file_label(0),
                        g.rank_label(0),
                        {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy(), dpr}};
    if (!(key == _margins_key)) {
        _margins_key = key;
        const auto write = [&](MarginStrip& strip, const QRectF& area, bool files) {
            const QRect box = t.mapRect(area).toAlignedRect().adjusted(-2, -2, 2, 2);
            strip.at = box.topLeft();
            strip.image =
                QImage((QSizeF(box.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            strip.image.setDevicePixelRatio(dpr);
            strip.image.fill(Qt::transparent);
            QPainter q(&strip.image);
            q.setRenderHints(p.renderHints());
            q.setTransform(t * QTransform::fromTranslate(-box.x(), -box.y()));
            q.setFont(platform::Fonts::title_font(13));
            q.setPen(QColor(0xe6, 0xc2, 0x7a, 200));
            for (int i = 0; i < 8; ++i) {
                if (files)
                    q.drawText(BoardGeometry::file_margin_rect(i), Qt::AlignCenter,
                               QString(QLatin1Char(g.file_label(i))));
                else
                    q.drawText(BoardGeometry::rank_margin_rect(i), Qt::AlignCenter,
                               QString(QLatin1Char(g.rank_label(i))));
            }
        };
        write(_margins[0], BoardGeometry::file_margin_rect(0) | BoardGeometry::file_margin_rect(7),
              true);
        write(_margins[1], BoardGeometry::rank_margin_rect(0) | BoardGeometry::rank_margin_rect(7),
              false);
    }
    p.save();
    p.resetTransform();
    for (const MarginStrip& strip : _margins) p.drawImage(strip.at, strip.image);
    p.restore();
}

}  // namespace world
