#pragma once

#include <QRectF>

namespace xeque_art {

// Where the table paints over a clean card face, on the 720 x 1008 layout of the face: the
// fields are flat colour so the painted name, word, caption and corners read cleanly.
struct CardFields {
    static constexpr double W = 720;
    static constexpr double H = 1008;
    // The kind's name, on a banner.
    static QRectF name() { return {72, 742, 576, 108}; }
    // The word and the caption under it.
    static QRectF words() { return {52, 862, 616, 118}; }
    // The count of the kind in the deck ("6" or "2"): a disc around (112, 112).
    static QRectF count() { return {52, 52, 120, 120}; }
    // "DE" over the deck size.
    static QRectF deck() { return {574, 60, 110, 88}; }
};

}  // namespace xeque_art
