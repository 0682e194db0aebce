/*
 * Draws one clock as a text label over a plate whose look depends on three flags: running, low
 * time and bare. show_time and set_bare change the flags and rebuild the look through _restyle,
 * while advance only moves the pulse on and repaints. The colour getters ask ClockFace::look
 * afresh, so they follow the flags at once.
 */
#include "ranked/clock_view.h"

#include <QPainter>
#include <algorithm>

#include "platform/fonts.h"
#include "ranked/clock_state.h"
#include "ui_kit/clock_face.h"
#include "ui_kit/outline_label.h"

namespace ranked {

ClockView::ClockView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClockView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _label = new ui_kit::OutlineLabel(this);
    _label->setObjectName(QStringLiteral("ClockText"));
    _label->setAlignment(Qt::AlignCenter);
    _label->set_outline(QColor(0, 0, 0, 153), 4);
    _label->setFont(platform::Fonts::title_font(22, QFont::Bold));
    _label->setText(ClockState::format(0));
    _restyle();
}

QString ClockView::text() const
{
    return _label->text();
}

void ClockView::show_time(qint64 ms, bool running)
{
    const QString t = ClockState::format(ms);
    if (_label->text() != t) _label->setText(t);
    // The test uses the exact time, not the rounded text: 30000 and 29999 both read 00:30, but
    // only the second is low.
    const bool is_low = ms < LOW_MS;
    // The first call gets past this check even when both flags still equal their defaults.
    if (_shown_once && running == is_active && is_low == low) return;
    _shown_once = true;
    is_active = running;
    low = is_low;
    _restyle();
}

void ClockView::set_font_size(int px)
{
    QFont f = _label->font();
    f.setPixelSize(std::max(1, px));
    _label->setFont(f);
}

void ClockView::set_bare(bool on)
{
    if (on == bare) return;
    bare = on;
    _restyle();
}

void ClockView::advance(double dt)
{
    if (!is_active || bare) return;
    pulse += std::max(0.0, dt);
    update();
}

QColor ClockView::text_color() const
{
    return ui_kit::ClockFace::look(is_active, low, bare).text;
}

QColor ClockView::panel_fill() const
{
    return ui_kit::ClockFace::look(is_active, low, bare).fill;
}

QColor ClockView::panel_border() const
{
    return ui_kit::ClockFace::look(is_active, low, bare).border;
}

QColor ClockView::hourglass_color() const
{
    return ui_kit::ClockFace::look(is_active, low, bare).glass;
}

double ClockView::glow_opacity() const
{
    return ui_kit::ClockFace::glow(is_active, low, bare, pulse);
}

void ClockView::_restyle()
{
    ++_restyles;
    _label->set_color(text_color());
    // Switching bare changes the label's inset without resizing the widget, so the handler is
    // called directly. It takes a null event because it never reads its argument.
    resizeEvent(nullptr);
    update();
}

void ClockView::resizeEvent(QResizeEvent*)
{
    _label->setGeometry(bare ? rect() : rect().adjusted(int(ui_kit::ClockFace::HOURGLASS_ROOM), 0, 0, 0));
}

void ClockView::paintEvent(QPaintEvent*)
{
    if (bare) return;
    QPainter p(this);
    ui_kit::ClockFace::paint_plate(p, QRectF(rect()).adjusted(2, 2, -2, -2), is_active, low, pulse);
}

}  // namespace ranked
