/*
 * Paints the marks as one transparent layer above the skin's tools. What is shown comes from the
 * skin whenever it is needed, and signature() condenses it into a string. refresh() compares that
 * string with the last one it saw to decide on an update, and paintEvent() compares it again to
 * decide whether the cached picture must be drawn anew by _draw(). Something that _draw() reads
 * therefore reaches the screen late unless the signature changes with it. inked() limits both the
 * updates and the copying to places where marks can stand.
 */
#include "ranked/skin_marks.h"

#include <QAbstractButton>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/fonts.h"
#include "ranked/board_skin.h"

namespace ranked {

SkinMarks::SkinMarks(BoardSkin* skin, QWidget* parent) : QWidget(parent), _skin(skin)
{
    setObjectName(QStringLiteral("SkinMarks"));
    // Pointer events fall through to the buttons below, whose underMouse() and isDown() drive the
    // light.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool SkinMarks::slashed(const QString& id) const
{
    // The host's callbacks may be empty, so each is tested before its call; an empty one means no
    // slash.
    const SkinHost& h = _skin->host();
    if (id == QLatin1String("music")) return h.music_muted && h.music_muted();
    if (id == QLatin1String("fx")) return h.effects_muted && h.effects_muted();
    if (id == QLatin1String("mic"))
        return _skin->voice_usable() && h.voice_state && h.voice_state() == QLatin1String("MUTED");
    return false;
}

bool SkinMarks::veiled(const QString& id) const
{
    // Without usable voice all three tools are veiled. With it only "off" can be, when there is no
    // connection to end; a missing voice_state gives an empty state, which veils nothing.
    if (!_skin->voice_usable())
        return id == QLatin1String("mic") || id == QLatin1String("ear") || id == QLatin1String("off");
    const SkinHost& h = _skin->host();
    const QString state = h.voice_state ? h.voice_state() : QString();
    return id == QLatin1String("off") &&
           (state == QLatin1String("DISCONNECTED") || state == QLatin1String("ERROR"));
}

QString SkinMarks::signature() const
{
    QString sig = _skin->voice_text();
    for (const BoardSkin::Hit& hit : _skin->hits()) {
        auto* b = qobject_cast<QAbstractButton*>(hit.button.data());
        // A button that is gone or hidden counts as unlit, as in _draw().
        const bool lit = b && !b->isHidden() && (b->underMouse() || b->isDown());
        // A muted music tool without the pointer adds "|music01": lit 0, slashed 1.
        sig += QLatin1Char('|') + hit.id + (lit ? u'1' : u'0') + (slashed(hit.id) ? u'1' : u'0');
    }
    return sig + QString::number(_skin->k);
}

void SkinMarks::refresh(bool force)
{
    const QString sig = signature();
    // `force` skips only this comparison; paintEvent() still decides by itself whether the cached
    // picture is current.
    if (!force && sig == _shown) return;
    _shown = sig;
    update(inked());
}

QRegion SkinMarks::inked() const
{
    QRegion out;
    // Rounds outward to whole pixels and adds 4 for pen width and soft edges: a span from 10.3 to
    // 20.6 becomes 6 to 25.
    const auto add = [&](const QRectF& r) { out += r.toAlignedRect().adjusted(-4, -4, 4, 4); };
    add(_skin->map(PcRegions::STATUS));
    for (const QRectF& v : {PcRegions::MIC, PcRegions::EAR, PcRegions::OFF}) add(_skin->map(v));
    for (const BoardSkin::Hit& hit : _skin->hits()) add(_skin->map(hit.region));
    return out.intersected(rect());
}

QRect SkinMarks::content_rect() const
{
    return inked().boundingRect();
}

void SkinMarks::paintEvent(QPaintEvent* event)
{
    // The marks change only with the pointer and the sound and voice states, so they are
    // drawn once into a picture of the strip they cover and then only copied.
    const QString sig = signature();
    const QRegion ink = inked();
    const QRect area = ink.boundingRect();
    const qreal dpr = devicePixelRatioF();
    if (sig != _cached_sig || area != _cached_area || _cache.devicePixelRatio() != dpr) {
        _cached_sig = sig;
        _cached_area = area;
        // Sized in device pixels: an area of 300 x 40 at ratio 1.5 gives 450 x 60. An empty area
        // still gets one pixel, because a painter cannot open a null image.
        _cache = QImage((area.size() * dpr).expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        _cache.setDevicePixelRatio(dpr);
        _cache.fill(Qt::transparent);
        QPainter p(&_cache);
        // The picture starts at the area's corner, so _draw() can go on using widget coordinates.
        p.translate(-area.topLeft());
        _draw(p);
        ++_draws;
    }
    // Only the places marks can stand on are copied: the strip spans the table's corners, and
    // most of it is clear.
    const QRegion wanted = event->region().intersected(ink);
    if (wanted.isEmpty()) return;
    QPainter p(this);
    // The source rectangle is in the picture's device pixels: a part at x 110 in an area starting
    // at 100 is read from x 20 at ratio 2.
    for (const QRect& part : wanted)
        p.drawImage(part.topLeft(), _cache,
                    QRectF(QPointF(part.topLeft() - area.topLeft()) * dpr, QSizeF(part.size()) * dpr));
}

void SkinMarks::_draw(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const double k = _skin->k;
    for (const BoardSkin::Hit& hit : _skin->hits()) {
        auto* b = qobject_cast<QAbstractButton*>(hit.button.data());
        if (!b || b->isHidden()) continue;
        const QRectF r = _skin->map(hit.region);
        if (b->underMouse() || b->isDown()) {
            const QRectF in = r.adjusted(2 * k, 2 * k, -2 * k, -2 * k);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf2, 0xc6, 0x6d, 33));
            p.drawRoundedRect(in, 8 * k, 8 * k);
        }
        if (slashed(hit.id)) {
            // A tool of 50 x 40 gives 12.8, so the slash stays inside the shorter side.
            const double half = std::min(r.width(), r.height()) * 0.32;
            const QPointF c = r.center();
            const QLineF line(c + QPointF(-half, -half), c + QPointF(half, half));
            // The dark line is twice as wide as the red one drawn over it, which leaves a dark rim
            // on both sides.
            p.setPen(QPen(QColor(0x1a, 0x0e, 0x05), 6 * k, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(line);
            p.setPen(QPen(QColor(0xe0, 0x61, 0x4b), 3 * k, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(line);
        }
    }
    // The voice tools: veiled where they cannot be used.
    for (auto [id, region] : {std::pair{"mic", PcRegions::MIC}, std::pair{"ear", PcRegions::EAR},
                              std::pair{"off", PcRegions::OFF}}) {
        if (!veiled(QString::fromLatin1(id))) continue;
        const QRectF r = _skin->map(region).adjusted(3 * k, 3 * k, -3 * k, -3 * k);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 158));
        p.drawRoundedRect(r, 8 * k, 8 * k);
    }
    const QString text = _skin->voice_text();
    if (text.isEmpty()) return;
    const QRectF box = _skin->map(PcRegions::STATUS).adjusted(6 * k, 0, -6 * k, 0);
    QFont f = platform::Fonts::body_font(12, QFont::Bold);
    // At k = 1 this gives 14 pixels; at k = 0.5 the rounded 7 is lifted to 8.
    f.setPixelSize(std::max(8, int(std::lround(13.5 * k))));
    const double line_h = f.pixelSize() * 1.22;
    // Wrapped at word boundaries, at most two lines.
    QStringList lines;
    QString current;
    const QFontMetricsF fm(f);
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString next = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        // A word wider than the box still gets a line of its own, since an empty line takes any
        // word.
        if (!current.isEmpty() && fm.horizontalAdvance(next) > box.width()) {
            lines << current;
            current = word;
        } else {
            current = next;
        }
    }
    if (!current.isEmpty()) lines << current;
    if (lines.size() > 2) {
        lines = lines.mid(0, 2);
        // The ellipsis is appended first, so the cut shows even when the second line would have
        // fitted.
        lines[1] = fm.elidedText(lines[1] + QStringLiteral(" …"), Qt::ElideRight, box.width());
    }
    double y = box.center().y() - lines.size() * line_h / 2.0;
    for (const QString& line : std::as_const(lines)) {
        QPainterPath path;
        const double x = box.center().x() - fm.horizontalAdvance(line) / 2.0;
        // Puts the baseline where ascent and descent are centred in the line: 17 high with 13 and
        // 3 gives 13.5.
        path.addText(QPointF(x, y + (line_h + fm.ascent() - fm.descent()) / 2.0), f, line);
        path.setFillRule(Qt::WindingFill);
        // The outline goes first and the fill covers its inner half, which keeps the letters at
        // full weight.
        p.setPen(QPen(QColor(0, 0, 0, 170), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.fillPath(path, QColor(0xef, 0xe6, 0xd2));
        y += line_h;
    }
}

}  // namespace ranked
