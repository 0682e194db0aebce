#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "league/catalog.h"
#include "platform/asset_locator.h"

namespace cosmetics {

// The visual themes (universes) with their art, board colours, frame and music, and the
// loaders that turn packaged art into textures: a process-wide texture cache that never keeps
// a texture alive by itself, the cutting of a theme's piece atlas into twelve piece sprites,
// and the cutting of the league badge atlas. No instances; everything is class-level.
//
// Sprites are QImages that look into their atlas without copying it: each one holds its
// atlas alive and ends exactly at its region, so smooth filtering can never pull in pixels
// of a neighbouring cell.
class ThemeCatalog {
public:
    struct Palette {
        QRgb light;
        QRgb dark;
    };

    // One row of the table as stored. An empty `music_path` means the default track.
    struct Record {
        QStringView id;
        QStringView name;
        QStringView home_path;
        QStringView arena_path;
        QStringView pieces_path;
        QStringView unlock_league;             // a league id, "wood" for wood, empty when exclusive
        QStringView exclusive;                 // "founder" or "club" on the two exclusive themes
        std::optional<Palette> board_palette;  // none on wood and iron: the board's own pair
        std::optional<QRgb> rim;               // frame accent, present with free_arena
        QStringView music_path;
        bool free_arena = false;  // arena art doubles as home art; the board draws its frame
    };

    // A theme as handed out: an independent copy the caller may change.
    struct Theme {
        QString id;
        QString name;
        QString home_path;
        QString arena_path;
        QString pieces_path;
        QString unlock_league;
        QString exclusive;
        std::optional<std::pair<QColor, QColor>> board_palette;  // light, dark
        std::optional<QColor> rim;
        QString music_path;
        bool free_arena = false;
    };

    static constexpr int THEME_COUNT = 13;

    // In catalog order, which is also the order piece sets are listed in.
    static constexpr std::array<Record, THEME_COUNT> THEME_DATA{{
        {u"wood", u"Madeira", u"ui_v022/assets/home_forest.png",
         u"presentation_v019/forest_wide.png", u"cosmetics/assets/wood_pieces.png", u"wood", u"",
         std::nullopt, std::nullopt, u"", false},
        {u"iron", u"Ferro", u"cosmetics/assets/iron_home.png", u"cosmetics/assets/iron_arena.png",
         u"cosmetics/assets/iron_pieces.png", u"ferro", u"", std::nullopt, std::nullopt, u"",
         false},
        {u"bronze", u"Bronze", u"cosmetics/v025/bronze_home.png",
         u"cosmetics/v025/bronze_arena.png", u"cosmetics/v025/bronze_pieces.png", u"bronze", u"",
         Palette{0xd9b580, 0x704532}, std::nullopt, u"", false},
        {u"silver", u"Prata", u"cosmetics/v025/silver_home.png", u"cosmetics/v025/silver_arena.png",
         u"cosmetics/v025/silver_pieces.png", u"prata", u"", Palette{0xdce1e2, 0x52637d},
         std::nullopt, u"", false},
        {u"gold", u"Ouro", u"cosmetics/v025/gold_home.png", u"cosmetics/v025/gold_arena.png",
         u"cosmetics/v025/gold_pieces.png", u"ouro", u"", Palette{0xefcd75, 0x45403a}, std::nullopt,
         u"", false},
        {u"platina", u"Platina", u"ui_v022/assets/home_forest.png",
         u"cosmetics/v029/platina_arena.png", u"cosmetics/v029/platina_pieces.png", u"platina", u"",
         Palette{0xd4e4e8, 0x465d70}, 0xa5dbe7, u"music_v026/silver.mp3", true},
        {u"esmeralda", u"Esmeralda", u"ui_v022/assets/home_forest.png",
         u"cosmetics/v029/esmeralda_arena.png", u"cosmetics/v029/esmeralda_pieces.png",
         u"esmeralda", u"", Palette{0xd0dfb1, 0x234b3b}, 0x70dba6, u"music_v026/wood.mp3", true},
        {u"diamante", u"Diamante", u"ui_v022/assets/home_forest.png",
         u"cosmetics/v029/diamante_arena.png", u"cosmetics/v029/diamante_pieces.png", u"diamante",
         u"", Palette{0xe4edfa, 0x426185}, 0x9fe7ff, u"music_v026/silver.mp3", true},
        {u"mestre", u"Mestre", u"ui_v022/assets/home_forest.png",
         u"cosmetics/v029/mestre_arena.png", u"cosmetics/v029/mestre_pieces.png", u"mestre", u"",
         Palette{0xdccbaa, 0x51435f}, 0xcdaae8, u"music_v026/iron.mp3", true},
        {u"grande_mestre", u"Grão-Mestre", u"ui_v022/assets/home_forest.png",
         u"cosmetics/v029/grande_mestre_arena.png", u"cosmetics/v029/grande_mestre_pieces.png",
         u"grande_mestre", u"", Palette{0xe3c99b, 0x542b37}, 0xefbd67, u"music_v026/gold.mp3",
         true},
        {u"challenger", u"Challenger", u"ui_v022/assets/home_forest.png",
         u"cosmetics/v029/challenger_arena.png", u"cosmetics/v029/challenger_pieces.png",
         u"challenger", u"", Palette{0xd8eafa, 0x243751}, 0xffd476, u"music_v026/gold.mp3", true},
        {u"fundador", u"Universo Fundador", u"ui_v022/assets/home_forest.png",
         u"cosmetics/v031/fundador_arena.png", u"cosmetics/v031/fundador_pieces.png", u"",
         u"founder", Palette{0xead6a4, 0x2a2118}, 0xffd36b, u"music_v026/gold.mp3", true},
        {u"club", u"Academia Club", u"ui_v022/assets/home_forest.png",
         u"cosmetics/v031/club_arena.png", u"cosmetics/v031/club_pieces.png", u"", u"club",
         Palette{0xe7dcc0, 0x1f5a43}, 0x7fe0b0, u"music_v026/wood.mp3", true},
    }};

    static constexpr QStringView MUSIC_DIR = u"music_v026/";

    // Atlas columns, left to right; row 0 white, row 1 black.
    static constexpr std::array<QStringView, 6> PIECE_ORDER{u"P", u"R", u"N", u"B", u"Q", u"K"};
    static constexpr int ATLAS_COLUMNS = 6;
    static constexpr int ATLAS_ROWS = 2;
    // A pixel counts as part of a piece when its alpha is above a quarter.
    static constexpr double VISIBLE_ALPHA = 0.25;
    // The iron atlas paints its black P..Q lower in their cells.
    static constexpr int IRON_BLACK_OFFSET = 24;
    // The board's own default pieces, one image per piece code.
    static constexpr QStringView CLASSIC_PIECES_DIR = u"visual_v018/pieces/";

    static constexpr QStringView BADGE_ATLAS = u"cosmetics/assets/badges.png";
    static constexpr std::array<QStringView, league::Catalog::COUNT> BADGE_ORDER =
        league::Catalog::IDS;
    static constexpr std::array<QRect, league::Catalog::COUNT> BADGE_RECTS{{
        QRect(68, 6, 253, 318),      // madeira
        QRect(450, 6, 254, 317),     // ferro
        QRect(834, 6, 252, 318),     // bronze
        QRect(1218, 5, 256, 319),    // prata
        QRect(38, 333, 312, 323),    // ouro
        QRect(428, 334, 297, 322),   // platina
        QRect(810, 334, 302, 322),   // esmeralda
        QRect(1198, 333, 295, 325),  // diamante
        QRect(47, 662, 293, 341),    // mestre
        QRect(425, 661, 302, 351),   // grande_mestre
        QRect(776, 662, 369, 350),   // challenger
    }};
    // Every badge is handed out centred in a box of this size.
    static constexpr QSize BADGE_BOX{384, 356};

    ThemeCatalog() = delete;

    // An id outside the catalog gives the wood theme; the music is always filled in.
    static Theme get_theme(QStringView id);
    static bool has_theme(QStringView id);
    // "founder", "club", or empty for every other id.
    static QString exclusive_of(QStringView id);
    static QString default_music_path(QStringView id);

    // The texture of a packaged art path, shared with every other user of the same path, or
    // null when no such file is packaged.
    static std::shared_ptr<const QImage> texture(const QString& path);
    // Starts reading a texture's file on a worker; the next `texture` of the path takes it.
    static void preload(const QString& path);
    // Where packaged art is looked up: the standard roots unless a test points elsewhere.
    // Changing it forgets every cached texture and the cut piece set.
    static void use_asset_locator(const platform::AssetLocator& locator);

    // The twelve sprites of a theme's piece set by piece code ("wP" .. "bK"), or an empty map
    // for an unknown id or an atlas that is missing or too small to cut. "classic" and "wood"
    // give the board's default images. One cut set is kept until another theme is cut.
    static QHash<QString, QImage> piece_textures(QStringView id);

    // A league's badge centred in a BADGE_BOX, a new image on every call; null for anything
    // but a league id, a missing atlas or one too small to hold the badge.
    static QImage badge_texture(QStringView league_id);

    // Cutting, without any cache, for art already in memory.
    // The region of each piece code, or empty when the atlas cannot hold twelve cells.
    static QHash<QString, QRect> piece_regions(const QImage& atlas, bool iron_offset);
    static QHash<QString, QImage> cut_pieces(const std::shared_ptr<const QImage>& atlas,
                                             bool iron_offset);
    static QImage cut_badge(const QImage& atlas, int league_index);

    // A read-only view of `region` that shares the atlas's pixels and keeps it alive.
    static QImage region_view(const std::shared_ptr<const QImage>& atlas, const QRect& region);

    static QString classic_piece_path(QStringView code);
    // The theme whose cut set is cached, or empty.
    static QString piece_cache_theme();
    // Forgets the cut set (the texture cache only ever holds weak references).
    static void clear_piece_cache();

private:
    static const Record* _record(QStringView id);
    static QHash<QString, QImage> _classic_pieces();
};

}  // namespace cosmetics
