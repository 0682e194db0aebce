// The theme manager's side of the stage beyond the board: who answers the unlocks (the home),
// and the backdrop sprite `IronArena` that a league theme lays behind the board.
#include "hub/home_host.h"
#include "stage/stage.h"
#include "ui_kit/picture_node.h"
#include "world/board_geometry.h"
#include "world/world.h"

namespace stage {

const cosmetics::UnlockSource* Stage::unlocks() const
{
    return home;
}

// Null or empty art hides the node but keeps it, so the next theme with a picture reuses the same
// widget.
void Stage::set_backdrop(const std::shared_ptr<const QImage>& art)
{
    if (!art || art->isNull()) {
        if (_backdrop) _backdrop->hide();
        return;
    }
    auto* node = static_cast<ui_kit::PictureNode*>(_backdrop);
    if (!node) {
        node = new ui_kit::PictureNode(this);
        node->setObjectName(QStringLiteral("IronArena"));
        node->set_fit(ui_kit::PictureNode::Fit::Stretch);
        // The picture lies in the stage's own area, so it lets mouse events pass through.
        node->setAttribute(Qt::WA_TransparentForMouseEvents);
        _backdrop = node;
    }
    node->setProperty("art_key", art->cacheKey());
    node->setProperty("art_width", art->width());
    node->setProperty("art_height", art->height());
    node->set_image(*art);
    // The empty size matches no target, since targets are at least 1 by 1. The next
    // place_backdrop() therefore scales the new art even if the size is the same as before.
    node->setProperty("scaled_size", QSize());
    // A new child widget starts on top of its siblings, so it has to be put below the board before
    // it is shown.
    node->stackUnder(game);
    node->show();
}

// Scale and centre come from the last layout, so they are current only after the board has been
// placed.
std::optional<cosmetics::ThemeTarget::BoardView> Stage::board_view() const
{
    if (!game) return std::nullopt;
    BoardView view;
    view.visible = QSizeF(size());
    view.board_scale = _last_layout.board_scale;
    view.mobile = mobile_layout.active();
    view.board_centre = _last_layout.board.center();
    return view;
}

// `centre` is in stage coordinates and `scale` applies to the art's own pixels: art of 1000 by 600
// at 0.5 becomes 500 by 300, and around (400, 300) its corner lands on (150, 150). A side never
// falls below one pixel.
void Stage::place_backdrop(QPointF centre, double scale)
{
    auto* node = static_cast<ui_kit::PictureNode*>(_backdrop);
    if (!node || !node->isVisibleTo(this) || !_s->theme_manager) return;
    const auto art = _s->theme_manager->backdrop_art();
    if (!art) return;
    const QSize target(qMax(1, qRound(art->width() * scale)), qMax(1, qRound(art->height() * scale)));
    // Scaled once per size, so a frame only composes the picture.
    if (node->property("scaled_size").toSize() != target) {
        node->set_image(art->scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        node->setProperty("scaled_size", target);
    }
    node->setGeometry(QRect(QPoint(qRound(centre.x() - target.width() / 2.0),
                                   qRound(centre.y() - target.height() / 2.0)),
                            target));
    node->stackUnder(game);
}

void Stage::place_board(double scale)
{
    if (!game || scale <= 0 || mobile_layout.active()) return;
    // The board keeps its centre on the screen's; the rest of the screen follows its rectangle.
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QPointF middle = world::ORIGIN + QPointF(world::BOARD, world::BOARD) / 2.0;
    // Finds where the canvas corner must go for the board's middle to meet the screen's. With a
    // centre of (500, 400), a middle of (600, 500) and scale 0.5, the corner is (200, 150).
    const QPointF corner = centre - middle * scale;
    game->setGeometry(
        QRectF(corner, QSizeF(world::CANVAS, world::CANVAS) * scale).toAlignedRect());
    _last_layout.board_scale = scale;
    // `board_node` keeps the whole-pixel widget rectangle, which toAlignedRect() rounds outward,
    // while `board` keeps the exact fractional one.
    _last_layout.board_node = QRectF(game->geometry());
    _last_layout.board = QRectF(corner + world::ORIGIN * scale,
                                QSizeF(world::BOARD, world::BOARD) * scale);
    // The stage's two corners, expressed in board coordinates, tell the game how much of the
    // board's surroundings is in view. This must follow setGeometry(), because mapFrom() uses the
    // widget's new position.
    const QPointF tl = game->to_board(QPointF(game->mapFrom(this, QPoint(0, 0))));
    const QPointF br = game->to_board(QPointF(game->mapFrom(this, QPoint(width(), height()))));
    game->update_presentation(QRectF(tl, br));
}

}  // namespace stage
