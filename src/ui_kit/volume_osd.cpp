/*
 * Shows a sound level in a small panel that fades in, waits and fades out. show_volume writes the
 * texts and the bar, lays the panel out, starts the fade in and restarts the hold. From there the
 * clock drives everything through tick, which moves the opacity along the running fade and starts
 * the fade out when the hold ends. _opacity is the current state that a new fade starts from, and
 * the panel's opacity effect is kept equal to it.
 */
#include "ui_kit/volume_osd.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ui_kit/mobile_layout.h"

namespace ui_kit {

namespace {

constexpr char GOLD[] = "#f4ce7f";
constexpr char CREAM[] = "#efe3c4";

}  // namespace

VolumeOsd::VolumeOsd(QWidget* parent, const MobileLayout* layout, platform::FrameClock* clock)
    : CanvasLayer(platform::LAYER_VOLUME_DISPLAY, parent, Input::PassAll), _layout_rules(layout)
{
    setObjectName(QStringLiteral("VolumeOSDLayer"));
    _panel = new QWidget(this);
    _panel->setObjectName(QString::fromUtf8(NODE_NAME));
    _panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    _panel->setAttribute(Qt::WA_StyledBackground);
    _panel->setStyleSheet(QStringLiteral(
        "#VolumeOSD { background: rgba(22, 28, 40, 235); border: 2px solid #a07c3c; "
        "border-radius: 10px; }"));

    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(18, 10, 18, 10);
    column->setSpacing(6);
    auto* row = new QHBoxLayout();
    _title = new QLabel(_panel);
    _title->setTextFormat(Qt::PlainText);
    _value = new QLabel(_panel);
    _value->setTextFormat(Qt::PlainText);
    _value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(_title, 1);
    row->addWidget(_value);
    column->addLayout(row);
    _bar = new QProgressBar(_panel);
    _bar->setRange(0, 100);
    _bar->setTextVisible(false);
    _bar->setStyleSheet(QStringLiteral(
        "QProgressBar { background: rgba(0, 0, 0, 120); border: 1px solid #6b5530; "
        "border-radius: 3px; } QProgressBar::chunk { background: #f4ce7f; border-radius: 2px; }"));
    column->addWidget(_bar);

    // Starts at 0 to agree with _opacity, so the first fade begins from an invisible panel.
    auto* effect = new QGraphicsOpacityEffect(_panel);
    effect->setOpacity(0.0);
    _panel->setGraphicsEffect(effect);
    _panel->hide();
    // The layer itself stays shown (it never takes the pointer); a child made after its
    // window is up would otherwise stay hidden.
    show();
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &VolumeOsd::tick);
}

QString VolumeOsd::title_text() const
{
    return _title->text();
}

QString VolumeOsd::value_text() const
{
    return _value->text();
}

int VolumeOsd::bar_value() const
{
    return _bar->value();
}

bool VolumeOsd::panel_visible() const
{
    return _panel->isVisible();
}

// Can be called again at any moment, as while a slider moves: the texts change in place and the
// hold starts over. Any kind but "music" is titled as effects.
void VolumeOsd::show_volume(const QString& kind, double value)
{
    QString title = kind == QLatin1String("music") ? QStringLiteral("MÚSICA")
                                                   : QStringLiteral("EFEITOS");
    if (value <= 0) title += QString::fromUtf8(MUTE_SUFFIX);
    _title->setText(title);
    _value->setText(QString::number(std::lround(value)) + QLatin1Char('%'));
    // The bar is held to its range of 0 to 100, while the label prints the rounded value as given.
    _bar->setValue(int(std::clamp(std::lround(value), 0L, 100L)));
    _layout();
    _panel->show();
    // The time shrinks with the way left to go. Caught at opacity 0.4 during a fade out, the panel
    // needs 0.12 * 0.6 = 0.072 s; fully shown, it needs 0 s and nothing flickers.
    _fade_to(1.0, FADE_IN_S * (1.0 - _opacity));
    _hold = HOLD_S;
}

// Replaces any running fade and starts from the present opacity, so a change of direction makes no
// jump. A duration of zero or less applies the target at once and marks no fade as running, which
// also keeps tick from dividing by zero.
void VolumeOsd::_fade_to(double target, double seconds)
{
    _fade_from = _opacity;
    _fade_to_v = target;
    _fade_t = 0.0;
    _fade_len = seconds;
    if (seconds <= 0.0) {
        _opacity = target;
        _fade_len = -1.0;
    }
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(_panel->graphicsEffect()))
        effect->setOpacity(_opacity);
}

void VolumeOsd::tick(double delta)
{
    if (_fade_len >= 0.0) {
        _fade_t += delta;
        const double f = std::min(1.0, _fade_t / _fade_len);
        _opacity = _fade_from + (_fade_to_v - _fade_from) * f;
        if (f >= 1.0) {
            _fade_len = -1.0;
            // The panel is hidden once a fade out is complete, not when it starts.
            if (_fade_to_v <= 0.0) _panel->hide();
        }
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(_panel->graphicsEffect()))
            effect->setOpacity(_opacity);
    }
    // The hold runs during the fade in as well, so it counts from the last show_volume. When it
    // ends, the fade out begins here and takes its first step on the next tick.
    if (_hold > 0.0) {
        _hold -= delta;
        if (_hold <= 0.0) {
            _hold = 0.0;
            _fade_to(0.0, FADE_OUT_S);
        }
    }
}

// On a phone the panel stays within the safe area and is at most 260 px wide, elsewhere 420, with
// 16 px left free on both sides. An area 360 px wide on a phone gives min(328, 260) = 260.
void VolumeOsd::_layout()
{
    const QRectF visible(QPointF(0, 0), QSizeF(size()));
    const bool phone = _layout_rules && _layout_rules->active();
    const QRectF area = phone ? _layout_rules->safe_rect(visible, window()) : visible;
    const int font_px = phone ? 16 : 26;
    const double w = std::min(area.width() - 32, phone ? 260.0 : 420.0);
    const double bar_h = phone ? 8 : 12;
    const double top = area.top() + (phone ? 14 : 36);

    QFont font = platform::Fonts::title_font(font_px);
    font.setPixelSize(font_px);
    _title->setFont(font);
    _value->setFont(font);
    _title->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(GOLD)));
    _value->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(CREAM)));
    // The 36 is the column's left and right margin of 18 each, so the bar fills the panel's inner
    // width.
    _bar->setFixedSize(int(std::lround(w - 36)), int(bar_h));
    _panel->setFixedWidth(int(std::lround(w)));
    // Comes after the fonts and the bar size because the panel's height follows from them.
    _panel->adjustSize();
    _panel->move(int(std::lround(area.left() + (area.width() - w) / 2)), int(std::lround(top)));
}

bool VolumeOsd::event(QEvent* event)
{
    const bool handled = CanvasLayer::event(event);
    // A hidden panel can be skipped, since show_volume lays it out before showing it.
    if (event->type() == QEvent::Resize && _panel && _panel->isVisible()) _layout();
    return handled;
}

}  // namespace ui_kit
