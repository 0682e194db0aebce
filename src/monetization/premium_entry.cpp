/*
 * Paints the premium banner from plain shapes, two texts and a badge image, and moves it with a
 * bound clock. Ticks reach advance(), which adds to _t; the shine's position and the glow's
 * pulse() are both worked out from _t at the next paint. Both texts are sized to _room(), whose
 * numbers repeat the badge box and text start in paintEvent(), so the two must change together.
 */
#include "monetization/premium_entry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "monetization/premium_art.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"

namespace monetization {

namespace {

const QString TITLE = QStringLiteral("VELDOR PREMIUM");
const QString LINE = QStringLiteral("Pacote Fundador  ·  Club VELDOR");

}  // namespace

PremiumEntry::PremiumEntry(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setText(TITLE);
    setToolTip(QString());
    setMinimumHeight(92);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    // The caption stays the button's text for the tap tracking, never drawn as such.
    setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;border:none;"
                       "color:rgba(0,0,0,0);}"));
    // A file that cannot be loaded gives a null image, and paintEvent() then leaves the badge out
    // but keeps its glow and its space.
    _badge = QImage(platform::AssetLocator().path(QString::fromLatin1(BADGE)));
}

void PremiumEntry::bind_clock(platform::FrameClock* clock)
{
    // Keeps a rebound entry from being advanced twice per tick; null only unbinds.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &PremiumEntry::advance);
}

void PremiumEntry::advance(double dt)
{
    if (!isVisible()) return;
    _t += dt;
    // At zero opacity the time still runs, but there is nothing to repaint.
    if (drawn_opacity > 0) update();
}

double PremiumEntry::pulse() const
{
    // Swings between 0 and 1 about every 2.9 s (2π / 2.2), starting from 0.5.
    return 0.5 + 0.5 * std::sin(2.2 * _t);
}

double PremiumEntry::_room() const
{
    const double box_right = 14 + 60;
    // Width minus 122: 88 px on the left for badge and gap, 34 on the right for the arrow. A 400
    // px banner leaves 278 px for text.
    return width() - 34 - (box_right + 14);
}

int PremiumEntry::title_size() const
{
    // The minimum of 14 holds even when the title is still too wide, so a very narrow banner can
    // run past its room.
    return PremiumArt::fit(platform::Fonts::title_font(24), TITLE, 24, _room(), 14);
}

int PremiumEntry::line_size() const
{
    return PremiumArt::fit(platform::Fonts::body_font(15), LINE, 15, _room(), 11);
}

void PremiumEntry::paintEvent(QPaintEvent*)
{
    if (drawn_opacity <= 0) return;
    QPainter p(this);
    p.setOpacity(drawn_opacity);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool lit = underMouse() || hasFocus();
    // The frame starts 8 px down so that the "NOVO" tab can stand out above its top edge.
    const QRectF frame(0, 8, width(), height() - 8);

    QLinearGradient g(0, frame.top(), 0, frame.bottom());
    g.setColorAt(0, lit ? QColor(0x34405a) : QColor(0x262f44));
    g.setColorAt(1, QColor(0x07080c));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(frame);

    p.save();
    p.setClipRect(frame);
    const double travel = frame.width() + 260;
    // The band starts 130 px left of the frame and ends 130 px right of it, out of sight both
    // times at the usual height, so the wrap does not show. At width 440 one pass takes 700 / 140
    // = 5 s.
    const double x = frame.left() - 130 + std::fmod(_t * 140, travel);
    p.setBrush(QColor(255, 244, 220, 26));
    p.drawPolygon(QPolygonF({{x, frame.top()},
                             {x + 40, frame.top()},
                             {x + 40 - frame.height() * 0.5, frame.bottom()},
                             {x - frame.height() * 0.5, frame.bottom()}}));
    p.restore();

    // restore() brought back the gradient brush; left on, the border rectangles would fill over
    // the shine.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(lit ? QColor(0xf3d98a) : QColor(0xc99a45), 2.5));
    p.drawRect(frame.adjusted(1.25, 1.25, -1.25, -1.25));
    p.setPen(QPen(QColor(201, 154, 69, 70), 1));
    p.drawRect(frame.adjusted(5, 5, -5, -5));
    for (const QPointF& c :
         {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
        PremiumArt::diamond(
            p,
            c + QPointF(c.x() > frame.center().x() ? -2 : 2, c.y() > frame.center().y() ? -2 : 2),
            5, QColor(0xf1d58a));

    const QRectF box(14, frame.center().y() - 30, 60, 60);
    p.setPen(Qt::NoPen);
    QColor warm(0xffc866);
    // The glow's opacity moves between 0.1 and 0.22 with the pulse.
    warm.setAlphaF(float(0.1 + 0.12 * pulse()));
    p.setBrush(warm);
    p.drawEllipse(box.center(), 31, 31);
    if (!_badge.isNull()) p.drawImage(box.adjusted(-4, -4, 4, 4), _badge);

    const double tx = box.right() + 14;
    const QFont tf = platform::Fonts::title_font(title_size());
    QPainterPath title;
    title.addText(QPointF(tx, frame.top() + 0.44 * frame.height()), tf, TITLE);
    // The outline goes first, as the fill then covers its inner half and keeps the letters at full
    // weight.
    p.setPen(QPen(QColor(0x120a04), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(title);
    p.fillPath(title, lit ? QColor(0xffe7a0) : QColor(0xf1d58a));
    p.setFont(platform::Fonts::body_font(line_size()));
    p.setPen(QColor(0xf4e8c8));
    p.drawText(QPointF(tx, frame.top() + 0.78 * frame.height()), LINE);

    const double tip = width() - 20, mid = frame.center().y();
    p.setPen(QPen(QColor(0xf1d58a), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({{tip - 8, mid - 10}, {tip, mid}, {tip - 8, mid + 10}}));

    if (show_new) {
        const QFont nf = platform::Fonts::title_font(13);
        // The 18 px are the 9 px of padding on each side of the word, matching the text's start at
        // left + 9.
        const double nw = QFontMetricsF(nf).horizontalAdvance(QStringLiteral("NOVO")) + 18;
        const QRectF tab(width() - 34 - nw, 0, nw, 22);
        p.setPen(QPen(QColor(0x8f6a22), 1.5));
        p.setBrush(QColor(0xf1d58a));
        p.drawRect(tab);
        p.setFont(nf);
        p.setPen(QColor(0x3a2410));
        p.drawText(QPointF(tab.left() + 9, 16), QStringLiteral("NOVO"));
    }
}

}  // namespace monetization
