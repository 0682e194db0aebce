#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

class QPainter;

namespace platform {
class FrameClock;
}
namespace player {
class SeasonPass;
}

namespace premium {

class CrownsDoors;

// The season pass at a glance on the home: the season and its days left (or an invitation),
// the XP of the level as a filling bar with a moving glint, the level number and an "XP 2x"
// badge while double XP runs. Pressing it opens the pass panel. While visible it asks for the
// pass at once, every 4 s until an answer, then every 60 s; a link not ready is tried again
// every 2 s.
class PassHomeCard : public QPushButton {
    Q_OBJECT

public:
    static constexpr QSize PLATE{2036, 502};
    // The "XP 2x" badge stands 15 % of its 70 plate pixels above the plate; the card keeps
    // this many plate pixels free above the plate (and below, so the plate stays centred).
    static constexpr double BADGE_ROOM = 20;
    static constexpr double FIRST_POLL_S = 4.0;
    static constexpr double POLL_S = 60.0;
    static constexpr double NOT_READY_S = 2.0;
    static constexpr double GLINT_S = 2.6;
    inline static constexpr char TOOLTIP[] =
        "Passe da Temporada · suba de nível jogando e ganhe prêmios exclusivos";

    explicit PassHomeCard(QWidget* parent = nullptr);
    // `style` is kept for the callers; the card draws the same whatever it is.
    void setup(CrownsDoors* doors, const QString& style = QStringLiteral("card"));

    // One frame of `delta` seconds: polling and the glint, only while visible in the tree.
    void step(double delta);
    double next_poll_in() const { return _timer; }
    double animation_time() const { return _anim; }
    QString subtitle() const;
    double fraction() const;

    // The card's box for a plate filling `plate`: the plate's own shape with the badge's room.
    static QRectF box_for(const QRectF& plate);
    // Where the plate and the badge (border included) are drawn, in the card's pixels.
    QRectF plate_rect() const;
    QRectF badge_rect() const;

    // The plate and the fill strip, painted once per card.
    static QImage paint_plate();
    static QImage paint_fill();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _request();
    void _paint(QPainter& p);
    double _k() const;
    QRectF _badge_in_plate() const;

    QPointer<CrownsDoors> _doors;
    QPointer<player::SeasonPass> _pass;
    QString _style;
    double _anim = 0;
    double _timer = 0;
    QImage _plate;
    QImage _fill;
    QPixmap _scaled;
    QPixmap _scaled_lit;
    QImage _frame;
    QPainterPath _digits;
    QString _digits_of;
};

}  // namespace premium
