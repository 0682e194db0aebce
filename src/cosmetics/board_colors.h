#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <optional>

namespace cosmetics {

// Whoever knows what the player has unlocked (the home hub): asked by the lock rule of board
// colours and piece sets. A missing source means nothing beyond the free rows.
class UnlockSource {
public:
    virtual ~UnlockSource() = default;
    virtual bool is_founder() const = 0;
    virtual bool club_active() const = 0;
    virtual bool league_unlocked(const QString& league_id) const = 0;
};

// A recolouring of the wood squares art: every pixel keeps its grain and shading and takes
// the hue of the light colour on a light square (i + j even) and of the dark colour on a
// dark one. The whole art is tinted once, when the material is made; users draw that image
// (or a part of it at the art's own coordinates), so switching colours costs one tint and a
// frame costs nothing extra.
class BoardMaterial {
public:
    BoardMaterial(const QColor& light, const QColor& dark, const QImage& art);

    QColor light_color() const { return _light; }
    QColor dark_color() const { return _dark; }
    // The wood art through this material, the art's size.
    const QImage& tinted() const { return _tinted; }

    // One pixel through the material: `tone` is the art pixel, `light` its square's kind.
    static QRgb transfer(QRgb tone, bool light, const QColor& light_color,
                         const QColor& dark_color);
    // The whole art through the colours (what the constructor keeps).
    static QImage tint(const QImage& art, const QColor& light, const QColor& dark);

private:
    QColor _light;
    QColor _dark;
    QImage _tinted;
};

// The board colours and piece colour sets: the two catalogs, their unlock rule, the cached
// materials and coloured piece maps. No instances.
class BoardColors {
public:
    struct Row {
        QStringView id;
        QStringView name;
        std::optional<QRgb> light;
        std::optional<QRgb> dark;
        QStringView unlock;  // empty (always), a league id, "founder" or "club"
    };

    static constexpr std::array<Row, 17> BOARDS{{
        {u"madeira", u"Madeira", std::nullopt, std::nullopt, u""},
        {u"classico", u"Clássico", 0xf0d9b5, 0xb58863, u""},
        {u"verde", u"Verde", 0xeeeed2, 0x769656, u""},
        {u"azul", u"Azul", 0xdee3e6, 0x8ca2ad, u""},
        {u"preto_branco", u"Preto e branco", 0xececec, 0x6e6e6e, u""},
        {u"ferro", u"Ferro", 0xc9ccd0, 0x5d646d, u"ferro"},
        {u"bronze", u"Bronze", 0xecd2b0, 0x9a5f35, u"bronze"},
        {u"prata", u"Prata", 0xe6ebf0, 0x8796a8, u"prata"},
        {u"ouro", u"Ouro", 0xf3e3b0, 0xb08a2e, u"ouro"},
        {u"platina", u"Platina", 0xe1f1f4, 0x5f97a6, u"platina"},
        {u"esmeralda", u"Esmeralda", 0xe2efd9, 0x2f7a52, u"esmeralda"},
        {u"diamante", u"Diamante", 0xe3ecfb, 0x3c63b8, u"diamante"},
        {u"mestre", u"Mestre", 0xece3f6, 0x6d4aa0, u"mestre"},
        {u"grande_mestre", u"Grande Mestre", 0xf4e1df, 0x9b2f34, u"grande_mestre"},
        {u"challenger", u"Challenger", 0xe9eaf6, 0x46519a, u"challenger"},
        {u"fundador", u"Fundador", 0xf1e4bf, 0x7a5a32, u"founder"},
        {u"club", u"Club", 0xe7f0e2, 0x1f5a43, u"club"},
    }};
    static constexpr std::array<Row, 4> PIECES{{
        {u"original", u"Marfim e ardósia", std::nullopt, std::nullopt, u""},
        {u"classicas", u"Peças clássicas", std::nullopt, std::nullopt, u""},
        {u"fundador", u"Fundador", 0xf6e7b8, 0x1d1a17, u"founder"},
        {u"club", u"Club", 0xf2efe2, 0x123a2c, u"club"},
    }};
    static constexpr QStringView MADEIRA = u"madeira";
    static constexpr QStringView ORIGINAL = u"original";
    static constexpr QStringView CLASSICAS = u"classicas";

    // Reference tones of the wood art's light and dark squares: the 10th, 50th and 90th
    // percentile of their luminance, measured on our casas_madeira (they belong to that art).
    static constexpr std::array<double, 3> STATS_LIGHT{0.5501, 0.6491, 0.7143};
    static constexpr std::array<double, 3> STATS_DARK{0.2439, 0.2980, 0.3414};

    static constexpr QStringView SQUARES_PATH = u"visual_v018/casas_madeira.png";
    static constexpr int SQUARE_PX = 80;
    static constexpr QStringView COLOUR_PIECES_DIR = u"cosmetics/cores_pecas/";
    static constexpr QStringView ORIGINAL_DIR = u"ranked/pecas/";

    static constexpr char LOCK_FOUNDER[] = "Exclusivo do Pacote Fundador";
    static constexpr char LOCK_CLUB[] = "Exclusivo do Club VELDOR";
    static constexpr char LOCK_LEAGUE[] = "Conquiste a Liga %1 no Ranked";

    // A piece picture as this module hands pieces around: the texture and the region of its
    // visible part. An empty region means a classic texture (drawn by the classic measures).
    struct PieceImage {
        QImage texture;
        QRect region;
    };
    using PieceMap = QHash<QString, PieceImage>;

    // The file name of each piece code in the "original" and coloured sets.
    struct PieceFile {
        QStringView code;
        QStringView file;
        QRect region;  // visible part in the "original" image
    };
    static constexpr std::array<PieceFile, 12> PIECE_FILES{{
        {u"wP", u"peao_branco", QRect(18, 17, 51, 61)},
        {u"wR", u"torre_branca", QRect(19, 15, 52, 68)},
        {u"wN", u"cavalo_branco", QRect(15, 12, 55, 71)},
        {u"wB", u"bispo_branco", QRect(17, 9, 53, 72)},
        {u"wQ", u"dama_branca", QRect(14, 8, 72, 74)},
        {u"wK", u"rei_branco", QRect(18, 9, 51, 74)},
        {u"bP", u"peao_preto", QRect(15, 14, 51, 65)},
        {u"bR", u"torre_preta", QRect(17, 11, 54, 71)},
        {u"bN", u"cavalo_preto", QRect(14, 8, 56, 73)},
        {u"bB", u"bispo_preto", QRect(14, 4, 53, 76)},
        {u"bQ", u"dama_preta", QRect(13, 7, 62, 75)},
        {u"bK", u"rei_preto", QRect(16, 8, 51, 73)},
    }};

    BoardColors() = delete;

    // The row of an id, or the first row for an id outside the table.
    static const Row& board(QStringView id);
    static const Row& piece_set(QStringView id);
    static bool is_board(QStringView id);
    static bool is_piece_set(QStringView id);

    // Empty when the unlock is met, else the text telling how to unlock.
    static QString lock_reason(QStringView unlock, const UnlockSource* hub);
    static bool board_unlocked(QStringView id, const UnlockSource* hub);
    static bool pieces_unlocked(QStringView id, const UnlockSource* hub);

    // The material of a board colour, made on first request and kept for the run; null for a
    // row without colours ("madeira", ids outside the table).
    static std::shared_ptr<const BoardMaterial> board_material(QStringView id);
    // How many materials have been made (each one is a tint of the whole art).
    static int materials_made();
    // The wood squares art (a plain two-tone board when the package lacks it).
    static const QImage& casas();

    // The "original" set: the match skin's ivory and slate pieces with their regions.
    static const PieceMap& original_pieces();
    // The piece map of a set: the base map unchanged for a set without colours, else the
    // set's own images (the base texture where one is missing) with the base's regions,
    // cached by set id.
    static PieceMap pieces(QStringView set_id, const PieceMap& base);
    // The classic textures as a piece map with empty regions.
    static PieceMap classic_map(const QHash<QString, QImage>& classic);

    // The effective choices, written by the hub whenever it works them out.
    static QString current_board;
    static QString current_pieces;

    // Draws one piece so that it stands in `cell` as on the board (75-unit squares).
    static void draw_piece(QPainter& canvas, const PieceMap& map, const QString& code,
                           const QRectF& cell);
    // Where `draw_piece` puts the picture (empty when nothing is drawn).
    static QRectF piece_rect(const PieceMap& map, const QString& code, const QRectF& cell);

    // Forgets the cached art, materials and piece maps (tests that change the asset roots).
    static void reset_caches();
};

}  // namespace cosmetics
