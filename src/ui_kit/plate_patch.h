#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <optional>

namespace ui_kit {

// The picture work behind the back-button pulse, on the processor and at the art's own
// resolution: the colour tests that tell gold frames from navy plates, cutting a clean plate
// out of painted art under an invisible button (the patch), and the mask of a button's plate
// picture. Pure functions of images, so tests run them on small fixture pictures.
class PlatePatch {
public:
    static constexpr int MIN_SIDE = 6;
    static constexpr qint64 MASK_MAX_PIXELS = 260000;

    // Colour tests on one pixel (hue as a fraction of a turn; bounds exclusive).
    static bool is_gold(QRgb c);
    static bool is_strong_gold(QRgb c);
    static bool is_frame_wall(QRgb c, double threshold);
    static bool is_frame_colour(QRgb c);
    static bool is_mask_wall(QRgb c);

    // The repainted plate, the gold layer, the plate's inner rectangle (in cut-out pixels) and
    // the cut-out's size.
    struct Patch {
        QImage plate;
        QImage gold;
        QRect inner;
        QSize size;
    };

    // Cuts the patch from `picture` under `region` (picture pixels); nothing when the region is
    // under 6 x 6 pixels after cutting to the picture, or the plate fill fails at every wall
    // threshold.
    static std::optional<Patch> make(const QImage& picture, const QRectF& region);

    // Intermediate result for tests: the plate's pixels (1 = plate) after the flood from the
    // centre and the hole fill, before trimming; empty when every threshold failed.
    static QImage plate_fill(const QImage& cut);

    // The plate mask of a button's plate picture: opaque white where the outside flood did not
    // reach (the frame and everything inside). Null for pictures above 260,000 pixels, under
    // 6 x 6, or with an open frame (the flood reached the centre).
    static QImage mask(const QImage& picture);
};

}  // namespace ui_kit
