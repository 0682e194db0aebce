#pragma once

#include <QImage>
#include <QPixmap>
#include <QSizeF>
#include <QString>

namespace ui_kit {

class MobileLayout;

// Crisp textures: art painted far larger than it is drawn (card faces, logos, buttons of the
// four-seat tables) is drawn through a copy shrunk in advance with the Lanczos filter to the
// size it is drawn at. Copies live in a process-wide cache, least recently used out first,
// within a byte budget (20 MiB with the phone layout, 64 MiB otherwise). Widths snap to
// multiples of 4 so nearby sizes share one copy. At most two decoded source images are kept.
//
// A picture is identified by its run-time identity (QPixmap::cacheKey). Pictures loaded with
// `load` remember their file, so the source image is decoded from the file's bytes rather than
// read back from the pixmap.
class CrispTex {
public:
    static constexpr qint64 MIB = 1048576;
    static constexpr qint64 PHONE_BUDGET = 20 * MIB;
    static constexpr qint64 DESKTOP_BUDGET = 64 * MIB;
    static constexpr int SRC_KEEP = 2;
    static constexpr double NO_COPY_FRACTION = 0.92;
    static constexpr int SNAP = 4;

    // A picture to draw at `wanted` (only its width decides), with a transparent border of
    // `pad` drawn pixels: the picture itself when no smaller copy is needed, else a cached
    // copy (made now when missing). A null picture gives a null pixmap.
    static QPixmap at(const QPixmap& picture, QSizeF wanted, int pad = 0);
    // The copy `at` makes, made in `bands` calls of a band of rows each (the same pixels), so
    // a large copy is spread over frames; true once it is in the cache (at once when it was
    // there, or when no copy is needed).
    static bool at_in_bands(const QPixmap& picture, QSizeF wanted, int pad, int bands);
    // The work `at_in_bands` does before its first band (the source decoded and converted),
    // done now on its own, so that band costs no more than the others; nothing when the copy
    // is kept, needs no bands or is begun already.
    static void begin_bands(const QPixmap& picture, QSizeF wanted, int pad);
    // True when `at` with the same arguments would return the picture itself or a cached copy.
    static bool has(const QPixmap& picture, QSizeF wanted, int pad = 0);
    // The copy `at` makes from a picture's decoded `source`, made on any thread (a null image
    // when none is needed), and that copy put in the cache for `picture`, as `at` would keep it.
    static QImage make_copy(const QImage& source, QSizeF wanted, int pad = 0);
    static void adopt(const QPixmap& picture, QSizeF wanted, int pad, const QImage& copy);
    // The decoded full-size image `at` works from, or a null image.
    static QImage source_image(const QPixmap& picture);
    static void clear_cache();
    static void release_sources();

    // A picture read from a packaged file, remembered with its path (see the class comment).
    static QPixmap load(const QString& path);

    // The layout rules decide the budget on first need; without them the program's own
    // arguments and build decide (see MobileLayout).
    static void use_layout(const MobileLayout* layout);
    static qint64 budget();
    // Tests set a budget directly (also resets the "decided" state when 0).
    static void set_budget_for_tests(qint64 bytes);

    static qint64 bytes();
    static int count();
    static int sources_kept();
    // How many source images have been decoded (from files or read back), for tests.
    static int source_decodes();
    // The copy width `at` would use for a request (after the 92 % rule and snapping), 0 for
    // "the picture itself".
    static int copy_width(int picture_width, double wanted_width, int pad);
};

}  // namespace ui_kit
