/*
 * Paints the chess board with its scenery, pieces, effects and controls, and passes mouse, key and
 * focus events to the board model, which holds the game state. A clock tick advances the model,
 * then compares the new state with the last one seen and asks Qt to repaint either the whole
 * widget or just the places where something moves. The paint event draws from back to front in
 * design units, which the scaler maps to the widget, and mouse positions go through to_board
 * before the model sees them. Scaled pictures, piece sprites and painted plates are kept between
 * frames, so a change of look has to show up in a sum or a key, or the old picture stays.
 */
#include "world/world.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "cosmetics/board_colors.h"
#include "platform/raster_bands.h"
#include "cosmetics/league_board.h"
#include "cosmetics/theme_catalog.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "world/forest_environment.h"
#include "world/frame_bands.h"
#include "world/piece_sizes.h"

namespace world {

namespace {

constexpr Tint GOLD{0xf2 / 255.0, 0xc6 / 255.0, 0x6d / 255.0};
constexpr Tint CREAM{0xf1 / 255.0, 0xe6 / 255.0, 0xc8 / 255.0};
constexpr Tint CHECK_RED{0.92, 0.12, 0.1};
constexpr Tint TARGET_RED{0.86, 0.2, 0.14, 0.85};
constexpr Tint RING_GOLD{1.0, 0.82, 0.45};
constexpr Tint PANEL_GREEN{0.07, 0.16, 0.11, 0.92};
constexpr Tint FLAT_LIGHT{0.89, 0.75, 0.55};
constexpr Tint FLAT_DARK{0.54, 0.35, 0.21};

// A positive `d` takes that much off each side, so a rectangle 100 wide inset by 4 is 92 wide.
QRectF inset(const QRectF& r, double d)
{
    return r.adjusted(d, d, -d, -d);
}

// The pen is centred on the edge of `r`, so half its width falls outside. Callers that want the
// line inside a rectangle inset it by half the width first: inset by 3.5 with a pen of 7 covers
// the outermost 7 units.
void stroke_rect(QPainter& p, const QRectF& r, const QColor& color, double width)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void fill_rect(QPainter& p, const QRectF& r, const QColor& color)
{
    // Square fills on whole pixels: scaled, antialiased fills are handed to the raster
    // engine's threads at any size, which cost more than they draw. The squares and frames
    // lie on cell edges, where a crisp edge is what the eye expects anyway.
    const bool smooth = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);
    platform::band_fill(p, r, color);
    // The painter is shared by the steps that follow, so the hint goes back to what the caller
    // had.
    p.setRenderHint(QPainter::Antialiasing, smooth);
}

// A rectangular frame whose outer edge is `outer`, as four fills that do not overlap (so a
// translucent colour stays even); much cheaper than stroking.
void frame(QPainter& p, const QRectF& outer, double width, const QColor& color)
{
    // The top and bottom bars take the full width and the sides fit between them: an outer square
    // of 100 with width 5 gives two bars of 100 x 5 and two of 5 x 90. The width must stay under
    // half the shorter side, or the inner rectangle turns inside out and the bars overlap.
    const QRectF inner = inset(outer, width);
    fill_rect(p, QRectF(outer.left(), outer.top(), outer.width(), width), color);
    fill_rect(p, QRectF(outer.left(), inner.bottom(), outer.width(), width), color);
    fill_rect(p, QRectF(outer.left(), inner.top(), width, inner.height()), color);
    fill_rect(p, QRectF(inner.right(), inner.top(), width, inner.height()), color);
}

void disc(QPainter& p, QPointF c, double radius, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c, radius, radius);
}

// Blue is cut the most and red the least, so the line is a darker and warmer shade of the same
// tint and stands out against a fill made from it.
QColor darkened(const Tint& t, double alpha)
{
    return QColor::fromRgbF(float(t.r * 0.85), float(t.g * 0.75), float(t.b * 0.5), float(alpha));
}

}  // namespace

World::World(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("World"));
    setFocusPolicy(Qt::StrongFocus);
    _scaler.set_design_size({CANVAS, CANVAS});
    // The environment is a child widget, so Qt deletes it with the World. The filter lets
    // eventFilter hear when it is shown or hidden.
    _environment = new ForestEnvironment(this);
    _environment->installEventFilter(this);
    _environment->load();
    _art.load();
    piece_textures = BoardArt::default_pieces();
    // A change in the model repaints the whole widget, and the snapshots are taken at once so that
    // the next tick compares against the state already being repainted. Without them _damage_frame
    // would find the same difference again and ask for a second full repaint.
    connect(&_model, &BoardModel::changed, this, [this] {
        update();
        _still = FrameDamage::still(_model);
        _look = _look_sum();
    });
}

World::~World() = default;

// The connection is not a unique one, so a second call with the same clock would advance the model
// twice per tick.
void World::setup(platform::FrameClock& clock)
{
    connect(&clock, &platform::FrameClock::ticked, this, &World::advance);
}

// The model moves first, because the damage is worked out from its new positions and its new still
// state.
void World::advance(double delta)
{
    _model.advance(delta);
    _damage_frame();
}

// Finds how much to repaint after a tick. A change in the still state or in the look repaints
// everything; otherwise the region is where things move now joined with where they were on the
// tick before, so the old place is wiped as the new one is drawn. Whatever moves without changing
// the still state must be covered by FrameDamage::moving_areas, or it leaves traces behind.
void World::_damage_frame()
{
    if (_model.server_mode || !isVisible()) return;
    // Has to come before the areas are asked for, since _piece_box reads the sprite sizes and
    // those depend on the current pictures.
    _sprites.follow(_pieces_sum());
    FrameDamage::Still still = FrameDamage::still(_model);
    const quint64 look = _look_sum();
    QRegion now;
    const QTransform to_widget = _scaler.transform();
    // The areas are in design units. They are mapped to the widget, rounded outwards to whole
    // pixels and widened by 2 more, which leaves room for soft edges.
    for (const QRectF& area : FrameDamage::moving_areas(_model, [this](chess::Piece piece, QPointF c) {
             return _piece_box(piece, c);
         }))
        now += to_widget.mapRect(area).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (!(still == _still) || look != _look) {
        _still = std::move(still);
        _look = look;
        update();
    } else if (!(now | _moving).isEmpty()) {
        update(now | _moving);
    }
    // Kept after a full repaint too, and also when `now` is empty: the tick after a piece lands
    // still repaints the last place it was drawn in flight, then the region runs empty and updates
    // stop.
    _moving = now;
}

QRectF World::_piece_box(chess::Piece piece, QPointF center)
{
    // A piece without a picture draws nothing; its square's worth is redrawn all the same.
    const PieceSprites::Sprite* sprite = _piece_sprite(piece);
    return sprite ? sprite->rect.translated(center)
                  : QRectF(center.x() - TILE / 2, center.y() - TILE, TILE, 1.5 * TILE);
}

// A number that changes when the piece pictures, their regions or the override scale change. It
// relies on QImage::cacheKey, which copies of an image share and which becomes a new one when the
// pixels are modified, so no pixels are read here. _sprites follows this sum, and a new property
// that affects how a piece is drawn must be added to it.
quint64 World::_pieces_sum() const
{
    quint64 sum = 0;
    for (auto it = piece_textures.cbegin(); it != piece_textures.cend(); ++it)
        sum = sum * 31 + qHash(it.key()) + quint64(it->cacheKey());
    for (auto it = piece_override.cbegin(); it != piece_override.cend(); ++it)
        sum = sum * 37 + qHash(it.key()) + quint64(it->image.cacheKey()) +
              qHashMulti(0, it->region.x(), it->region.y(), it->region.width(), it->region.height());
    return sum * 41 + quint64(qHash(piece_sprite_scale));
}

// Gathers what affects the picture but lies outside the model's still state, so that _damage_frame
// notices it without a signal. A new setting that paint reads and that does not call update()
// itself belongs here.
quint64 World::_look_sum() const
{
    quint64 sum = qHashMulti(0, visual_theme, palette_light.rgba(), palette_dark.rgba());
    sum = sum * 53 + _pieces_sum();
    // The three flags add 1, 2 and 4, so each combination gives its own number from 0 to 7: the
    // colour layer and fullscreen without scenery give 5.
    sum = sum * 43 + (_colour_node && _colour_node->isVisibleTo(this) ? 1 : 0) + (_environment_shown() ? 2 : 0) +
          (window() && window()->isFullScreen() ? 4 : 0);  // the settings panel's fullscreen line
    return sum;
}

void World::set_visual_theme(const QString& id)
{
    const cosmetics::ThemeCatalog::Theme theme = cosmetics::ThemeCatalog::get_theme(id);
    visual_theme = id;
    // A theme without a palette goes back to the default colours, so nothing of the previous
    // theme's palette remains.
    if (theme.board_palette) {
        palette_light = theme.board_palette->first;
        palette_dark = theme.board_palette->second;
    } else {
        palette_light = DEFAULT_LIGHT.color();
        palette_dark = DEFAULT_DARK.color();
    }
    _rim = theme.rim;
    _free_arena = theme.free_arena;
    // The scenery belongs to the wooden board; under other themes it is hidden, and
    // _environment_shown then keeps _paint_scenery from drawing it.
    _environment->setVisible(_wood());
    update();
}

// An empty `material` removes the recolouring. The child widget is a plain one whose visibility
// acts as the switch: the coloured squares themselves are drawn by _paint_squares, which asks
// whether this widget is visible.
void World::set_board_color_material(const std::optional<BoardColorMaterial>& material)
{
    _board_color_material = material;
    // The layer is made once, on the first material, and then only shown or hidden.
    if (material && !_colour_node) {
        _colour_node = new QWidget(this);
        _colour_node->setObjectName(QStringLiteral("BoardColors"));
        // The widget covers the whole board, so clicks have to pass through it to reach the
        // World's own mouse handlers.
        _colour_node->setAttribute(Qt::WA_TransparentForMouseEvents);
        _colour_node->setFocusPolicy(Qt::NoFocus);
        // resizeEvent passes the size on only once the widget exists, so a new one takes the
        // current size here.
        _colour_node->setGeometry(rect());
        _colour_node->installEventFilter(this);
    }
    if (_colour_node) _colour_node->setVisible(material.has_value());
    // The rebuild comes before the key, because the key is made from the cacheKey of the new
    // image. With the old order swapped, a new layer would be drawn under the key of the previous
    // one.
    _rebuild_colour_layer();
    _colour_layer_key = QStringLiteral("board-colours:%1").arg(_colour_layer.cacheKey());
    update();
}

void World::_rebuild_colour_layer()
{
    // The colour layer: the wooden squares recoloured per parity (light where x + y is even),
    // made once per material so frames only draw it.
    _colour_layer = {};
    // With no material the layer stays a null image, which _paint_squares and _colour_layer_cover
    // both test for before using it.
    if (!_board_color_material) return;
    // A material may bring its squares already coloured; these are taken as they are and its light
    // and dark colours are not used.
    if (!_board_color_material->tinted.isNull()) {
        _colour_layer = _board_color_material->tinted;
        return;
    }
    // The board's own wooden squares are the base for the tint, and the picture from BoardColors
    // takes their place when that art did not load.
    const QImage* squares = _art.squares();
    _colour_layer = cosmetics::BoardMaterial::tint(
        squares ? *squares : cosmetics::BoardColors::casas(), _board_color_material->light_color,
        _board_color_material->dark_color);
}

// An override wins over the standard texture and keeps its region, so the caller must draw just
// that part of the image. An unknown code gives a null image with an empty region.
World::Sprite World::piece_icon(const QString& code) const
{
    if (piece_override.contains(code)) return piece_override.value(code);
    const QImage image = piece_textures.value(code);
    return {image, image.rect()};
}

void World::update_presentation(const QRectF& view)
{
    _model.update_presentation(view);
    update();
}

bool World::_environment_shown() const
{
    // isVisibleTo asks whether the scenery would show if the World did, so the answer does not
    // change merely because the window is hidden.
    return _environment && _environment->isVisibleTo(this);
}

// ---------------------------------------------------------------- painting

void World::paintEvent(QPaintEvent*)
{
    if (_model.server_mode) return;
    QPainter p(this);
    p.setTransform(_scaler.transform());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Repeated here although _damage_frame does it too, because Qt can ask for a repaint between
    // ticks, after the pictures have changed.
    _sprites.follow(_pieces_sum());
    QRect hole;
    const bool rest = _rest_ready(p, hole);
    // The scenery may leave out the pixels that an opaque picture covers right afterwards. At rest
    // that is the hole set by _rest_ready, otherwise the colour layer's area, and an empty
    // rectangle means the scenery is painted whole.
    _paint_scenery(p, rest ? hole : _colour_layer_cover(p));
    _paint_frame(p);
    // _paint_rest takes the place of the six steps in the other branch. A new step between the
    // frame and the effects has to be considered for both branches, or it appears in one of them
    // and not in the other.
    if (rest) {
        _paint_rest(p, hole);
    } else {
        _paint_squares(p);
        _paint_highlights(p);
        _paint_phone_outline(p);
        _paint_margin_coordinates(p);
        _paint_coordinates(p);
        _paint_pieces(p);
    }
    _paint_effects(p);
    _paint_promotion(p);
    _paint_status(p);
    _paint_buttons(p);
    _paint_settings(p);
}

// Returns the device pixels that the colour layer will fill completely, or an empty rectangle when
// that can't be promised. These tests must stay in step with the branch in _paint_squares that
// draws the layer: if this one said yes and that one skipped it, the board's area would be left
// unpainted.
QRect World::_colour_layer_cover(const QPainter& p)
{
    // The conditions under which _paint_squares copies the layer right after the scenery.
    if (!_wood() || !_colour_node || !_colour_node->isVisibleTo(this) || _colour_layer.isNull())
        return {};
    const QTransform world = p.combinedTransform();
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // With rotation or shear the board would no longer be an upright rectangle of pixels, and at
    // another pixel ratio the logical and physical pixels differ, so the shortcut is given up in
    // both cases.
    if (world.type() > QTransform::TxScale || dpr != 1.0) return {};
    const QRect pixels = copy_pixels(world.mapRect(BoardGeometry::board_rect()));
    if (pixels.isEmpty()) return {};
    // Whether the scaled copy is opaque depends on the layer and the size alone, so the answer is
    // kept until one of them changes.
    if (pixels.size() != _colour_cover_size || _colour_layer.cacheKey() != _colour_cover_layer) {
        // The copy the layer is drawn from: opaque when it was kept without an alpha channel.
        _colour_cover_size = pixels.size();
        _colour_cover_layer = _colour_layer.cacheKey();
        _colour_cover_opaque = !_picture
                                    .scaled(_colour_layer, pixels.size(),
                                            platform::Picture::Filter::Smooth, _colour_layer_key)
                                    .hasAlphaChannel();
    }
    // Through a layer with an alpha channel the scenery still shows, so it must be painted
    // underneath as well.
    return _colour_cover_opaque ? pixels : QRect();
}

void World::_paint_scenery(QPainter& p, const QRect& hole)
{
    if (!_environment_shown()) return;
    if (hole.isEmpty()) {
        _environment->paint(p, _picture);
        return;
    }
    // An opaque picture covers the squares next (the colour layer, or the kept board at
    // rest): the scenery is copied around them only, in four bands on whole pixels, so the
    // board's area is written once.
    const QTransform kept = p.worldTransform();
    // The art's rectangle in pixels, with 2 to spare. Joining the hole makes sure the hole lies
    // inside it, so the bands can surround it.
    const QRect all = kept.mapRect(ForestEnvironment::ART_RECT).toAlignedRect().adjusted(-2, -2, 2, 2) | hole;
    for (const QRect& band : FrameBands::around(hole, all)) {
        // A clip rectangle is read through the current transform. The band is in pixels, so the
        // transform is cleared to set the clip and put back to paint the scenery.
        p.resetTransform();
        p.setClipRect(band);
        p.setTransform(kept);
        _environment->paint(p, _picture);
    }
    // Without this the last band would go on clipping the steps painted after the scenery.
    p.setClipping(false);
}

void World::_paint_frame(QPainter& p)
{
    if (_wood()) return;
    const QRectF board = BoardGeometry::board_rect();
    // Bronze adds a wider border of 30 units and then goes on to the common code below, which
    // draws a rim on top of its inner part.
    if (visual_theme == QLatin1String("bronze")) {
        const QRectF outer = board.adjusted(-30, -30, 30, 30);
        fill_rect(p, outer, QColor(0x3b, 0x22, 0x12));
        // The 7-unit line fills the border's outermost 7 units. The thin one after it is centred 8
        // units in and covers 7.25 to 8.75, so it runs along the inner edge of the first.
        stroke_rect(p, inset(outer, 3.5), QColor(0xb8, 0x6b, 0x35), 7);
        stroke_rect(p, inset(outer, 8), QColor(0xf3, 0xd9, 0x8b), 1.5);
        // The studs are centred on the corners, so they stick out 7 units past the border.
        for (QPointF c :
             {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
            fill_rect(p, QRectF(c.x() - 7, c.y() - 7, 14, 14), GOLD.color());
            fill_rect(p, QRectF(c.x() - 3, c.y() - 3, 6, 6), QColor(0x2a, 0x16, 0x0a));
        }
    }
    if (_free_arena && _rim) {
        cosmetics::LeagueBoard::draw_frame(p, board.topLeft(), board.width(), visual_theme,
                                           *_rim);
        return;
    }
    const QRectF rim = board.adjusted(-10, -10, 10, 10);
    fill_rect(p, rim, QColor(0x24, 0x2c, 0x33));
    stroke_rect(p, inset(rim, 1.5), QColor(0xb8, 0xbe, 0xc4), 3);
}

// The squares come from the first source that applies: theme colours off the wooden board, then
// the colour layer, then the phone's wooden picture, then the scenery already painted behind, and
// last flat colours.
void World::_paint_squares(QPainter& p)
{
    const QRectF board = BoardGeometry::board_rect();
    const BoardGeometry g = _model.geometry();
    if (!_wood()) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const QRectF r = g.cell_rect({x, y});
                // Turning the board by half a turn keeps the parity: (0, 1) goes to (7, 6), and
                // the sums 1 and 13 are both odd. A cell therefore has the same colour from either
                // side.
                fill_rect(p, r, (x + y) % 2 == 0 ? palette_light : palette_dark);
                fill_rect(p, QRectF(r.left(), r.top(), r.width(), 2), QColor(255, 255, 255, 33));
                fill_rect(p, QRectF(r.left(), r.top(), 2, r.height()), QColor(255, 255, 255, 23));
                fill_rect(p, QRectF(r.left(), r.bottom() - 2, r.width(), 2), QColor(0, 0, 0, 54));
            }
        }
        return;
    }
    // The test mirrors _colour_layer_cover, which has the scenery left out where this picture
    // goes. Change both together.
    if (_colour_node && _colour_node->isVisibleTo(this) && !_colour_layer.isNull()) {
        // The squares' grain is tied to the display cells, so it never flips with the board.
        _picture.draw(p, board, _colour_layer, platform::Picture::Filter::Smooth, _colour_layer_key);
        return;
    }
    const QImage* squares = _art.squares();
    if (_model.mobile_presentation && squares) {
        _picture.draw(p, board, *squares, platform::Picture::Filter::Smooth,
                      QString::fromLatin1(BoardArt::SQUARES_PATH));
        return;
    }
    // Desktop wood: the scenery behind the board carries the squares; plain ones stand in
    // when its art is missing.
    if (!_model.mobile_presentation && _environment->has_art()) return;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            fill_rect(p, g.cell_rect({x, y}), ((x + y) % 2 == 0 ? FLAT_LIGHT : FLAT_DARK).color());
}

// Painted from weakest to strongest sign, so the check glow lies over the last move and the
// selection frame is on top of them all. The pieces come afterwards and cover part of it.
void World::_paint_highlights(QPainter& p)
{
    const BoardModel& m = _model;
    const BoardGeometry g = m.geometry();
    const double strong = m.animation.last_move_strength(m.selected != chess::EMPTY);
    // The model's cells may hold a value off the board when there is nothing to mark, so each is
    // tested before its rectangle is asked for.
    if (BoardModel::_inside(m.last_from)) _paint_last_move(p, m.last_from, false, strong);
    if (BoardModel::_inside(m.last_to)) _paint_last_move(p, m.last_to, true, strong);
    for (chess::Cell c : {m.premove_from, m.premove_to})
        if (BoardModel::_inside(c)) fill_rect(p, g.cell_rect(c), PREMOVE_TINT.color());
    const chess::Cell check = m.check_square();
    if (check != chess::EMPTY) _paint_check(p, check);
    _paint_targets(p);
    if (BoardModel::_inside(m.selected))
        frame(p, inset(g.cell_rect(m.selected), 4), 5, GOLD.color());
}

// `strong` raises the marks above a floor that remains at zero. For the cell reached, 1 gives a
// fill of 0.2 + 0.28 = 0.48 and a 3-unit line at 0.85; 0 gives a fill of 0.2 and a 2-unit line at
// 0.38. The cell left behind is fainter in both.
void World::_paint_last_move(QPainter& p, chess::Cell cell, bool reached, double strong)
{
    const QRectF r = _model.geometry().cell_rect(cell);
    const Tint& hue = reached ? HL_TO : HL_FROM;
    const double base = reached ? 0.2 : 0.15;
    fill_rect(p, inset(r, 2), hue.with_alpha(base + strong * (reached ? 0.28 : 0.22)));
    const double line_alpha = std::max(strong * (reached ? 0.85 : 0.65), reached ? 0.38 : 0.3);
    const double width = reached && strong > 0.5 ? 3.0 : 2.0;
    frame(p, inset(r, 3), width, darkened(hue, line_alpha));
}

void World::_paint_check(QPainter& p, chess::Cell cell)
{
    const QRectF r = _model.geometry().cell_rect(cell);
    const double flash = _model.check_flash;
    // The sine is moved into the range 0 to 1, and one beat takes 2π / 5, about 1.26 units of
    // anim_time.
    const double pulse = 0.5 + 0.5 * std::sin(5.0 * _model.anim_time);
    fill_rect(p, r, CHECK_RED.with_alpha(0.22 + 0.1 * pulse + 0.25 * flash));
    // Six discs on one centre, with radii from 0.14 to 0.465 TILE, so the largest still fits in
    // the square. The centre lies under all six and the rim under one, which builds a glow without
    // a gradient. At full pulse and no flash the alphas fall from 0.24 to 0.04.
    for (int i = 0; i < 6; ++i) {
        const double alpha = (0.16 + 0.08 * pulse) * (1.0 - i / 6.0) + 0.12 * flash;
        disc(p, r.center(), TILE * (0.14 + 0.065 * i), CHECK_RED.with_alpha(std::min(1.0, alpha)));
    }
    const double width = 4 + 3 * flash;
    frame(p, inset(r, 2), width, CHECK_RED.with_alpha(std::min(1.0, 0.75 + 0.25 * pulse)));
    if (flash > 0.0) {
        // The extra frame lies outside the cell and its distance follows the flash: as the flash
        // drops, the frame draws in towards the cell and fades. The repainted area has to reach as
        // far as the largest `grow`.
        const double grow = FxSizes::CHECK_GROW * flash + FxSizes::CHECK_GROW_MIN;
        frame(p, r.adjusted(-grow, -grow, grow, grow), 3, CHECK_RED.with_alpha(0.9 * flash));
    }
}

void World::_paint_targets(QPainter& p)
{
    const BoardModel& m = _model;
    const BoardGeometry g = m.geometry();
    for (chess::Cell c : m.legal_moves) {
        if (!BoardModel::_inside(c)) continue;
        const QRectF r = g.cell_rect(c);
        const bool occupied = m.pieces.contains(c);
        // Premove marks look the same on empty and occupied cells, so this comes before the tests
        // that set captures apart. After it, the phone fills the whole square for a capture and
        // the desktop frames it.
        if (m.premove_selecting) {
            disc(p, r.center(), 8, PREMOVE_TINT.with_alpha(0.9));
        } else if (m.mobile_presentation) {
            if (occupied)
                fill_rect(p, r, HINT_CAPTURE.color());
            else
                disc(p, r.center(), 0.15 * TILE, HINT_MARK.color());
        } else if (occupied) {
            frame(p, inset(r, 6), 5, TARGET_RED.color());
        } else {
            disc(p, r.center(), 8, GOLD.with_alpha(0.9));
        }
    }
}

void World::_paint_phone_outline(QPainter& p)
{
    if (!_wood() || !_model.mobile_presentation) return;
    stroke_rect(p, BoardGeometry::board_rect().adjusted(-4.5, -4.5, 4.5, 4.5),
                QColor(0x2b, 0x16, 0x0a), 5);
}

// An override with a usable image comes first, then the standard texture, then nothing. The
// override's size is its region times piece_sprite_scale, so a 100 x 160 region at 0.5 is drawn 50
// x 80, while the standard texture takes its size from the kind of piece, whatever the image
// measures.
std::optional<PieceSprites::Source> World::_piece_source(chess::Piece piece) const
{
    const QString code = QString::fromStdString(piece.code());
    const auto it = piece_override.constFind(code);
    if (it != piece_override.cend() && !it->image.isNull()) {
        const double w = it->region.width() * piece_sprite_scale;
        const double h = it->region.height() * piece_sprite_scale;
        return PieceSprites::Source{it->image, it->region, w, h, 0.4 * w, 27, PIECE_SPRITE_BASE};
    }
    const auto tex = piece_textures.constFind(code);
    if (tex == piece_textures.cend() || tex->isNull()) return std::nullopt;
    const PieceSize s = piece_draw_size(piece.kind);
    return PieceSprites::Source{*tex, tex->rect(), s.width, s.height, 0.42 * s.width, 26, 27};
}

// May be null, so callers test it. The sprites must have been brought up to date with follow()
// first, as the tick and the paint event both do.
const PieceSprites::Sprite* World::_piece_sprite(chess::Piece piece)
{
    return _sprites.find(piece, [this](chess::Piece p) { return _piece_source(p); });
}

void World::_draw_piece(QPainter& p, chess::Piece piece, QPointF center, double alpha)
{
    if (alpha <= 0.0 || piece.empty()) return;
    const PieceSprites::Sprite* sprite = _piece_sprite(piece);
    if (!sprite) return;
    // Sets the painter's opacity outright and leaves it at 1 afterwards, so an opacity set by a
    // caller would be lost.
    p.setOpacity(std::min(1.0, alpha));
    PieceSprites::draw(p, *sprite, center);
    p.setOpacity(1.0);
}

// Fading pieces go underneath, resting ones over them, and those in motion on top. The empty
// rectangle means the resting pieces are drawn in full.
void World::_paint_pieces(QPainter& p)
{
    const MoveAnimation& anim = _model.animation;
    for (const MoveAnimation::Fade& f : anim.move_fades)
        _draw_piece(p, f.piece, f.point, anim.fade_alpha());
    _paint_pieces_at_rest(p, QRect());
    _paint_moving_pieces(p);
}

// Draws the pieces that stand on their squares and leaves out those that _paint_moving_pieces
// draws elsewhere. The tests for dragging and premoves must match the ones there, or a piece shows
// twice or not at all.
void World::_paint_pieces_at_rest(QPainter& p, const QRect& outside)
{
    const BoardModel& m = _model;
    const BoardGeometry g = m.geometry();
    const MoveAnimation& anim = m.animation;
    const bool premove_shown = m.premove_from != chess::EMPTY && m.pieces.contains(m.premove_from);
    const QTransform to_device = p.combinedTransform();
    const QTransform kept = p.worldTransform();
    // In display order, so a taller piece lower on the screen overlaps the one above it.
    for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
            const chess::Cell c = g.display_cell({dx, dy});
            const chess::Piece piece = m.pieces.at(c);
            if (piece.empty()) continue;
            if (m.dragging && c == m.drag_origin) continue;
            // The premoved piece is drawn on its target, so both its real square and whatever
            // stands on the target are skipped.
            if (premove_shown && (c == m.premove_from || c == m.premove_to)) continue;
            if (anim.hidden(c)) continue;
            if (outside.isEmpty()) {
                _draw_piece(p, piece, g.square_center(c), 1.0);
                continue;
            }
            // Only what lies outside `outside` (device pixels), band by band around it.
            const PieceSprites::Sprite* sprite = _piece_sprite(piece);
            if (!sprite) continue;
            // The sprite's box in device pixels, rounded outwards with one pixel to spare, so that
            // its soft edge counts when the box is compared with `outside`.
            const QRect box = to_device.mapRect(sprite->rect.translated(g.square_center(c)))
                                  .toAlignedRect()
                                  .adjusted(-1, -1, 1, 1);
            // A piece wholly inside that area has nothing left to draw. A tall piece on the top
            // row that sticks out above it goes on to the bands.
            if (outside.contains(box)) continue;
            for (const QRect& band : FrameBands::around(outside, box)) {
                p.resetTransform();
                p.setClipRect(band);
                p.setTransform(kept);
                _draw_piece(p, piece, g.square_center(c), 1.0);
            }
            p.setClipping(false);
        }
    }
}

void World::_paint_moving_pieces(QPainter& p)
{
    const BoardModel& m = _model;
    const BoardGeometry g = m.geometry();
    const MoveAnimation& anim = m.animation;
    const bool premove_shown = m.premove_from != chess::EMPTY && m.pieces.contains(m.premove_from);
    // The order sets what overlaps: flights first, then the premoved piece, and the dragged one
    // last so that it stays above the rest under the pointer.
    for (const MoveAnimation::Flight& f : anim.move_anim)
        _draw_piece(p, f.piece, anim.flight_position(f), 1.0);
    if (premove_shown)
        _draw_piece(p, m.pieces.at(m.premove_from), g.square_center(m.premove_to), 1.0);
    if (m.dragging && BoardModel::_inside(m.drag_origin))
        _draw_piece(p, m.pieces.at(m.drag_origin), m.drag_position, 1.0);
}

void World::_paint_effects(QPainter& p)
{
    const CaptureEffects& fx = _model.effects;
    if (fx.flash > 0.0) {
        p.setPen(QPen(RING_GOLD.with_alpha(fx.flash * 0.32), FxSizes::RING_PEN));
        p.setBrush(Qt::NoBrush);
        // The ring starts at RING_RADIUS when the flash is 1 and widens as it fades: at 0.25 it
        // has gone three quarters of RING_SPREAD and its alpha is down to 0.08.
        const double radius = FxSizes::RING_SPREAD * (1.0 - fx.flash) + FxSizes::RING_RADIUS;
        p.drawEllipse(fx.flash_pos, radius, radius);
    }
    for (const CaptureEffects::Spark& s : fx.particles) {
        QColor c = QColor::fromRgb(s.rgb);
        c.setAlphaF(float(CaptureEffects::spark_alpha(s)));
        fill_rect(p, QRectF(s.position.x() - 3, s.position.y() - 3, 6, 6), c);
    }
}

void World::_paint_promotion(QPainter& p)
{
    const BoardModel& m = _model;
    if (!m.promotion_visible()) return;
    // The shade covers the whole visible area and not just the board, since presentation_rect may
    // reach beyond it.
    fill_rect(p, m.presentation_rect, QColor::fromRgbF(0, 0, 0, 0.58f));
    if (const QImage* panel = _art.promotion_panel()) {
        _picture.draw(p, PROMOTION_PANEL, *panel, platform::Picture::Filter::Smooth,
                      QString::fromLatin1(BoardArt::PROMOTION_PATH));
    } else {
        // Stands in for the missing panel art. The four boxes use the same rectangles as the
        // pieces below, so the choices stay in place either way.
        QPainterPath plaque;
        plaque.addRoundedRect(inset(PROMOTION_PANEL, 10), 18, 18);
        p.setPen(QPen(GOLD.color(), 4));
        p.setBrush(QColor(0x3e, 0x22, 0x10));
        p.drawPath(plaque);
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(GOLD.with_alpha(0.7), 2));
            p.setBrush(QColor(0x16, 0x3a, 0x26));
            p.drawRoundedRect(BoardModel::promotion_choice_rect(i), 10, 10);
        }
    }
    // Box i shows KINDS[i], so this order has to agree with the piece the model gives for a click
    // in promotion_choice_rect(i).
    static constexpr std::array<char, 4> KINDS{'Q', 'R', 'B', 'N'};
    for (int i = 0; i < 4; ++i) {
        const QRectF area = BoardModel::promotion_choice_rect(i);
        _draw_piece(p, {m.promotion_color, KINDS[static_cast<std::size_t>(i)]},
                    area.center() + QPointF(0, 3), 1.0);
    }
}

// Paints a plate on its first use and afterwards returns the kept image by key alone, without
// looking at `size` or `paint`. Whatever changes the plate's look must therefore be part of the
// key. The reference points into the map, so it must not be held across another call, which may
// insert or clear.
const QImage& World::_plate(const QString& key, QSizeF size,
                            const std::function<void(QPainter&, const QRectF&)>& paint)
{
    const auto found = _plates.constFind(key);
    if (found != _plates.cend()) return *found;
    // Status texts are part of their keys and would pile up. Once 65 plates are held, the next new
    // one empties the map, and the buttons are simply painted again when needed.
    if (_plates.size() > 64) _plates.clear();  // old status texts
    // Buttons and panels painted once at twice the board's units; frames only draw them.
    QImage image(int(std::ceil(size.width() * PLATE_RES)),
                 int(std::ceil(size.height() * PLATE_RES)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // Rounding up keeps a fractional size whole: at twice the units, 100.3 needs 200.6 pixels
        // and gets 201. The painter works in board units from the plate's own corner and ends with
        // this block, before the image is copied into the map.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(PLATE_RES, PLATE_RES);
        paint(p, QRectF(QPointF(0, 0), size));
    }
    return *_plates.insert(key, image);
}

void World::_draw_plate(QPainter& p, const QString& key, const QRectF& target,
                        const std::function<void(QPainter&, const QRectF&)>& paint)
{
    // The prefix keeps these keys apart from the others given to _picture, such as the one for the
    // colour layer.
    _picture.draw(p, target, _plate(key, target.size(), paint), platform::Picture::Filter::Smooth,
                  QStringLiteral("plate:") + key);
}

void World::_paint_status(QPainter& p)
{
    const BoardModel& m = _model;
    if (m.mobile_presentation || !m.game_started || m.hide_status) return;
    // Measuring text costs more than comparing it, so the width is kept until the status changes.
    if (m.status != _status_cached) {
        _status_cached = m.status;
        _status_width = QFontMetricsF(platform::Fonts::title_font(18)).horizontalAdvance(m.status);
    }
    // 18 units wider than the text on each side, from y 851 to 889; baseline at 877.
    const QRectF panel(512 - _status_width / 2 - 18, 851, _status_width + 36, 38);
    const QString text = m.status;
    _draw_plate(p, QStringLiteral("status:") + text, panel, [text](QPainter& q, const QRectF& r) {
        q.setPen(QPen(GOLD.with_alpha(0.55), 1.5));
        q.setBrush(PANEL_GREEN.color());
        q.drawRoundedRect(inset(r, 0.75), 12, 12);
        q.setFont(platform::Fonts::title_font(18));
        q.setPen(CREAM.color());
        q.drawText(QPointF(18, 26), text);
    });
}

void World::_paint_buttons(QPainter& p)
{
    const BoardModel& m = _model;
    if (m.mobile_presentation) return;
    // The dimming comes before the external_hud test, so the board is still dimmed before a game
    // when the buttons are drawn by someone else.
    if (!m.game_started) fill_rect(p, m.presentation_rect, QColor::fromRgbF(0, 0, 0, 0.2f));
    if (m.external_hud) return;

    const auto button = [](QPainter& q, const QRectF& r, double radius) {
        q.setPen(QPen(GOLD.with_alpha(0.8), 1.5));
        q.setBrush(QColor(0x14, 0x1c, 0x16, 235));
        q.drawRoundedRect(inset(r, 0.75), radius, radius);
    };
    // The gear: a dark square with a gold wheel of eight spokes.
    _draw_plate(p, QStringLiteral("gear"), m.gear_button, [button](QPainter& q, const QRectF& r) {
        button(q, r, 6);
        // The plate has a painter of its own, so moving and turning it here does not disturb the
        // board's painter.
        q.translate(r.center());
        q.setPen(QPen(GOLD.color(), 3.2, Qt::SolidLine, Qt::RoundCap));
        // Eight turns of 45 degrees bring the painter back to where it began. The spokes start at
        // 7 units and the ring's line covers 5 to 8, so the two join without a gap.
        for (int i = 0; i < 8; ++i) {
            q.drawLine(QPointF(0, -7), QPointF(0, -11.5));
            q.rotate(45);
        }
        q.setPen(QPen(GOLD.color(), 3));
        q.setBrush(Qt::NoBrush);
        q.drawEllipse(QPointF(0, 0), 6.5, 6.5);
    });
    if (m.game_started) {
        _draw_plate(p, QStringLiteral("restart"), m.restart_button,
                    [button](QPainter& q, const QRectF& r) {
                        button(q, r, 6);
                        q.setFont(platform::Fonts::title_font(13));
                        q.setPen(CREAM.color());
                        q.drawText(r, Qt::AlignCenter, QStringLiteral("REINICIAR"));
                    });
        // The restart and start buttons exclude each other, and the code below is for a game that
        // has not begun.
        return;
    }
    // Before a game: a visible start control over the start button's hit area.
    _draw_plate(p, QStringLiteral("start"), m.start_button, [](QPainter& q, const QRectF& r) {
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, QColor(0x2c, 0x6b, 0x3f));
        fill.setColorAt(1, QColor(0x15, 0x3d, 0x24));
        q.setPen(QPen(GOLD.color(), 2.5));
        q.setBrush(fill);
        q.drawRoundedRect(inset(r, 1.25), 10, 10);
        q.setFont(platform::Fonts::title_font(20));
        q.setPen(CREAM.color());
        q.drawText(r, Qt::AlignCenter, QStringLiteral("JOGAR"));
    });
}

void World::_paint_settings(QPainter& p)
{
    const BoardModel& m = _model;
    if (m.mobile_presentation || !m.settings_open || m.external_settings) return;
    const QRectF panel = m.settings_panel;
    p.setPen(QPen(GOLD.color(), 2));
    p.setBrush(PANEL_GREEN.color());
    p.drawRoundedRect(panel, 10, 10);
    p.setPen(CREAM.color());
    p.setFont(platform::Fonts::title_font(14));
    p.drawText(panel.topLeft() + QPointF(16, 27), QStringLiteral("OPÇÕES DA PARTIDA"));
    p.setFont(platform::Fonts::body_font(12));
    p.drawText(panel.topLeft() + QPointF(16, 53), QStringLiteral("M • ativar / silenciar música"));
    const QRectF button = m.fullscreen_button;
    p.setPen(QPen(GOLD.with_alpha(0.8), 1.5));
    p.setBrush(QColor(0x1d, 0x4a, 0x2e));
    p.drawRoundedRect(button, 7, 7);
    // Read from the window while painting, as the model does not hold it. _look_sum counts the
    // same state, so the line is repainted when fullscreen changes.
    const bool full = window() && window()->isFullScreen();
    p.setPen(CREAM.color());
    p.setFont(platform::Fonts::body_font(14, QFont::Bold));
    p.drawText(
        button, Qt::AlignCenter,
        QStringLiteral("Tela Cheia: ") + (full ? QStringLiteral("Sim") : QStringLiteral("Não")));
    p.setFont(platform::Fonts::body_font(11));
    p.setPen(CREAM.with_alpha(0.75));
    p.drawText(panel.topLeft() + QPointF(16, 125), QStringLiteral("Alt+Enter • alternar"));
}

// ---------------------------------------------------------------- geometry and input

void World::resizeEvent(QResizeEvent*)
{
    // The scaler takes the new size first, because the last line uses it to turn the widget's
    // rectangle into design units for the model. That rectangle can be larger than the canvas when
    // the widget is not square.
    _scaler.set_target(QRectF(rect()));
    _environment->setGeometry(rect());
    if (_colour_node) _colour_node->setGeometry(rect());
    _model.update_presentation(_scaler.to_design(QRectF(rect())));
}

void World::mousePressEvent(QMouseEvent* event)
{
    _model.handle_input(BoardInput::press(to_board(event->position()), event->button()));
    event->accept();
}

void World::mouseMoveEvent(QMouseEvent* event)
{
    // A move event reports no single button, so the held ones are read from buttons().
    _model.handle_input(
        BoardInput::motion(to_board(event->position()), event->buttons().testFlag(Qt::LeftButton)));
    event->accept();
}

void World::mouseReleaseEvent(QMouseEvent* event)
{
    _model.handle_input(BoardInput::release(to_board(event->position()), event->button()));
    event->accept();
}

void World::keyPressEvent(QKeyEvent* event)
{
    const BoardInput input =
        BoardInput::key_press(event->key(), event->modifiers(), event->isAutoRepeat());
    // A key the model does not use goes to QWidget, which leaves the event ignored so that the
    // parent can have it.
    if (_model.handle_input(input))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void World::focusOutEvent(QFocusEvent* event)
{
    _model.handle_input(BoardInput::focus_lost());
    QWidget::focusOutEvent(event);
}

bool World::eventFilter(QObject* watched, QEvent* event)
{
    // The World paints the scenery itself, so it must repaint when that child is shown or hidden.
    // The ToParent events also arrive while the World is hidden. The event is passed on and not
    // swallowed.
    if (watched == _environment &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
         event->type() == QEvent::HideToParent || event->type() == QEvent::ShowToParent))
        update();
    return QWidget::eventFilter(watched, event);
}

}  // namespace world
