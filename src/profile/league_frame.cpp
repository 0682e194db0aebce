/*
 * Lays a border over its parent widget and keeps to the parent's size by watching its resize
 * events. Painting goes through _kept, with the size and league as its key, and _paint draws
 * either the league's art or a plain band with a badge. Anything else that _paint comes to depend
 * on must join that key, or an old drawing could be shown.
 */
#include "profile/league_frame.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "cosmetics/theme_catalog.h"
#include "league/catalog.h"
#include "monetization/club_frame.h"

namespace profile {

LeagueFrame::LeagueFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The event() override is not reached while the QWidget base is being constructed, so the
    // first parent is handled here.
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
}

bool LeagueFrame::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange && parentWidget()) {
        parentWidget()->installEventFilter(this);
        setGeometry(parentWidget()->rect());
    }
    return QWidget::event(e);
}

bool LeagueFrame::eventFilter(QObject* watched, QEvent* e)
{
    // A former parent may still have this filter installed; comparing with the current parent
    // ignores its resizes.
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, e);
}

QColor LeagueFrame::league_colour(const QString& league_id)
{
    // A negative index falls back to the first colour. COLOURS needs an entry for every index the
    // catalogue returns, as the lookup has no range check.
    const int index = std::max(0, league::Catalog::index_of(league_id));
    return QColor::fromRgb(COLOURS[size_t(index)]);
}

bool LeagueFrame::draws_art() const
{
    const QString art = QStringLiteral("elo_") + league_id;
    return monetization::ClubFrame::is_art(art) &&
           !monetization::ClubFrame::art_texture(art).isNull();
}

// league_id is a plain field, so code that changes it on a visible frame must also call update().
void LeagueFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The frame changes only with the league and the size; the art's smooth scale is kept.
    _kept.paint(p, size(), league_id, [this](QPainter& q) { _paint(q); });
}

void LeagueFrame::_paint(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (draws_art()) {
        monetization::ClubFrame::draw_art(p, QStringLiteral("elo_") + league_id, QRectF(rect()));
        return;
    }
    const QColor colour = league_colour(league_id);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x161c27), 6));
    p.drawRect(r.adjusted(3, 3, -3, -3));
    p.setPen(QPen(colour, 2));
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(QPen(QColor(0xdfb96c), 1));
    p.drawRect(r.adjusted(4.5, 4.5, -4.5, -4.5));
    for (const QPointF c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        QPainterPath d;
        d.moveTo(c.x(), c.y() - 4);
        d.lineTo(c.x() + 4, c.y());
        d.lineTo(c.x(), c.y() + 4);
        d.lineTo(c.x() - 4, c.y());
        d.closeSubpath();
        p.fillPath(d, colour);
    }
    const QImage badge = cosmetics::ThemeCatalog::badge_texture(league_id);
    if (!badge.isNull()) {
        // A width of 100 gives a 24 px badge; from 117 the limit of 28 applies.
        const double side = std::min(28.0, 0.24 * width());
        const QRectF target(width() / 2.0 - side / 2, height() - 0.62 * side, side, side);
        p.drawImage(target, badge);
    }
}

}  // namespace profile
