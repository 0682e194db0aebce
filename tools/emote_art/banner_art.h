#pragma once

#include <QImage>

namespace emote_art {

// The emote banner, 640 x 208: a gold-ringed medal at (129, 119), radius 69, for the emote's
// icon, on a lacquered wooden ribbon with a swallowtail end, and a navy plate at
// (224, 64), 344 x 100, for the phrase.
QImage banner();

}  // namespace emote_art
