/*
 * Paints the robot head and runs the tip beside it. A press by mouse or touch goes to show_tip(),
 * which starts the countdown, builds the tip box on first use and places it. Ticks of the bound
 * clock reach advance(), which lowers the countdown, moves the box along with the badge and hides
 * it at 0. With no clock bound, advance() has to be called by hand or the tip stays up.
 */
#include "ranked/ai_badge.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/fonts.h"
#include "platform/frame_clock.h"

namespace ranked {

namespace {

const QColor GOLD(232, 190, 92);
const QColor INK(0x10, 0x14, 0x1e);
const QColor TIP_GOLD(0xf7, 0xd2, 0x7a);

// The tip's box: "IA" in gold on a dark panel with a thin gold border.
class TipBox : public QWidget {
public:
    explicit TipBox(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("AiBadgeTip"));
        // A press on the tip goes to whatever lies under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    int px = 12;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        // Inset by half a pixel, so the 1 px border runs through pixel centres and is not cut at
        // the widget's edge.
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.fillPath(box, QColor(0x0e, 0x12, 0x1c, 235));
        p.setPen(QPen(TIP_GOLD, 1));
        p.drawPath(box);
        QFont f = platform::Fonts::title_font(px, QFont::Bold);
        f.setPixelSize(px);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, QString::fromLatin1(AiBadge::TIP_TEXT));
    }
};

}  // namespace

AiBadge::AiBadge(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AiBadge"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QString::fromLatin1(TIP_TEXT));
    setAttribute(Qt::WA_NoMousePropagation);
}

void AiBadge::bind_clock(platform::FrameClock* clock)
{
    // The old link goes first: binding the same clock twice would otherwise run the countdown at
    // double speed. Null just unbinds.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (_clock) connect(_clock, &platform::FrameClock::ticked, this, &AiBadge::advance);
}

QRectF AiBadge::face_square() const
{
    // A 40 by 30 badge gives a 30 px square at (5, 0).
    const double s = std::min(width(), height());
    return {(width() - s) / 2.0, (height() - s) / 2.0, s, s};
}

void AiBadge::show_tip()
{
    _tip_left = TIP_SECONDS;
    // A child of the badge's parent, as a child of the badge would be clipped to it. Without a
    // parent the countdown runs with no box.
    if (!_tip && parentWidget()) _tip = new TipBox(parentWidget());
    _place_tip();
    if (_tip) {
        _tip->show();
        _tip->raise();
    }
    update();
}

void AiBadge::_place_tip()
{
    if (!_tip) return;
    const double s = face_square().width();
    auto* box = static_cast<TipBox*>(_tip.data());
    // A 30 px face gives 21 px text; a 16 px face would give 11 and is raised to 12.
    box->px = std::max(12, int(0.7 * s));
    QFont f = platform::Fonts::title_font(box->px, QFont::Bold);
    f.setPixelSize(box->px);
    const QSizeF text = QFontMetricsF(f).size(0, QString::fromLatin1(TIP_TEXT));
    const QSize size(int(text.width()) + 14, int(text.height()) + 6);
    // QRect's right edge is its last pixel, hence the + 1: a badge covering x 100 to 129 puts the
    // box at 134, leaving 4 px free.
    const QPoint at = geometry().topRight() + QPoint(4 + 1, (height() - size.height()) / 2);
    box->setGeometry(QRect(at, size));
}

void AiBadge::advance(double dt)
{
    if (_tip_left <= 0) return;
    // A negative dt counts as 0, so it cannot lengthen the tip.
    _tip_left = std::max(0.0, _tip_left - std::max(0.0, dt));
    if (_tip_left <= 0 && _tip) _tip->hide();
    else _place_tip();
    update();
}

void AiBadge::mousePressEvent(QMouseEvent* event)
{
    event->accept();  // the portrait under the badge never sees it
    show_tip();
}

bool AiBadge::event(QEvent* event)
{
    // A touch press is taken the same way as a mouse press.
    if (event->type() == QEvent::TouchBegin) {
        event->accept();
        show_tip();
        return true;
    }
    return QWidget::event(event);
}

void AiBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sq = face_square();
    const double s = sq.width();
    const QPointF o = sq.topLeft();
    // On a 100 px face the head spans x 12 to 88 and y 30 to 88.
    const QRectF head(o.x() + 0.12 * s, o.y() + 0.3 * s, 0.76 * s, 0.58 * s);
    const double ink_w = std::max(1.0, 0.06 * s);
    // Antenna: up the middle from the head to 0.12 s from the top, with a gold knob.
    p.setPen(QPen(INK, ink_w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(head.center().x(), head.top()), QPointF(head.center().x(), o.y() + 0.12 * s));
    p.setBrush(GOLD);
    p.setPen(QPen(INK, std::max(1.0, ink_w * 0.6)));
    p.drawEllipse(QPointF(head.center().x(), o.y() + 0.1 * s), 0.08 * s, 0.08 * s);
    // The head.
    p.setPen(QPen(INK, ink_w));
    p.setBrush(GOLD);
    p.drawRoundedRect(head, 0.14 * s, 0.14 * s);
    // Eyes and mouth.
    p.setPen(Qt::NoPen);
    p.setBrush(INK);
    const double ey = head.top() + 0.45 * head.height();
    for (const double fx : {0.3, 0.7})
        p.drawEllipse(QPointF(head.left() + fx * head.width(), ey), 0.08 * s, 0.08 * s);
    p.setPen(QPen(INK, ink_w, Qt::SolidLine, Qt::RoundCap));
    const double my = head.top() + 0.75 * head.height();
    p.drawLine(QPointF(head.left() + 0.3 * head.width(), my),
               QPointF(head.left() + 0.7 * head.width(), my));
}

}  // namespace ranked
