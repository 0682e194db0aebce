/*
 * Draws a scrollbar with pieces cut from a page picture and keeps it in step with a scroll area's
 * own vertical bar, which holds the real offset. Changes of the inner bar arrive through sync();
 * drags go through _move_to() and setValue() back to the inner bar. _syncing stops the first path
 * from feeding the second, and _resting marks the state in which this bar's range is not a scroll
 * offset. make() is the way to create one, since it also wires the arrows and the event filter.
 */
#include "hub/art_scrollbar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <cmath>

#include "hub/design_box.h"
#include "hub/page_parts.h"
#include "ui_kit/art_button.h"

namespace hub {

namespace {

// Widened to whole pixels, then limited to the picture, so a part at the edge does not reach
// outside it.
QRect cut(const QImage& art, const QRectF& r)
{
    return r.toAlignedRect().intersected(art.rect());
}

}  // namespace

ArtScrollbar::ArtScrollbar(QScrollArea* area, const Art& art, QWidget* parent)
    : QScrollBar(Qt::Vertical, parent), _area(area), _art(art)
{
    setFocusPolicy(Qt::NoFocus);
    setSingleStep(0);
    // Without tracking, move events come only while a button is held, and the hover tint would not
    // appear.
    setMouseTracking(true);
}

ArtScrollbar::Parts ArtScrollbar::make(DesignBox* sheet, QScrollArea* area, const Art& art,
                                       double step, const QString& name)
{
    Parts parts;
    auto* bar = new ArtScrollbar(area, art, sheet);
    bar->setObjectName(name);
    // art.bar includes the arrows, so their heights are taken off and this widget covers the
    // trough alone.
    sheet->place(bar, art.bar.adjusted(0, art.up.height(), 0, -art.down.height()));
    parts.bar = bar;
    // The arrows move the inner bar, which limits the value to its range; its valueChanged then
    // brings this bar along.
    const auto move = [area, step](int dir) {
        QScrollBar* inner = area->verticalScrollBar();
        inner->setValue(inner->value() + dir * int(std::lround(step)));
    };
    auto* up = page_parts::hotspot(sheet, name + QStringLiteral("Up"), [move] { move(-1); },
                                   QStringLiteral("Subir"));
    auto* down = page_parts::hotspot(sheet, name + QStringLiteral("Down"), [move] { move(1); },
                                     QStringLiteral("Descer"));
    for (ui_kit::ArtButton* b : {up, down}) b->setFocusPolicy(Qt::NoFocus);
    sheet->place(up, art.up);
    sheet->place(down, art.down);
    parts.up = up;
    parts.down = down;
    bar->_arrows = {up, down};

    QScrollBar* inner = area->verticalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, bar, &ArtScrollbar::sync);
    connect(inner, &QScrollBar::valueChanged, bar, &ArtScrollbar::sync);
    // Values set by sync() came from the inner bar and must not be written back, and those of a
    // resting bar are not offsets at all.
    connect(bar, &QScrollBar::valueChanged, bar, [bar](int v) {
        if (bar->_syncing || bar->_resting || !bar->_area) return;
        bar->_area->verticalScrollBar()->setValue(v);
    });
    area->installEventFilter(bar);
    // Signals and events report only later changes, so the starting visibility and range are taken
    // over by hand.
    bar->_follow_visibility();
    bar->sync();
    return parts;
}

void ArtScrollbar::set_art(const QImage& page_art)
{
    if (page_art.isNull()) return;
    _track = ui_kit::NineSlice(page_art.copy(cut(page_art, _art.track)), QMargins(0, 4, 0, 12));
    _grab = page_art.copy(cut(page_art, _art.grab));
    update();
}

void ArtScrollbar::sync()
{
    if (!_area) return;
    QScrollBar* inner = _area->verticalScrollBar();
    // Raised before setRange(), which can itself change the value and emit valueChanged.
    _syncing = true;
    const int page = inner->pageStep();
    // The inner bar's maximum is the offset range; the content fits when nothing is left.
    _resting = inner->maximum() <= 0.5;
    setAttribute(Qt::WA_TransparentForMouseEvents, _resting);
    if (_resting) {
        setRange(0, std::max(1, height()));
        // Scales the painted grabber to the bar's real height. A grabber of 60 in a trough of 400,
        // shown 200 pixels high, gives a page step of 30, which grab_rect() uses directly as the
        // height.
        setPageStep(std::max(1, int(std::lround(_art.grab.height() * height() /
                                                std::max(1.0, _art.bar.height() - _art.up.height() -
                                                                  _art.down.height())))));
        setValue(0);
    } else {
        setRange(0, inner->maximum());
        setPageStep(std::max(1, page));
        setValue(inner->value());
    }
    _syncing = false;
    update();
}

// With height 400, page step 400 and maximum 1200, the grabber is 400 * 400 / 1600 = 100 high;
// value 600 puts its top at 300 * 0.5 = 150.
QRectF ArtScrollbar::grab_rect() const
{
    const double h = height();
    if (_resting) return {0, 0, double(width()), std::min(h, double(pageStep()))};
    const double span = std::max(1, maximum() - minimum() + pageStep());
    // The grabber is at least 36 high to stay easy to hold. On a bar shorter than that the lower
    // bound drops to h, because std::clamp needs its bounds in order.
    const double gh = std::clamp(h * pageStep() / span, std::min(h, 36.0), h);
    const double range = std::max(1, maximum() - minimum());
    const double t = std::clamp(double(value() - minimum()) / range, 0.0, 1.0);
    return {0, (h - gh) * t, double(width()), gh};
}

bool ArtScrollbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _area &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        _follow_visibility();
    else if (watched == _area && event->type() == QEvent::Resize)
        sync();
    return QScrollBar::eventFilter(watched, event);
}

void ArtScrollbar::_follow_visibility()
{
    // isHidden() tells whether the area itself was hidden; isVisible() would also be false while
    // just the page around it is closed.
    const bool on = _area && !_area->isHidden();
    setVisible(on);
    for (const QPointer<QWidget>& a : std::as_const(_arrows))
        if (a) a->setVisible(on);
}

void ArtScrollbar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!_track.is_empty()) _track.draw(p, rect());
    else p.fillRect(rect(), QColor(0x06, 0x0a, 0x14));
    const QRectF g = grab_rect();
    // Built at each paint because the tint depends on the current state, with pressed taking
    // precedence over hover.
    ui_kit::NineSlice grab(_grab, QMargins(0, 14, 0, 14));
    if (_pressed) grab.set_tint(0.9, 0.88, 0.85);
    else if (_hover) grab.set_tint(1.12, 1.08, 1.0);
    if (!grab.is_empty()) {
        grab.draw(p, g);
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0xd9, 0xae, 0x55));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(g.adjusted(6, 2, -6, -2), 8, 8);
    }
}

void ArtScrollbar::mousePressEvent(QMouseEvent* e)
{
    const QRectF g = grab_rect();
    _pressed = true;
    // A press on the grabber keeps the point that was caught; a press elsewhere centres the
    // grabber on the pointer. With the grabber at 150 to 250, a press at 180 gives 30, and one at
    // 350 gives 50 and moves its top to 300.
    _grab_offset = g.contains(e->position()) ? e->position().y() - g.top() : g.height() / 2;
    _move_to(e->position().y());
}

void ArtScrollbar::mouseMoveEvent(QMouseEvent* e)
{
    const bool hover = grab_rect().contains(e->position());
    if (hover != _hover) {
        _hover = hover;
        update();
    }
    if (_pressed) _move_to(e->position().y());
}

void ArtScrollbar::mouseReleaseEvent(QMouseEvent*)
{
    _pressed = false;
    update();
}

void ArtScrollbar::leaveEvent(QEvent*)
{
    _hover = false;
    update();
}

void ArtScrollbar::_move_to(double y)
{
    const double gh = grab_rect().height();
    // At least 1, so a grabber that fills the whole bar does not cause a division by zero.
    const double room = std::max(1.0, height() - gh);
    const double t = std::clamp((y - _grab_offset) / room, 0.0, 1.0);
    setValue(minimum() + int(std::lround(t * (maximum() - minimum()))));
    update();
}

}  // namespace hub
