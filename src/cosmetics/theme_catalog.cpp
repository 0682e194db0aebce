/*
 * Resolves theme ids against a constant table and turns packaged art into images. An id leads to
 * its record, the record's path to a shared 32-bit texture, and the texture to piece sprites that
 * look into it or to a badge copied out of it. The caches are shared by the whole process behind
 * one mutex, which is held for lookups and updates but released while files are read and atlases
 * are cut. A loaded texture lives as long as some caller, sprite or strong cache entry holds it.
 */
#include "cosmetics/theme_catalog.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <algorithm>

#include "platform/asset_locator.h"
#include "platform/prefetch.h"

namespace cosmetics {

namespace {

// Process-wide: textures by art path (weak, so the cache never keeps one alive) and the one
// piece set cut last (strong; it is what the board is drawing with).
struct Caches {
    // Guards every other field here. It is not recursive, so a method that locks it must not be
    // called while it is held.
    QMutex mutex;
    platform::AssetLocator locator;
    QHash<QString, std::weak_ptr<const QImage>> textures;
    // Names the theme `pieces` was cut for; empty means no set is kept. The two are changed
    // together under the lock.
    QString piece_theme;
    QHash<QString, QImage> pieces;
    // The badge atlas is large and, held by nobody between calls, would be read again for
    // every badge; it is kept until the assets change.
    std::shared_ptr<const QImage> badge_atlas;
};

Caches& caches()
{
    // Built on the first call; the language makes that first construction safe across threads.
    static Caches instance;
    return instance;
}

QString piece_code(int row, int column)
{
    return (row == 0 ? QStringLiteral("w") : QStringLiteral("b")) +
           ThemeCatalog::PIECE_ORDER[column].toString();
}

bool is_visible(QRgb pixel)
{
    // The limit is 63.75, so an alpha of 64 is the first that counts.
    return qAlpha(pixel) > ThemeCatalog::VISIBLE_ALPHA * 255.0;
}

// The smallest rectangle holding every visible pixel of `cell`, or the cell itself when it
// has none. `image` is 32-bit.
QRect visible_bounds(const QImage& image, const QRect& cell)
{
    // The bounds start inside out, so the first visible pixel sets all four. For a cell spanning x
    // 0 to 99, left starts at 100 and right at -1; if left is still greater at the end, nothing
    // visible was found.
    int left = cell.right() + 1, right = cell.left() - 1;
    int top = cell.bottom() + 1, bottom = cell.top() - 1;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (!is_visible(line[x])) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (left > right) return cell;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and nobody frees
// it.
const ThemeCatalog::Record* ThemeCatalog::_record(QStringView id)
{
    for (const Record& record : THEME_DATA) {
        if (record.id == id) return &record;
    }
    return nullptr;
}

bool ThemeCatalog::has_theme(QStringView id)
{
    return _record(id) != nullptr;
}

QString ThemeCatalog::default_music_path(QStringView id)
{
    return MUSIC_DIR.toString() + id.toString() + QStringLiteral(".mp3");
}

ThemeCatalog::Theme ThemeCatalog::get_theme(QStringView id)
{
    const Record* record = _record(id);
    // The first row is wood. All fields below come from the record, so an unknown id comes back as
    // "wood" and not as the id asked for.
    if (record == nullptr) record = &THEME_DATA[0];

    Theme theme;
    theme.id = record->id.toString();
    theme.name = record->name.toString();
    theme.home_path = record->home_path.toString();
    theme.arena_path = record->arena_path.toString();
    theme.pieces_path = record->pieces_path.toString();
    theme.unlock_league = record->unlock_league.toString();
    theme.exclusive = record->exclusive.toString();
    if (record->board_palette) {
        theme.board_palette = std::pair{QColor::fromRgb(record->board_palette->light),
                                        QColor::fromRgb(record->board_palette->dark)};
    }
    if (record->rim) theme.rim = QColor::fromRgb(*record->rim);
    theme.music_path = record->music_path.isEmpty() ? default_music_path(record->id)
                                                    : record->music_path.toString();
    theme.free_arena = record->free_arena;
    return theme;
}

QString ThemeCatalog::exclusive_of(QStringView id)
{
    const Record* record = _record(id);
    return record == nullptr ? QString() : record->exclusive.toString();
}

std::shared_ptr<const QImage> ThemeCatalog::texture(const QString& path)
{
    Caches& c = caches();
    {
        QMutexLocker lock(&c.mutex);
        // A path not in the hash gives an empty weak pointer, whose lock() is null. A hit becomes
        // a strong reference at once, so the texture cannot expire before it is returned.
        if (auto alive = c.textures.value(path).lock()) return alive;
    }

    // The locator is copied under the lock so that the search and the slow read can run without
    // it.
    platform::AssetLocator locator;
    {
        QMutexLocker lock(&c.mutex);
        locator = c.locator;
    }
    const QString file = locator.path(path);
    // A missing file gives null silently; a file that is there but cannot be decoded also logs a
    // warning.
    if (file.isEmpty()) return nullptr;
    QImage image = platform::Prefetch::take_or_read(file);
    if (image.isNull()) {
        qWarning().noquote() << "[temas] arte ilegível:" << path;
        return nullptr;
    }
    // One 32-bit layout for every texture: sprites are views into it and cutting reads it
    // pixel by pixel.
    auto loaded = std::make_shared<const QImage>(
        std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied));

    QMutexLocker lock(&c.mutex);
    // Another caller may have loaded it meanwhile; keep one copy in use.
    if (auto alive = c.textures.value(path).lock()) return alive;
    // Entries whose texture has died are swept here, when a new one goes in, so they do not pile
    // up.
    c.textures.removeIf([](const auto& entry) { return entry.value().expired(); });
    c.textures.insert(path, loaded);
    return loaded;
}

void ThemeCatalog::preload(const QString& path)
{
    Caches& c = caches();
    platform::AssetLocator locator;
    {
        QMutexLocker lock(&c.mutex);
        // A live texture would be served from the cache, and the file read ahead would not be
        // taken.
        if (c.textures.value(path).lock()) return;
        locator = c.locator;
    }
    platform::Prefetch::start(locator.path(path));
}

void ThemeCatalog::use_asset_locator(const platform::AssetLocator& locator)
{
    Caches& c = caches();
    // Locator and caches change under one lock. Images already handed out stay valid, since their
    // holders keep the pixels alive.
    QMutexLocker lock(&c.mutex);
    c.locator = locator;
    c.textures.clear();
    c.piece_theme.clear();
    c.pieces.clear();
    c.badge_atlas.reset();
}

QImage ThemeCatalog::region_view(const std::shared_ptr<const QImage>& atlas, const QRect& region)
{
    // The offset below counts 4 bytes per pixel, hence the depth check. A region that is empty or
    // leaves the atlas gives a null image.
    if (!atlas || atlas->isNull() || atlas->depth() != 32 || region.isEmpty() ||
        !atlas->rect().contains(region)) {
        return {};
    }
    // With 400 bytes per line, a region at (10, 2) starts at byte 2 * 400 + 10 * 4 = 840.
    const uchar* first = atlas->constBits() + qsizetype(region.y()) * atlas->bytesPerLine() +
                         qsizetype(region.x()) * 4;
    // A heap copy of the shared pointer keeps the atlas alive; QImage runs the cleanup function,
    // which deletes it, when the last copy of the view goes. The atlas's own bytes per line are
    // passed because the view's rows lie that far apart.
    auto* keeper = new std::shared_ptr<const QImage>(atlas);
    return QImage(
        first, region.width(), region.height(), atlas->bytesPerLine(), atlas->format(),
        [](void* held) { delete static_cast<std::shared_ptr<const QImage>*>(held); }, keeper);
}

QHash<QString, QRect> ThemeCatalog::piece_regions(const QImage& atlas, bool iron_offset)
{
    // Integer division leaves any remainder unused at the right and bottom: a width of 1000 gives
    // cells of 166 and 4 spare columns.
    const int cell_w = atlas.width() / ATLAS_COLUMNS;
    const int cell_h = atlas.height() / ATLAS_ROWS;
    // A cell must keep at least one row after the iron shift.
    if (cell_w < 1 || cell_h < 1 || (iron_offset && cell_h <= IRON_BLACK_OFFSET)) return {};

    // qAlpha reads the ARGB32 family directly; anything else is converted once.
    const bool argb = atlas.format() == QImage::Format_ARGB32 ||
                      atlas.format() == QImage::Format_ARGB32_Premultiplied ||
                      atlas.format() == QImage::Format_RGB32;
    const QImage pixels = argb ? atlas : atlas.convertToFormat(QImage::Format_ARGB32);
    QHash<QString, QRect> regions;
    for (int r = 0; r < ATLAS_ROWS; ++r) {
        for (int c = 0; c < ATLAS_COLUMNS; ++c) {
            QRect cell(c * cell_w, r * cell_h, cell_w, cell_h);
            // Only the top edge moves, and the black king in column 5 keeps its full cell. With
            // cells 200 high, rows 224 to 399 are searched instead of 200 to 399.
            if (iron_offset && r == 1 && c < 5) {
                cell.adjust(0, IRON_BLACK_OFFSET, 0, 0);
            }
            regions.insert(piece_code(r, c), visible_bounds(pixels, cell));
        }
    }
    return regions;
}

QHash<QString, QImage> ThemeCatalog::cut_pieces(const std::shared_ptr<const QImage>& atlas,
                                                bool iron_offset)
{
    if (!atlas || atlas->isNull()) return {};
    const QHash<QString, QRect> regions = piece_regions(*atlas, iron_offset);
    QHash<QString, QImage> sprites;
    for (auto it = regions.cbegin(); it != regions.cend(); ++it) {
        QImage sprite = region_view(atlas, it.value());
        // All or nothing: one region that cannot be viewed empties the whole set, so callers never
        // get part of one.
        if (sprite.isNull()) return {};
        sprites.insert(it.key(), sprite);
    }
    return sprites;
}

QString ThemeCatalog::classic_piece_path(QStringView code)
{
    return CLASSIC_PIECES_DIR.toString() + code.toString() + QStringLiteral(".png");
}

QHash<QString, QImage> ThemeCatalog::_classic_pieces()
{
    // Images the board lacks are left out; it draws its plain stand-in for those.
    QHash<QString, QImage> set;
    for (int r = 0; r < ATLAS_ROWS; ++r) {
        for (int c = 0; c < ATLAS_COLUMNS; ++c) {
            const QString code = piece_code(r, c);
            if (auto image = texture(classic_piece_path(code))) {
                // The view covers the whole image and holds it, so the weak texture cache can
                // serve it again while the set lives.
                set.insert(code, region_view(image, image->rect()));
            }
        }
    }
    return set;
}

QHash<QString, QImage> ThemeCatalog::piece_textures(QStringView id)
{
    Caches& c = caches();
    {
        QMutexLocker lock(&c.mutex);
        if (!c.piece_theme.isEmpty() && c.piece_theme == id) return c.pieces;
    }
    // Handled before the table lookup: "classic" has no record, and wood's atlas is not cut here.
    // Dropping the kept set lets go of its hold on the old atlas.
    if (id == u"classic" || id == u"wood") {
        clear_piece_cache();
        return _classic_pieces();
    }

    const Record* record = _record(id);
    if (record == nullptr) return {};
    const auto atlas = texture(record->pieces_path.toString());
    if (!atlas) return {};
    QHash<QString, QImage> set = cut_pieces(atlas, id == u"iron");
    if (set.isEmpty()) {
        qWarning().noquote() << "[temas] atlas de peças pequeno demais:"
                             << record->pieces_path.toString();
        return {};
    }

    // Reached only after a successful cut, so a failure leaves the earlier set in place. Two
    // callers may cut at the same time; the last one stored is kept.
    QMutexLocker lock(&c.mutex);
    c.piece_theme = id.toString();
    c.pieces = set;
    return set;
}

QImage ThemeCatalog::cut_badge(const QImage& atlas, int league_index)
{
    if (league_index < 0 || league_index >= league::Catalog::COUNT) return {};
    const QRect region = BADGE_RECTS[league_index];
    if (atlas.isNull() || !atlas.rect().contains(region)) return {};

    QImage box(BADGE_BOX, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    // The leftover space is shared out evenly; an odd pixel goes to the right or bottom.
    const QPoint at((BADGE_BOX.width() - region.width()) / 2,
                    (BADGE_BOX.height() - region.height()) / 2);
    // For index 0 the region is 253 x 318, so `at` is (65, 19), with 65 free columns on the left
    // and 66 on the right.
    QPainter painter(&box);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, atlas, region);
    return box;
}

QImage ThemeCatalog::badge_texture(QStringView league_id)
{
    const auto it = std::find(BADGE_ORDER.begin(), BADGE_ORDER.end(), league_id);
    if (it == BADGE_ORDER.end()) return {};
    const auto atlas = texture(BADGE_ATLAS.toString());
    if (!atlas) return {};
    {
        Caches& c = caches();
        QMutexLocker lock(&c.mutex);
        c.badge_atlas = atlas;
    }
    // The position in BADGE_ORDER is also the index into BADGE_RECTS, so both arrays must keep the
    // same order.
    const int index = int(it - BADGE_ORDER.begin());
    QImage badge = cut_badge(*atlas, index);
    if (badge.isNull()) {
        qWarning().noquote() << "[temas] atlas de emblemas pequeno demais:" << atlas->size();
    }
    return badge;
}

QString ThemeCatalog::piece_cache_theme()
{
    Caches& c = caches();
    QMutexLocker lock(&c.mutex);
    return c.piece_theme;
}

void ThemeCatalog::clear_piece_cache()
{
    Caches& c = caches();
    QMutexLocker lock(&c.mutex);
    c.piece_theme.clear();
    c.pieces.clear();
}

}  // namespace cosmetics
