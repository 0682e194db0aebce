/*
 * Draws what gallery cards have in common: the box with its glow, the name and status lines, and a
 * padlock. A card's paintEvent calls paint_box before paint_lines, as the box would otherwise
 * cover the text. The padlock is a child widget, because child widgets such as a preview appear
 * above whatever the card itself paints.
 */
#include "profile/look_card.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/asset_locator.h"
#include "ui_kit/kit.h"

namespace profile {

namespace {

const QImage& padlock()
{
    // Loaded on the first call and shared by every card; the image is null if it can't be read,
    // which Padlock checks before drawing.
    static const QImage img(
        platform::AssetLocator().path(QStringLiteral("ui_kit/pages/ico_cadeado.png")));
    return img;
}

}  // namespace

LookCard::LookCard(const QString& id, QWidget* parent) : QPushButton(parent), _id(id)
{
    setFlat(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void LookCard::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    update();
}

void LookCard::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    update();
}

// Tries one pixel size at a time, from from_px down. At to_px it stops even if the text is still
// too wide, and the text is never shortened.
LookCard::NameLine LookCard::fit_name(const QString& text, double room, int from_px, int to_px)
{
    int px = from_px;
    while (px > to_px && QFontMetricsF(ui_kit::Kit::font_bold(px)).horizontalAdvance(text) > room)
        --px;
    return {text, px};
}

void LookCard::paint_box(QPainter& p, const Look& look) const
{
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    if (look.selected || look.hot || look.focused) {
        // A soft glow behind the box: green on the card in use, warm under the pointer.
        const QColor glow = look.selected ? QColor(73, 209, 122, 90) : QColor(255, 210, 130, 60);
        p.setBrush(Qt::NoBrush);
        // The widest and faintest ring goes first: pens of 6, 4 and 2 px, with alpha 30, 45 and 90
        // for the green glow.
        for (int i = 3; i >= 1; --i) {
            p.setPen(QPen(QColor(glow.red(), glow.green(), glow.blue(), glow.alpha() / i), i * 2));
            p.drawRoundedRect(r.adjusted(-i + 1, -i + 1, i - 1, i - 1), 10, 10);
        }
    }
    const QColor box = QColor::fromRgb(BOX);
    p.setBrush(look.locked ? box.darker(140) : box);
    // Selected beats focused, and focused beats locked, so a locked card still shows keyboard
    // focus; its darker fill remains to tell it apart.
    const QColor border = QColor::fromRgb(look.selected  ? EMERALD
                                          : look.focused ? PALE_GOLD
                                          : look.locked  ? LOCKED_GREY
                                                         : GOLD);
    p.setPen(QPen(border, look.selected || look.focused ? 3 : 2));
    p.drawRoundedRect(r, 9, 9);
}

class Padlock : public QWidget {
public:
    explicit Padlock(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Padlock"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!padlock().isNull()) p.drawImage(QRectF(rect()), padlock());
    }
};

void LookCard::show_padlock(bool on)
{
    if (!on) {
        if (_padlock) _padlock->hide();
        return;
    }
    if (!_padlock) _padlock = new Padlock(this);
    // A minimum width of 120 gives 19 px, placed at x = 94 if the card is no wider. The place is
    // worked out only here, so call this again after a resize.
    const int s = int(std::clamp(minimumWidth() * 0.16, 16.0, 26.0));
    _padlock->setGeometry(std::max(minimumWidth(), width()) - s - 7, 7, s, s);
    // A child added later lies on top, so this must also run after a preview is rebuilt.
    _padlock->raise();
    _padlock->show();
}

void LookCard::paint_lines(QPainter& p, const NameLine& name, const QColor& name_colour,
                           const QString& status, const QColor& status_colour) const
{
    const double top = height() - NAME_BAND;
    // The size comes from fit_name, which measures with this same bold font; its room should match
    // the width() - 8 used below.
    p.setFont(ui_kit::Kit::font_bold(name.px));
    p.setPen(name_colour);
    p.drawText(QRectF(4, top, width() - 8, 20), Qt::AlignHCenter | Qt::AlignVCenter, name.text);
    p.setFont(ui_kit::Kit::serif(11));
    p.setPen(status_colour);
    p.drawText(QRectF(4, top + 19, width() - 8, 16), Qt::AlignHCenter | Qt::AlignTop, status);
}

}  // namespace profile
