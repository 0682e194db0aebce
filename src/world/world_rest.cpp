#include <QPainter>

#include "world/frame_damage.h"
#include "world/world.h"

// The board at rest kept as one picture: while nothing drawn inside the squares changes, the
// coloured squares with their marks, letters and resting pieces are copied from one opaque
// picture, and only the moving pieces and what lies around the squares are drawn.
namespace world {

bool World::_paint_kept_squares(QPainter& p)
{
    const BoardModel& m = _model;
    const QRect hole = _colour_layer_cover(p);
    // Only the plain desktop board: the marks and pieces that stay inside the squares.
    // A board partly off the widget's top or left is drawn directly: its places would change
    // sign in the picture, and rounding halves away from zero would then differ.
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
                _colour_layer.cacheKey(),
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
        // colour layer writes every pixel of the middle that is kept.
        constexpr int MARGIN = 8;
        const QRect area = hole.adjusted(-MARGIN, -MARGIN, MARGIN, MARGIN);
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        {
            QPainter q(&image);
            q.setRenderHints(p.renderHints());
            q.setTransform(p.worldTransform() * QTransform::fromTranslate(-area.x(), -area.y()));
            _paint_squares(q);
            _paint_highlights(q);
            _paint_coordinates(q);
            _paint_pieces_at_rest(q, QRect());
        }
        _rest = image.copy(QRect(QPoint(MARGIN, MARGIN), hole.size()))
                    .convertToFormat(QImage::Format_RGB32);
    }
    const QTransform kept = p.worldTransform();
    p.resetTransform();
    p.drawImage(hole.topLeft(), _rest);
    p.setTransform(kept);
    _paint_margin_coordinates(p);
    _paint_pieces_at_rest(p, hole);
    _paint_moving_pieces(p);
    return true;
}

}  // namespace world
