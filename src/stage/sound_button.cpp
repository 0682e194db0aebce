/*
 * Paints a square sound switch in code, with the frame drawn here and the glyph left to ModeSound.
 */
#include "stage/sound_button.h"

#include <QPainter>

#include "ui_kit/mode_sound.h"

namespace stage {

SoundButton::SoundButton(const QString& kind, QWidget* parent) : QPushButton(parent), _kind(kind)
{
    setFixedSize(54, 54);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SoundButton::set_muted(bool muted)
{
    if (muted == _muted) return;
    _muted = muted;
    update();
}

void SoundButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the 2-pixel outline, which straddles its rectangle, inside the widget; the
    // glyph is left 36 x 36.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor::fromRgba(GOLD), 2));
    p.setBrush(QColor(underMouse() ? 0x22304a : 0x141c2e));
    p.drawRoundedRect(r, 12, 12);
    ui_kit::ModeSound::glyph(p, r.adjusted(8, 8, -8, -8), _kind, _muted, QColor::fromRgba(GOLD));
}

}  // namespace stage
