#pragma once

#include <QImage>
#include <QMetaType>
#include <QRectF>
#include <functional>

namespace ui_kit {

// The picture and region (in the picture's pixels) that show a painted button: the value of
// the `art_src` mark, either as this pair or as a callable returning it when asked (a home
// modal that switches frames gives a callable).
struct ArtSource {
    QImage picture;
    QRectF region;
    bool is_valid() const { return !picture.isNull() && region.isValid(); }
};

using ArtSourceFn = std::function<ArtSource()>;

}  // namespace ui_kit

Q_DECLARE_METATYPE(ui_kit::ArtSource)
Q_DECLARE_METATYPE(ui_kit::ArtSourceFn)
