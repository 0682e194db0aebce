/*
 * Turns a flat push button into a hit area that paints only its glow. Press, release, enter and
 * leave all go through _set_glow, which schedules a repaint when the state changes, and paintEvent
 * then draws the lit slice. Qt emits released before clicked, so the glow is settled before the
 * action runs.
 */
#include "hub/mobile_hotspot.h"

#include <QPainter>
#include <QInputDevice>

#include "hub/menu_entry.h"

namespace hub {

namespace {

bool has_touch_screen()
{
    for (const QInputDevice* d : QInputDevice::devices())
        if (d->type() == QInputDevice::DeviceType::TouchScreen) return true;
    return false;
}

}  // namespace

MobileHotspot::MobileHotspot(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setObjectName(name_for(caption));
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(this, &QPushButton::pressed, this, [this] { _set_glow(true); });
    connect(this, &QPushButton::released, this, [this] { _set_glow(_hover_glow && _hover); });
    connect(this, &QPushButton::clicked, this, [this] {
        // The action may close the page that holds this button: keep what runs after it.
        const auto after = _after;
        if (_action) _action();
        if (after) after();
    });
}

QString MobileHotspot::name_for(const QString& caption)
{
    QString name = caption;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("Ref_") + name;
}

void MobileHotspot::set_glow_art(const QImage& slice)
{
    // Lit once here, so a repaint only scales the stored image; a null slice clears any earlier
    // glow.
    _glow = slice.isNull() ? QImage() : MenuEntry::lit(slice);
    update();
}

void MobileHotspot::_set_glow(bool on)
{
    if (_glow_on == on) return;
    _glow_on = on;
    update();
}

void MobileHotspot::paintEvent(QPaintEvent*)
{
    // The base paintEvent is not called, so the caption stays readable through text() but is never
    // drawn.
    if (!_glow_on || _glow.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(rect()), _glow);
}

void MobileHotspot::enterEvent(QEnterEvent* event)
{
    _hover = true;
    if (_hover_glow && !has_touch_screen()) _set_glow(true);
    QPushButton::enterEvent(event);
}

void MobileHotspot::leaveEvent(QEvent* event)
{
    _hover = false;
    // A held button keeps its glow; the released handler then clears it, because _hover is already
    // false.
    if (!isDown()) _set_glow(false);
    QPushButton::leaveEvent(event);
}

}  // namespace hub
