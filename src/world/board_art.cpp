/*
 * Supplies the board's images: it starts reading the two packaged pictures and completes the piece
 * set. default_pieces takes the theme's textures and asks fallback_piece to paint only the codes
 * that are missing.
 */
#include "world/board_art.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

#include "cosmetics/theme_catalog.h"
#include "platform/fonts.h"

namespace world {

namespace {

// Colour letter first, then the kind; fallback_piece reads codes by these two positions.
constexpr std::array<const char*, 12> CODES{"wP", "wR", "wN", "wB", "wQ", "wK",
                                            "bP", "bR", "bN", "bB", "bQ", "bK"};

QChar portuguese_letter(QChar kind)
{
    switch (kind.toLatin1()) {
        case 'K':
            return QLatin1Char('R');
        case 'Q':
            return QLatin1Char('D');
        case 'R':
            return QLatin1Char('T');
        case 'B':
            return QLatin1Char('B');
        case 'N':
            return QLatin1Char('C');
        // Pawns, and any unknown kind, get P.
        default:
            return QLatin1Char('P');
    }
}

}  // namespace

void BoardArt::load()
{
    _squares.start(QString::fromLatin1(SQUARES_PATH));
    _promotion.start(QString::fromLatin1(PROMOTION_PATH));
}

QHash<QString, QImage> BoardArt::default_pieces()
{
    QHash<QString, QImage> pieces = cosmetics::ThemeCatalog::piece_textures(u"wood");
    for (const char* c : CODES) {
        const QString code = QString::fromLatin1(c);
        // value() gives a null image for an absent code, so one test covers both a missing entry
        // and an empty picture.
        if (pieces.value(code).isNull()) pieces.insert(code, fallback_piece(code));
    }
    return pieces;
}

QImage BoardArt::fallback_piece(const QString& code)
{
    // Drawn at twice the board's piece size so it stays crisp when scaled.
    constexpr int W = 94;
    constexpr int H = 132;
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // A malformed code yields a fully transparent image of the normal size.
    if (code.size() != 2) return img;
    const bool white = code[0] == QLatin1Char('w');
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // An 84 x 84 disc at (5, 43), standing at the bottom of the 94 x 132 image; the 5-unit margin
    // leaves room for the outline.
    const QRectF disc(5, H - W + 5, W - 10, W - 10);
    p.setPen(QPen(white ? QColor(0x3a, 0x24, 0x12) : QColor(0xf1, 0xe6, 0xc8), 5));
    p.setBrush(white ? QColor(0xf1, 0xe6, 0xc8) : QColor(0x2a, 0x1a, 0x10));
    p.drawEllipse(disc);
    QFont font = platform::Fonts::title_font(46);
    p.setFont(font);
    p.setPen(white ? QColor(0x3a, 0x24, 0x12) : QColor(0xf2, 0xc6, 0x6d));
    p.drawText(disc, Qt::AlignCenter, QString(portuguese_letter(code[1])));
    return img;
}

}  // namespace world
