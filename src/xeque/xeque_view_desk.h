#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "ui_kit/outlined_text.h"
#include "xeque/desk_paint.h"
#include "xeque/xeque_sheet.h"
#include "xeque/xeque_warmup.h"

namespace xeque {

struct DrawContext;
class ViewDraw;
class XequeArt;
class XequeUi;
class XequeView;

// The desktop art's palette.
inline constexpr QRgb NAVY_T = 0xff13264d;
inline constexpr QRgb NAVY_B = 0xff0a1631;
inline constexpr QRgb FRAME_GOLD = 0xffd6a23c;
inline constexpr QRgb FRAME_HI = 0xffffe39a;
inline constexpr QRgb WINE_T = 0xff7c1322;
inline constexpr QRgb WINE_B = 0xff4a0911;
inline constexpr QRgb STEEL = 0xff3d5a88;
inline constexpr QRgb CHIP_FILL = 0xff0b1832;
inline constexpr QRgb CREAM_TXT = 0xfff4efe4;
inline constexpr double DESK_CARD_W = 170;
// The intro's cards' width, in design units.
inline constexpr double INTRO_CARD_W = 300;
inline constexpr double INTRO_CARD_W_PORTRAIT = 230;

// What the desktop look keeps while the view lives: the panel painter, the sheets' pictures
// and faces, and the pictures the card faces are copied from. It is a child of the view, made
// on first use.
class DeskState : public QObject {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "XequeDeskState";

    explicit DeskState(QObject* parent);
    static DeskState& of(XequeView& view);

    // One more drawing: the panel painter's budget follows it.
    void next_frame() { ++frame; }
    // A picture kept as a pixmap of stable identity, so its crisp copies are found again.
    QPixmap pixmap(const QImage& image);
    // A sheet picture: "r57_" + key, or "p177_" + outcome for the portrait sheets.
    const QImage& sheet(const QString& key);
    // A region of a picture with its colours multiplied, kept.
    const QImage& lit(const QString& id, const QImage& image, const QRect& src, double r,
                      double g, double b);

    // A picture with its colours multiplied by `mod` (black: its silhouette), kept.
    const QImage& tinted(const QPixmap& pixmap, QColor mod);
    // The intro joker's five pink rings around a cw x ch card, breathing out by `breathe`
    // units, at `k` pixels a unit, upright and centred; kept per half pixel of breath.
    const QImage& intro_rings(double cw, double ch, double breathe, double k);
    // How many half pixels of breath the rings take at `k`, and the rings at one of them.
    static int intro_ring_steps(double k);
    const QImage& intro_rings_at_step(double cw, double ch, int step, double k);
    bool has_intro_rings(double cw, double ch, int step, double k) const;
    // The rings at a step made in `INTRO_RING_PARTS` calls, a few rings each, the same pixels
    // as made at once; true when they are kept.
    bool make_intro_rings_part(double cw, double ch, int step, double k);
    static constexpr int INTRO_RING_PARTS = 2;

    // The art warm-up: asked for when the screen opens and begun on the first frame tick after
    // a drawing, so the first frame shows without it; its pictures are read, then its copies
    // made, one a frame. The source pictures are let go once the list runs out. False when
    // nothing was left to do.
    void request_warmup();
    void start_warmup(XequeView& view, XequeUi& ui);
    bool warm_tick(XequeView& view, XequeUi& ui);
    bool warm_step(XequeView& view);
    std::vector<WarmJob> warm;
    std::size_t warm_next = 0;
    bool warm_done = true;
    bool warm_pending = false;
    std::uint64_t warm_asked_at = 0;  // the drawing count when asked
    QStringList warm_reads;  // pictures still to read before the list is made
    bool warm_reads_started = false;
    int warm_ring_next = 0;  // after the list: the intro's rings still to make, one a frame
    std::size_t warm_text_next = 0;  // after the list: the intro's texts, a share a frame

    DeskPaint paint;
    SheetFonts fonts;
    // Upright card faces with their texts, as one picture each.
    QHash<QString, QImage> faces;
    // Turned faces kept so far without their texts, and whether a kept turned face is made so
    // far only (the warm-up's face step; its texts, the costlier half, follow a frame later).
    QHash<QString, QImage> turned_untexted;
    bool turned_face_only = false;
    // The warm-up's outline steps: a turned face's outlined texts made a share, and whether
    // they are all made.
    bool turned_outlines_only = false;
    bool turned_outlines_made = false;
    bool warm_source_begun = false;  // the current intro job's source is decoded for its bands
    bool warm_face_kept = false;  // the current intro job's face step is done
    bool warm_silhouette_kept = false;  // the current intro job's silhouette is made
    bool warm_outlines_made = false;  // the current intro job's outlined texts are made
    // The intro's cards come to rest, shadow and turned face, in window pixels.
    QHash<QString, QImage> settled_faces;
    std::uint64_t settled_made_at = 0;  // the drawing that last made one
    // The target panel's pulsing outlines at full strength, by the panel's place on screen.
    QHash<QString, QImage> outlines;
    SheetMap map;
    std::uint64_t frame = 0;

private:
    QHash<qint64, QPixmap> _pixmaps;
    QHash<QString, QImage> _sheets;
    QHash<QString, QImage> _lit;
    QHash<QString, QImage> _tints;
    QHash<QString, QImage> _rings;
    QString _ring_part_key;  // the rings begun by `make_intro_rings_part`
    QImage _ring_part;
    int _rings_drawn = 0;
};

// The desktop table's pictures sent to the art's workers, those of the match's first frame
// first, so neither that frame nor the warm-up's decodes them.
void prefetch_table_art(XequeView& view, XequeUi& ui);
// Moves the first frame's face, once the match knows it, ahead of the pictures still waiting.
void hurry_table_face(XequeUi& ui);
// The key of a copy of a packaged picture made ahead on the art's workers for `on_screen`
// pixels: a card face's own copy when `face`, else the view's crisp copy.
QString made_copy_key(const QString& relative, QSizeF on_screen, bool face);
// The key of a picture's exact copy at `px` made ahead on the art's workers.
QString made_exact_key(const QString& relative, QSize px);
// The copy of `image` asked for `on_screen` and made ahead on the workers (waited for while
// being made) put in the copies' cache for `picture`, as `CrispTex::at(picture, wanted)`
// would make it; nothing when none was asked for or the cache has one.
void adopt_made_copy(const XequeArt& art, const QImage& image, const QPixmap& picture,
                     QSizeF on_screen, QSizeF wanted, bool face);
// The warm-up list for the view's layout and scale now, and one job of it run.
std::vector<WarmJob> view_prewarm_jobs(XequeView& view, XequeUi& ui);
// A copy with a margin (the intro's faces, made at twice their size) is made in this many
// bands, one a frame, so no frame waits for a whole one; the three frames after, the intro's
// turned face's silhouette is made, the face kept, then its texts drawn over it. A face's
// plain copy is made in as many bands.
inline constexpr int WARM_BANDS = 4;
// The intro's padded copies: their source readied a frame, then made in this many bands, so
// no band of them costs more than a few milliseconds.
inline constexpr int WARM_TURNED_BANDS = 8;
// A turned face's outlined texts (its name) are made over this many frames before its texts'
// step draws them.
inline constexpr int WARM_OUTLINE_STEPS = 3;
// Every frame of an intro face's job: its source, its bands, the silhouette, the kept face,
// its outlines and its texts.
inline constexpr int WARM_TURNED_FRAMES = 1 + WARM_TURNED_BANDS + 1 + 1 + WARM_OUTLINE_STEPS + 1;
// The intro's outlined texts are each made over this many frames after the list.
inline constexpr int WARM_TEXT_STEPS = 6;
// A face's plain copy as tall as the intro's faces is made in as many bands as they are; the
// smaller ones in four.
int warm_face_bands(QSizeF px);
// True when the job is done; false when a band of it was made and more remain.
bool run_warm_job(XequeView& view, const WarmJob& job);

// True exactly when the controller's layout is "desktop".
bool desk(const XequeUi& ui);

// One card face of a kind centred at `c`, `w` units wide, turned by `rot`, tinted by `mod`,
// squeezed across by `squash`; its texts painted at screen pixels when a clean face is loaded.
void card_face(DrawContext& ctx, const QString& kind, QPointF c, double w, double rot = 0,
               QColor mod = Qt::white, double squash = 1);

// The deck intro over the match, and the painted result sheets (false, drawing nothing, when
// the sheets are not packaged).
void draw_intro(DrawContext& ctx);
// The intro's outlined texts at the layout now, as `draw_intro` draws them: through the view's
// texts, or as pictures at the layout's scale (`sprite`).
struct IntroText {
    QString text;
    ui_kit::TextLook look;
    bool sprite = false;
};
std::vector<IntroText> intro_texts(const ViewDraw& d, bool portrait);
bool draw_result_r57(DrawContext& ctx);
void draw_result_p177(DrawContext& ctx, const QString& key);

}  // namespace xeque
