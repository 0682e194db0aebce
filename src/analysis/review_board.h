#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "platform/frame_clock.h"
#include <optional>

#include "chess/rules.h"
#include "cosmetics/board_colors.h"


namespace analysis {

// The chess board of the analysis and training screens: one position from a FEN, either way
// up, with the last move lit, square tints and arrows laid on by the owner, and the pieces that
// moved sliding to their new squares. In interactive mode the player picks a piece and one of
// its targets and the board reports the move; it never plays one itself.
//
// Squares and pieces follow the player's chosen board colour and piece set. The still part
// (frame, squares, coordinates) is drawn once per size, orientation and colour into a cached
// picture, so a sliding frame only draws the pieces.
class ReviewBoard : public QWidget {
    Q_OBJECT

public:
    inline static constexpr double FRAME = 0.06916 * 8;
    inline static constexpr char ART_PATH[] = "analysis/art/tabuleiro_madeira.png";
    inline static constexpr char CLASSIC_DIR[] = "visual_v018/pieces/";
    inline static constexpr double SLIDE_SPEED = 4.5;
    inline static const QColor DEFAULT_ARROW = QColor::fromRgbF(0.3f, 0.75f, 1.0f, 0.85f);

    struct Arrow {
        chess::Cell from;
        chess::Cell to;
        QColor color = DEFAULT_ARROW;
    };

    explicit ReviewBoard(QWidget* parent = nullptr);

    std::optional<chess::Rules> pos;
    bool flipped = false;
    bool interactive = false;
    chess::Cell selected = chess::EMPTY;
    std::vector<chess::Cell> legal;
    // Square tints by cell (y * 8 + x); the owner writes them and asks for a redraw.
    QHash<int, QColor> highlight;
    QList<Arrow> arrows;
    chess::Cell last_from = chess::EMPTY;
    chess::Cell last_to = chess::EMPTY;
    double progress = 1.0;
    // Multiplies every drawn colour channel (red, green, blue); above 1 brightens, clamped.
    std::array<double, 3> modulate{1.0, 1.0, 1.0};
    // Applies `modulate` to a picture of the board, in place.
    static void apply_modulate(QImage& image, const std::array<double, 3>& factors);

    // Drives the slides and the check for a changed board colour.
    void bind_clock(platform::FrameClock* clock);
    void advance(double dt);

    // False (and no change) when the FEN does not parse.
    bool show_fen(const QString& fen, bool animate = true, chess::Cell last_from = chess::EMPTY,
                  chess::Cell last_to = chess::EMPTY);
    void set_arrows(const QList<Arrow>& list);
    void clear_marks();
    void set_flipped(bool on);

    double tile() const;
    QPointF origin() const;
    chess::Cell display(chess::Cell cell) const;
    QPointF center(chess::Cell cell) const;
    chess::Cell cell_at(QPointF point) const;
    // Where a piece is drawn now: its square's centre, or its point on its sliding path.
    QPointF piece_point(chess::Cell cell) const;
    bool sliding(chess::Cell cell) const { return _slides.contains(cell.y * 8 + cell.x); }
    // A click on a cell, as a press of the pointer there does it.
    void click_cell(chess::Cell cell);

    // The piece pictures of the current set are drawn from textures loaded once per board.
    static QString board_key();

signals:
    void move_tried(const chess::Move& move);

protected:
    void paintEvent(QPaintEvent* event) override;
    void _paint(QPainter& p);
    QImage _modulated;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Slide {
        QPointF from;
        QPointF to;
    };
    void _paint_still(QPainter& p);
    void _paint_arrow(QPainter& p, const Arrow& arrow) const;
    QPainterPath _arrow_path(const Arrow& arrow) const;
    // The arrow's outline, from the kept ones when it was made before.
    const QPainterPath& _arrow_outline(const Arrow& arrow) const;
    // The widget pixels a piece drawn at a point may touch.
    QRect _piece_box(chess::Piece piece, QPointF centre) const;
    void _ensure_still();
    void _draw_still(QPainter& p);
    // The marks and the pieces at rest, over the still picture.
    void _paint_at_rest(QPainter& p);
    // Everything `_paint_at_rest` draws from, as numbers to compare.
    std::vector<qint64> _at_rest() const;
    void _ensure_pieces();
    // A piece's picture for its square of 1.5 tiles, cut to its visible pixels.
    struct ScaledPiece {
        QPixmap pixmap;
        QPoint offset;  // where the cut lies in the square, in pixels
    };
    static ScaledPiece trimmed(const QPixmap& square);
    void _index_pieces();
    void _draw_piece(QPainter& p, chess::Piece piece, QPointF centre);

    QPointer<platform::FrameClock> _clock;
    QHash<int, Slide> _slides;
    QPixmap _still;
    QString _still_key;
    // What the still picture was drawn for.
    struct StillFor {
        QString board;
        QString pieces;
        QSize size;
        bool flipped = false;
        qreal dpr = 0.0;
        bool operator==(const StillFor&) const = default;
    };
    StillFor _still_for;
    // The still picture's opaque middle (its pixels) and a copy of it without alpha.
    QRect _still_core;
    QPixmap _still_solid;
    // The still picture with the marks and the pieces at rest, and what it was drawn from.
    QImage _kept;
    std::vector<qint64> _kept_at_rest;
    QImage _art;
    bool _art_loaded = false;
    QHash<QString, QImage> _classic;
    cosmetics::BoardColors::PieceMap _pieces;
    QString _pieces_set;
    // Arrow outlines by where they run and the board's size and side.
    struct ArrowKey {
        chess::Cell from;
        chess::Cell to;
        double tile = 0.0;
        QPointF origin;
        bool flipped = false;
        bool operator==(const ArrowKey&) const = default;
    };
    struct KeptArrow {
        ArrowKey key;
        QPainterPath path;
    };
    mutable QList<KeptArrow> _arrow_paths;
    // Pieces scaled for the current tile, by code.
    QHash<QString, ScaledPiece> _scaled;
    double _scaled_tile = 0.0;
    // The same pictures by piece: white P N B R Q K, then black.
    std::array<ScaledPiece, 12> _by_piece;
};

}  // namespace analysis
