// The table itself: the phone scenes with their sky and bands, the cloth patch, the title,
// "A MESA PEDE" and its target animation, the centre clock, the pile, the deal and the cards
// in flight.
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/asset_locator.h"
#include "platform/lanczos.h"
#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk.h"
#include "xeque/xeque_view_desk_pieces.h"

namespace xeque {

namespace {

// Paints the table through a DrawContext, mostly from times and state held in the view's XequeUi,
// so the methods here rarely keep animation state. Pictures come through _art, which fills
// _scene_art once per key and prefers a copy made by a prefetch_scene_art job over reading the
// file itself. Parts that look the same from frame to frame go through _d.kept, whose keys carry
// what the picture depends on, while moving parts are worked out anew from the clock values.
// Flights, deal and pile share one card size and the anchors of the layout table, so a card lands
// at the size at which the pile shows it. On the desktop, the title, the target panel and the help
// panel are handed to DeskPieces.
const QColor GOLD_TEXT(0xf2, 0xc6, 0x6d);
constexpr char CARD_BACK[] = "xeque/art/cartas/carta_verso.png";
// The size that card scales refer to: at scale 0.29 a card measures 104.4 by 146.16. The ratio is
// 5:7, and the target panel derives its card width from it.
constexpr double CARD_W = 360;
constexpr double CARD_H = 504;

// Built from pointer and length, so the table entry needs no terminating zero; UTF-8 keeps
// accented names whole. The plural below works the same way.
QString name_of(Card c)
{
    return QString::fromUtf8(NAMES[std::size_t(card_index(c))].data(),
                             qsizetype(NAMES[std::size_t(card_index(c))].size()));
}

QString plural_of(Card c)
{
    return QString::fromUtf8(PLURAL[std::size_t(card_index(c))].data(),
                             qsizetype(PLURAL[std::size_t(card_index(c))].size()));
}

// This id selects the card's art and also goes into the key of the kept target card, so different
// cards must have different ids.
QString id_of(Card c)
{
    return QString::fromLatin1(card_id(c).data(), qsizetype(card_id(c).size()));
}

// Two parabolas that meet at one half: 0.25 gives 0.125 and 0.75 gives 0.875. It does not clamp,
// so f must already lie in 0 to 1; _draw_deal skips other values and fly_at clamps them.
double ease_in_out(double f)
{
    return f < 0.5 ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
}

// Gives a at t = 0 and b at t = 1. Alpha is not blended: the result is opaque whatever the two
// inputs carry.
QColor mix(QColor a, QColor b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The shade over the mirrored copies around the desktop scene.
constexpr Tint MIRROR_SHADE{0.9, 0.88, 0.86, 1};
// The cloth patch's side over the scene, in the scene's units.
constexpr double CLOTH_W = 243;
// Each suffix is appended to a picture's path to form its key, so the leading '#' must stay; the
// prefetch job skips it with how + 1 before calling mirrored_of.
constexpr std::array<const char*, 3> MIRRORS = {"#h*", "#v*", "#hv*"};

// The scene's pictures as made on the art's workers are kept under their own names.
QString made_key(const QString& key)
{
    // Prefetch, _art and _art_ready must all build the key here, or a finished picture would never
    // be found and would be read again.
    return QStringLiteral("scene:") + key;
}

// An empty path or an unreadable file gives a null image, which callers test for. Premultiplied
// ARGB is the layout QPainter's raster engine blends fastest.
QImage read_premultiplied(const QString& path)
{
    QImage img;
    if (!path.isEmpty()) img = QImage(path);
    if (!img.isNull()) img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return img;
}

// A mirrored copy: "h", "v" or "hv", with the scene's shade when followed by '*'.
QImage mirrored_of(const QImage& base, const QString& how)
{
    // A missing picture yields a missing mirror, so the null travels on to whoever draws it.
    if (base.isNull()) return {};
    const bool h = how.contains(QLatin1Char('h'));
    const bool v = how.contains(QLatin1Char('v'));
    if (!how.endsWith(QLatin1Char('*'))) return base.mirrored(h, v);
    // Mirrored and shaded in one pass: a mirror of the whole scene and then a shaded copy of it
    // cost three times as long.
    const QImage src = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The new image starts with undefined pixels; that is fine only because the loops below write
    // every one of them.
    QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
    const int w = src.width();
    const int rows = src.height();
    for (int y = 0; y < rows; ++y) {
        // A vertical mirror reads rows from the bottom up, a horizontal one columns from the
        // right: in a row 4 pixels wide, x = 0 takes pixel 3. constScanLine reads without
        // detaching, so no extra copy of the source is made.
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(v ? rows - 1 - y : y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = ViewDraw::tint_pixel(in[h ? w - 1 - x : x], MIRROR_SHADE);
    }
    return out;
}

}  // namespace

// Looks in three places, cheapest first: the view's own cache, the finished jobs, then the disk.
// Only the last decodes a file on the calling thread, which is the wait that prefetching avoids.
const QImage& XequeView::_art(const char* relative)
{
    const QString key = QString::fromLatin1(relative);
    if (auto it = _scene_art.constFind(key); it != _scene_art.constEnd()) return *it;
    if (std::optional<QImage> made = _ui->art.take_made(made_key(key))) {
        _ui->art.known_as(*made, key);
        return *_scene_art.insert(key, *made);
    }
    QImage img;
    // The part before the first '#' names the base picture. It is fetched through _art as well, so
    // it is cached for later mirrors, and since it holds no '#' the recursion stops after one
    // step.
    const int hash = key.indexOf(QLatin1Char('#'));
    if (hash > 0) {
        // A mirrored copy of a packaged picture: "#h", "#v" or "#hv", shaded with a '*'.
        img = mirrored_of(_art(key.left(hash).toLatin1().constData()), key.mid(hash + 1));
    } else {
        img = read_premultiplied(platform::AssetLocator().path(key));
    }
    // A null result is stored too, so a picture that is not packaged is looked for once and not on
    // every frame.
    return *_scene_art.insert(key, img);
}

namespace {

// The size is part of the key, as in "scene:canvas 1920x1080", so a canvas made before a resize
// cannot be mistaken for one of the new size.
QString canvas_key(QSize px)
{
    return QStringLiteral("scene:canvas %1x%2").arg(px.width()).arg(px.height());
}

// The fill does more than colour it: writing every pixel makes the system provide the memory now,
// in the job, instead of during the first drawing.
QImage blank_canvas(QSize px)
{
    QImage out(px, QImage::Format_RGB32);
    out.fill(QColor(0x07, 0x0b, 0x0a));
    return out;
}

}  // namespace

QImage XequeView::_take_scene_canvas(QSize px)
{
    // Without a finished canvas of exactly this size, one is made on the spot; the caller gets a
    // filled canvas either way and only the time differs.
    if (std::optional<QImage> made = _ui->art.take_made(canvas_key(px)); made && made->size() == px) return *made;
    return blank_canvas(px);
}

bool XequeView::_scene_canvas_ready(QSize px) const
{
    return _ui->art.ready(canvas_key(px));
}

bool XequeView::_art_ready(const char* relative) const
{
    const QString key = QString::fromLatin1(relative);
    // True when _art can answer without reading the file itself. A picture cached as null counts
    // as well, because _art will not try it again.
    return _scene_art.contains(key) || _ui->art.ready(made_key(key));
}

void XequeView::prefetch_scene_art(SceneArt which)
{
    // Only the desktop scene uses these pictures; on other layouts, or before the art is loaded,
    // the call does nothing and has to be repeated later.
    if (!desk(*_ui) || !_ui->art.loaded()) return;
    const QString soft = QString::fromLatin1(SCENE_SOFT);
    const QString cloth = QString::fromLatin1(SCENE_CLOTH);
    if (which == SceneArt::picture && !_scene_art.contains(soft)) {
        // Read once, its three shaded mirrors made from it in the same job.
        QStringList keys{made_key(soft)};
        // Four keys are announced, the picture and its three mirrors, and the job must return
        // pairs under these same four.
        for (const char* how : MIRRORS) keys << made_key(soft + QString::fromLatin1(how));
        // The path is resolved before the job starts and captured by value, so the job touches
        // nothing that belongs to the view.
        const QString path = platform::AssetLocator().path(soft);
        _ui->art.prefetch_made(keys, [path, soft] {
            // One decode serves all four results. If it fails, the mirrors come out null along
            // with the picture.
            const QImage img = read_premultiplied(path);
            XequeArt::Made made{{made_key(soft), img}};
            for (const char* how : MIRRORS)
                made.emplace_back(made_key(soft + QString::fromLatin1(how)), mirrored_of(img, QString::fromLatin1(how + 1)));
            return made;
        });
    }
    // The canvas step also covers the cloth below; the picture step ends here.
    if (which != SceneArt::canvas) return;
    // The kept scene's canvas, made and touched off the frames: ten megabytes of new pages.
    const QSize px = scene_pixels(size(), std::max(1.0, devicePixelRatioF()));
    // Nothing is requested for an empty window, nor when the kept scene already has this size.
    if (!px.isEmpty() && _scene_kept.size() != px)
        _ui->art.prefetch_made({canvas_key(px)}, [px] { return XequeArt::Made{{canvas_key(px), blank_canvas(px)}}; });
    if (!_scene_art.contains(cloth)) {
        // With the exact copy the scene draws it at, so no band shrinks it.
        const QString path = platform::AssetLocator().path(cloth);
        // The cloth's side in pixels: its scene units times the scene's scale times the table's
        // factor. If those two multiply to 1.5, 243 becomes 364.5 and rounds to 365.
        const double side = CLOTH_W * L().scene_scale * _table_k();
        const QSize px(int(std::lround(side)), int(std::lround(side)));
        const QString copy_key = made_exact_key(cloth, px);
        _ui->art.prefetch_made({made_key(cloth), copy_key}, [path, cloth, px, copy_key] {
            const QImage img = read_premultiplied(path);
            // The exact copy is only ever a reduction. When the target is larger than the picture,
            // or the picture is missing, a null copy is returned under the key instead.
            const bool fits = !img.isNull() && px.width() <= img.width() && px.height() <= img.height();
            const QImage copy = fits ? platform::Lanczos::resize(img, px) : QImage();
            return XequeArt::Made{{made_key(cloth), img}, {copy_key, copy}};
        });
    }
}

// Kind is "back" or a card id. There are three ways to draw it: a plain rounded card when the art
// is missing, card_face when a clean picture exists, and otherwise the finished picture stretched
// over r.
void XequeView::_card(DrawContext& ctx, const QString& kind, const QRectF& r, double opacity)
{
    const QImage face = kind == QLatin1String("back") ? _ui->art.image(QString::fromLatin1(CARD_BACK))
                                                      : _ui->art.card(kind);
    if (face.isNull()) {
        // The art is not packaged: a plain card keeps the table readable.
        ctx.p.setOpacity(opacity);
        ctx.p.setPen(QPen(QColor(0xe8, 0xb2, 0x42), 2));
        ctx.p.setBrush(kind == QLatin1String("back") ? QColor(0x13, 0x26, 0x4d) : QColor(0xf1, 0xe6, 0xc8));
        ctx.p.drawRoundedRect(r, r.width() * 0.08, r.width() * 0.08);
        // Opacity is left at 1, not at what the caller had set, so a caller that needs another
        // value must set it again after this call.
        ctx.p.setOpacity(1);
        return;
    }
    // A clean face loaded: the face is drawn with its texts painted at screen pixels.
    const QString clean = QStringLiteral("xeque/art/cartas/carta_%1_limpa2%2.png")
                              .arg(kind, desk(*_ui) ? QString() : QStringLiteral("_cel"));
    // The clean picture is only tested for here; card_face receives the kind and finds its own way
    // from there. Opacity travels as the alpha of a white tint, which leaves the colours alone.
    // The back has no texts, so it never takes this path.
    if (kind != QLatin1String("back") && !_ui->art.image(clean).isNull()) {
        card_face(ctx, kind, r.center(), r.width(), 0, QColor::fromRgbF(1, 1, 1, float(opacity)));
        return;
    }
    _d.tex_rect(face, r, {1, 1, 1, opacity});
}

// --- scene ---

void XequeView::_draw_scene_full(DrawContext& ctx)
{
    const LayoutTable& L = ctx.L;
    const bool portrait = _ui->layout.name == QLatin1String("portrait");
    const QRectF a(L.scene_offset, QSizeF(SCENE_W, SCENE_H) * L.scene_scale);
    // Widened by 4 units so that fills and visibility tests reach past the edge and leave no thin
    // uncovered line there.
    const QRectF vis = ctx.visible.adjusted(-4, -4, 4, 4);
    const QImage& scene = _art("xeque/art/mesa/mesa_cena_com_tapete.png");
    // Without the scene picture a round felt gradient fills the view, and the cloth patch is still
    // laid over it.
    if (scene.isNull()) {
        QRadialGradient felt(L.board.center(), std::max(ctx.w(), ctx.h()) * 0.6);
        felt.setColorAt(0, QColor(0x1d, 0x4a, 0x38));
        felt.setColorAt(1, QColor(0x07, 0x14, 0x10));
        ctx.p.fillRect(vis, felt);
        _draw_tapete_hd(ctx, L.scene_offset, L.scene_scale);
        return;
    }
    const QImage& mirrored = _art("xeque/art/mesa/mesa_cena_com_tapete.png#h");
    // Both the drawn band and its source strip are 18% of their own picture's height, so the bands
    // keep the scene's scale: a height of 1000 gives 180.
    const double band_h = 0.18 * a.height();
    const int src_band = int(std::lround(0.18 * scene.height()));
    for (int col = -2; col <= 2; ++col) {
        const QRectF c = a.translated(col * a.width(), 0);
        if (c.right() < vis.left() || c.left() > vis.right()) continue;
        // Odd columns use the mirrored picture, so neighbours meet along identical edges. The test
        // is against 0 because -1 % 2 is -1 in C++, and comparing with 1 would miss the left
        // column.
        const bool odd = col % 2 != 0;
        const QImage& pic = odd ? mirrored : scene;
        _d.tex_rect(pic, c);
        // Bands above and below, each seam a mirror line.
        const QRectF top_src(0, 0, pic.width(), src_band);
        const QRectF bottom_src(0, pic.height() - src_band, pic.width(), src_band);
        ctx.p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int side = -1; side <= 1; side += 2) {
            // In portrait the space above belongs to the sky strip drawn further down, so only the
            // bands below are made.
            if (side < 0 && portrait) continue;
            for (int i = 0; i < 12; ++i) {
                const QRectF band = side < 0 ? QRectF(c.left(), c.top() - (i + 1) * band_h, c.width(), band_h)
                                             : QRectF(c.left(), c.bottom() + i * band_h, c.width(), band_h);
                // Bands run outward from the picture, so once one is out of view the later ones
                // are too. Twelve of them reach 2.16 scene heights.
                if (!band.intersects(vis)) break;
                const QRectF& src = side < 0 ? top_src : bottom_src;
                if (i % 2 == 0) {
                    ctx.p.save();
                    // Together with the scale this maps y to top + bottom - y, which turns the
                    // band over in its own place: in a band from 100 to 280, 100 goes to 280. Band
                    // 0 is flipped against the picture's edge and band 1 is upright again, so
                    // every seam reflects.
                    ctx.p.translate(0, band.top() + band.bottom());
                    ctx.p.scale(1, -1);
                    ctx.p.drawImage(band, pic, src);
                    ctx.p.restore();
                } else {
                    ctx.p.drawImage(band, pic, src);
                }
            }
        }
        // Above the picture in portrait: the sky strip, blended into its top.
        if (portrait && c.top() > vis.top()) {
            // Reaches 2 units into the picture, so no gap shows between sky and scene when edges
            // fall between pixels.
            const QRectF gap(c.left(), vis.top(), c.width(), c.top() - vis.top() + 2);
            ctx.p.setRenderHint(QPainter::SmoothPixmapTransform);
            ctx.p.drawImage(gap, _sky());
            const QRectF over(c.left(), c.top() - 2, c.width(), 72);
            ctx.p.save();
            ctx.p.setClipRect(over);
            QLinearGradient fade(over.topLeft(), over.bottomLeft());
            // The fade starts from the strip's own top middle colour and ends in that same colour
            // at alpha 0, so only its strength changes over the 72 units and the picture's hard
            // top edge disappears.
            QColor sky_col = QColor::fromRgba(_sky().pixel(_sky().width() / 2, 0));
            QColor clear = sky_col;
            clear.setAlpha(0);
            fade.setColorAt(0, sky_col);
            fade.setColorAt(1, clear);
            ctx.p.fillRect(over, fade);
            ctx.p.restore();
            // Darkens the sky most at the top of the view, at 55%, and reaches nothing exactly at
            // the picture's top, so the scene itself is not shaded.
            QLinearGradient dark(gap.topLeft(), QPointF(gap.left(), c.top()));
            dark.setColorAt(0, QColor::fromRgbF(0.05f, 0.03f, 0.06f, 0.55f));
            dark.setColorAt(1, QColor::fromRgbF(0.05f, 0.03f, 0.06f, 0));
            ctx.p.fillRect(gap, dark);
        }
    }
    // Comes last, because the columns would otherwise cover the sharper cloth.
    _draw_tapete_hd(ctx, L.scene_offset, L.scene_scale);
}

// Made on first use and kept in _sky_strip. With no scene picture the null image is returned and
// nothing is kept.
const QImage& XequeView::_sky()
{
    if (!_sky_strip.isNull()) return _sky_strip;
    const QImage& scene = _art("xeque/art/mesa/mesa_cena_com_tapete.png");
    if (scene.isNull()) return scene;
    // Shrinking to 24 by 24 averages away the detail; the top two rows then stand for the upper
    // twelfth of the picture. Stretching them to 1024 wide gives soft colour changes from left to
    // right.
    const QImage small = scene.convertToFormat(QImage::Format_RGBA8888)
                             .scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .copy(0, 0, 24, 2);
    _sky_strip = small.scaled(1024, 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (_sky_strip.isNull()) _sky_strip = scene;
    return _sky_strip;
}

void XequeView::_draw_tapete_hd(DrawContext& ctx, QPointF offset, double scale)
{
    const QImage& cloth = _art(SCENE_CLOTH);
    // Offset and scale must be the ones the scene was drawn with, or the patch slides off the
    // cloth painted in it. In scene units it is centred on (836, 498).
    const QRectF r(offset + QPointF(714.5, 376.5) * scale, QSizeF(CLOTH_W, CLOTH_W) * scale);
    if (cloth.isNull()) return;
    (void)ctx;
    _d.tex_rect(cloth, r);
}

// --- title and "A MESA PEDE" ---

void XequeView::_draw_title(DrawContext& ctx)
{
    if (desk(*_ui)) {
        DeskPieces::title(ctx);
        return;
    }
    const QString& name = _ui->layout.name;
    // The landscape table carries the desktop title, larger, at its top left.
    if (name == QLatin1String("landscape")) {
        DeskPieces::title(ctx, QRectF(40, 40, 384, 237));
        return;
    }
    if (name == QLatin1String("portrait")) {
        // Portrait shows the round number in place of a logo, so before a game exists there is
        // nothing to draw.
        if (!_ui->g) return;
        _d.text(QStringLiteral("RODADA %1").arg(_ui->g->round_no()), QPointF(24, 150),
                QStringLiteral("ui_sp4"), 30, QColor(0xca, 0xa1, 0x4a), -1, Qt::AlignLeft, 3);
        return;
    }
    // The logo: the desktop table shows it in its own place, the landscape one at the top left.
    const QImage& logo = _art("xeque/art/interface/logo_r125.png");
    const QRectF r = name == QLatin1String("landscape") ? QRectF(40, 40, 384, 237) : QRectF(29, 20, 387, 180);
    if (logo.isNull()) {
        _d.text(QStringLiteral("XEQUE"), QPointF(r.left(), r.center().y() + 30), QStringLiteral("title"),
                96, GOLD_TEXT, r.width(), Qt::AlignHCenter, 6);
        return;
    }
    // The smaller ratio keeps the whole logo inside without distortion: a 774 by 400 logo in 387
    // by 180 gives 0.5 and 0.45, so 0.45 is used.
    const double s = std::min(r.width() / logo.width(), r.height() / logo.height());
    _d.tex_center(logo, r.center(), s);
}

void XequeView::_draw_mesa_pede(DrawContext& ctx)
{
    if (desk(*_ui)) {
        DeskPieces::mesa_pede(ctx);
        return;
    }
    if (!_ui->g || !_ui->g->target()) return;
    const Card target = *_ui->g->target();
    const QRectF r = ctx.L.mesa;
    const bool compact = _ui->layout.name == QLatin1String("portrait");
    // 1. The pulsing halo.
    // Every step shares the pulse's factor: the halo is kept once and drawn at its opacity.
    const double pulse = 0.5 + 0.5 * std::sin(3.2 * _ui->t);
    const double was = ctx.p.opacity();
    // Multiplied into the opacity already in force, so a fade set by the caller still holds; the
    // halo swings between 60% and 100% of it.
    ctx.p.setOpacity(was * (0.6 + 0.4 * pulse));
    _d.kept(QStringLiteral("mesa_halo_%1x%2").arg(r.width()).arg(r.height()), r.adjusted(-30, -30, 30, 30), [&] {
        // The widest step lies 25 units out, inside the 30 units kept around the panel; more or
        // wider steps need a larger margin, here and in the live area below. Their alpha falls
        // from 0.16 to 0.035.
        for (int i = 0; i < 6; ++i) {
            const double g = 5 + 4 * i;
            _d.stair(r.adjusted(-g, -g, g, g), 4, QColor::fromRgbF(1, 0.82f, 0.3f, float(0.16 - 0.025 * i)));
        }
    });
    ctx.p.setOpacity(was);
    _mark_live(r.adjusted(-30, -30, 30, 30));
    // 2. The border brightens while the flying target lands.
    const double land = _ui->mesa_anim >= 0 ? std::clamp((_ui->mesa_anim - 1.45) / 0.45, 0.0, 1.0) : 0.0;
    _d.panel(r, mix(QColor(0xff, 0xd2, 0x57), QColor(0xff, 0xf3, 0xc0), land), true);
    const double margin = compact ? 18 : 20;
    // 4.
    _d.text(QStringLiteral("A MESA PEDE"), QPointF(r.left() + margin, r.top() + (compact ? 30 : 34)),
            QStringLiteral("ui_sp4"), compact ? 19 : 21, QColor::fromRgba(PANEL_BORDER));
    // 5. The target's face, with its shadow and a gold outline.
    const double ch = r.height() - (compact ? 52 : 62);
    // Width follows from height by the card's proportions: a height of 126 gives 90.
    const double cw = ch * CARD_W / CARD_H;
    const QRectF card(r.left() + margin + 4, r.top() + (compact ? 40 : 48), cw, ch);
    // The same card round after round: kept at its size on screen.
    _d.kept(QStringLiteral("mesa_card_%1_%2x%3").arg(id_of(target)).arg(cw).arg(ch), card.adjusted(-2, -2, 8, 9), [&] {
        // Inside the callback the drawing goes to _d.p(), while _card paints through its context;
        // without this second context the card would go to the outer painter and not into the kept
        // picture.
        DrawContext inner{_d.p(), ctx.ui, ctx.view, _d, ctx.L, ctx.design, ctx.visible};
        _d.p().fillRect(card.translated(5, 6), QColor(0, 0, 0, 115));
        _card(inner, id_of(target), card);
        _d.p().setPen(QPen(QColor::fromRgba(PANEL_BORDER), 2));
        _d.p().setBrush(Qt::NoBrush);
        _d.p().drawRect(card);
    });
    // 6. The name.
    const double x = card.right() + (compact ? 14 : 18);
    // What remains between the card and the panel's right edge, less 12; names and lines are
    // shrunk by _d.fit to stay within it.
    const double room = r.right() - 12 - x;
    const QString name = name_of(target).toUpper();
    const double ns = _d.fit(name, QStringLiteral("ui"), compact ? 66 : 54, room);
    const QString plural = plural_of(target).toLower();
    if (compact) {
        _d.text(name, QPointF(x, card.top() + ns * 0.8), QStringLiteral("ui"), ns, QColor::fromRgba(IVORY),
                -1, Qt::AlignLeft, 5);
        const QString line = QStringLiteral("Diga que são %1").arg(plural);
        const double ls = _d.fit(line, QStringLiteral("ui_sp"), 21, room - 8);
        _d.text(line, QPointF(x, card.bottom() - 4), QStringLiteral("ui_sp"), ls, QColor::fromRgba(IVORY));
        return;
    }
    _d.text(name, QPointF(x, card.top() + ns * 0.85), QStringLiteral("ui"), ns, QColor::fromRgba(IVORY),
            -1, Qt::AlignLeft, 5);
    const QString say = QStringLiteral("Diga que são");
    // Both lines take the smaller of the two fitted sizes, so a long plural shrinks "Diga que são"
    // with it and the pair reads as one sentence.
    const double ls = std::min(_d.fit(say, QStringLiteral("ui"), 34, room - 14),
                               _d.fit(plural, QStringLiteral("ui"), 34, room - 14));
    // The two lines are placed from the panel's bottom upward, the first 1.05 text sizes above the
    // last, so they stay seated there at any size.
    const double last = r.bottom() - 16;
    _d.text(say, QPointF(x, last - 1.05 * ls), QStringLiteral("ui"), ls, QColor::fromRgba(IVORY), -1,
            Qt::AlignLeft, 3);
    _d.text(plural, QPointF(x, last), QStringLiteral("ui"), ls, GOLD_TEXT, -1, Qt::AlignLeft, 3);
}

// Everything follows from mesa_anim: the card turns over until 0.5, stands until 1.2, flies into
// the panel until 1.75 and fades from 1.7 to 1.9. The stages overlap on purpose in these numbers,
// so moving one limit means checking the others and the border's timing in _draw_mesa_pede.
void XequeView::_draw_mesa_anim(DrawContext& ctx)
{
    if (!_ui->g || !_ui->g->target()) return;
    const double t = _ui->mesa_anim;
    const Card target = *_ui->g->target();
    const QPointF centre = ctx.L.board.center();
    // The standing card takes 42% of the view's height, at most 460 units: a height of 1000 gives
    // 420, a scale of about 0.83.
    const double big = std::min(0.42 * ctx.h(), 460.0) / CARD_H;
    const QRectF panel = ctx.L.mesa;
    // 2.
    const double s = std::clamp(t / 0.25, 0.0, 1.0) * (1 - std::clamp((t - 1.2) / 0.4, 0.0, 1.0));
    if (s > 0) ctx.p.fillRect(ctx.visible, QColor::fromRgbF(0, 0, 0, float(0.55 * s)));
    double squeeze = 1, scale = big;
    QPointF at = centre;
    bool face = true;
    if (t < 0.5) {
        // 3. Turning over.
        const double k = t / 0.5;
        // The width shrinks to nothing at k = 0.5 and grows back. Back and face change places at
        // that same moment, when the card is edge-on, so the swap is not seen.
        squeeze = std::abs(std::cos(M_PI * k));
        face = k >= 0.5;
        scale = big * (0.6 + 0.4 * (1 - std::pow(1 - k, 2.5)));
    } else if (t >= 1.2) {
        // 5. Flying into the panel.
        const double k = std::pow(std::clamp((t - 1.2) / 0.55, 0.0, 1.0), 2.2);
        at = centre + (panel.center() - centre) * k;
        scale = big + (0.8 * panel.height() / CARD_H - big) * k;
    }
    const double opacity = 1 - std::clamp((t - 1.7) / 0.2, 0.0, 1.0);
    // The width never drops below 4% of the full card, so the rectangle does not collapse in the
    // middle of the turn.
    const QSizeF sz(CARD_W * scale * std::max(0.04, squeeze), CARD_H * scale);
    const QRectF card(at - QPointF(sz.width() / 2, sz.height() / 2), sz);
    if (t >= 0.5 && t < 1.2) {
        // 4. Rings around it while it stands.
        for (int i = 0; i < 5; ++i) {
            const double g = 6 + 6 * i;
            _d.rect_aa(card.adjusted(-g, -g, g, g), QColor::fromRgbF(1, 0.84f, 0.35f, float(0.13 - 0.022 * i)), 6);
        }
    }
    ctx.p.fillRect(card.adjusted(-3, -3, 3, 3), QColor::fromRgbF(0, 0, 0, float(0.5 * opacity)));
    _card(ctx, face ? id_of(target) : QStringLiteral("back"), card, opacity);
    // 8. The words over the card.
    const double ta = std::clamp((t - 0.45) / 0.2, 0.0, 1.0) * (1 - std::clamp((t - 1.1) / 0.2, 0.0, 1.0));
    if (ta <= 0) return;
    ctx.p.setOpacity(ta);
    _d.text(QStringLiteral("A MESA PEDE"), QPointF(0, card.top() - 76), QStringLiteral("ui_sp4"), 34,
            GOLD_TEXT, ctx.w(), Qt::AlignHCenter, 6);
    _d.text(name_of(target).toUpper(), QPointF(0, card.top() - 22), QStringLiteral("title"), 64,
            QColor::fromRgba(IVORY), ctx.w(), Qt::AlignHCenter, 8);
    _d.text(QStringLiteral("RODADA %1").arg(_ui->g->round_no()), QPointF(0, card.bottom() + 44),
            QStringLiteral("ui_sp4"), 26, QColor::fromRgba(IVORY), ctx.w(), Qt::AlignHCenter, 5);
    ctx.p.setOpacity(1);
}

// --- the centre clock ---

void XequeView::_draw_center_clock(DrawContext& ctx)
{
    XequeUi& ui = *_ui;
    const bool pulling = ui.phase == QLatin1String("clock");
    const int seat = ui.clock_focus();
    const QString visual = ui.clock_visual(seat);
    const double t = ui.t;
    // 2.
    const double op = pulling ? std::clamp(ui.phase_t / 0.35, 0.0, 1.0)
                              : 1 - std::clamp((ui.phase_t - 0.5) / 0.5, 0.0, 1.0);
    if (op <= 0) return;
    // 3.
    ctx.p.fillRect(ctx.visible, QColor::fromRgbF(0.02f, 0, 0.01f, float(0.76 * op)));
    // 4.
    QPointF at(ctx.w() / 2, ctx.h() / 2);
    // Different speeds on the two axes keep the shake from tracing a plain circle. "quase" only
    // trembles sideways, by 1.5 units.
    if (pulling) at += QPointF(std::sin(61 * t), std::cos(47 * t)) * 5;
    else if (visual == QLatin1String("quase")) at += QPointF(std::sin(40 * t), 0) * 1.5;
    // 5.
    const bool portrait = ui.layout.name == QLatin1String("portrait");
    double scale = ctx.L.clock.size * 2 * (portrait ? 1.8 : 2.2);
    double grow = 1;
    if (pulling) {
        const double g = std::clamp(ui.phase_t / 0.35, 0.0, 1.0);
        // A smooth step from 60% to full size, level at both ends: g = 0.5 gives 0.8. It takes the
        // same 0.35 as the fade.
        grow = 0.6 + 0.4 * (g * g * (3 - 2 * g));
    }
    const bool pulse = pulling || visual == QLatin1String("pulsando") || visual == QLatin1String("quase");
    const QImage tex = ui.art.clock(visual);
    // 6. The heartbeat behind it.
    const double hb = pulling ? std::pow(std::max(0.0, std::sin(t * 2 * M_PI / 0.62)), 6) : 0.0;
    // The height 512 stands in when the picture is missing, so the glow still has a size.
    const double tex_h = tex.isNull() ? 512 : tex.height();
    ctx.p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        const double r = 0.42 * tex_h * scale * grow + 18 * i;
        // The discs overlap, so their faint alphas add up toward the middle; each wider one is
        // weaker, down to a sixth of the first.
        ctx.p.setBrush(QColor::fromRgbF(0.85f, 0.08f, 0.06f, float((0.05 + 0.05 * hb) * op * (1 - i / 6.0))));
        ctx.p.drawEllipse(at, r, r);
    }
    // Applied after the glow is drawn, so the 3% swelling moves the clock alone and not the discs.
    if (pulse) scale *= 1 + 0.03 * std::sin(9 * t);
    ctx.p.setOpacity(op);
    _d.tex_center(tex, at, scale * grow);
    ctx.p.setOpacity(1);
}

// --- pile, deal, flights ---

int XequeView::pile_count() const
{
    // Counts the cards of all plays, less those turned up in a result phase and those still in
    // flight: plays of 3 and 2 with 2 flying leave 3. The limit of 6 matches the number of SLOTS
    // in _draw_pile, which indexes them by this count.
    const XequeUi& ui = *_ui;
    if (!ui.g) return 0;
    int n = 0;
    for (const Play& pl : ui.g->plays()) n += pl.count;
    const bool revealed = ui.phase == QLatin1String("reveal") || ui.phase == QLatin1String("clock") ||
                          ui.phase == QLatin1String("safe") || ui.phase == QLatin1String("mate");
    if (revealed && ui.result) n -= int(ui.result->cards.size());
    for (const XequeUi::Fly& f : ui.fly) n -= f.count;
    return std::clamp(n, 0, 6);
}

void XequeView::_draw_pile(DrawContext& ctx)
{
    const XequeUi& ui = *_ui;
    const int n = pile_count();
    // Each slot is an offset and a turn in radians, given for a card scale of 0.29; at 0.58 the
    // offsets double. Slots are filled in order, so a new card does not move those beneath it.
    static constexpr std::array<std::array<double, 3>, 6> SLOTS = {{{-34, 8, -0.26},
                                                                    {-10, -4, -0.08},
                                                                    {14, 2, 0.10},
                                                                    {32, 10, 0.24},
                                                                    {-22, 14, -0.16},
                                                                    {24, -8, 0.18}}};
    const double s = 2 * ctx.L.pile.size;
    const QImage back = ui.art.image(QString::fromLatin1(CARD_BACK));
    if (n == 0) return;
    // The pile lies still between plays: kept once per count.
    const double reach = CARD_H * s + 40 * s / 0.29;
    const QRectF outer(ctx.L.pile.at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    _d.kept(QStringLiteral("pile_%1_%2").arg(n).arg(s), outer, [&] {
        QPainter& p = _d.p();
        DrawContext inner{p, ctx.ui, ctx.view, _d, ctx.L, ctx.design, ctx.visible};
        for (int i = 0; i < n; ++i) {
            const auto& slot = SLOTS[std::size_t(i)];
            const QPointF at = ctx.L.pile.at + QPointF(slot[0], slot[1]) * (s / 0.29);
            if (back.isNull()) {
                p.save();
                p.translate(at);
                // QPainter turns in degrees while tex_center is given radians, hence the
                // conversion on the fallback path only.
                p.rotate(slot[2] * 180 / M_PI);
                _card(inner, QStringLiteral("back"), QRectF(-CARD_W * s / 2, -CARD_H * s / 2, CARD_W * s, CARD_H * s));
                p.restore();
                continue;
            }
            _d.tex_center(back, at, s, slot[2]);
        }
    });
}

// Needs a game in progress, since the player's hand is read from it. Each card's place depends
// only on deal_anim and its own start, so any frame can be drawn without the one before.
void XequeView::_draw_deal(DrawContext& ctx)
{
    const XequeUi& ui = *_ui;
    // Cards in flight move too fast for smoothing to show; drawn without it they cost a third.
    _d.set_smooth(false);
    const QImage back = ui.art.image(QString::fromLatin1(CARD_BACK));
    const int n0 = int(ui.g->private_hand(0).size());
    // Laid out for the full hand at once, so each card flies straight to its final place while
    // others are still under way.
    const std::vector<HandCard> hand = hand_layout(n0);
    for (int k = 0; k < int(ui.deal_order.size()); ++k) {
        const XequeUi::DealCard& item = ui.deal_order[std::size_t(k)];
        const double f = (ui.deal_anim - ui.deal_start(k)) / XequeUi::DEAL_FLIGHT;
        // Cards not yet started and cards already landed are both skipped.
        if (f < 0 || f >= 1) continue;
        QPointF to;
        if (item.seat == 0) {
            // A slot beyond the laid out hand falls back to the hand's anchor instead of reading
            // past the list.
            to = item.slot < int(hand.size()) ? hand[std::size_t(item.slot)].c : ctx.L.hand.at;
        } else {
            to = seat_anchor(item.seat);
        }
        const QPointF from = ctx.L.pile.at;
        const double e = ease_in_out(f);
        // The sine lifts the path by 60 units at the middle and by nothing at either end, so start
        // and landing stay exact.
        const QPointF at = from + (to - from) * e - QPointF(0, 60 * std::sin(M_PI * f));
        // Grows from 2 to 2.6 times the pile's size at the top of the arc and returns to 2, the
        // scale the pile is drawn at.
        const double scale = ctx.L.pile.size * (2 + 0.6 * std::sin(M_PI * f));
        const double rot = -0.6 + 1.2 * f + 0.4 * item.seat;
        if (back.isNull()) {
            ctx.p.save();
            ctx.p.translate(at);
            ctx.p.rotate(rot * 180 / M_PI);
            _card(ctx, QStringLiteral("back"),
                  QRectF(-CARD_W * scale / 2, -CARD_H * scale / 2, CARD_W * scale, CARD_H * scale));
            ctx.p.restore();
            continue;
        }
        _d.tex_center(back, at, scale, rot);
    }
    // The setting outlives this method, so it must be put back or whatever is drawn next would be
    // unsmoothed.
    _d.set_smooth(true);
}

namespace {

// Where a flight stands: its first card's centre.
QPointF fly_at(QPointF from, QPointF pile, double t)
{
    // Shared by _draw_fly and _fly_bounds, so the cards and the area reported for them cannot
    // drift apart.
    return from + (pile - from) * ease_in_out(std::clamp(t, 0.0, 1.0));
}

}  // namespace

// The index must be a valid one in _ui->fly. The box unites one square per card; a flight with a
// count of 0 gives an empty rectangle.
QRectF XequeView::_fly_bounds(int index)
{
    const XequeUi::Fly& f = _ui->fly[std::size_t(index)];
    const LayoutTable& L = this->L();
    const QPointF at = fly_at(f.from == 0 ? L.hand.at : seat_anchor(f.from), L.pile.at, f.t);
    const double s = 2 * L.pile.size;
    // Half the diagonal holds a card at any turn.
    const double half = 0.5 * std::hypot(CARD_W * s, CARD_H * s);
    QRectF r;
    for (int i = 0; i < f.count; ++i) {
        // The same step per card as in _draw_fly; changing one without the other would leave cards
        // outside the box.
        const QPointF c = at + QPointF(12 * i, -4 * i);
        r |= QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half);
    }
    return r;
}

void XequeView::_draw_fly(DrawContext& ctx)
{
    const XequeUi& ui = *_ui;
    _d.set_smooth(false);
    const QImage back = ui.art.image(QString::fromLatin1(CARD_BACK));
    const double s = 2 * ctx.L.pile.size;
    for (int n = 0; n < int(ui.fly.size()); ++n) {
        const XequeUi::Fly& f = ui.fly[std::size_t(n)];
        // Collects the area covered by each flight after the painter's transform, so in the
        // target's coordinates and not the table's. Rounding outward and the 3 extra units take in
        // the soft edges.
        _fly_building += ctx.p.worldTransform().mapRect(_fly_bounds(n)).toAlignedRect().adjusted(-3, -3, 3, 3);
        const QPointF from = f.from == 0 ? ctx.L.hand.at : seat_anchor(f.from);
        const QPointF at = fly_at(from, ctx.L.pile.at, f.t);
        for (int i = 0; i < f.count; ++i) {
            const QPointF c = at + QPointF(12 * i, -4 * i);
            // Fans the cards out: -0.2, -0.05 and 0.1 radians for the first three.
            const double rot = -0.2 + 0.15 * i;
            if (back.isNull()) {
                ctx.p.save();
                ctx.p.translate(c);
                ctx.p.rotate(rot * 180 / M_PI);
                _card(ctx, QStringLiteral("back"), QRectF(-CARD_W * s / 2, -CARD_H * s / 2, CARD_W * s, CARD_H * s));
                ctx.p.restore();
                continue;
            }
            _d.tex_center(back, c, s, rot);
        }
    }
    _d.set_smooth(true);
}

void XequeView::_draw_como_jogar(DrawContext& ctx, const QRectF& r)
{
    if (desk(*_ui)) {
        DeskPieces::como_jogar(ctx, r);
        return;
    }
    // The desktop table's framed panel; until its art is there the plain panel carries it.
    _d.panel(r);
    _d.text(QStringLiteral("COMO JOGAR"), QPointF(r.left() + 20, r.top() + 38), QStringLiteral("ui_sp4"), 24,
            QColor::fromRgba(PANEL_BORDER));
    const QStringList lines = {QStringLiteral("Baixe de *1 a 3* cartas"),
                               QStringLiteral("dizendo que são a peça"),
                               QStringLiteral("que a mesa pede."),
                               QStringLiteral("Desconfiou? *XEQUE!*"),
                               QStringLiteral("Quem erra aciona"),
                               QStringLiteral("o próprio relógio.")};
    for (int i = 0; i < lines.size(); ++i) {
        // The sixth line sits 302 units below the panel's top, so the rectangle passed in must be
        // taller than that.
        _d.rich(lines[i], QPointF(r.center().x(), r.top() + 92 + 42 * i), QStringLiteral("ui"), 28,
                QColor::fromRgba(IVORY), GOLD_TEXT);
    }
    (void)ctx;
}

QPointF XequeView::seat_anchor(int seat)
{
    // An unknown seat gets the board's centre, so a flight or deal still has somewhere to go and
    // the plates are not read out of range.
    if (seat < 0 || seat >= SEATS) return L().board.center();
    const PlateSlot& p = L().plates[std::size_t(seat)];
    return p.vertical() ? p.centre : p.rect.center();
}

}  // namespace xeque
