#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "chess/rules.h"

class QPainter;

namespace world {

// The whole device pixels a picture copy over `r` (device pixels) lands on, as
// platform::Picture rounds them: each edge on its own, so neighbouring tiles meet exactly.
QRect copy_pixels(const QRectF& r);

// The pieces' pictures with their soft shadows, composed once per source picture and size.
// A table of the twelve pieces holds the picture each one uses under the current drawing
// fields, so a frame finds a piece's picture by its colour and kind, without building names
// or looking through hashes; each picture also keeps its copies at the screen's pixels.
class PieceSprites {
public:
    struct Sprite {
        QImage image;
        QRectF rect;  // relative to the piece's centre, in board units
        QString key;
        // The picture at the device pixels it was last drawn at; a piece's box rounds to one
        // of two sizes depending on where it stands.
        struct Copy {
            QSize size;
            double dpr = 0.0;
            QPixmap pixmap;  // its visible part
            QPoint offset;   // where that part lies in the picture's pixels
        };
        mutable std::array<Copy, 2> copies;
        mutable int next = 0;
    };
    // What a piece is drawn from: a part of a picture at a size, with its shadow.
    struct Source {
        QImage image;
        QRect region;
        double w = 0.0;
        double h = 0.0;
        double shadow_rx = 0.0;
        double shadow_below = 0.0;
        double bottom = 0.0;
    };
    // The source of a piece under the current fields; none when its set has no picture.
    using Lookup = std::function<std::optional<Source>(chess::Piece)>;

    // Forgets the table when `stamp`, a sum over the fields the lookup reads, changed.
    void follow(quint64 stamp);
    // The piece's picture; null when its set has none.
    const Sprite* find(chess::Piece piece, const Lookup& lookup);
    // Draws the picture centred at `center` (painter units) as platform::Picture draws it:
    // scaled once to its device pixels and copied on whole pixels.
    static void draw(QPainter& painter, const Sprite& sprite, QPointF center);

private:
    struct Entry {
        bool known = false;
        std::optional<Sprite> sprite;
    };
    const Sprite& _compose(const Source& source);
    // The table's slot of a piece, or -1 for a code outside the twelve.
    static int _slot(chess::Piece piece);

    QHash<QString, Sprite> _sprites;
    std::array<Entry, 12> _table;
    quint64 _stamp = 0;
};

}  // namespace world
