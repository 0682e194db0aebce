/*
 * Draws a typing hint over a QLineEdit, computed from one clock that starts with the field and
 * never restarts. A timer that runs only between showEvent and hideEvent asks for repaints, and
 * each paint turns the elapsed seconds into a frame strength and a caret state.
 */
#include "social/chat_input.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace social {

ChatInput::ChatInput(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setPlaceholderText(QString::fromUtf8(PLACEHOLDER));
    setMaxLength(200);
    _clock.start();
    // A slow tick is enough for a breathing frame and a caret; it runs only while shown.
    _tick.setInterval(50);
    connect(&_tick, &QTimer::timeout, this, [this] {
        if (!isReadOnly() && isEnabled()) update();
    });
}

double ChatInput::_t() const
{
    return double(_clock.elapsed()) / 1000.0;
}

double ChatInput::frame_strength(double t) const
{
    if (hasFocus()) return 1.0;
    // A sine moved into 0..1: 0.5 at t = 0, 1 at t = 0.4 and 0 at t = 1.2.
    return 0.5 + 0.5 * std::sin(2 * std::numbers::pi * t / PULSE_S);
}

bool ChatInput::caret_shown(double t) const
{
    if (hasFocus() || !text().isEmpty()) return false;
    // The bar fills the first 0.6 s of each 1.1 s: t = 1.5 leaves 0.4 and shows it, t = 0.8 does
    // not.
    return std::fmod(t, BLINK_S) < BLINK_ON_S;
}

void ChatInput::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (isReadOnly() || !isEnabled()) return;
    const double t = _t();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = frame_strength(t);
    QColor gold(0xf4, 0xce, 0x7f);
    gold.setAlphaF(0.25 + 0.55 * s);
    p.setPen(QPen(gold, 2.0));
    p.setBrush(Qt::NoBrush);
    // Moved in by half the 2 px pen, so the stroke is not clipped at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    if (caret_shown(t)) {
        const QMargins m = textMargins();
        const double h = height() * 0.5;
        p.fillRect(QRectF(8 + m.left(), (height() - h) / 2, 2.5, h), QColor(0xf4, 0xce, 0x7f));
    }
}

void ChatInput::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    _tick.start();
}

void ChatInput::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    _tick.stop();
}

}  // namespace social
