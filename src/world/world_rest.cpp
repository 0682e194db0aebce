#include <QPainter>

#include "world/forest_environment.h"
#include "world/frame_damage.h"
#include "world/piece_sprites.h"
#include "world/world.h"

// The board at rest kept as one picture: while nothing drawn inside the squares changes, the
// coloured squares with their marks, letters and resting pieces are copied from one opaque
// picture, and only the moving pieces and what lies around the squares are drawn.
namespace world {

QRect World::_scenery_cover(const QPainter& p)
{
    // The desktop wood board without a colour layer shows the squares of its scenery.
    if (!_wood() || _model.mobile_presentation || !_environment_shown() || !_environment->art())
        return {};
    if (_colour_node && _colour_node->isVisibleTo(this) && !_colour_layer.isNull()) return {};
    const QTransform world = p.combinedTransform();
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    if (world.type() > QTransform::TxScale || dpr != 1.0) return {};
    const QRect art = copy_pixels(world.mapRect(ForestEnvironment::ART_RECT));
    const QRect board = copy_pixels(world.mapRect(BoardGeometry::board_rect()));
    if (board.isEmpty() || !art.contains(board)) return {};
    const QRect inside = board.translated(-art.topLeft());
    const qint64 source = _environment->art()->cacheKey();
    if (art.size() != _scenery_cover_size || inside != _scenery_cover_inside ||
        source != _scenery_cover_art) {
        // The copy the scenery is drawn from, opaque over the squares or not.
        _scenery_cover_size = art.size();
        _scenery_cover_inside = inside;
        _scenery_cover_art = source;
        const QPixmap copy =
            _picture.scaled(*_environment->art(), art.size(), platform::Picture::Filter::Smooth,
                            QString::fromLatin1(ForestEnvironment::ART_PATH));
        bool opaque = !copy.isNull();
        if (opaque && copy.hasAlphaChannel()) {
            const QImage image =
                copy.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            for (int y = inside.top(); opaque && y <= inside.bottom(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = inside.left(); x <= inside.right(); ++x)
                    if (qAlpha(line[x]) != 255) {
                        opaque = false;
                        break;
                    }
            }
        }
        _scenery_cover_opaque = opaque;
    }
    return _scenery_cover_opaque ? board : QRect();
}

bool World::_rest_ready(QPainter& p, QRect& hole)
{
    const BoardModel& m = _model;
    const QRect layer = _colour_layer_cover(p);
    hole = layer.isEmpty() ? _scenery_cover(p) : layer;
    // Only the plain desktop board: the marks and pieces that stay inside the squares. A board
    // partly off the widget's top or left is drawn directly: its places would change sign in
    // the picture, and rounding halves away from zero would then differ.
    const bool plain = !hole.isEmpty() && hole.left() >= 0 && hole.top() >= 0 &&
                       !m.mobile_presentation && m.animation.move_fades.empty() && !m.dragging &&
                       m.premove_from == chess::EMPTY && m.premove_to == chess::EMPTY &&
                       m.check_square() == chess::EMPTY && p.opacity() == 1.0 &&
                       p.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!plain) {
        _rest = {};
        _rest_for.reset();
        return false;
    }
    quint64 hidden = 0;
    for (int i = 0; i < 64; ++i)
        if (m.animation.hidden({i % 8, i / 8})) hidden |= quint64(1) << i;
    RestFor now{FrameDamage::still(m),
                m.animation.last_move_strength(m.selected != chess::EMPTY),
                hidden,
                p.worldTransform(),
                hole,
                layer.isEmpty() ? 0 : _colour_layer.cacheKey(),
                layer.isEmpty() ? _environment->art()->cacheKey() : 0,
                _pieces_sum(),
                int(p.renderHints())};
    // A look that changed since the last frame is drawn directly: it may change again on the
    // next one (an easing highlight), and a picture made every frame would cost twice.
    if (!_rest_for || !(*_rest_for == now)) {
        _rest_for = std::move(now);
        _rest = {};
        return false;
    }
    if (_rest.isNull()) {
        // Drawn with a margin, so every place stays positive and rounds as it does on the
        // board (a half pixel rounds up there; below zero it would round down). The opaque
        // layer or scenery writes every pixel of the middle that is kept.
        constexpr int MARGIN = 8;
        const QRect area = hole.adjusted(-MARGIN, -MARGIN, MARGIN, MARGIN);
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter q(&image);
            q.setRenderHints(p.renderHints());
            q.setTransform(p.worldTransform() * QTransform::fromTranslate(-area.x(), -area.y()));
            if (layer.isEmpty()) _environment->paint(q, _picture);
            _paint_squares(q);
            _paint_highlights(q);
            _paint_coordinates(q);
            _paint_pieces_at_rest(q, QRect());
        }
        _rest = image.copy(QRect(QPoint(MARGIN, MARGIN), hole.size()))
                    .convertToFormat(QImage::Format_RGB32);
    }
    return true;
}

void World::_paint_rest(QPainter& p, const QRect& hole)
{
    const QTransform kept = p.worldTransform();
    p.resetTransform();
    p.drawImage(hole.topLeft(), _rest);
    p.setTransform(kept);
    _paint_margin_coordinates(p);
    _paint_pieces_at_rest(p, hole);
    _paint_moving_pieces(p);
}

}  // namespace world
