/*
 * Builds pages from a painted background with controls laid over it in the background's own
 * reference units. Both page builders work out a scale and a position, then share one routine that
 * stacks a click blocker, then the background; controls added later lie above both. The control
 * helpers also accept an ordinary widget as parent, in which case rectangles are its own pixels.
 * Parents own the widgets made here, so the returned pointers are not for the caller to delete.
 */
#include "ui_kit/ref_page.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/node_marks.h"
#include "ui_kit/art_button.h"
#include "ui_kit/kit.h"
#include "ui_kit/nine_slice_picture.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/scaled_page.h"

namespace ui_kit {

namespace {

// Empty means that pictures come from the asset locator; a folder set here replaces it entirely.
QString& pages_root()
{
    static QString root;
    return root;
}

// The blocker: dims what lies under the page and swallows every click that misses its controls.
class ClickBlock : public QWidget {
public:
    ClickBlock(double dim, QWidget* parent) : QWidget(parent), _dim(dim)
    {
        setObjectName(QString::fromLatin1(RefPage::CLICK_BLOCK_NAME));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // With no dimming nothing is painted, but the widget still takes the clicks.
        if (_dim <= 0) return;
        QPainter p(this);
        QColor c = QColor(RefPage::BLOCK_COLOUR);
        c.setAlphaF(float(std::clamp(_dim, 0.0, 1.0)));
        p.fillRect(rect(), c);
    }
    // An ignored mouse event would pass on to the parent widgets; accepting it ends it here.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }

private:
    double _dim;
};

// Places a child in reference units on a page, or in the parent's own pixels elsewhere.
void put(QWidget* parent, QWidget* child, const QRectF& rect, double font_px = 0,
         double outline = 0)
{
    if (auto* page = qobject_cast<ScaledPage*>(parent)) {
        page->place(child, rect, font_px, outline);
        return;
    }
    // Rounds outwards to whole pixels, so nothing is cut: x 10.4 with width 20.2 becomes 10 to 31.
    child->setGeometry(rect.toAlignedRect());
    if (font_px > 0) {
        // Only the size is replaced, so a caller must set the font family before calling put.
        QFont f = child->font();
        f.setPixelSize(std::max(1, int(std::lround(font_px))));
        child->setFont(f);
    }
    // A child added to a parent that is already visible stays hidden until shown.
    child->show();
}

ScaledPage* make_page(QWidget* canvas, const QString& background, QSizeF reference, double k,
                      QPointF position, double dim, QSizeF design)
{
    auto* page = new ScaledPage(reference, canvas);
    page->set_mapping(k, position);
    auto* block = new ClickBlock(dim, page);
    // Covers five design sizes each way, centred on the design area, so the blocker reaches past
    // the page's edges. With design width 1000, k 0.5 and position 250, it starts at -500 - 4000 =
    // -4500 units, which is canvas x -2000, and ends at 3000. The divisions need a k other than
    // zero.
    const QPointF at = -position / k - QPointF(design.width(), design.height()) * 2.0 / k;
    page->place(block, QRectF(at, design * 5.0 / k));
    auto* bg = new PictureNode(page);
    bg->setObjectName(QString::fromLatin1(RefPage::BACKGROUND_NAME));
    const QImage picture = RefPage::tex(background);
    // If the picture can't be read, the page is still built, with its blocker and an empty
    // background.
    if (!picture.isNull()) bg->set_image(picture);
    bg->set_fit(PictureNode::Fit::Stretch);
    bg->set_smooth(true);
    page->place(bg, QRectF(QPointF(0, 0), reference));
    page->show();
    return page;
}

}  // namespace

// Takes a name without its extension and reads the file anew on each call. A missing or unreadable
// file gives a null image, which callers must expect.
QImage RefPage::tex(const QString& name)
{
    const QString file = name + QStringLiteral(".png");
    QString path;
    if (!pages_root().isEmpty()) {
        path = QDir(pages_root()).filePath(file);
    } else {
        path = platform::AssetLocator().path(QString::fromLatin1(PAGES_FOLDER) + QLatin1Char('/') +
                                             file);
    }
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    return reader.read();
}

double RefPage::modal_scale(QSizeF reference, QSizeF design, double fraction)
{
    if (reference.isEmpty()) return 1.0;
    // The tighter side decides, so the whole page fits. For 800 x 600 in 1920 x 1080 at fraction
    // 0.9, the ratios are 2.16 and 1.62, and 1.62 is used.
    return std::min(design.width() * fraction / reference.width(),
                    design.height() * fraction / reference.height());
}

// Centres the scaled page on whole pixels. In the same case it measures 1296 x 972 and lands at
// (312, 54).
QPointF RefPage::modal_position(QSizeF reference, QSizeF design, double fraction)
{
    const double k = modal_scale(reference, design, fraction);
    return QPointF(std::round((design.width() - reference.width() * k) / 2.0),
                   std::round((design.height() - reference.height() * k) / 2.0));
}

QWidget* RefPage::full_page(QWidget* canvas, const QString& background, QSizeF size, double k,
                            double dim)
{
    // Scales about the centre, since the reference and design sizes are the same here: k = 1 gives
    // (0, 0), while 1.1 on a width of 1000 gives -50, an equal overhang on both sides.
    const QPointF position((size.width() - size.width() * k) / 2.0,
                           (size.height() - size.height() * k) / 2.0);
    return make_page(canvas, background, size, k, position, dim, size);
}

QWidget* RefPage::modal(QWidget* canvas, const QString& background, QSizeF reference, QSizeF design,
                        double dim, double fraction)
{
    const double k = modal_scale(reference, design, fraction);
    ScaledPage* page = make_page(canvas, background, reference, k,
                                 modal_position(reference, design, fraction), dim, design);
    platform::set_mark(page, platform::MARK_REF_FULL);
    platform::set_mark(page, platform::MARK_MODAL);
    return page;
}

// A null pointer or another kind of widget gives 1.0, which suits parents whose children are
// placed in plain pixels.
double RefPage::scale_of(const QWidget* page)
{
    const auto* p = qobject_cast<const ScaledPage*>(page);
    return p ? p->scale() : 1.0;
}

QPointF RefPage::position_of(const QWidget* page)
{
    const auto* p = qobject_cast<const ScaledPage*>(page);
    return p ? p->position() : QPointF();
}

OutlineLabel* RefPage::text(QWidget* parent, const QString& text, const QRectF& rect, int font_px,
                            const QColor& colour, bool serif, Qt::Alignment halign, bool bold)
{
    auto* label = new OutlineLabel(text, parent);
    // Lets clicks through to a button or hotspot lying under the text.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only the horizontal part of the argument counts; text is centred vertically in its box.
    label->setAlignment((halign & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    label->set_clip(true);
    if (serif) label->setFont(bold ? Kit::serif_bold(font_px) : Kit::serif(font_px));
    label->set_color(colour);
    label->set_outline(QColor(0, 0, 0, 140), 3);
    // Records the size as asked for, in the parent's units, before any scaling or rounding.
    platform::set_mark(label, platform::MARK_BOX, rect.size());
    put(parent, label, rect, font_px, 3);
    return label;
}

PictureNode* RefPage::image(QWidget* parent, const QImage& picture, const QRectF& rect, bool linear)
{
    auto* node = new PictureNode(parent);
    node->set_image(picture);
    node->set_fit(PictureNode::Fit::KeepAspect);
    node->set_smooth(linear);
    put(parent, node, rect);
    return node;
}

ArtButton* RefPage::art_button(QWidget* parent, const QString& picture, const QString& label,
                               const QRectF& rect, int font_px, const QColor& colour,
                               std::function<void()> action, int side)
{
    // The plate is a sibling created before the button, so it lies underneath, and the button
    // itself draws just the glow and the label. Both get the same rectangle; code that moves or
    // hides one must handle the other, which the mark below makes reachable.
    auto* art = new NineSlicePicture(NineSlice(tex(picture), QMargins(side, 12, side, 12)), parent);
    art->set_smooth(true);
    put(parent, art, rect);
    auto* button = new ArtButton(label, parent);
    using State = ArtButton::State;
    button->setFocusPolicy(Qt::NoFocus);
    const auto glow = ArtButton::Look::glow(QColor::fromRgbF(1.0f, 0.86f, 0.45f, 0.1f), 4);
    button->set_look(State::Hover, glow);
    button->set_look(State::Pressed, glow);
    button->setFont(Kit::serif_bold(font_px));
    // Sets the colour for all five states, so the label does not change on hover or press.
    for (State s : {State::Normal, State::Hover, State::Pressed, State::Disabled, State::Focus})
        button->set_text_color(s, colour);
    button->set_outline(QColor(0, 0, 0, 140), 3);
    button->set_content_margins(QMarginsF());
    // Calling an empty function object would throw, so nothing is connected without an action. The
    // button as context ends the connection when it is destroyed.
    if (action) QObject::connect(button, &QAbstractButton::clicked, button, [action] { action(); });
    platform::set_mark(button, platform::MARK_ART, QVariant::fromValue<QObject*>(art));
    put(parent, button, rect, font_px, 3);
    return button;
}

// Shows nothing of its own until hovered or pressed, so the art beneath serves as its face.
ArtButton* RefPage::hotspot(QWidget* parent, const QRectF& rect, std::function<void()> action,
                            const QString& name)
{
    auto* button = new ArtButton(parent);
    using State = ArtButton::State;
    button->setFocusPolicy(Qt::NoFocus);
    const auto glow = ArtButton::Look::glow(QColor::fromRgbF(1.0f, 0.86f, 0.45f, 0.08f), 6);
    button->set_look(State::Hover, glow);
    button->set_look(State::Pressed, glow);
    button->set_content_margins(QMarginsF());
    if (!name.isEmpty()) button->setObjectName(name);
    if (action) QObject::connect(button, &QAbstractButton::clicked, button, [action] { action(); });
    put(parent, button, rect);
    return button;
}

void RefPage::icon_text(QWidget* parent, const QImage& icon, const QString& label, QPointF centre,
                        int font_px, const QColor& colour, double icon_height)
{
    const double tw = QFontMetricsF(Kit::serif_bold(font_px)).horizontalAdvance(label);
    // The width includes an 8-unit gap. A 64 x 32 icon at height 24 takes 48 + 8 = 56; with a
    // 100-wide label centred on 200, the icon starts at 122 and the text at 178.
    const double iw = icon.isNull() ? 0.0 : icon_height * icon.width() / icon.height() + 8.0;
    const double x = centre.x() - (tw + iw) / 2.0;
    if (!icon.isNull())
        image(parent, icon, QRectF(x, centre.y() - icon_height / 2.0, iw - 8.0, icon_height));
    // The box is 8 units wider than the measured text because the label clips, and a small
    // difference in width would cut the last letter.
    text(parent, label, QRectF(x + iw, centre.y() - font_px, tw + 8.0, 2.0 * font_px), font_px,
         colour, true, Qt::AlignLeft);
}

void RefPage::set_pages_root_for_tests(const QString& folder)
{
    pages_root() = folder;
}

}  // namespace ui_kit
