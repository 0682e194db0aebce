/*
 * Draws the settings card and turns pointer and key input into calls on BoardSkin, which supplies
 * each row's state and carries out the toggles. Sizes are written in frame units and multiplied by
 * unit(), so the panel's width alone sets the scale. row_rect() is the shared geometry for hover,
 * presses and the highlight. While the panel is shown it also filters the whole application's
 * events, which is how it notices presses outside itself; showEvent() and hideEvent() switch that
 * filter on and off.
 */
#include "ranked/settings_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "emote/emote_prefs.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "ranked/board_skin.h"

namespace ranked {

SettingsPanel::SettingsPanel(BoardSkin* skin, QWidget* parent) : QWidget(parent), _skin(skin)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

SettingsPanel::~SettingsPanel()
{
    // The panel can be destroyed while still shown, with the filter installed. By then qApp may
    // already be null.
    if (_watching && qApp) qApp->removeEventFilter(this);
}

// Gives the rectangle in panel coordinates, including the pointer's band on top. At a width of 266
// the unit is 1, so row 0 spans y = 16 + 73 - 21 = 68 to 110 and row 1 starts at 112. The rows
// never overlap, so a point hits one at most. The index is not checked and must lie within ROWS.
QRectF SettingsPanel::row_rect(int index) const
{
    const double u = unit();
    const double c = ROWS[size_t(index)].centre;
    return {14 * u, (POINTER_ROOM + c - 21) * u, (252 - 14) * u, 42 * u};
}

QString SettingsPanel::row_at(QPointF point) const
{
    for (int i = 0; i < int(ROWS.size()); ++i)
        if (row_rect(i).contains(point)) return QString::fromLatin1(ROWS[size_t(i)].id);
    return {};
}

void SettingsPanel::showEvent(QShowEvent*)
{
    // The frame survives hiding, so it is read once; a failed load is tried again at the next
    // show.
    if (_frame.isNull()) _frame.load(platform::AssetLocator().path(QString::fromLatin1(FRAME_PATH)));
    if (!_watching && qApp) {
        qApp->installEventFilter(this);
        _watching = true;
    }
}

void SettingsPanel::hideEvent(QHideEvent*)
{
    if (_watching && qApp) qApp->removeEventFilter(this);
    _watching = false;
    // Otherwise the row last pointed at would still be highlighted when the panel is shown again.
    hover.clear();
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (!isVisible()) return false;
    const QEvent::Type t = event->type();
    // Returning true consumes the key, so the focused widget does not receive this press.
    if (t == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        _skin->close_settings();
        return true;
    }
    // Events also pass through objects that are not widgets, such as the native window; those are
    // skipped so that the test runs on widget deliveries.
    if ((t == QEvent::MouseButtonPress || t == QEvent::Wheel) && watched->isWidgetType()) {
        // Each press reaches the filter once per receiving widget; only the first counts.
        const QPointF global = t == QEvent::Wheel ? static_cast<QWheelEvent*>(event)->globalPosition()
                                                  : static_cast<QMouseEvent*>(event)->globalPosition();
        const QPointF local = mapFromGlobal(global);
        if (rect().contains(local.toPoint())) return false;
        // gear_rect is in stage coordinates, unlike the panel's own rectangle, so the global point
        // is mapped a second time. A press on the gear leaves the panel open here, and the gear's
        // own handling starts from that state. Without a stage the point becomes (0, 0), which a
        // default, empty gear_rect does not contain.
        QWidget* stage = _skin->host().stage;
        const QPointF on_stage = stage ? stage->mapFromGlobal(global) : QPointF();
        if (gear_rect.contains(on_stage)) return false;
        _skin->close_settings();
    }
    return false;
}

void SettingsPanel::mouseMoveEvent(QMouseEvent* event)
{
    const QString now = row_at(event->position());
    // Mouse tracking delivers moves without a button held, so the repaint is limited to moves that
    // change the row.
    if (now != hover) {
        hover = now;
        update();
    }
}

void SettingsPanel::mousePressEvent(QMouseEvent* event)
{
    // Accepted for every button, so a press on the card does not propagate to the parent widget.
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    for (int i = 0; i < int(ROWS.size()); ++i)
        if (row_rect(i).contains(event->position()))
            _skin->toggle_setting(QString::fromLatin1(ROWS[size_t(i)].id));
}

void SettingsPanel::leaveEvent(QEvent*)
{
    if (hover.isEmpty()) return;
    hover.clear();
    update();
}

// Each icon is drawn in fractions of its box, from (0, 0) at the top left to (1, 1) at the bottom
// right, so it scales with the panel. Of the ids in ROWS, only "emotes" reaches the last branch.
// The painter is saved and restored because the branches change pen and brush.
void SettingsPanel::_paint_icon(QPainter& p, const QString& id, const QRectF& b,
                                const QColor& c) const
{
    const double w = std::max(1.5, b.width() * 0.09);
    p.save();
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const auto at = [&](double x, double y) {
        return QPointF(b.left() + x * b.width(), b.top() + y * b.height());
    };
    QPainterPath s;
    if (id == QLatin1String("music")) {
        s.moveTo(at(0.34, 0.76));
        s.lineTo(at(0.34, 0.14));
        s.lineTo(at(0.86, 0.06));
        s.lineTo(at(0.86, 0.66));
        p.drawPath(s);
        p.setBrush(c);
        p.drawEllipse(at(0.22, 0.78), b.width() * 0.13, b.width() * 0.1);
        p.drawEllipse(at(0.74, 0.68), b.width() * 0.13, b.width() * 0.1);
    } else if (id == QLatin1String("fx")) {
        s.moveTo(at(0.08, 0.36));
        s.lineTo(at(0.26, 0.36));
        s.lineTo(at(0.5, 0.12));
        s.lineTo(at(0.5, 0.88));
        s.lineTo(at(0.26, 0.64));
        s.lineTo(at(0.08, 0.64));
        s.closeSubpath();
        p.setBrush(c);
        p.drawPath(s);
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree from three o'clock, so this runs from
        // -50° to +50° and opens the wave to the right.
        p.drawArc(QRectF(at(0.46, 0.3), at(0.76, 0.7)), -50 * 16, 100 * 16);
        p.drawArc(QRectF(at(0.42, 0.12), at(0.96, 0.88)), -50 * 16, 100 * 16);
    } else if (id == QLatin1String("mic")) {
        p.setBrush(c);
        p.drawRoundedRect(QRectF(at(0.36, 0.05), at(0.64, 0.6)), b.width() * 0.14, b.width() * 0.14);
        p.setBrush(Qt::NoBrush);
        s.moveTo(at(0.22, 0.4));
        s.cubicTo(at(0.22, 0.82), at(0.78, 0.82), at(0.78, 0.4));
        s.moveTo(at(0.5, 0.76));
        s.lineTo(at(0.5, 0.94));
        p.drawPath(s);
    } else if (id == QLatin1String("full")) {
        // Each tuple is a corner and the directions pointing inwards from it. The top right one,
        // (0.9, 0.1, -1, 1), draws from (0.9, 0.38) up to the corner and left to (0.62, 0.1).
        for (auto [x, y, dx, dy] : {std::tuple{0.1, 0.1, 1, 1}, std::tuple{0.9, 0.1, -1, 1},
                                    std::tuple{0.1, 0.9, 1, -1}, std::tuple{0.9, 0.9, -1, -1}}) {
            s.moveTo(at(x, y + dy * 0.28));
            s.lineTo(at(x, y));
            s.lineTo(at(x + dx * 0.28, y));
        }
        p.drawPath(s);
    } else {
        emote::EmotePrefs::draw_icon(p, b, c);
    }
    p.restore();
}

void SettingsPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double u = unit();
    // 1: the pointer at the gear, over the top edge (inside the panel's own top band).
    QPainterPath tri;
    // pointer_x is already in panel pixels and is not scaled by the unit.
    tri.moveTo(pointer_x, 0);
    tri.lineTo(pointer_x + 9 * u, 14 * u);
    tri.lineTo(pointer_x - 9 * u, 14 * u);
    tri.closeSubpath();
    p.fillPath(tri, QColor(0xe8, 0x8a, 0x2c));
    // From here on y = 0 is the frame's top edge, so row centres can be used directly.
    p.translate(0, POINTER_ROOM * u);
    // 2: the frame, one row taller than the picture (rows 96-140 twice).
    if (!_frame.isNull()) {
        const double sx = width() / double(_frame.width());
        // The three slices are 140, 44 and 103 units high and add up to FRAME_H, 287. Source rows
        // are picture pixels, while the targets are scaled by the unit.
        p.drawImage(QRectF(0, 0, width(), 140 * u), _frame, QRectF(0, 0, _frame.width(), 140));
        p.drawImage(QRectF(0, 140 * u, width(), 44 * u), _frame, QRectF(0, 96, _frame.width(), 44));
        p.drawImage(QRectF(0, 184 * u, width(), 103 * u), _frame,
                    QRectF(0, 140, _frame.width(), 103));
        Q_UNUSED(sx);
    } else {
        p.setPen(QPen(QColor(0xc9, 0x9a, 0x45), 2));
        p.setBrush(QColor(0x14, 0x1e, 0x33));
        p.drawRoundedRect(QRectF(1, 1, width() - 2, FRAME_H * u - 2), 12 * u, 12 * u);
    }
    // 3: the title with its gear.
    const QColor cream(0xf1, 0xe6, 0xc8), grey(0x8a, 0x86, 0x7c);
    {
        const QPointF c(37 * u, 28 * u);
        const double r = 11 * u, inner = r * 0.74;
        QPainterPath g;
        // Sixteen steps of 22.5° alternate between the outer and inner radius, which makes eight
        // teeth.
        for (int i = 0; i < 16; ++i) {
            const double a0 = i * std::numbers::pi / 8, a1 = a0 + std::numbers::pi / 8;
            const double rr = i % 2 == 0 ? r : inner;
            const QPointF p0 = c + QPointF(std::cos(a0), std::sin(a0)) * rr;
            const QPointF p1 = c + QPointF(std::cos(a1), std::sin(a1)) * rr;
            if (i == 0) g.moveTo(p0);
            else g.lineTo(p0);
            g.lineTo(p1);
        }
        g.closeSubpath();
        p.fillPath(g, QColor(0xf2, 0xc6, 0x6d));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1a, 0x0e, 0x05));
        p.drawEllipse(c, r * 0.36, r * 0.36);
        int px = int(std::lround(15.5 * u));
        QFont f = platform::Fonts::title_font(std::max(8, px), QFont::Bold);
        f.setPixelSize(std::max(8, px));
        // Long titles shrink a pixel at a time until they fit 178 units, but never below 8 pixels.
        while (px > 8 && QFontMetricsF(f).horizontalAdvance(QString::fromUtf8(TITLE)) > 178 * u)
            f.setPixelSize(--px);
        QPainterPath t;
        t.addText(QPointF(68 * u, 33.5 * u), f, QString::fromUtf8(TITLE));
        // The dark stroke goes first; the fill then covers its inner half and leaves a rim about
        // 1.5 pixels wide.
        p.setPen(QPen(QColor(0, 0, 0, 170), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(t);
        p.fillPath(t, QColor(0xf3, 0xd2, 0x7e));
    }
    // 4-5: the rows.
    QFont label_font = platform::Fonts::body_font(12, QFont::Bold);
    label_font.setPixelSize(std::max(8, int(std::lround(12.5 * u))));
    for (int i = 0; i < int(ROWS.size()); ++i) {
        const Row& row = ROWS[size_t(i)];
        const QString id = QString::fromLatin1(row.id);
        // State is asked for afresh at each paint and not kept here, so a change made elsewhere
        // shows only after a repaint.
        const BoardSkin::Setting st = _skin->setting_state(id);
        const double c = row.centre * u;
        if (hover == id && st.enabled)
            p.fillRect(row_rect(i).translated(0, -POINTER_ROOM * u), QColor(255, 245, 220, 22));
        if (i > 0) p.fillRect(QRectF(20 * u, c - 22 * u, 226 * u, 1), QColor(0xc9, 0x9a, 0x45, 90));
        const QRectF box(37.5 * u - 16.5 * u, c - 16.5 * u, 33 * u, 33 * u);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x0a, 0x0f, 0x1a));
        p.drawRoundedRect(box, 6 * u, 6 * u);
        _paint_icon(p, id, box.adjusted(7 * u, 7 * u, -7 * u, -7 * u), st.enabled ? cream : grey);
        p.setFont(label_font);
        p.setPen(st.enabled ? cream : grey);
        p.drawText(QRectF(69 * u, c - 12 * u, 124 * u, 24 * u), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromUtf8(row.label));
        // The switch.
        const QRectF pill(196 * u, c - 13 * u, 45 * u, 26 * u);
        QColor track = st.on ? QColor(0x3f, 0x9a, 0x55) : QColor(0x5a, 0x5c, 0x62);
        if (!st.enabled) track = track.darker(170);
        p.setBrush(track);
        p.drawRoundedRect(pill, 13 * u, 13 * u);
        const double kr = 10 * u;
        // The knob's centre stays 13 units from the pill's end: at unit 1 it is x = 228 when on
        // and 209 when off. With a radius of 10, that leaves a margin of 3.
        const QPointF knob(st.on ? pill.right() - 13 * u : pill.left() + 13 * u, c);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(knob + QPointF(0, 1.5 * u), kr, kr);
        p.setBrush(st.enabled ? QColor(Qt::white) : QColor(0xc8, 0xc8, 0xc8));
        p.drawEllipse(knob, kr, kr);
    }
}

}  // namespace ranked
