/*
 * Builds a modal from one scaled artwork and the child widgets laid over it. `begin` discards the
 * previous content and stores the new artwork, then the adding methods each create or adopt a
 * child and record its rectangle in artwork units. `relayout` turns those rectangles into pixels
 * with a single scale and origin, and runs when the modal is shown, when the parent resizes, on
 * bar ticks and after additions made while it is not hidden. A fade animation drives the modal's
 * opacity, while an external clock drives the bar. Escape reaches the modal through hooks
 * registered in the constructor, which find its buttons by object name.
 */
#include "ui_kit/desk_art_modal.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/esc_stack.h"

namespace ui_kit {

namespace {

// A transparent hotspot over a painted button: a faint warm light under the pointer, darker
// while held and when disabled.
class Hotspot : public QPushButton {
public:
    explicit Hotspot(QWidget* parent) : QPushButton(parent)
    {
        setFlat(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
    double radius = 18;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor tint;
        // The order sets the priority: disabled beats held, and held beats hover. With none of
        // them the colour stays invalid and nothing is painted, leaving the artwork's own button
        // as it is.
        if (!isEnabled()) tint = QColor::fromRgbF(0, 0, 0, 0.45f);
        else if (isDown()) tint = QColor::fromRgbF(0, 0, 0, 0.18f);
        else if (underMouse()) tint = QColor::fromRgbF(1.0f, 0.95f, 0.75f, 0.1f);
        if (!tint.isValid()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), radius, radius);
        p.fillPath(path, tint);
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
        return QPushButton::event(e);
    }
};

// The PL bar: the fill picture repeated along the bar's length up to the shown value.
class PlBar : public QWidget {
public:
    explicit PlBar(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("PlBar"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QString path =
            platform::AssetLocator().path(QStringLiteral("ranked/art/desk_bar_fill.png"));
        if (!path.isEmpty()) fill = QImage(path);
    }
    double value = 0;
    QImage fill;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // `value` is a percentage: a bar 300 pixels wide at 40 fills 120 pixels. Fills narrower
        // than one pixel are skipped.
        const double w = width() * std::clamp(value, 0.0, 100.0) / 100.0;
        if (w < 1) return;
        QPainter p(this);
        const QRectF r(0, 0, w, height());
        if (fill.isNull()) {
            QLinearGradient g(0, 0, 0, height());
            g.setColorAt(0, QColor(0xf2, 0xcf, 0x6e));
            g.setColorAt(1, QColor(0xa8, 0x74, 0x1f));
            p.fillRect(r, g);
            return;
        }
        const QImage tile = fill.scaledToHeight(std::max(1, height()), Qt::SmoothTransformation);
        // Tiles are drawn whole, so the clip is what cuts the last one off at the shown value.
        p.setClipRect(r);
        for (double x = 0; x < w; x += tile.width()) p.drawImage(QPointF(x, 0), tile);
    }
};

// A square picture cut to a disc with a soft edge (opaque to 0.485 of its size from the
// centre, clear at 0.5), sampling the middle `zoom` of the texture.
QImage circle_cut(const QImage& texture, int side, double zoom)
{
    side = std::max(2, side);
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (texture.isNull()) return out;
    // The source is a centred square based on the shorter side: a 200 x 300 texture with zoom 0.5
    // gives a square of 100 starting at (50, 100).
    const double src_side = std::min(texture.width(), texture.height()) * std::clamp(zoom, 0.05, 4.0);
    const QRectF src((texture.width() - src_side) / 2, (texture.height() - src_side) / 2,
                     src_side, src_side);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // loop below edits the pixels directly.
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, side, side), texture, src);
    }
    const double c = side / 2.0;
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Distance is measured from the pixel's centre as a share of the side. At 0.4925 the
            // factor is (0.5 - 0.4925) / 0.015 = 0.5, so that pixel keeps half its strength.
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / side;
            const double a = std::clamp((0.5 - d) / 0.015, 0.0, 1.0);
            if (a >= 1.0) continue;
            const QRgb v = line[x];
            // The format is premultiplied, so the colour channels must shrink together with alpha;
            // scaling alpha alone would leave invalid, too bright edge pixels.
            line[x] = qRgba(int(qRed(v) * a), int(qGreen(v) * a), int(qBlue(v) * a),
                            int(qAlpha(v) * a));
        }
    }
    return out;
}

}  // namespace

QFont DeskArtModal::font(Font which, int px)
{
    QFont f = which == Font::Title ? platform::Fonts::title_font(px, QFont::Bold)
              : which == Font::Body ? platform::Fonts::body_font(px, QFont::Bold)
                                    : platform::Fonts::body_font(px, QFont::Medium);
    // Qt rejects pixel sizes of zero or less, hence the floor of 1.
    f.setPixelSize(std::max(1, px));
    return f;
}

DeskArtModal::DeskArtModal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeskArtModal"));
    setAttribute(Qt::WA_NoMousePropagation);
    if (parent) {
        // The parent's resize events arrive through this filter, which is how the modal keeps
        // covering it. Without a parent, the geometry is left to the caller.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    // Hiding explicitly makes `isHidden` true until `show_modal`, so a screen can be filled item
    // by item without a layout pass for each.
    hide();
    // Because an `esc_open` hook is given, EscStack uses its answer alone and skips its own
    // visibility test, so `esc_open` has to check visibility itself.
    ui_kit::EscStack::register_member(
        this, {.esc_open = [this] { return esc_open(); }, .esc_close = [this] { esc_close(); }});
}

void DeskArtModal::bind_clock(platform::FrameClock* clock)
{
    // Dropping the old connection first keeps the bar from being advanced by two clocks, or twice
    // per tick when the same clock is bound again. The clock is not owned here.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (_clock) connect(_clock, &platform::FrameClock::ticked, this, &DeskArtModal::advance);
}

void DeskArtModal::begin(const QImage& artwork, QSizeF ref_size, const QString& kind_name,
                         bool with_dim)
{
    // This also resets `below` and `side_trim`, so a screen that needs them must set them after
    // `begin`. `frac` is not reset and carries over from the previous screen.
    clear();
    kind = kind_name;
    ref = ref_size;
    _dim = with_dim;
    _artwork = artwork;
    update();
}

void DeskArtModal::clear()
{
    // Tracked controls are released even if they have since moved to another parent. Most are met
    // again in the next loop, which does no harm because repeated `deleteLater` calls delete an
    // object once.
    for (const Item& item : _items)
        if (item.control) item.control->deleteLater();
    // Old items leave at once by name (Escape looks buttons up by name) and are freed later,
    // since clear may run from one of their own presses.
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child)) {
            w->hide();
            w->setObjectName(QString());
            w->deleteLater();
        }
    _items.clear();
    _artwork = QImage();
    _dim = false;
    _bar = nullptr;
    _has_bar = false;
    _bar_t = 1;
    kind.clear();
    below = 0;
    side_trim = 0;
    update();
}

ui_kit::OutlineLabel* DeskArtModal::label(const QString& text, const QRectF& rect, double size,
                                          const QColor& colour, Font which, Qt::Alignment align,
                                          bool wrap)
{
    auto* l = new ui_kit::OutlineLabel(text, this);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->set_color(colour);
    // The 12 is only a starting size; `_place` sets the real one from `size` and the scale. Of
    // `align`, only the horizontal part is used, as text is always centred vertically.
    l->setFont(font(which, 12));
    l->setAlignment((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    l->setWordWrap(wrap);
    l->set_shadow(QColor(0, 0, 0, 153), QPoint(0, 2));
    l->show();
    _items.push_back({l, rect, size, 0});
    if (!isHidden()) relayout();
    return l;
}

ui_kit::PictureNode* DeskArtModal::image(const QImage& texture, const QRectF& rect, bool circle,
                                         double zoom)
{
    auto* pic = new ui_kit::PictureNode(this);
    pic->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The uncut texture and its zoom stay on the widget so that `_place` can cut a new disc from
    // the full picture at each size, instead of rescaling an already cut one.
    pic->setProperty("circle", circle);
    pic->setProperty("zoom", zoom);
    pic->setProperty("texture", texture);
    if (circle) {
        pic->set_fit(ui_kit::PictureNode::Fit::Stretch);
        pic->set_image(circle_cut(texture, int(std::ceil(std::min(rect.width(), rect.height()))),
                                  zoom));
    } else {
        pic->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
        pic->set_image(texture);
    }
    pic->set_smooth(true);
    pic->show();
    _items.push_back({pic, rect, 0, 0});
    if (!isHidden()) relayout();
    return pic;
}

QPushButton* DeskArtModal::button(const QRectF& rect, std::function<void()> action,
                                  const QString& id, double radius)
{
    auto* b = new Hotspot(this);
    b->setObjectName(id);
    connect(b, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    b->show();
    _items.push_back({b, rect, 0, radius});
    if (!isHidden()) relayout();
    return b;
}

QWidget* DeskArtModal::add_item(QWidget* control, const QRectF& rect)
{
    if (!control) return nullptr;
    // The modal becomes the parent, so `clear` will delete the control. Qt hides a widget when its
    // parent is set, which is why `show` follows.
    control->setParent(this);
    control->show();
    _items.push_back({control, rect, 0, 0});
    if (!isHidden()) relayout();
    return control;
}

QWidget* DeskArtModal::bar(const QRectF& rect, double from, double to)
{
    auto* b = new PlBar(this);
    // Only the latest bar is animated; an earlier one on the same screen keeps the value it had
    // reached.
    _bar = b;
    _bar_rect = rect;
    _bar_from = std::clamp(from, 0.0, 100.0);
    _bar_to = std::clamp(to, 0.0, 100.0);
    _bar_t = 0;
    _has_bar = true;
    b->value = bar_value();
    b->show();
    _items.push_back({b, rect, 0, 0});
    if (!isHidden()) relayout();
    return b;
}

double DeskArtModal::bar_value() const
{
    if (!_has_bar) return 0;
    // Cubic ease-out: halfway through, k = 1 - 0.5^3 = 0.875, so a bar going from 20 to 60 already
    // shows 55.
    const double k = 1.0 - std::pow(1.0 - std::clamp(_bar_t, 0.0, 1.0), 3);
    return _bar_from + (_bar_to - _bar_from) * k;
}

void DeskArtModal::advance(double dt)
{
    if (!_has_bar || _bar_t >= 1 || !_bar) return;
    // `dt` is in the same unit as `BAR_TIME`; a step of 0.45 covers half the run. The cap at 1
    // makes the bar end exactly on its target, after which ticks return early.
    _bar_t = std::min(1.0, _bar_t + dt / BAR_TIME);
    static_cast<PlBar*>(_bar.data())->value = bar_value();
    relayout();
}

void DeskArtModal::show_modal()
{
    if (parentWidget()) setGeometry(parentWidget()->rect());
    show();
    raise();
    // Without artwork the widget is shown but neither laid out nor faded, and `is_open` stays
    // false.
    if (_artwork.isNull()) return;
    relayout();
    // Starts transparent before the animation runs, so the content does not flash at full strength
    // first.
    _set_opacity(0);
    if (!_fade) {
        _fade = new QVariantAnimation(this);
        _fade->setStartValue(0.0);
        _fade->setEndValue(1.0);
        _fade->setEasingCurve(QEasingCurve::OutCubic);
        connect(_fade, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { _set_opacity(v.toDouble()); });
    }
    _fade->stop();
    _fade->setDuration(int(FADE_IN * 1000));
    _fade->start();
}

void DeskArtModal::_set_opacity(double value)
{
    _opacity = std::clamp(value, 0.0, 1.0);
    if (_opacity >= 1.0) {
        // Fully shown: no effect, so the children draw straight onto the screen.
        if (_effect) {
            // The widget owns its effect and deletes it here, so the pointer must be cleared for
            // the next fade to create a new one.
            setGraphicsEffect(nullptr);
            _effect = nullptr;
        }
        return;
    }
    if (!_effect) {
        _effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(_effect);
    }
    _effect->setOpacity(_opacity);
}

void DeskArtModal::close()
{
    // The fade has to stop before the opacity is reset, or a later step would bring the effect
    // back.
    if (_fade) _fade->stop();
    _set_opacity(1);
    hide();
    clear();
}

bool DeskArtModal::is_open() const
{
    return !isHidden() && !_artwork.isNull();
}

bool DeskArtModal::esc_open() const
{
    if (!is_open() || !isVisible()) return false;
    // A button merely has to exist here, while `esc_close` also wants it visible and enabled. With
    // a disabled exit button the modal therefore still takes Escape, but nothing is pressed.
    for (const QString& name : ESC_BUTTONS)
        if (findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly)) return true;
    return false;
}

void DeskArtModal::esc_close()
{
    for (const QString& name : ESC_BUTTONS) {
        auto* b = findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
        if (b && b->isVisibleTo(this) && b->isEnabled()) {
            // The click runs the button's action, which may clear or refill the modal, so the
            // search ends here rather than going on to press a second button.
            b->click();
            return;
        }
    }
}

double DeskArtModal::scale_k() const
{
    const double W = width(), H = height();
    double share = WIDTH_SHARE;
    // On narrow screens the artwork's side margins may run off the edges. With `side_trim` 0.1 the
    // share is 0.98 / 0.8 = 1.225, so at width 400 the art may be 490 wide and its middle 80%
    // fills 392. `side_trim` must stay below 0.5.
    if (W < NARROW_WIDTH && side_trim > 0) share = 0.98 / (1.0 - 2.0 * side_trim);
    const double art_h = ref.height() + below;
    if (ref.width() <= 0 || art_h <= 0) return 1.0;
    return std::min(H * frac / art_h, W * share / ref.width());
}

QRectF DeskArtModal::art_rect() const
{
    const double k = scale_k();
    const QSizeF s = ref * k;
    // The art and the `below` strip are centred as one block. For a 1000 x 800 artwork with
    // `below` 200 in a 1000 x 1000 modal, k is 0.9, the art starts at y = 50 and is 720 high, and
    // 180 pixels remain under it before the bottom margin.
    const double total_h = (ref.height() + below) * k;
    return {(width() - s.width()) / 2.0, (height() - total_h) / 2.0, s.width(), s.height()};
}

void DeskArtModal::relayout()
{
    const double k = scale_k();
    const QPointF origin = art_rect().topLeft();
    for (const Item& item : _items) _place(item, k, origin);
    update();
}

void DeskArtModal::_place(const Item& item, double k, QPointF origin)
{
    if (!item.control) return;
    const QRectF r(origin + item.rect.topLeft() * k, item.rect.size() * k);
    item.control->setGeometry(r.toRect());
    if (auto* l = qobject_cast<ui_kit::OutlineLabel*>(item.control.data())) {
        int px = std::max(MIN_TEXT_PX, int(std::lround(item.size * k)));
        QFont f = l->font();
        f.setPixelSize(px);
        // Unwrapped text shrinks a pixel at a time until it fits its rectangle or reaches
        // `MIN_TEXT_PX`; wrapped text keeps its scaled size. Each pass starts again from `size`,
        // so text grows back when the modal does.
        if (!l->wordWrap()) {
            while (px > MIN_TEXT_PX && QFontMetricsF(f).horizontalAdvance(l->text()) > r.width()) {
                f.setPixelSize(--px);
            }
        }
        l->setFont(f);
        l->set_outline(QColor::fromRgbF(0.02f, 0.02f, 0.02f, 0.92f),
                       std::max(2, int(std::lround(px * 0.12))));
    } else if (auto* b = dynamic_cast<Hotspot*>(item.control.data())) {
        // Hotspot has no Q_OBJECT macro, so it is recognised with `dynamic_cast` rather than
        // `qobject_cast`.
        b->radius = item.radius * k;
    } else if (auto* pic = qobject_cast<ui_kit::PictureNode*>(item.control.data());
               pic && pic->property("circle").toBool()) {
        const int side = std::max(2, int(std::ceil(std::min(r.width(), r.height()))));
        // Cutting a disc visits every pixel, so it is repeated only when the side has changed; bar
        // ticks also come through here.
        if (pic->image().width() != side)
            pic->set_image(circle_cut(pic->property("texture").value<QImage>(), side,
                                      pic->property("zoom").toDouble()));
    }
}

bool DeskArtModal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        relayout();
    }
    // The event is passed on, not consumed, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void DeskArtModal::mousePressEvent(QMouseEvent* event)
{
    event->accept();  // the modal catches every press outside its hotspots
}

void DeskArtModal::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (_dim) p.fillRect(rect(), DIM);
    if (_artwork.isNull()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(art_rect(), _artwork);
}

}  // namespace ui_kit
