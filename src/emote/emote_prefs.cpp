/*
 * Keeps one on/off switch in memory in front of an ini file, and paints the icon that stands for
 * it. `enabled` fills the held value on first use; `set_enabled` changes memory, then the file,
 * then signals through the one shared notifier. `toggle` is built from those two, and `forget`
 * empties the held value so the next read goes back to the file.
 */
#include "emote/emote_prefs.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/ini_settings.h"

namespace emote {

namespace {

// Empty until the first read, which keeps "not read yet" apart from a stored false.
std::optional<bool> g_enabled;

platform::IniSettings file()
{
    return platform::IniSettings::user_file(QString::fromLatin1(EmotePrefs::FILE_NAME));
}

// A point at `deg` degrees from the right, clockwise on screen, on a circle.
QPointF on_circle(QPointF c, double r, double deg)
{
    const double a = deg * std::numbers::pi / 180.0;
    return {c.x() + r * std::cos(a), c.y() + r * std::sin(a)};
}

QPainterPath arc(QPointF c, double r, double from_deg, double span_deg, int segments)
{
    QPainterPath path(on_circle(c, r, from_deg));
    for (int i = 1; i <= segments; ++i) path.lineTo(on_circle(c, r, from_deg + span_deg * i / segments));
    return path;
}

}  // namespace

EmotePrefs* EmotePrefs::notifier()
{
    static EmotePrefs* instance = new EmotePrefs;
    return instance;
}

bool EmotePrefs::enabled()
{
    if (!g_enabled)
        g_enabled = file().bool_value(QString::fromLatin1(SECTION), QString::fromLatin1(KEY), true);
    return *g_enabled;
}

void EmotePrefs::set_enabled(bool value)
{
    // Read before the overwrite, so the first call compares with the file's value; setting the
    // same value still writes but emits nothing.
    const bool was = enabled();
    g_enabled = value;
    // A fresh read, so keys another writer added are kept.
    platform::IniSettings f = file();
    f.set_value(QString::fromLatin1(SECTION), QString::fromLatin1(KEY), value);
    if (was != value) emit notifier()->changed(value);
}

bool EmotePrefs::toggle()
{
    const bool on = !enabled();
    set_enabled(on);
    return on;
}

void EmotePrefs::forget()
{
    g_enabled.reset();
}

void EmotePrefs::draw_icon(QPainter& p, const QRectF& rect, const QColor& colour)
{
    const double s = std::min(rect.width(), rect.height());
    if (s <= 0) return;
    // The centre sits above the middle to leave room for the tail, whose tip reaches 1.12 r below
    // it.
    const QPointF c(rect.center().x(), rect.center().y() - 0.04 * s);
    const double r = 0.36 * s;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, std::max(1.5, 0.075 * s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The balloon: an open ring, its gap filled by the tail.
    p.drawPath(arc(c, r, 125, 330, 28));
    p.drawPath(arc(QPointF(c.x(), c.y() + 0.02 * r), 0.5 * r, 25, 130, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath tail(on_circle(c, r, 118));
    tail.lineTo(on_circle(c, r, 140));
    tail.lineTo(c + QPointF(-0.95 * r, 1.12 * r));
    tail.closeSubpath();
    p.drawPath(tail);
    const double eye = std::max(1.2, 0.055 * s);
    for (double side : {-1.0, 1.0}) p.drawEllipse(c + QPointF(side * 0.36 * r, -0.2 * r), eye, eye);
    p.restore();
}

}  // namespace emote
