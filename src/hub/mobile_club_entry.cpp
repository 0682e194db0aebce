#include "hub/mobile_club_entry.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/fonts.h"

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
    // Outlined text is drawn once per look and size, then copied.
    const QString key =
        QStringLiteral("%1|%2|%3x%4").arg(_active).arg(isDown()).arg(width()).arg(height());
    if (key != _key) {
        _key = key;
        _cache = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        _cache.fill(Qt::transparent);
        QPainter p(&_cache);
        p.setRenderHint(QPainter::Antialiasing);
        if (isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 219, 115, 40));
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
        }
        // The painted crown seal takes the left quarter of the plate.
        const QRectF box(width() * 0.27, 0, width() * 0.68, height());
        QFont f = platform::Fonts::title_font(std::max(8, int(height() * 0.36)));
        QPainterPath path;
        path.addText(0, 0, f, title());
        const QRectF b = path.boundingRect();
        const double sx = b.width() > box.width() ? box.width() / b.width() : 1.0;
        QTransform t;
        t.translate(box.left() + (box.width() - b.width() * sx) / 2.0 - b.left() * sx,
                    box.center().y() + b.height() / 2.0 - b.bottom());
        t.scale(sx, 1.0);
        path = t.map(path);
        p.strokePath(path, QPen(QColor(0x10, 0x0a, 0x04), std::max(2.0, height() * 0.06),
                                Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(path, _active ? QColor(0x8f, 0xe0, 0xa0) : QColor(0xf4, 0xce, 0x7f));
    }
    QPainter p(this);
    p.drawImage(0, 0, _cache);
}

}  // namespace hub
