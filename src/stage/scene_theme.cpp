// The theme manager's side of the scene: the board's theme and pieces, the forest, who answers
// the unlocks (the home), and the backdrop sprite `IronArena` that a league theme lays behind
// the board.
#include "stage/scene_theme.h"

#include "hub/home_host.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/picture_node.h"
#include "world/board_geometry.h"
#include "world/world.h"

namespace stage {

// Only pointers are kept, and most methods use them unchecked, so this must run before the theme
// manager drives the scene.
void SceneTheme::setup(Scene scene, Hooks hooks)
{
    _s = scene;
    _hooks = std::move(hooks);
}

void SceneTheme::set_board_theme(const QString& theme_id)
{
    _s.game->set_visual_theme(theme_id);
}

QHash<QString, QImage> SceneTheme::board_piece_textures() const
{
    return _s.game->piece_textures;
}

void SceneTheme::set_board_piece_textures(const QHash<QString, QImage>& textures)
{
    // The pictures are written straight into the board's field, so the repaint is requested here.
    _s.game->piece_textures = textures;
    _s.game->update();
}

void SceneTheme::show_forest(bool shown)
{
    // The phone layout keeps the forest asleep (hidden).
    _s.forest->setVisible(shown && !_s.phone->active());
    // The hook runs on every call, even when the phone layout kept the forest hidden.
    if (_hooks.forest_shown) _hooks.forest_shown();
}

void SceneTheme::set_home_art(const QString& path)
{
    // The scene has no use for the home's art, so the call changes nothing.
    Q_UNUSED(path);
}

void SceneTheme::relayout()
{
    if (_hooks.relayout) _hooks.relayout();
}

const cosmetics::UnlockSource* SceneTheme::unlocks() const
{
    return _s.home;
}

QWidget* SceneTheme::backdrop() const
{
    return _backdrop;
}

void SceneTheme::set_backdrop(const std::shared_ptr<const QImage>& art)
{
    // Without art the sprite is only hidden, and the next picture reuses it.
    if (!art || art->isNull()) {
        if (_backdrop) _backdrop->hide();
        return;
    }
    auto* node = _backdrop;
    if (!node) {
        node = new ui_kit::PictureNode(_s.widget);
        node->setObjectName(QStringLiteral("IronArena"));
        node->set_fit(ui_kit::PictureNode::Fit::Stretch);
        node->setAttribute(Qt::WA_TransparentForMouseEvents);
        _backdrop = node;
    }
    node->setProperty("art_key", art->cacheKey());
    node->setProperty("art_width", art->width());
    node->setProperty("art_height", art->height());
    node->set_image(*art);
    // Forgetting the scaled size makes place_backdrop scale the new art even when the target size
    // is the same as before.
    node->setProperty("scaled_size", QSize());
    // Qt orders siblings only, so the board must share the scene widget as its parent.
    node->stackUnder(_s.game);
    node->show();
}

std::optional<cosmetics::ThemeTarget::BoardView> SceneTheme::board_view() const
{
    if (!_s.game) return std::nullopt;
    BoardView view;
    view.visible = QSizeF(_s.widget->size());
    view.board_scale = _s.layout->board_scale;
    view.mobile = _s.phone->active();
    view.board_centre = _s.layout->board.center();
    return view;
}

void SceneTheme::place_backdrop(QPointF centre, double scale)
{
    auto* node = _backdrop;
    // isVisibleTo asks about the sprite relative to the scene, so it is still placed while the
    // window itself is not shown.
    if (!node || !node->isVisibleTo(_s.widget) || !_s.themes) return;
    const auto art = _s.themes->backdrop_art();
    if (!art) return;
    // Art of 1920 x 1080 at scale 0.5 gives 960 x 540; the floor of 1 keeps a tiny scale from
    // giving an empty picture.
    const QSize target(qMax(1, qRound(art->width() * scale)), qMax(1, qRound(art->height() * scale)));
    // Scaled once per size, so a frame only composes the picture.
    if (node->property("scaled_size").toSize() != target) {
        node->set_image(art->scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        node->setProperty("scaled_size", target);
    }
    // The centre becomes a corner: (800, 450) with a 960 x 540 target starts at (320, 180).
    node->setGeometry(QRect(QPoint(qRound(centre.x() - target.width() / 2.0),
                                   qRound(centre.y() - target.height() / 2.0)),
                            target));
    node->stackUnder(_s.game);
}

void SceneTheme::place_board(double scale)
{
    world::World* game = _s.game;
    if (!game || scale <= 0 || _s.phone->active()) return;
    QWidget* scene = _s.widget;
    // The board keeps its centre on the screen's; the rest of the screen follows its rectangle.
    const QPointF centre(scene->width() / 2.0, scene->height() / 2.0);
    const QPointF middle = world::ORIGIN + QPointF(world::BOARD, world::BOARD) / 2.0;
    // A canvas point p lands at corner + p * scale, so this corner puts the board's middle exactly
    // on the screen's centre.
    const QPointF corner = centre - middle * scale;
    game->setGeometry(
        QRectF(corner, QSizeF(world::CANVAS, world::CANVAS) * scale).toAlignedRect());
    // The shared layout is corrected in place: board_node takes the widget's whole-pixel
    // rectangle, board the exact unrounded one.
    StageLayout::Result& layout = *_s.layout;
    layout.board_scale = scale;
    layout.board_node = QRectF(game->geometry());
    layout.board = QRectF(corner + world::ORIGIN * scale,
                          QSizeF(world::BOARD, world::BOARD) * scale);
    // The screen's two opposite corners, converted to board units, tell the board how much around
    // it is in view.
    const QPointF tl = game->to_board(QPointF(game->mapFrom(scene, QPoint(0, 0))));
    const QPointF br = game->to_board(QPointF(game->mapFrom(scene, QPoint(scene->width(), scene->height()))));
    game->update_presentation(QRectF(tl, br));
}

}  // namespace stage
