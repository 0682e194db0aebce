#include "marcha/marcha_view.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include "marcha/marcha_draw_context.h"
#include "marcha/marcha_draw_parts.h"
#include "marcha/marcha_ui.h"
#include "platform/asset_locator.h"
#include "ui_kit/crisp_tex.h"

namespace marcha {

namespace {

// Touches come as the mouse events the platform makes of them, unless it was told not to.
bool touch_read()
{
    return !QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents);
}

}  // namespace

TableView::TableView(MarchaUi* ui, QWidget* parent) : QWidget(parent), _ui(ui)
{
    setObjectName(QStringLiteral("MarchaTableView"));
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (touch_read()) setAttribute(Qt::WA_AcceptTouchEvents);
}

// --- art ---

QPixmap TableView::tex(const QString& path)
{
    if (auto it = _tex.constFind(path); it != _tex.constEnd()) return *it;
    const QString file = platform::AssetLocator().path(path);
    const QPixmap picture = file.isEmpty() ? QPixmap() : ui_kit::CrispTex::load(file);
    _tex.insert(path, picture);
    return picture;
}

void TableView::release_art()
{
    _tex.clear();
    _made.clear();
    hold.drop();
    bats.clear();
    bat_next = 2.5;
    bat_t = -1;
}

// --- places ---

QPointF TableView::_window_offset() const
{
    return QPointF(mapTo(window(), QPoint(0, 0)));
}

QRect TableView::seat_rect(int seat) const
{
    if (seat < 0 || seat >= SEATS || !_ui) return {};
    const TableLayout& lay = _ui->layout;
    if (seat != 0) {
        const bool table = _ui->mode == QLatin1String("game") || _ui->mode == QLatin1String("over");
        if (!table) return {};
    }
    return lay.to_window(lay.rr(lay.r57_seat(seat).box)).translated(_window_offset()).toAlignedRect();
}

QRect TableView::chat_rect() const
{
    if (!_ui) return {};
    const TableLayout& lay = _ui->layout;
    QRectF dock = lay.chat_dock();
    // The desktop table has no slot for it: it sits on the icon strip left of the voice pair.
    if (dock.isEmpty()) dock = lay.rr(QRectF(1040, 12, 100, 53));
    return lay.to_window(dock).translated(_window_offset()).toAlignedRect();
}

QRect TableView::hit_rect(const QString& id) const
{
    if (_ui) {
        for (const auto& h : _ui->hits)
            if (h.id == id)
                return _ui->layout.to_window(h.rect).translated(_window_offset()).toAlignedRect();
    }
    const QPointF at = _window_offset();
    return QRect(int(at.x()) + width() - 80 - 60, int(at.y()) + 10, 60, 60);
}

// --- input ---

void TableView::_press(QPointF wp)
{
    if (!_ui) return;
    const QPointF d = _ui->layout.to_design(wp);
    hold.drop();
    for (auto it = _ui->hits.crbegin(); it != _ui->hits.crend(); ++it) {
        if (!it->rect.contains(d)) continue;
        if (it->id.startsWith(QLatin1String("card_")) && _ui->tut_page < 0 && !_ui->menu_open)
            hold.press(it->id.mid(5).toInt(), _ui->t * 1000, d);
        break;
    }
    _ui->on_press(d);
}

void TableView::_release()
{
    hold.drop();
    if (_ui && _ui->peek_card >= 0) {
        _ui->peek_card = -1;
        update();
    }
}

void TableView::_move(QPointF wp, bool hover)
{
    if (!_ui) return;
    const QPointF m = _ui->layout.to_design(wp);
    hold.move(m, _ui->peek_card >= 0);
    if (hover) _ui->on_hover(m);
}

void TableView::tick()
{
    if (!_ui) return;
    const int due = hold.due(_ui->t * 1000, _ui->peek_card >= 0);
    if (due >= 0) {
        _ui->peek_card = due;
        update();
    }
}

void TableView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) _press(event->position());
}

void TableView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) _release();
}

void TableView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // A finger dragging is no pointer hovering.
    const QInputDevice* from = event->device();
    _move(event->position(), !from || from->type() != QInputDevice::DeviceType::TouchScreen);
}

bool TableView::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* te = static_cast<QTouchEvent*>(e);
        e->accept();
        if (!touch_read() || te->points().isEmpty()) return true;
        const QEventPoint& pt = te->points().first();
        if (pt.state() == QEventPoint::Pressed) _press(pt.position());
        else if (pt.state() == QEventPoint::Released) _release();
        else _move(pt.position(), false);
        return true;
    }
    default: break;
    }
    return QWidget::event(e);
}

// --- painting ---

void TableView::paintEvent(QPaintEvent*)
{
    if (!_ui) return;
    _ui->hits.clear();
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool lobby = _ui->mode == QLatin1String("lobby") || !_ui->g;
    _backdrop(p, lobby);
    const TableLayout& lay = _ui->layout;
    p.translate(lay.origin);
    p.scale(lay.k, lay.k);
    DrawContext ctx(p, *_ui, *this);
    if (lobby) {
        _draw_lobby(ctx);
    } else {
        _draw_game(ctx);
        draw_flights(ctx);
    }
    draw_screens(ctx);
}

}  // namespace marcha
