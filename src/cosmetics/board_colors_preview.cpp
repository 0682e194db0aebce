/*
 * Paints a still chess board in its starting position inside a widget. A paint event fits a board
 * square to the widget's size, resolves the stored set id to a piece map and passes both to the
 * static painter, which needs no instance. Changing the ids only stores them and schedules a
 * repaint, so the images are looked up while painting.
 */
#include "cosmetics/board_colors_preview.h"

#include <QPainter>
#include <algorithm>

namespace cosmetics {

BoardColorsPreview::BoardColorsPreview(const QString& board_id, const QString& piece_set_id,
                                       QWidget* parent)
    : QWidget(parent), _board(board_id), _pieces(piece_set_id)
{
    setObjectName(QStringLiteral("BoardColorsPreview"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BoardColorsPreview::set_colors(const QString& board_id, const QString& piece_set_id)
{
    _board = board_id;
    _pieces = piece_set_id;
    update();
}

QRectF BoardColorsPreview::board_rect(const QSizeF& size)
{
    // Board and strip together are side * (1 + 0.32 / 8) = 1.04 * side high, so the height allows
    // a side of height / 1.04. A 200 x 208 widget gives side 200, strip 8 and top 8.
    const double side = std::min(size.width(), size.height() / (1.0 + TOP_STRIP / 8.0));
    const double strip = side * TOP_STRIP / 8.0;
    const double top = (size.height() - side - strip) / 2.0 + strip;
    return QRectF((size.width() - side) / 2.0, top, side, side);
}

BoardColors::PieceMap BoardColorsPreview::piece_map(const QString& set_id,
                                                    const QHash<QString, QImage>& classic)
{
    if (set_id == BoardColors::CLASSICAS) return BoardColors::classic_map(classic);
    return BoardColors::pieces(set_id, BoardColors::original_pieces());
}

QString BoardColorsPreview::start_piece(int column, int row)
{
    static const char* BACK = "RNBQKBNR";
    // Checked before BACK is indexed; a row out of range falls to the default case instead.
    if (column < 0 || column > 7) return {};
    switch (row) {
        case 0: return QStringLiteral("b") + QChar::fromLatin1(BACK[column]);
        case 1: return QStringLiteral("bP");
        case 6: return QStringLiteral("wP");
        case 7: return QStringLiteral("w") + QChar::fromLatin1(BACK[column]);
        default: return {};
    }
}

void BoardColorsPreview::paint_board(QPainter& p, const QRectF& board, const QString& board_id,
                                     const BoardColors::PieceMap& pieces, bool frame_line)
{
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const auto material = BoardColors::board_material(board_id);
    p.drawImage(board, material ? material->tinted() : BoardColors::casas());
    if (frame_line) {
        // A 3-wide pen centred 2 units outside the board covers 0.5 to 3.5 units beyond it, so the
        // squares stay uncovered.
        p.setPen(QPen(QColor::fromRgb(FRAME_COLOUR), 3.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(board.adjusted(-2, -2, 2, 2));
    }
    const double cell = board.width() / 8.0;
    // Rows go from top to bottom, so a piece that rises above its square is painted over the row
    // behind it.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const QString code = start_piece(column, row);
            if (code.isEmpty()) continue;
            BoardColors::draw_piece(
                p, pieces, code,
                QRectF(board.left() + column * cell, board.top() + row * cell, cell, cell));
        }
    }
    p.restore();
}

void BoardColorsPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint_board(p, board_rect(QSizeF(size())), _board, piece_map(_pieces, classic_pieces));
}

}  // namespace cosmetics
