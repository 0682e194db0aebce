/*
 * Draws a button with a round portrait and two lines of text, scaled from design units by the
 * card's width. The setters store state and ask for a repaint; paintEvent then builds a key from
 * that state and hands the drawing to a kept-drawing helper. The portrait is a child widget with
 * its own picture and its own kept drawing, shown only when the user is logged in and a picture is
 * set. The key and the paint code have to agree on what affects the look.
 */
#include "hub/account_card.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "hub/desk_geometry.h"
#include "platform/fonts.h"
#include "ui_kit/kept_drawing.h"
#include "ui_kit/outlined_text.h"

namespace hub {

namespace {

// The round portrait: cropped to cover, masked to a circle with a soft edge.
class RoundAvatar : public QWidget {
public:
    explicit RoundAvatar(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("RefAccountAvatar"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture.isNull()) return;
        QPainter p(this);
        // The image's cache key stands for its contents, so setting a different picture gives a
        // different key without comparing pixels.
        _kept.paint(p, size(), QString::number(picture.cacheKey()), [this](QPainter& q) { _paint(q); });
    }

private:
    ui_kit::KeptDrawing _kept;

    void _paint(QPainter& p)
    {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // One pixel is left free on each side so the antialiased rim is not cut by the widget's
        // border.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath circle;
        circle.addEllipse(r);
        p.setClipPath(circle);
        // Scales until the circle's box is covered, then centres the result. A 200 by 100 picture
        // in a 50 by 50 box becomes 100 by 50, and 25 is cut from each side.
        const QSizeF s = QSizeF(picture.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(r.center() - QPointF(s.width(), s.height()) / 2, s), picture);
        p.setClipping(false);
        // The soft edge.
        QRadialGradient edge(r.center(), r.width() / 2);
        // Nothing is tinted up to 94% of the radius; from there the dark colour fades in towards
        // the rim.
        edge.setColorAt(0.94, Qt::transparent);
        edge.setColorAt(1.0, QColor(0x0b, 0x12, 0x20, 200));
        p.setPen(Qt::NoPen);
        p.setBrush(edge);
        p.drawEllipse(r);
    }
};

}  // namespace

AccountCard::AccountCard(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("AccountCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    _avatar_node = new RoundAvatar(this);
    _avatar_node->hide();
    // Installed once and left disabled. set_kept casts graphicsEffect() back to this type without
    // a check, so the effect must not be removed or swapped for another kind.
    setGraphicsEffect(new QGraphicsOpacityEffect(this));
    static_cast<QGraphicsOpacityEffect*>(graphicsEffect())->setEnabled(false);
}

void AccountCard::set_texts(const QString& title, const QString& subtitle, bool logged)
{
    _title = title;
    _subtitle = subtitle;
    set_logged(logged);
    update();
}

void AccountCard::set_logged(bool logged)
{
    _logged = logged;
    // The same rule as in set_avatar, so login state and picture may arrive in either order.
    _avatar_node->setVisible(_logged && !static_cast<RoundAvatar*>(_avatar_node)->picture.isNull());
    update();
}

void AccountCard::set_avatar(const QImage& avatar)
{
    static_cast<RoundAvatar*>(_avatar_node)->picture = avatar;
    _avatar_node->setVisible(_logged && !avatar.isNull());
    _avatar_node->update();
}

bool AccountCard::avatar_shown() const
{
    return !_avatar_node->isHidden();
}

// An unkept card is made fully transparent rather than hidden, and stops taking mouse and focus so
// it cannot be used unseen. The effect is enabled only in that state, which spares the normal card
// the extra offscreen pass.
void AccountCard::set_kept(bool kept)
{
    _kept = kept;
    setAttribute(Qt::WA_TransparentForMouseEvents, !kept);
    setFocusPolicy(kept ? Qt::StrongFocus : Qt::NoFocus);
    auto* effect = static_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    effect->setOpacity(kept ? 1.0 : 0.0);
    effect->setEnabled(!kept);
}

void AccountCard::enterEvent(QEnterEvent* event)
{
    // The highlight is read from underMouse while painting, so entering and leaving must each ask
    // for a repaint.
    update();
    QPushButton::enterEvent(event);
}

void AccountCard::leaveEvent(QEvent* event)
{
    update();
    QPushButton::leaveEvent(event);
}

void AccountCard::resizeEvent(QResizeEvent*)
{
    const double k = width() / DeskGeometry::ACCOUNT_CARD.width();
    // Both rectangles share the page's coordinates; subtracting the card's corner makes the
    // portrait relative to the card before scaling.
    const QRectF a = DeskGeometry::ACCOUNT_AVATAR.translated(-DeskGeometry::ACCOUNT_CARD.topLeft());
    _avatar_node->setGeometry(QRectF(a.topLeft() * k, a.size() * k).toAlignedRect());
}

QString AccountCard::shown_title() const
{
    const double k = width() / DeskGeometry::ACCOUNT_CARD.width();
    const QFontMetricsF m(platform::Fonts::title_font(std::max(6, int(22 * k))));
    // The 96 units are the 88 before the text plus 8 free on the right. The font is the one
    // _paint_card uses for the title, so the measured and drawn widths match.
    return m.elidedText(_title, Qt::ElideRight, width() - 96 * k);
}

void AccountCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The separator keeps neighbouring texts apart in the key: "ab" with "c" must not look the
    // same as "a" with "bc".
    const QChar sep(0x1f);
    const bool lit = underMouse() || hasFocus();
    // Everything _paint_card reads besides the size has to be in this key; a new piece of state
    // left out could leave an old drawing on screen.
    _drawing.paint(p, size(),
                _title + sep + _subtitle + sep + QString::number(int(_logged)) +
                    QString::number(int(lit)),
                [this](QPainter& q) { _paint_card(q); });
}

void AccountCard::_paint_card(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const double k = width() / DeskGeometry::ACCOUNT_CARD.width();
    if (underMouse() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 200, 30));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10 * k, 10 * k);
    }
    // The text block right of the avatar, two lines at 22 and 18 units.
    const double left = 88 * k;
    // Sizes are cut to whole pixels and never go below 6: at a scale of 0.9 the title is 19.8, so
    // 19.
    const QFont tf = platform::Fonts::title_font(std::max(6, int(22 * k)));
    const QFont sf = platform::Fonts::body_font(std::max(6, int(18 * k)), QFont::Bold);
    const auto line = [&](const QString& text, const QFont& f, const QColor& c, double baseline) {
        ui_kit::TextLook look;
        look.font = f;
        look.fill = c;
        look.outline = QColor(0x10, 0x0a, 0x04);
        look.outline_px = 3 * k;
        ui_kit::OutlinedText::draw(p, QPointF(left, baseline), text, look);
    };
    const QFontMetricsF sm(sf);
    // Positions are baselines, 32 and 58 units down, scaled by width alone like everything else on
    // the card.
    line(shown_title(), tf, _logged ? QColor(0xf4, 0xed, 0xda) : QColor(0xf4, 0xce, 0x7f), 32 * k);
    line(sm.elidedText(_subtitle, Qt::ElideRight, width() - left - 8 * k), sf,
         QColor(0xf2, 0xef, 0xe6), 58 * k);
}

}  // namespace hub
