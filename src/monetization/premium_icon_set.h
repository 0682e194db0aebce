#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QStringView>

namespace monetization {

// The premium kit's icons for its own pages (chat, pawn, castle, frame, calendar, megaphone,
// server, people, check, lock, card, pix and brush); the rest of the set lives with the
// emote glyphs and the kit itself.
class PremiumIconSet {
public:
    PremiumIconSet() = delete;
    // Draws `kind` in the square of the smaller side of `rect`, centred in it; false (and
    // nothing drawn) for a kind this set does not hold.
    static bool draw(QPainter& canvas, QStringView kind, const QRectF& rect, const QColor& colour);
    static bool knows(QStringView kind);
};

}  // namespace monetization
