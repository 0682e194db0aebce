/*
 * Paints a flat button as one fitted line of outlined text whose wording and colour follow a
 * single flag. set_active asks for a repaint only on a real change, and paintEvent derives
 * everything else from the flag, the size and the pressed state, so nothing is cached.
 */
#include "hub/mobile_club_entry.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/fonts.h"
#include "ui_kit/outlined_text.h"

namespace hub {

MobileClubEntry::MobileClubEntry(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("ClubHomeEntryMobile"));
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("VELDOR PREMIUM"));
}

void MobileClubEntry::set_active(bool on)
{
    if (_active == on) return;
    _active = on;
    update();
}

QString MobileClubEntry::title() const
{
    return _active ? QStringLiteral("CLUB ATIVO") : QStringLiteral("SEJA MEMBRO");
}

void MobileClubEntry::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 219, 115, 40));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
    }
    // The painted crown seal takes the left quarter of the plate; the title is narrowed to
    // fit the rest and centred in it.
    const QRectF box(width() * 0.27, 0, width() * 0.68, height());
    ui_kit::TextLook look;
    look.font = platform::Fonts::title_font(std::max(8, int(height() * 0.36)));
    look.fill = _active ? QColor(0x8f, 0xe0, 0xa0) : QColor(0xf4, 0xce, 0x7f);
    look.outline = QColor(0x10, 0x0a, 0x04);
    look.outline_px = std::max(2.0, height() * 0.06);
    const QString text = title();
    const double w = ui_kit::OutlinedText::advance(text, look);
    // The text is only ever narrowed: a 170 px title on a 200 px button, whose box is 136 px, gets
    // a squeeze of 0.8.
    if (w > box.width()) look.squeeze = box.width() / w;
    const QFontMetricsF fm(look.font);
    const double shown = w * look.squeeze;
    // Both titles are capitals, so a baseline half a cap height below the middle centres them
    // vertically.
    const QPointF origin(box.left() + (box.width() - shown) / 2.0,
                         box.center().y() + (fm.capHeight()) / 2.0);
    ui_kit::OutlinedText::draw(p, origin, text, look);
}

}  // namespace hub
