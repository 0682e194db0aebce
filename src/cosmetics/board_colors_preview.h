#pragma once

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "cosmetics/board_colors.h"

namespace cosmetics {

// A small board in the starting position, in a chosen board colour and piece set. It takes
// no pointer input. The pieces of the top row rise above their squares, so a strip of 0.32
// of a square stays free above the board.
class BoardColorsPreview : public QWidget {
    Q_OBJECT

public:
    static constexpr double TOP_STRIP = 0.32;  // of one square
    static constexpr QRgb FRAME_COLOUR = 0xc99a45;

    explicit BoardColorsPreview(const QString& board_id = QStringLiteral("madeira"),
                                const QString& piece_set_id = QStringLiteral("original"),
                                QWidget* parent = nullptr);

    void set_colors(const QString& board_id, const QString& piece_set_id);
    QString board_id() const { return _board; }
    QString piece_set_id() const { return _pieces; }

    // Must be filled when the set may be "classicas".
    QHash<QString, QImage> classic_pieces;

    // The board square for a widget size.
    static QRectF board_rect(const QSizeF& size);
    // The piece map a set draws with.
    static BoardColors::PieceMap piece_map(const QString& set_id,
                                           const QHash<QString, QImage>& classic);
    // The starting position's piece on a square (row 0 at the top), or empty.
    static QString start_piece(int column, int row);
    // Paints the squares (through the board colour), the frame line and the pieces.
    static void paint_board(QPainter& p, const QRectF& board, const QString& board_id,
                            const BoardColors::PieceMap& pieces, bool frame_line = true);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _board;
    QString _pieces;
};

}  // namespace cosmetics
