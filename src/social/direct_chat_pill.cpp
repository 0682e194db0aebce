/*
 * Draws the floating button that stands in for a minimised chat and keeps it placed, sized and
 * pulsing. The constructor builds the button, its opacity effect and a hidden badge once. After
 * that refresh does the per-frame work, taking the text size from font_px, the position from
 * placement and the opacity from pulse, which are static and depend on their arguments alone. The
 * caller supplies the unread count and the time, and a click comes out as the pressed signal.
 */
#include "social/direct_chat_pill.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "platform/fonts.h"
#include "platform/layer_depths.h"

namespace social {

DirectChatPill::DirectChatPill(QWidget* parent, const QImage& crown)
    : platform::CanvasLayer(platform::LAYER_ADMIN_CHAT_PILL, parent, Input::PassEmpty)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    _button = new QPushButton(QString::fromUtf8(TEXT), this);
    _button->setObjectName(QString::fromLatin1(BUTTON_NAME));
    _button->setToolTip(QString::fromUtf8(TIP));
    _button->setCursor(Qt::PointingHandCursor);
    if (!crown.isNull()) _button->setIcon(QIcon(QPixmap::fromImage(crown)));
    _button->setStyleSheet(QStringLiteral(
        "QPushButton { color: #f1e6c8; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #2c4478, stop:1 #1d2f5c); border: 2px solid #f2c66d; border-radius: 14px;"
        " padding: 4px 14px; }"
        "QPushButton:hover { background: #35528f; }"));
    // The effect covers the button alone. The badge is its sibling, so it stays fully opaque while
    // the button pulses.
    _fade = new QGraphicsOpacityEffect(_button);
    _fade->setOpacity(1.0);
    _button->setGraphicsEffect(_fade);
    connect(_button, &QPushButton::clicked, this, &DirectChatPill::pressed);
    _badge = new QLabel(this);
    _badge->setObjectName(QString::fromLatin1(BADGE_NAME));
    _badge->setTextFormat(Qt::PlainText);
    _badge->setAlignment(Qt::AlignCenter);
    // The badge overlaps the button's corner, so a click on it has to reach the button.
    _badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    _badge->hide();
}

int DirectChatPill::font_px(QSizeF screen)
{
    return screen.height() > screen.width() || screen.height() < 520 ? 15 : 17;
}

QRectF DirectChatPill::placement(QSizeF screen, QRectF community, QSizeF pill)
{
    // With no community button, a 200 x 40 pill on 1280 x 720 gets left 1068 and top 504.
    QRectF r(QPointF(screen.width() - 12 - pill.width(),
                     screen.height() * (screen.height() > screen.width() ? 0.8 : 0.7)),
             pill);
    if (!community.isEmpty())
        r.moveTopLeft(
            QPointF(community.right() - pill.width(), community.top() - 10 - pill.height()));
    // Never past 6 px from the screen's edges.
    r.moveLeft(std::clamp(r.left(), 6.0, std::max(6.0, screen.width() - 6 - pill.width())));
    // The inner max keeps the upper bound at 6 or more, as std::clamp needs; a pill larger than
    // the screen sits at 6.
    r.moveTop(std::clamp(r.top(), 6.0, std::max(6.0, screen.height() - 6 - pill.height())));
    return r;
}

double DirectChatPill::pulse(int unread, double ms)
{
    // Swings between 0.5 and 1.0, one cycle taking about 1.38 seconds.
    return unread > 0 ? 0.75 + 0.25 * std::sin(ms / 220.0) : 1.0;
}

void DirectChatPill::refresh(int unread, double ms, QRectF community)
{
    const QSizeF screen = size();
    const int px = font_px(screen);
    // _px starts at 0, so the first call sets the fonts. This precedes sizeHint, which depends on
    // them.
    if (px != _px) {
        _px = px;
        _button->setFont(platform::Fonts::title_font(px));
        _button->setIconSize(QSize(px + 6, px + 6));
        _badge->setFont(platform::Fonts::body_font(px - 2, QFont::Bold));
    }
    const QSizeF pill = _button->sizeHint();
    const QRectF at = placement(screen, community, pill);
    _button->setGeometry(at.toRect());
    _fade->setOpacity(pulse(unread, ms));
    if (unread <= 0) {
        _badge->hide();
        return;
    }
    const QString count = QString::number(unread);
    // At px 17 the badge is 25 high and at least as wide, so one digit gives a near circle of
    // radius 12.
    const double h = px - 2 + 10;
    const double w = std::max(h, QFontMetricsF(_badge->font()).horizontalAdvance(count) + 8);
    _badge->setText(count);
    _badge->setStyleSheet(
        QStringLiteral("color: white; background: #c8242c; border-radius: %1px;").arg(int(h / 2)));
    _badge->setGeometry(
        QRectF(at.left() + at.width() - 0.6 * w, at.top() - 0.45 * h, w, h).toRect());
    _badge->show();
    _badge->raise();
}

}  // namespace social
