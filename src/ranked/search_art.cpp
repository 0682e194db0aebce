/*
 * Paints and runs the search screen's canvas: a background picture with two outlined text lines
 * over it and one button that is a child widget. Reference rectangles from OnlineArt::Search are
 * multiplied by the scale k that layout() computes, so layout() has to run before the first
 * meaningful paint. open() loads the picture and sets the starting opacity, advance() raises that
 * opacity from the caller's clock, and close() drops the picture. paintEvent() keeps a scaled copy
 * which opaque_rect() then relies on.
 */
#include "ranked/search_art.h"

#include "ui_kit/opaque_core.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "ranked/online_art.h"
#include "ui_kit/outlined_text.h"

namespace ranked {

namespace {

using S = OnlineArt::Search;

QFont mode_font(double px)
{
    QFont f = platform::Fonts::title_font(int(px), QFont::Bold);
    // Qt wants a pixel size above zero, so a tiny scale still yields 1.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    return f;
}

// The cancel control: nothing drawn but a faint warm highlight while hovered or pressed.
class CancelHit : public QPushButton {
public:
    explicit CancelHit(QWidget* parent) : QPushButton(parent)
    {
        setObjectName(QStringLiteral("SearchCancel"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setFlat(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The base class paint is never called, so at rest the button leaves the painted canvas
        // beneath it untouched.
        if (!underMouse() && !isDown()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 214, 150, isDown() ? 56 : 34));
        const double r = height() * 0.22;
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), r, r);
    }
};

}  // namespace

SearchArt::SearchArt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchArt"));
    _cancel = new CancelHit(this);
    // An explicitly hidden child stays hidden when its parent is shown, so nothing appears until
    // open().
    hide();
}

int SearchArt::fit_px(const QString& text)
{
    const double room = S::MODE_LINE.width() - 16;
    for (const int px : SIZES)
        if (QFontMetricsF(mode_font(px)).horizontalAdvance(text) <= room) return px;
    // Text too wide even at the smallest size still gets 28 and runs past the room.
    return 28;
}

void SearchArt::open(bool fade)
{
    if (_bg.isNull()) _bg.load(platform::AssetLocator().path(QString::fromLatin1(BG_PATH)));
    opacity = fade ? 0.0 : 1.0;
    show();
    raise();
}

void SearchArt::close()
{
    hide();
    _bg = QImage();  // the picture is held only while searching
    _bg_scaled = QImage();
    _bg_core = QRect();
}

void SearchArt::layout(const QSize& viewport)
{
    // The smaller ratio wins so both sides fit. For a 1920 × 1080 viewport, height decides: k =
    // 993.6 / 1086 ≈ 0.915, giving 1325 × 994 placed at (297, 43).
    k = std::min(SHARE * viewport.width() / S::SIZE.width(), SHARE * viewport.height() / S::SIZE.height());
    const int w = int(std::lround(S::SIZE.width() * k));
    const int h = int(std::lround(S::SIZE.height() * k));
    const QRect r((viewport.width() - w) / 2, (viewport.height() - h) / 2, w, h);
    if (geometry() != r) setGeometry(r);
    const QRectF c(S::CANCEL.topLeft() * k, S::CANCEL.size() * k);
    if (_cancel->geometry() != c.toRect()) _cancel->setGeometry(c.toRect());
}

bool SearchArt::set_mode_text(const QString& text)
{
    if (text == mode_text) return false;
    mode_text = text;
    mode_px = fit_px(text);
    update();
    return true;
}

void SearchArt::set_time_text(const QString& text)
{
    if (text == time_text) return;
    time_text = text;
    update();
}

void SearchArt::advance(double dt)
{
    // Once opaque this neither changes state nor repaints, so it can be called on every tick. From
    // 0, a dt of 0.06 s gives a third of the fade.
    if (opacity >= 1.0) return;
    opacity = std::min(1.0, opacity + dt / FADE_SECS);
    update();
}

void SearchArt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // opacity itself grows linearly; the easing applies only here, so 0.5 is painted at 0.875.
    p.setOpacity(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(opacity));
    if (!_bg.isNull()) {
        // The background is scaled once per size; a frame only copies it.
        const qreal dpr = devicePixelRatioF();
        // Measured in device pixels: a 1325 × 994 canvas at ratio 2 needs 2650 × 1988. A resize or
        // a move to a screen with another ratio therefore rebuilds the copy.
        const QSize want = (QSizeF(size()) * dpr).toSize();
        if (_bg_scaled.size() != want) {
            _bg_scaled = _bg.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            _bg_scaled.setDevicePixelRatio(dpr);
            _bg_core = ui_kit::opaque_core(_bg_scaled);
        }
        // Copied as it is: the smoothing hint would send it down the slow general path.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QPointF(0, 0), _bg_scaled);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    auto draw_line = [&](const QString& text, const QRectF& ref, double px, const QColor& colour) {
        const QRectF r(ref.topLeft() * k, ref.size() * k);
        ui_kit::TextLook look;
        look.font = mode_font(px * k);
        look.fill = colour;
        look.outline = QColor(10, 6, 2, 230);
        look.outline_px = std::max(1.5, 5 * k);
        const QFontMetricsF fm(look.font);
        const double w = ui_kit::OutlinedText::advance(text, look);
        // The baseline sits half a capital's height below the centre, which centres capitals and
        // digits rather than the font's full line box.
        ui_kit::OutlinedText::draw(p, QPointF(r.center().x() - w / 2, r.center().y() + fm.capHeight() / 2), text,
                                   look);
    };
    draw_line(mode_text, S::MODE_LINE, mode_px, QColor(0xf4, 0xea, 0xd2));
    draw_line(time_text, S::TIME_LINE, 84, QColor(0xf7, 0xd2, 0x7a));
}

QRect SearchArt::opaque_rect() const
{
    // After a resize the old scaled copy no longer matches, so the answer is empty until the next
    // paint rebuilds it.
    if (!isVisible() || opacity < 1.0 || _bg_scaled.isNull() ||
        _bg_scaled.size() != (QSizeF(size()) * devicePixelRatioF()).toSize())
        return {};
    return ui_kit::inner_units(_bg_core, _bg_scaled.devicePixelRatio(), QPointF(pos()));
}

void SearchArt::mousePressEvent(QMouseEvent* event)
{
    event->accept();  // the canvas takes the pointer over its area
}

}  // namespace ranked
