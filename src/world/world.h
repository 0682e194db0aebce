#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/design_scaler.h"
#include "platform/picture.h"
#include "world/board_art.h"
#include "world/board_model.h"
#include "world/frame_damage.h"
#include "world/piece_sprites.h"

namespace platform {
class FrameClock;
}

namespace world {

class ForestEnvironment;

inline constexpr double PIECE_SPRITE_BASE = 28.0;
inline constexpr double PLATE_RES = 2.0;  // pixels per board unit of cached buttons and panels

// A colour as fractions, so colour constants can be constexpr.
struct Tint {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
    QColor color() const { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }
    QColor with_alpha(double alpha) const
    {
        return QColor::fromRgbF(float(r), float(g), float(b), float(alpha));
    }
};

inline constexpr Tint HL_FROM{1.0, 0.7, 0.22};  // the cell a move left
inline constexpr Tint HL_TO{0.8, 0.95, 0.3};    // the cell it reached
inline constexpr Tint PREMOVE_TINT{0.22, 0.52, 0.95, 0.5};
inline constexpr Tint HINT_MARK{0.07, 0.05, 0.02, 0.36};
inline constexpr Tint HINT_CAPTURE{0.07, 0.05, 0.02, 0.26};
inline constexpr Tint DEFAULT_LIGHT{0xa8 / 255.0, 0xac / 255.0, 0xa5 / 255.0};
inline constexpr Tint DEFAULT_DARK{0x36 / 255.0, 0x49 / 255.0, 0x55 / 255.0};

// The drawn board, node `World`: it shows a BoardModel in the design canvas of 1024 x 1024
// units, scaled to fit the widget, and feeds it the pointer and keys converted into board
// units. All game state and input rules live in the model; this class draws what the model
// holds, advances it from the frame clock, and owns the pictures.
//
// Drawing: geometry is computed on resize, paint sets one transform and draws in board
// units; pictures are scaled once into a cache so a frame only composes.
class World : public QWidget {
    Q_OBJECT

public:
    struct Sprite {
        QImage image;
        QRect region;
    };
    // A recolouring of the wooden squares (a board colour): light and dark square colours.
    struct BoardColorMaterial {
        QColor light_color;
        QColor dark_color;
        QImage tinted;  // the squares art already through the colours, when the caller has it
    };

    explicit World(QWidget* parent = nullptr);
    ~World() override;

    // Advances the board on every tick of the clock.
    void setup(platform::FrameClock& clock);

    BoardModel& model() { return _model; }
    const BoardModel& model() const { return _model; }

    // Drawing fields.
    QString visual_theme = QStringLiteral("wood");
    QColor palette_light = DEFAULT_LIGHT.color();
    QColor palette_dark = DEFAULT_DARK.color();
    QHash<QString, QImage> piece_textures;
    QHash<QString, Sprite> piece_override;
    double piece_sprite_scale = 0.84;

    // Takes the theme's palette and frame, shows the forest scenery only for "wood".
    void set_visual_theme(const QString& id);
    // Creates or hides the colour layer of the wooden squares.
    void set_board_color_material(const std::optional<BoardColorMaterial>& material);
    Sprite piece_icon(const QString& code) const;
    bool board_flipped() const { return _model.board_flipped(); }
    // Whether the letters and digits around the square are drawn: on every desktop board,
    // turned with it; the phone's HUD hugs the board and has no band for them.
    bool shows_margin_coordinates() const
    {
        return !_model.mobile_presentation && !_model.server_mode;
    }
    QPointF square_center(chess::Cell cell) const { return _model.square_center(cell); }
    // The model's update_presentation plus a redraw.
    void update_presentation(const QRectF& view);

    ForestEnvironment* environment() const { return _environment; }
    // Widget point <-> board units.
    QPointF to_board(QPointF widget_point) const { return _scaler.to_design(widget_point); }
    QPointF to_widget(QPointF board_point) const { return _scaler.to_widget(board_point); }

    // One frame; what the clock's tick runs.
    void advance(double delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _paint_frame(QPainter& p);
    void _paint_squares(QPainter& p);
    void _paint_highlights(QPainter& p);
    void _paint_last_move(QPainter& p, chess::Cell cell, bool reached, double strong);
    void _paint_check(QPainter& p, chess::Cell cell);
    void _paint_targets(QPainter& p);
    void _paint_phone_outline(QPainter& p);
    void _paint_coordinates(QPainter& p);
    void _paint_margin_coordinates(QPainter& p);
    void _paint_pieces(QPainter& p);
    // The pieces standing on their squares; with `outside` (device pixels), only their parts
    // outside it.
    void _paint_pieces_at_rest(QPainter& p, const QRect& outside);
    // Flights, the premove's piece and the dragged piece.
    void _paint_moving_pieces(QPainter& p);
    // The device pixels over which the scenery's copy is opaque on the squares, when it
    // carries them (the desktop wood board without a colour layer); else empty.
    QRect _scenery_cover(const QPainter& p);
    // Whether this frame copies the board at rest (the squares, marks, letters and resting
    // pieces, over `hole` device pixels) from its kept picture, made here when missing; false
    // when the board is not at rest, changed since the last frame or has no opaque squares.
    bool _rest_ready(QPainter& p, QRect& hole);
    // The kept board at rest, the margin's letters, the pieces' parts around the squares and
    // the moving pieces.
    void _paint_rest(QPainter& p, const QRect& hole);
    void _paint_effects(QPainter& p);
    void _paint_promotion(QPainter& p);
    void _paint_status(QPainter& p);
    void _paint_buttons(QPainter& p);
    void _paint_settings(QPainter& p);

    // The piece's picture with its shadow; none when its set has no picture for it.
    const PieceSprites::Sprite* _piece_sprite(chess::Piece piece);
    // Where the piece's picture comes from under the current drawing fields.
    std::optional<PieceSprites::Source> _piece_source(chess::Piece piece) const;
    void _draw_piece(QPainter& p, chess::Piece piece, QPointF center, double alpha);
    const QImage& _plate(const QString& key, QSizeF size,
                         const std::function<void(QPainter&, const QRectF&)>& paint);
    void _draw_plate(QPainter& p, const QString& key, const QRectF& target,
                     const std::function<void(QPainter&, const QRectF&)>& paint);
    bool _wood() const { return visual_theme == QLatin1String("wood"); }
    bool _environment_shown() const;
    void _rebuild_colour_layer();
    // Where a piece drawn at `center` lies, in board units.
    QRectF _piece_box(chess::Piece piece, QPointF center);
    // A sum over the drawing fields others may write directly (pieces, colours, theme).
    quint64 _look_sum() const;
    // The part of it the pieces' pictures are made from.
    quint64 _pieces_sum() const;
    // The device pixels the colour layer covers with opaque pixels this paint, so the
    // scenery need not be copied there first; empty when it covers none for sure.
    QRect _colour_layer_cover(const QPainter& p);
    // The scenery; around `hole` (device pixels) only, when something opaque covers it next.
    void _paint_scenery(QPainter& p, const QRect& hole);
    // Asks to draw again what this frame changed: the moving parts' old and new places, or
    // the whole board when anything else drawn changed.
    void _damage_frame();

    BoardModel _model;
    ForestEnvironment* _environment = nullptr;
    BoardArt _art;
    platform::DesignScaler _scaler;
    platform::Picture _picture;
    std::optional<BoardColorMaterial> _board_color_material;
    QImage _colour_layer;
    QWidget* _colour_node = nullptr;  // child `BoardColors`: shown while a material is set
    std::optional<QColor> _rim;
    bool _free_arena = false;
    PieceSprites _sprites;
    QString _colour_layer_key;
    // Whether the colour layer's copy at `_colour_cover_size` device pixels is opaque.
    QSize _colour_cover_size;
    qint64 _colour_cover_layer = 0;
    bool _colour_cover_opaque = false;
    // Whether the scenery's copy at `_scenery_cover_size` is opaque over the squares.
    QSize _scenery_cover_size;
    QRect _scenery_cover_inside;
    qint64 _scenery_cover_art = 0;
    bool _scenery_cover_opaque = false;
    QHash<QString, QImage> _plates;
    // The margin's row of letters and column of digits in widget pixels, and what they were
    // written for.
    struct MarginStrip {
        QImage image;
        QPoint at;
    };
    // The in-square letters and digits, shaped once: the glyphs and the line's ascent.
    struct Label {
        char c;
        QGlyphRun run;
        qreal ascent;
    };
    std::vector<Label> _labels;
    MarginStrip _margins[2];
    // The first letter and digit (the side), the painter's transform and the pixel ratio.
    struct MarginKey {
        char file = 0;
        char rank = 0;
        std::array<qreal, 7> numbers{};
        bool operator==(const MarginKey&) const = default;
    };
    MarginKey _margins_key;
    QString _status_cached;
    double _status_width = 0.0;
    // What the kept picture of the board at rest shows, and the picture.
    struct RestFor {
        FrameDamage::Still still;
        double strength = 0.0;
        quint64 hidden = 0;
        QTransform transform;
        QRect hole;
        qint64 layer = 0;
        qint64 scenery = 0;
        quint64 pieces = 0;
        int hints = 0;
        bool operator==(const RestFor&) const = default;
    };
    std::optional<RestFor> _rest_for;
    QImage _rest;
    FrameDamage::Still _still;
    quint64 _look = 0;
    QRegion _moving;  // widget pixels the moving parts covered last frame
};

}  // namespace world
