/*
 * Draws a name as an outlined text path in a button whose height is fixed from its font and whose
 * width is left to the layout. Pointer events only flip the hover flag and ask for a repaint; the
 * drawing then picks its colour from that flag or the pressed state.
 */
#include "social/friends_name_button.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "social/friends_style.h"
#include "ui_kit/kit.h"

namespace social {

FriendsNameButton::FriendsNameButton(const QString& name, int font_px, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(name);
    setFont(ui_kit::Kit::serif_bold(font_px));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Ignored lets the layout give any width, even below the size hint; paintEvent shortens the
    // text to fit.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(QFontMetrics(font()).height() + 4);
}

QSize FriendsNameButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 6, fm.height() + 4};
}

QSize FriendsNameButton::minimumSizeHint() const
{
    return {1, QFontMetrics(font()).height() + 4};
}

void FriendsNameButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool lit = _hovered || isDown();
    // The colour depends on the lit state, so the key must differ between the two looks.
    _kept.paint(p, size(), text() + (lit ? QStringLiteral("|lit") : QString()), [&](QPainter& q) {
        q.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics fm(font());
        const QString shown = fm.elidedText(text(), Qt::ElideRight, width() - 4);
        // Baseline that centres the line: height 24, ascent 15 and descent 5 give 17, so the text
        // spans 2 to 22.
        const QPointF at(2, (height() + fm.ascent() - fm.descent()) / 2.0);
        QPainterPath path;
        path.addText(at, font(), shown);
        // Outline first, fill second: the fill covers the half of the pen that falls inside the
        // letters.
        q.strokePath(path,
                     QPen(QColor(0, 0, 0, 140), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        q.fillPath(path, QColor(lit ? FriendsStyle::GOLD : FriendsStyle::CREAM));
    });
}

void FriendsNameButton::enterEvent(QEnterEvent* event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FriendsNameButton::leaveEvent(QEvent* event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace social
