/*
 * Draws and runs a modal window over the home screen: shade, frame picture, title, invisible back
 * button and a body for content. `build` comes once, then `open` and `close` as often as needed.
 * `_layout` picks the landscape or portrait picture from the parent's size and places frame,
 * title, back button and body with one origin and one scale. While the modal is visible, a clock
 * tick advances the fade and puts the body back on its rectangle. The back button and accepted
 * shade presses end in `go_back`, which closes and then runs `back_to`.
 */
#include "ui_kit/home_modal.h"

#include <QAbstractButton>
#include <QDebug>
#include <QElapsedTimer>
#include <QGraphicsEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "platform/node_marks.h"
#include "ui_kit/art_source.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/web_text_field.h"

namespace ui_kit {

namespace {

// The entries are guarded pointers that turn null when their modal is destroyed, so readers test
// each one before using it.
QList<QPointer<HomeModal>>& group()
{
    static QList<QPointer<HomeModal>> members;
    return members;
}

// A stand-in frame when the packaged picture is missing: navy plate, wood rim, gold trim, a
// green title band and a navy back plate at the rectangles the layout uses.
QImage painted_frame(QSize size, QRect title, QRect back, QRect body)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the 4 px line on this inset covers 2 to 6 px from the edge
    // and is not cut off.
    const QRectF outer = QRectF(QPointF(4, 4), QSizeF(size) - QSizeF(8, 8));
    p.setPen(QPen(QColor(0xf2c66d), 4));
    p.setBrush(QColor(0x7a4b26));
    p.drawRoundedRect(outer, 24, 24);
    p.setBrush(QColor(0x141c30));
    p.drawRoundedRect(outer.adjusted(30, 30, -30, -30), 14, 14);
    p.setPen(QPen(QColor(0xc99a45), 2));
    p.setBrush(QColor(0x0c1222));
    p.drawRoundedRect(QRectF(body).adjusted(-4, -4, 4, 4), 8, 8);
    p.setPen(QPen(QColor(0xf2c66d), 5));
    p.setBrush(QColor(0x1d5a33));
    p.drawRoundedRect(QRectF(title), 10, 10);
    p.setBrush(QColor(0x1b2b52));
    p.drawRoundedRect(QRectF(back), 10, 10);
    return image;
}

// An unknown path and a picture that fails to load both end in the painted frame, so callers
// always get an image. It is painted at the size the layout constants refer to, and the same
// title, back and body rectangles fit either one.
QImage load_frame(const char* relative, QSize fallback_size, QRect title, QRect back, QRect body)
{
    const QString path = platform::AssetLocator().path(QString::fromUtf8(relative));
    QImage image;
    if (!path.isEmpty()) image.load(path);
    if (image.isNull()) {
        qWarning().noquote() << "[modal] moldura ausente, desenhada no código:" << relative;
        return painted_frame(fallback_size, title, back, body);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QColor shifted(const QColor& colour, double amount)
{
    // Lighten (amount > 0) or darken (amount < 0) towards white or black.
    const auto mix = [amount](int c) {
        // The channel moves by that share of its distance to the target: 21 with 0.08 gives 21 +
        // 234 * 0.08 = 39.72, so 40; with -0.04 it gives 20.16, so 20.
        const double target = amount > 0 ? 255.0 : 0.0;
        return int(std::lround(c + (target - c) * std::abs(amount)));
    };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()), colour.alpha());
}

// The dark full-screen shade; its presses go to the modal.
class ModalShade : public QWidget {
public:
    ModalShade(QWidget* parent, std::function<void()> on_press)
        : QWidget(parent), _on_press(std::move(on_press))
    {
        setObjectName(QStringLiteral("ModalShade"));
        setAttribute(Qt::WA_AcceptTouchEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * HomeModal::SHADE_ALPHA))));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && _on_press) _on_press();
        // Accepted for every button, because an ignored press would travel on to the parent
        // widget.
        event->accept();
    }

private:
    std::function<void()> _on_press;
};

// The frame picture. The composed copy for the current size is made once per layout that
// changes the size, so painting only draws one pixmap.
class ModalFrame : public QWidget {
public:
    explicit ModalFrame(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ModalFrame"));
    }

    // Picture at `scale` as a stretched whole (landscape), or as a vertical nine-patch with
    // fixed top and bottom and a tiled middle, laid out at `image_h` picture pixels.
    void set_picture(const QImage* image, bool nine_patch, double scale, double image_h)
    {
        // Reads the widget's current size, so the geometry must be set before this call. `scale`
        // and `image_h` need no comparison: `_layout` derives them from the same view size as the
        // frame's geometry. The picture is kept as a pointer and must outlive the widget, which
        // the static frames do.
        const QSize device = size() * devicePixelRatioF();
        if (image == _image && nine_patch == _nine && device == _composed_size) return;
        _image = image;
        _nine = nine_patch;
        _composed_size = device;
        _compose(scale, image_h);
        update();
    }
    int compose_count() const { return _composes; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(rect(), _composed);
    }
    // Swallows presses on the frame so they do not travel to the modal. The shade is a sibling,
    // not a parent, so a press here does not close anything.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    void _compose(double scale, double image_h)
    {
        ++_composes;
        if (!_image || _image->isNull() || _composed_size.isEmpty()) {
            _composed = QPixmap();
            return;
        }
        QImage out(_composed_size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const double sx = double(_composed_size.width()) / _image->width();
        if (!_nine) {
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(_composed_size)), *_image);
        } else {
            // Picture pixels -> device pixels; the layout height is image_h picture pixels.
            const double k = _composed_size.height() / std::max(1.0, image_h);
            const double top = HomeModal::CEL_TOP;
            const double bottom = HomeModal::CEL_BOTTOM;
            const double src_h = _image->height();
            // At least 1, or the loop below would never advance when top and bottom fill the whole
            // picture.
            const double mid_src = std::max(1.0, src_h - top - bottom);
            p.drawImage(QRectF(0, 0, _composed_size.width(), top * k), *_image,
                        QRectF(0, 0, _image->width(), top));
            const double mid_h = std::max(0.0, image_h - top - bottom);
            // The middle is repeated, not stretched, and the last strip is cut to fit: a 500 pixel
            // middle in a 1200 pixel gap gives strips of 500, 500 and 200.
            for (double y = 0; y < mid_h; y += mid_src) {
                const double h = std::min(mid_src, mid_h - y);
                p.drawImage(QRectF(0, (top + y) * k, _composed_size.width(), h * k), *_image,
                            QRectF(0, top, _image->width(), h));
            }
            p.drawImage(QRectF(0, (image_h - bottom) * k, _composed_size.width(), bottom * k),
                        *_image, QRectF(0, src_h - bottom, _image->width(), bottom));
        }
        (void)sx;
        (void)scale;
        p.end();
        _composed = QPixmap::fromImage(out);
        _composed.setDevicePixelRatio(devicePixelRatioF());
    }

    const QImage* _image = nullptr;
    bool _nine = false;
    QSize _composed_size;
    QPixmap _composed;
    int _composes = 0;
};

// The invisible back button: empty looks, a faint gold glow on hover and press.
class ModalBackButton : public QPushButton {
public:
    explicit ModalBackButton(QWidget* parent) : QPushButton(parent)
    {
        setObjectName(QString::fromUtf8(HomeModal::BACK_NAME));
        setFlat(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The base class is not called, so neither bevel nor text appears; the plate seen here
        // belongs to the frame picture underneath.
        if (!(underMouse() || isDown())) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(1.0f, 0.86f, 0.45f, 0.1f));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    bool event(QEvent* event) override
    {
        // The glow depends on the pointer, so entering and leaving must each trigger a repaint.
        // WA_Hover, set above, is what makes these events arrive.
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
        return QPushButton::event(event);
    }
};

// The house pill look on any button, painted through a style sheet.
QString pill_sheet(bool on, bool narrow)
{
    const QColor bg = on ? QColor(0xd9a33a) : QColor(0x15213a);
    const QColor border = on ? QColor(0xfff0b8) : QColor(0xc99a45);
    const QColor text = on ? QColor(0x2a1a04) : QColor(HomeModal::CREAM);
    const int side = narrow ? 6 : 12;
    // The four-string `arg` fills %1 to %4 in one pass and the second call fills the remaining %5
    // with the side padding.
    const auto state = [&](const char* selector, const QColor& fill) {
        return QStringLiteral("QPushButton%1 { background: %2; border: 2px solid %3; "
                              "border-radius: 3px; color: %4; padding: 6px %5px; }")
            .arg(QString::fromUtf8(selector), fill.name(), border.name(), text.name())
            .arg(side);
    };
    // Order matters: for rules of equal weight the later one wins, and a pressed button is usually
    // hovered too, so `:pressed` must follow `:hover`. `:disabled` comes last and restores the
    // plain fill.
    return state("", bg) + state(":hover", shifted(bg, 0.08)) +
           state(":pressed", shifted(bg, -0.04)) + state(":disabled", bg);
}

}  // namespace

HomeModal::HomeModal(QWidget* parent)
    : CanvasLayer(platform::LAYER_HOME_MODAL, parent, Input::Block)
{
    // A modal joins the group when constructed, not when built, so `group_members` can include one
    // that has no parts yet.
    group().append(this);
    hide();
}

HomeModal::~HomeModal()
{
    // Covers a modal destroyed while still open, which would otherwise leave its covered mark set.
    WebTextField::set_covered(this, false);
    group().removeAll(QPointer<HomeModal>(this));
    group().removeAll(QPointer<HomeModal>());
}

QList<HomeModal*> HomeModal::group_members()
{
    QList<HomeModal*> out;
    for (const auto& member : group()) {
        if (member) out.append(member.data());
    }
    return out;
}

// Loaded on first use and kept until the program ends. ModalFrame stores a pointer to this image,
// and `_refresh_back_art` relies on its cache key staying the same.
const QImage& HomeModal::pc_frame()
{
    static const QImage image = load_frame(FRAME_PC, FRAME_PC_SIZE, PC_TITLE, PC_CLOSE, PC_BODY);
    return image;
}

const QImage& HomeModal::cel_frame()
{
    static const QImage image =
        load_frame(FRAME_CEL, QSize(FRAME_CEL_WIDTH, CEL_MIN_HEIGHT), CEL_TITLE, CEL_CLOSE,
                   QRect(CEL_BODY_LEFT, CEL_TOP + 6, CEL_BODY_RIGHT - CEL_BODY_LEFT, 152));
    return image;
}

// Follows the orientation chosen by the last `_layout`; before the first one it depends on the
// initial value of `_cel`.
QImage HomeModal::frame_image() const
{
    return _cel ? cel_frame() : pc_frame();
}

void HomeModal::build(QObject* hub, const QString& title, platform::FrameClock* clock)
{
    if (_built) {
        qWarning() << "[modal] build chamado duas vezes:" << title;
        return;
    }
    _built = true;
    _hub = hub;
    _clock = clock;
    set_layer(platform::LAYER_HOME_MODAL);
    hide();
    // No `esc_layer` is offered, so the stack uses the nearest canvas layer, which is this modal's
    // own. `esc_close` takes precedence over the stack's default of hiding the widget.
    EscStack::register_member(this, {.is_open = [this] { return is_open(); },
                                     .esc_close = [this] { esc_close(); }});

    // Creation order is drawing order: shade, frame, title, back button, body.
    _shade = new ModalShade(this, [this] { _shade_input(); });
    _frame = new ModalFrame(this);

    _title = label(title, 30, QColor(GOLD));
    _title->setParent(this);
    _title->setObjectName(QStringLiteral("ModalTitle"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (auto* outlined = qobject_cast<ui_kit::OutlineLabel*>(_title)) {
        outlined->set_outline(QColor(OUTLINE), 6);
        outlined->set_clip(true);
    }

    _close_button = new ModalBackButton(this);
    connect(_close_button, &QPushButton::clicked, this, [this] { go_back(); });
    // The mark carries a function instead of a picture, so whoever calls it gets the frame and
    // plate for the current orientation, even after a switch between landscape and portrait.
    platform::set_mark(_close_button, platform::MARK_ART_SRC,
                       QVariant::fromValue(ui_kit::ArtSourceFn([this] {
                           return ui_kit::ArtSource{frame_image(), QRectF(back_plate())};
                       })));

    _body = new QWidget(this);
    _body->setObjectName(QStringLiteral("ModalBody"));
    _body_layout = new QVBoxLayout(_body);
    _body_layout->setContentsMargins(0, 0, 0, 0);
    _body_layout->setSpacing(BODY_SPACING);
    _body->installEventFilter(this);

    // The clock is optional: without one `tick` is not connected, and `open` then skips the fade.
    if (_clock) connect(_clock, &platform::FrameClock::ticked, this, &HomeModal::tick);
}

QSizeF HomeModal::visible_size() const
{
    const QWidget* parent = parentWidget();
    // Until the parent has a size, 1280 x 720 stands in, so the scales computed from it stay above
    // zero.
    if (!parent || parent->size().isEmpty()) return QSizeF(1280, 720);
    return QSizeF(parent->size());
}

int HomeModal::ts(int fs) const
{
    const QSizeF vs = visible_size();
    // Both limits must be met: size 30 becomes 42 in a 1280 x 720 view but stays 30 at 999 x 720.
    if (vs.width() >= 1000 && vs.height() >= 600) return int(std::lround(fs * 1.4));
    return fs;
}

QLabel* HomeModal::label(const QString& text, int fs, const QColor& colour, bool semi) const
{
    // Created without a parent, so the caller has to put it in a layout or give it one. Plain text
    // format keeps markup in the string from being interpreted.
    auto* label = new ui_kit::OutlineLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = platform::Fonts::title_font(ts(fs), semi ? QFont::DemiBold : QFont::Bold);
    font.setPixelSize(ts(fs));
    label->setFont(font);
    label->set_color(colour);
    label->set_outline(QColor(OUTLINE), 3);
    return label;
}

// Returned without a parent and with no click handler; the caller adds both. `style_button` can
// later switch its look between on and off.
QPushButton* HomeModal::button(const QString& text, int fs, bool on) const
{
    auto* button = new QPushButton(text);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = platform::Fonts::title_font(ts(fs));
    font.setPixelSize(ts(fs));
    button->setFont(font);
    style_button(button, on);
    return button;
}

void HomeModal::style_button(QAbstractButton* button, bool on) const
{
    if (!button) return;
    button->setStyleSheet(pill_sheet(on, narrow()));
    // An existing shadow is reused, so restyling does not build a new one. Any other effect on the
    // button is replaced, and Qt deletes it. The side padding comes from the view width at the
    // time of the call.
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(button->graphicsEffect());
    if (!shadow) {
        shadow = new QGraphicsDropShadowEffect(button);
        button->setGraphicsEffect(shadow);
    }
    shadow->setColor(QColor(0, 0, 0, int(std::lround(255 * 0.45))));
    shadow->setBlurRadius(3);
    shadow->setOffset(0, 2);
}

bool HomeModal::is_open() const
{
    return isVisible();
}

bool HomeModal::portrait() const
{
    // h > 1.15 w, compared as h * 20 > w * 23: 1.15 has no exact binary form, and a view
    // of exactly that aspect (700 x 805) must stay landscape.
    const QSizeF vs = visible_size();
    return vs.height() * 20 > vs.width() * 23;
}

bool HomeModal::narrow() const
{
    return visible_size().width() < 520;
}

// The value has no fixed starting point, so only differences between two readings mean anything.
// Without a clock, all modals share one timer that starts on the first call.
qint64 HomeModal::_now_ms() const
{
    if (_clock) return qint64(std::llround(_clock->elapsed() * 1000.0));
    static QElapsedTimer monotonic;
    if (!monotonic.isValid()) monotonic.start();
    return monotonic.elapsed();
}

void HomeModal::open()
{
    if (!_built) {
        qWarning() << "[modal] open antes de build";
        return;
    }
    show();
    raise();
    CanvasLayer::restack(parentWidget());
    WebTextField::set_covered(this, true);
    for (QWidget* part : {_frame, _body, static_cast<QWidget*>(_title),
                          static_cast<QWidget*>(_close_button)}) {
        // `close` hides these parts one by one, so showing the modal alone would not bring them
        // back.
        part->show();
    }
    // Calling `open` on an open modal restarts both the shade guard and the fade.
    _opened_ms = _now_ms();
    // Needed on every opening, because `event` ignores size changes while the modal is hidden.
    _layout();
    // With no clock nothing would ever advance the fade, so the modal starts fully shown.
    _fade = _clock ? 0.0 : 1.0;
    _fading = _clock != nullptr;
    _apply_fade();
}

void HomeModal::close()
{
    // Done before the visibility test, so the covered mark is released even if the modal is
    // already hidden. The return below then keeps `closed` from being emitted twice.
    WebTextField::set_covered(this, false);
    if (!isVisible()) return;
    hide();
    for (QWidget* part : {_frame, _body, static_cast<QWidget*>(_title),
                          static_cast<QWidget*>(_close_button)}) {
        if (part) part->hide();
    }
    _fading = false;
    emit closed();
}

void HomeModal::go_back()
{
    // Taken out and cleared first, so it runs at most once and a handler of `closed` can set a new
    // `back_to` without losing it. It runs after the closing, so it may open another modal or this
    // one again.
    auto then = std::move(back_to);
    back_to = nullptr;
    close();
    if (then) then();
}

void HomeModal::_shade_input()
{
    // Ignores presses shortly after opening, so a double tap on whatever opened the modal does not
    // close it again.
    if (_now_ms() - _opened_ms > SHADE_GUARD_MS) go_back();
}

void HomeModal::tick(double delta)
{
    if (!isVisible()) return;
    if (_fading) {
        // Linear and capped at 1: with a delta of half FADE_S, two ticks complete the fade.
        _fade = std::min(1.0, _fade + delta / FADE_S);
        _fading = _fade < 1.0;
        _apply_fade();
    }
    _pin_body();
}

void HomeModal::_apply_fade()
{
    // Shade and back button are not in this list, so they show at full strength from the first
    // frame.
    for (QWidget* faded : {_frame, static_cast<QWidget*>(_title), _body}) {
        if (!faded) continue;
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(faded->graphicsEffect());
        // A fully shown part carries no effect at all: one merely switched off still keeps the
        // window from drawing the body's contents over the home.
        if (_fade >= 1.0) {
            if (effect) faded->setGraphicsEffect(nullptr);
            continue;
        }
        if (!effect) {
            if (faded->graphicsEffect()) continue;  // a look of the modal's own
            effect = new QGraphicsOpacityEffect(faded);
            faded->setGraphicsEffect(effect);
        }
        effect->setOpacity(_fade);
    }
}

void HomeModal::_pin_body()
{
    if (!_body || _body_rect.isEmpty()) return;
    const QRect target = _body_rect.toRect();
    // The comparison also ends a loop: `setGeometry` sends move and resize events through
    // `eventFilter`, which calls back here and finds the geometry already right.
    if (_body->geometry() != target) _body->setGeometry(target);
}

int HomeModal::_fit_title(int fs, double max_w)
{
    QFont font = _title->font();
    // Steps down one pixel at a time and stops at 9 even if the text is still too wide. If a title
    // is 500 wide at size 40 and `max_w` is 400, the limit is 376, so it settles near 30, where it
    // measures about 375. The size is returned; the caller applies it.
    while (fs > 9) {
        font.setPixelSize(fs);
        if (QFontMetricsF(font).horizontalAdvance(_title->text()) <= max_w * 0.94) break;
        --fs;
    }
    if (auto* outlined = qobject_cast<ui_kit::OutlineLabel*>(_title)) {
        outlined->set_outline(QColor(OUTLINE), std::clamp(int(std::lround(fs * 0.2)), 2, 6));
    }
    return fs;
}

void HomeModal::_layout()
{
    if (!_built) return;
    const QSizeF vs = visible_size();
    _shade->setGeometry(QRect(QPoint(0, 0), vs.toSize()));

    QPointF origin;
    QRect title_rect;
    QRect close_rect;
    const bool was_cel = _cel;
    if (portrait()) {
        _cel = true;
        // A 400 wide view gives a 392 wide frame, a 700 wide one stops at 560 and leaves 70 on
        // each side. The picture height then grows to fill the view, but not below CEL_MIN_HEIGHT.
        const double w = std::min(vs.width() - 8, 560.0);
        _scale = w / FRAME_CEL_WIDTH;
        _image_h = std::max(double(CEL_MIN_HEIGHT), (vs.height() - 16) / _scale);
        origin = QPointF(std::floor((vs.width() - w) / 2),
                         std::floor((vs.height() - _image_h * _scale) / 2));
        _frame_rect = QRectF(origin, QSizeF(w, _image_h * _scale));
        _title_size_raw = int(std::clamp(96 * _scale * 0.62, 18.0, 40.0));
        title_rect = CEL_TITLE;
        close_rect = CEL_CLOSE;
        // Starts 6 picture pixels below the top strip and, with the extra 24 in its height, ends
        // 30 pixels inside the bottom strip.
        _body_rect = QRectF(origin.x() + CEL_BODY_LEFT * _scale, origin.y() + (CEL_TOP + 6) * _scale,
                            (CEL_BODY_RIGHT - CEL_BODY_LEFT) * _scale,
                            (_image_h - CEL_TOP - CEL_BOTTOM + 24) * _scale);
    } else {
        _cel = false;
        // The tighter of width and height decides, and the cap of 1.0 means the landscape picture
        // is shrunk but never enlarged.
        _scale = std::min({(vs.width() - 16) / FRAME_PC_SIZE.width(),
                           (vs.height() - 8) / FRAME_PC_SIZE.height(), 1.0});
        _image_h = FRAME_PC_SIZE.height();
        const QSizeF size = QSizeF(FRAME_PC_SIZE) * _scale;
        origin = QPointF(std::floor((vs.width() - size.width()) / 2),
                         std::floor((vs.height() - size.height()) / 2));
        _frame_rect = QRectF(origin, size);
        // The fraction is cut off, not rounded: at a scale of 0.5 this is 19.25, so 19.
        _title_size_raw = int(std::clamp(70 * _scale * 0.55, 10.0, 40.0));
        title_rect = PC_TITLE;
        close_rect = PC_CLOSE;
        _body_rect = QRectF(origin + QPointF(PC_BODY.topLeft()) * _scale,
                            QSizeF(PC_BODY.size()) * _scale);
    }
    const auto place = [&](const QRect& r) {
        // Rounds outwards to whole pixels, so the result covers the whole scaled rectangle.
        return QRectF(origin + QPointF(r.topLeft()) * _scale, QSizeF(r.size()) * _scale)
            .toAlignedRect();
    };

    // Must precede `set_picture`, which composes for the size the frame has at that moment.
    _frame->setGeometry(_frame_rect.toAlignedRect());
    static_cast<ModalFrame*>(_frame)->set_picture(_cel ? &cel_frame() : &pc_frame(), _cel,
                                                  _scale, _image_h);
    _title_size = _fit_title(_title_size_raw, title_rect.width() * _scale * 0.92);
    QFont font = _title->font();
    font.setPixelSize(_title_size);
    _title->setFont(font);
    _title->setGeometry(place(title_rect));
    _close_button->setGeometry(place(close_rect));
    if (was_cel != _cel || _back_art.isNull()) _refresh_back_art();
    _pin_body();
}

void HomeModal::_refresh_back_art()
{
    const QImage& now = _cel ? cel_frame() : pc_frame();
    // Copies of a QImage share its cache key, so equal keys mean the same picture and the pulse is
    // left alone.
    if (!_back_art.isNull() && _back_art.cacheKey() == now.cacheKey()) return;
    _back_art = now;
    // The pulse rebuilds its plate for the new picture when it offers `refresh`.
    if (auto* pulse = _close_button->findChild<QWidget*>(QStringLiteral("BackPulse"),
                                                         Qt::FindDirectChildrenOnly)) {
        // The child is found by name and asked through its meta-object, so its type need not be
        // known here; without a `refresh` slot nothing is called.
        if (pulse->metaObject()->indexOfMethod("refresh()") >= 0) {
            QMetaObject::invokeMethod(pulse, "refresh");
        }
    }
}

bool HomeModal::event(QEvent* event)
{
    const bool handled = CanvasLayer::event(event);
    // A hidden modal skips this, as `open` lays it out again.
    if (event->type() == QEvent::Resize && _built && isVisible()) _layout();
    return handled;
}

bool HomeModal::eventFilter(QObject* watched, QEvent* event)
{
    // A container that grows with its content is put back on its rectangle at once.
    if (watched == _body && isVisible() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        _pin_body();
    }
    return CanvasLayer::eventFilter(watched, event);
}

}  // namespace ui_kit
