#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPointF>
#include <QString>
#include <array>

#include "ui_kit/nine_slice.h"

class QAbstractButton;
class QLabel;

namespace ui_kit {

class ArtButton;
class NineSlicePicture;
class PictureNode;

// The art kit: nine-slice frames for buttons, boxes, fields and panels cut from a fixed table
// of painted pictures (packaged folder "ui_kit/art") and drawn at any scale, plus the shared
// fonts and colours, label styling, icons and title plates.
//
// Resized copies come from one process-wide cache that is never emptied: a picture resized by
// a scale is shared by every frame and button state that asks for it, and a missing picture is
// looked up only once.
class Kit {
public:
    static constexpr QRgb GOLD = 0xfff2c66d;
    static constexpr QRgb CREAM = 0xfff1e6c8;
    static constexpr QRgb DISABLED_TEXT = 0xff8b8b80;
    static constexpr char ART_FOLDER[] = "ui_kit/art";

    // Cinzel Bold (titles, plates), Alegreya Bold and Alegreya Medium (body text).
    static QFont font_bold(int px);
    static QFont serif_bold(int px);
    static QFont serif(int px);

    struct FrameRow {
        const char* kind;
        const char* picture;
        int left, right, top, bottom;
    };
    // The frame table, in the pictures' own pixels. Some pictures are not symmetric.
    static constexpr std::array<FrameRow, 14> FRAMES{{
        {"btn_verde", "btn_verde", 40, 40, 30, 30},
        {"btn_azul", "btn_azul", 34, 40, 30, 30},
        {"btn_vermelho", "btn_vermelho", 28, 44, 28, 28},
        {"caixa_linha", "caixa_linha", 18, 18, 20, 20},
        {"caixa_vazia", "caixa_vazia", 56, 56, 30, 30},
        {"campo", "campo", 26, 26, 30, 30},
        {"painel_amigos", "painel_amigos", 90, 230, 178, 75},
        {"painel_amigos_clean", "painel_amigos_clean", 62, 62, 55, 55},
        {"fr_btn_verde", "fr_btn_verde", 34, 34, 28, 28},
        {"fr_btn_azul", "fr_btn_azul", 34, 34, 28, 28},
        {"fr_campo", "fr_campo", 30, 30, 30, 30},
        {"fr_caixa_vazia", "fr_caixa_vazia", 40, 40, 28, 28},
        {"fr_caixa_secao", "fr_caixa_secao", 30, 30, 22, 22},
        {"fr_caixa_linha", "fr_caixa_linha", 34, 34, 30, 30},
    }};
    // The wide social layout draws the fr_ kinds at this scale, the compact one the others at
    // COMPACT_SCALE.
    static constexpr double WIDE_SCALE = 1.0 / 1.757;
    static constexpr double COMPACT_SCALE = 0.42;

    // The row for a kind, or null (a kind outside the table is a caller's error).
    static const FrameRow* row(const QString& kind);

    // The kit picture of that name ("btn_verde", "ico_lupa"), or a null image.
    static QImage tex(const QString& name);

    // A frame style for a kind at scale k. Content margins are `pad` when pad.x() >= 0, else
    // derived from the art (left/right = left margin * k + 6, top/bottom = top margin * k * 0.5).
    // Empty when the picture is missing.
    static NineSlice box(const QString& kind, double k = 0.5, QPointF pad = QPointF(-1, -1),
                         const QColor& tint = Qt::white);

    // Dresses an art button in the kit frame for all its states, with the kit font and colours
    // and an optional icon (a kit picture name; a missing picture leaves the icon out).
    static void button(ArtButton* button, const QString& kind, double k, int font_px,
                       const QString& icon = {});

    // Serif font (bold or medium), size, colour and a thin black outline. Plain QLabels get the
    // font and colour only; OutlineLabels get the outline too.
    static void label(QLabel* label, int font_px, const QColor& colour = QColor(CREAM),
                      bool bold = true);

    // A picture node `height` tall, as wide as the picture's aspect gives (square when missing).
    static PictureNode* icon(const QString& name, double height, QWidget* parent = nullptr);

    // A title plate of that size: the picture resized to the plate's height, its ends of
    // `side` picture pixels kept, stretched only between them.
    static NineSlicePicture* plate(const QString& name, double width, double height, int side,
                                   QWidget* parent = nullptr);

    // The picture resized by k with the Lanczos filter, from the cache (key: path + scale with
    // three decimals). Exposed for the cache tests and for callers that draw kit art directly.
    static QImage scaled_tex(const QString& name, double k);
    static QImage tex_at_height(const QString& name, double height);

    // Entries in the kit cache (pictures, misses and resized copies), for tests.
    static int cache_size();
    // Tests point the kit at their own art folder; this also empties the cache.
    static void set_art_root_for_tests(const QString& folder);
};

}  // namespace ui_kit
