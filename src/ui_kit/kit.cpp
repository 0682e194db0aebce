/*
 * Turns names of painted pictures into fonts, nine-slice frames and dressed widgets. A request
 * reads its picture through `tex`, resizes it when needed and hands the result to a `NineSlice` or
 * a widget. Originals, failed reads and resized copies share one static map, so the order of calls
 * affects speed only. A missing picture stops nothing: frames come back empty, and widgets are
 * still built and sized.
 */
#include "ui_kit/kit.h"

#include <QDir>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/lanczos.h"
#include "ui_kit/art_button.h"
#include "ui_kit/nine_slice_picture.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"

namespace ui_kit {

namespace {

// The kit cache: text key -> picture; a null picture records a file that does not exist.
struct KitCache {
    // Three key forms live side by side: the bare name for an original, path + "@" + scale, and
    // name + "#h" + height. The suffixes keep copies apart from originals.
    QHash<QString, QImage> entries;
    QString art_root;  // empty: the packaged assets
};

KitCache& cache()
{
    // Built on first use and kept until the program ends. The map has no lock of its own, so kit
    // calls belong on one thread.
    static KitCache instance;
    return instance;
}

QString path_of(const QString& name)
{
    const QString relative =
        QString::fromLatin1(Kit::ART_FOLDER) + QLatin1Char('/') + name + QStringLiteral(".png");
    // A test root holds the pictures directly, without the ART_FOLDER part.
    if (!cache().art_root.isEmpty())
        return QDir(cache().art_root).filePath(name + QStringLiteral(".png"));
    const QString found = platform::AssetLocator().path(relative);
    // The relative path stands in for a picture that was not found, so the read in `tex` fails and
    // yields a null image.
    return found.isEmpty() ? relative : found;
}

}  // namespace

QFont Kit::font_bold(int px)
{
    return platform::Fonts::title_font(px, QFont::Bold);
}

QFont Kit::serif_bold(int px)
{
    return platform::Fonts::body_font(px, QFont::Bold);
}

QFont Kit::serif(int px)
{
    return platform::Fonts::body_font(px, QFont::Medium);
}

// The pointer leads into the static table, so it stays valid and the caller must not free it.
// Matching is case-sensitive.
const Kit::FrameRow* Kit::row(const QString& kind)
{
    for (const FrameRow& r : FRAMES)
        if (kind == QLatin1String(r.kind)) return &r;
    return nullptr;
}

QImage Kit::tex(const QString& name)
{
    auto& entries = cache().entries;
    const auto it = entries.constFind(name);
    if (it != entries.constEnd()) return it.value();
    QImageReader reader(path_of(name));
    QImage image = reader.read();
    if (!image.isNull()) image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Null images are stored too, so a file added after a failed read stays unseen until the cache
    // is cleared.
    entries.insert(name, image);
    return image;
}

QImage Kit::scaled_tex(const QString& name, double k)
{
    const QImage source = tex(name);
    if (source.isNull()) return {};
    // Scales that agree to three decimals share the copy made first: 1 / 1.757 is filed under
    // "0.569".
    const QString key = path_of(name) + QLatin1Char('@') + QString::number(k, 'f', 3);
    auto& entries = cache().entries;
    const auto it = entries.constFind(key);
    if (it != entries.constEnd()) return it.value();
    const QImage scaled = platform::Lanczos::scaled(source, k);
    entries.insert(key, scaled);
    return scaled;
}

QImage Kit::tex_at_height(const QString& name, double height)
{
    const QImage source = tex(name);
    // This also guards the division below and keeps the resized height positive.
    if (source.isNull() || height <= 0) return {};
    const QString key = name + QStringLiteral("#h") + QString::number(height, 'f', 1);
    auto& entries = cache().entries;
    const auto it = entries.constFind(key);
    if (it != entries.constEnd()) return it.value();
    const double k = height / source.height();
    // A 300 x 120 picture at height 48 gives k = 0.4 and a 120 x 48 copy. The floor of 1 keeps a
    // very thin picture from rounding to zero pixels.
    const QSize size(std::max(1, int(std::lround(source.width() * k))),
                     std::max(1, int(std::lround(height))));
    const QImage scaled = platform::Lanczos::resize(source, size);
    entries.insert(key, scaled);
    return scaled;
}

NineSlice Kit::box(const QString& kind, double k, QPointF pad, const QColor& tint)
{
    const FrameRow* r = row(kind);
    if (!r) {
        qWarning("[kit] frame kind %s is not in the table", qPrintable(kind));
        return {};
    }
    const QString picture = QString::fromLatin1(r->picture);
    const QImage source = tex(picture);
    if (source.isNull()) return {};
    QMarginsF content;
    // Only the sign of pad.x() decides; a pad of (0, 0) means no padding, not the derived one.
    if (pad.x() >= 0) {
        content = QMarginsF(pad.x(), pad.y(), pad.x(), pad.y());
    } else {
        // For "btn_verde" at k = 0.5 this gives 40 * 0.5 + 6 = 26 at the sides and 30 * 0.5 * 0.5
        // = 7.5 above and below.
        const double side = r->left * k + 6.0;
        const double top = r->top * k * 0.5;
        content = QMarginsF(side, top, side, top);
    }
    NineSlice frame;
    // At full size the original is used directly, without a resized copy in the cache.
    if (std::abs(k - 1.0) < 1e-6) {
        frame = NineSlice(source, QMargins(r->left, r->top, r->right, r->bottom), tint);
    } else {
        // The slice margins must shrink with the picture, or the cuts would miss the painted
        // corners. "btn_azul" at 0.42 gets 14 left, 17 right and 13 top and bottom.
        auto m = [k](int v) { return int(std::lround(v * k)); };
        frame = NineSlice(scaled_tex(picture, k),
                          QMargins(m(r->left), m(r->top), m(r->right), m(r->bottom)), tint);
    }
    frame.set_content_margins(content);
    return frame;
}

void Kit::button(ArtButton* button, const QString& kind, double k, int font_px, const QString& icon)
{
    if (!button) return;
    using State = ArtButton::State;
    // The frame is built once and copied per state with another tint, so four states need one
    // resized picture.
    const NineSlice normal = box(kind, k);
    NineSlice hover = normal;
    hover.set_tint(1.18, 1.14, 1.05);
    NineSlice pressed = normal;
    pressed.set_tint(0.88, 0.88, 0.88);
    NineSlice disabled = normal;
    disabled.set_tint(0.55, 0.55, 0.55);
    auto look = [](const NineSlice& f) {
        return f.is_empty() ? ArtButton::Look::empty() : ArtButton::Look::of(f);
    };
    button->set_look(State::Normal, look(normal));
    button->set_look(State::Hover, look(hover));
    button->set_look(State::Pressed, look(pressed));
    button->set_look(State::Disabled, look(disabled));
    button->set_look(State::Focus, ArtButton::Look::empty());
    button->setFont(serif_bold(font_px));
    for (State s : {State::Normal, State::Hover, State::Pressed, State::Focus})
        button->set_text_color(s, QColor(CREAM));
    button->set_text_color(State::Disabled, QColor(DISABLED_TEXT));
    button->set_outline(QColor(0, 0, 0, 140), 3);
    if (!icon.isEmpty()) {
        const QImage picture = tex(icon);
        if (!picture.isNull()) {
            // Both sizes follow the font: 20 pixels give 34 and 12.
            button->set_art_icon(picture, int(std::lround(font_px * 1.7)),
                                 int(std::lround(font_px * 0.6)));
        }
    }
    button->updateGeometry();
}

void Kit::label(QLabel* label, int font_px, const QColor& colour, bool bold)
{
    if (!label) return;
    label->setFont(bold ? serif_bold(font_px) : serif(font_px));
    // Starting from the label's own palette leaves its other colours as they were.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    if (auto* outlined = qobject_cast<OutlineLabel*>(label))
        outlined->set_outline(QColor(0, 0, 0, 128), 2);
}

PictureNode* Kit::icon(const QString& name, double height, QWidget* parent)
{
    auto* node = new PictureNode(parent);
    const QImage picture = tex(name);
    const int h = int(std::lround(height));
    if (picture.isNull()) {
        node->set_min_size(QSize(h, h));
    } else {
        node->set_image_from(picture, path_of(name));
        // The width uses the unrounded height, so rounding happens once: a 100 x 50 picture at
        // height 24 is 48 wide.
        node->set_min_size(QSize(int(std::lround(height * picture.width() / picture.height())), h));
    }
    node->set_fit(PictureNode::Fit::KeepAspect);
    node->set_smooth(true);
    node->resize(node->minimumSizeHint());
    return node;
}

NineSlicePicture* Kit::plate(const QString& name, double width, double height, int side,
                             QWidget* parent)
{
    auto* node = new NineSlicePicture(parent);
    const QImage source = tex(name);
    if (!source.isNull()) {
        const double k = height / source.height();
        const int margin = int(std::lround(side * k));
        // The picture already has the plate's height, so the top and bottom margins are zero.
        // `side` is scaled alike: 60 pixels of a 120 tall picture become 24 on a plate 48 high.
        node->set_frame(NineSlice(tex_at_height(name, height), QMargins(margin, 0, margin, 0)));
    }
    node->set_smooth(true);
    node->set_min_size(QSize(int(std::lround(width)), int(std::lround(height))));
    node->resize(node->minimumSizeHint());
    return node;
}

int Kit::cache_size()
{
    // A picture used at one other scale counts twice, as original and as copy.
    return int(cache().entries.size());
}

void Kit::set_art_root_for_tests(const QString& folder)
{
    // Originals are filed by name alone, so without this pictures from the former folder would
    // still be served. An empty `folder` returns to the packaged art.
    cache().entries.clear();
    cache().art_root = folder;
}

}  // namespace ui_kit
