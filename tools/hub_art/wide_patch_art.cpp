/*
 * Cuts each rectangle of WIDE_PATCHES out of the plates picture as an image of its own.
 */
#include "wide_patch_art.h"

#include "wide_home/wide_patches.h"

namespace hub_art {

QList<DeskPicture> WidePatchArt::pictures(const QImage& plates)
{
    // The desk art's units per design unit.
    const double u = plates.width() / 1672.0;
    QList<DeskPicture> out;
    for (const wide_home::WidePatch& p : wide_home::WIDE_PATCHES) {
        // toAlignedRect rounds outward: at u = 1.5, x from 3 to 5 becomes 4.5 to 7.5 and is cut as
        // 4 to 8.
        const QRect cut = QRectF(p.source.topLeft() * u, p.source.size() * u).toAlignedRect();
        out.append({QString::fromLatin1(p.file),
                    plates.copy(cut).convertToFormat(QImage::Format_ARGB32)});
    }
    return out;
}

}  // namespace hub_art
