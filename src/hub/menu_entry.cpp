/*
 * A push button that paints itself in one of two ways and runs two stored callbacks when clicked.
 * Focus, pointer and press changes only set flags and ask for a repaint; paintEvent then reads
 * them. In art mode it shows a lit copy of the slice while the glow flag is on, and replaces the
 * painted subtitle when the shown one differs; otherwise it draws the picture, a tint and two text
 * lines. The glow and the subtitle band are built while painting and reused until what they were
 * made from changes.
 */
#include "hub/menu_entry.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVector3D>

#include "platform/fonts.h"

namespace hub {

// Title and subtitle live in dynamic properties, read back by name, while _shown_subtitle is a
// separate copy that set_subtitle_text changes alone. The property thus keeps the original
// wording, and paintEvent compares the two.
MenuEntry::MenuEntry(const QString& title, const QString& subtitle, QWidget* parent)
    : QPushButton(parent), _shown_subtitle(subtitle)
{
    setProperty("title", title);
    setProperty("subtitle", subtitle);
    setToolTip(QString());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    connect(this, &QPushButton::clicked, this, &MenuEntry::_pressed);
    connect(this, &QPushButton::pressed, this, [this] {
        _held = true;
        update();
    });
    connect(this, &QPushButton::released, this, [this] {
        _held = false;
        highlight(true);
    });
}

QString MenuEntry::title() const
{
    return property("title").toString();
}

QString MenuEntry::subtitle() const
{
    return property("subtitle").toString();
}

void MenuEntry::_pressed()
{
    // The action first, then the cue.
    if (_action) _action();
    if (_after) _after();
}

// Emptying _glow makes its size differ from the widget's, so the next lit paint rebuilds it from
// the new slice. The picture is dropped because art mode returns before reaching it.
void MenuEntry::set_art(const QImage& slice)
{
    _art = true;
    _slice = slice;
    _glow = QImage();
    _picture = QImage();
    update();
}

void MenuEntry::_set_glow(bool on)
{
    if (_glow_on == on) return;
    _glow_on = on;
    update();
}

// Disabled wins over held, and held over active. paintEvent picks darkening or brightening from x
// alone, so the three factors of a tint must lie on the same side of 1.0.
QVector3D MenuEntry::tint() const
{
    if (!isEnabled()) return {0.55f, 0.59f, 0.55f};
    if (_held) return {0.78f, 0.85f, 0.74f};
    return _active ? QVector3D(1.22f, 1.24f, 1.12f) : QVector3D(1.0f, 1.0f, 1.0f);
}

void MenuEntry::highlight(bool active)
{
    _active = active;
    update();
}

void MenuEntry::enterEvent(QEnterEvent* event)
{
    _hover = true;
    highlight(true);
    if (_art) _set_glow(true);
    QPushButton::enterEvent(event);
}

void MenuEntry::leaveEvent(QEvent* event)
{
    _hover = false;
    highlight(hasFocus());
    if (_art && !hasFocus()) _set_glow(false);
    QPushButton::leaveEvent(event);
}

void MenuEntry::focusInEvent(QFocusEvent* event)
{
    highlight(true);
    if (_art) _set_glow(true);
    QPushButton::focusInEvent(event);
}

void MenuEntry::focusOutEvent(QFocusEvent* event)
{
    highlight(false);
    _set_glow(false);
    QPushButton::focusOutEvent(event);
}

void MenuEntry::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) update();
    QPushButton::changeEvent(event);
}

// Return and Enter are consumed even when auto-repeated, so holding the key clicks once. Keys not
// handled here, Space among them, keep the QPushButton behaviour.
void MenuEntry::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat()) click();
        return;
    case Qt::Key_Down:
        focusNextChild();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

QImage MenuEntry::lit(const QImage& slice)
{
    QImage out = slice.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = row[x];
            const int a = qAlpha(p);
            // Each channel is capped at alpha because premultiplied pixels may not exceed it. Red
            // 100 at alpha 255 becomes 154; red 50 at alpha 60 would reach 88 and is held at 60,
            // and clear pixels stay clear.
            row[x] = qRgba(std::min(a, int(qRed(p) * 1.32 + 22)), std::min(a, int(qGreen(p) * 1.26 + 14)),
                           std::min(a, int(qBlue(p) * 1.08 + 4)), a);
        }
    }
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(out.rect()).adjusted(2, 2, -2, -2);
    const double radius = std::min(14.0, r.height() * 0.24);
    // The pen widens by 2 while the rectangle shrinks by 1 on each side, so the three strokes
    // share an outer edge 1 px inside the image and end 3, 5 and 7 px in, at alpha 90, 62 and 34.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(0xff, 0xe0, 0x8a, 90 - 28 * i), 2.0 + 2.0 * i));
        p.drawRoundedRect(r.adjusted(i, i, -i, -i), radius, radius);
    }
    p.setPen(QPen(QColor(0xff, 0xf1, 0xc2), 1.6));
    p.drawRoundedRect(r, radius, radius);
    return out;
}

void MenuEntry::_paint_art_subtitle(QPainter& p)
{
    // The band is measured, stretched and written once per size, glow and text, then copied:
    // the home draws it on every frame.
    const bool glow = _glow_on && _glow.size() == size();
    const qreal dpr = devicePixelRatioF();
    // cacheKey changes with the image, so a new slice or a rebuilt glow redraws the band. The two
    // texts go in through one arg call, so a percent sign in a subtitle is not taken for a place
    // marker.
    const QString key = QStringLiteral("%1x%2@%3|%4|%5|%6")
                            .arg(width()).arg(height()).arg(dpr)
                            .arg((glow ? _glow : _slice).cacheKey())
                            .arg(subtitle(), _shown_subtitle);
    if (key != _band_key) {
        _band_key = key;
        // The painted subtitle is covered by the bar's own colours, a column of the art just
        // beside the words stretched over them, and the shown one is written there instead.
        const double k = height() / 66.0;
        const QFont font = platform::Fonts::body_font(std::max(7, int(14 * k)), QFont::DemiBold);
        const QFontMetrics fm(font);
        const double words = std::max(fm.horizontalAdvance(subtitle()),
                                      fm.horizontalAdvance(_shown_subtitle)) + 18 * k;
        // The art's own words stand in a larger hand than ours: half the bar holds them.
        const double w = std::min(std::max(words, width() * 0.52), width() * 0.7);
        const QRectF band((width() - w) / 2, height() * 0.57, w, height() * 0.34);
        // Whole pixels around the band, so the copy lands where the drawing would have.
        const QRect box = band.toAlignedRect().adjusted(-4, -4, 4, 4) & rect();
        _band_at = box.topLeft();
        _band = QImage((QSizeF(box.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        _band.setDevicePixelRatio(dpr);
        _band.fill(Qt::transparent);
        QPainter q(&_band);
        q.setRenderHint(QPainter::SmoothPixmapTransform);
        q.translate(-box.topLeft());
        q.setFont(font);
        if (const QImage& art = glow ? _glow : _slice; !art.isNull()) {
            // Widget coordinates are turned into art pixels, since the slice may have another
            // size. With an 800 px slice on a 400 px entry sx is 2, so a band starting at 96
            // samples column 186.
            const double sx = double(art.width()) / std::max(1, width());
            const double sy = double(art.height()) / std::max(1, height());
            const QRect column(std::max(0, int((band.left() - 3) * sx)), int(band.top() * sy), 1,
                               std::max(1, int(band.height() * sy)));
            q.drawImage(band, art.copy(column));
        }
        const QString text = fm.elidedText(_shown_subtitle, Qt::ElideRight, int(band.width()));
        q.setPen(QColor(0, 0, 0, 180));
        q.drawText(band.translated(0, 1), Qt::AlignCenter, text);
        q.setPen(QColor(0xff, 0xb0, 0x8f));
        q.drawText(band, Qt::AlignCenter, text);
    }
    p.drawImage(_band_at, _band);
}

void MenuEntry::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_art) {
        if (_glow_on && !_slice.isNull()) {
            // The glow is made on its first showing and kept at the entry's size.
            if (_glow.size() != size()) {
                _glow = lit(_slice.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            }
            p.drawImage(0, 0, _glow);
        }
        if (_shown_subtitle != subtitle()) _paint_art_subtitle(p);
        return;
    }
    if (!_picture.isNull()) {
        // Nearest sampling, then the tint as a multiply (darker) or a soft add (brighter).
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRectF(rect()), _picture);
        const QVector3D t = tint();
        // Pressed, 0.78 turns a red of 200 into 156; active, 1.22 adds half its excess, 0.11, or
        // about 28 of 255.
        if (t.x() < 1.0f) {
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.fillRect(rect(), QColor::fromRgbF(t.x(), t.y(), t.z()));
        } else if (t.x() > 1.0f) {
            p.setCompositionMode(QPainter::CompositionMode_Plus);
            p.fillRect(rect(), QColor::fromRgbF((t.x() - 1) * 0.5, (t.y() - 1) * 0.5, (t.z() - 1) * 0.5));
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // The two lines: 23.2 % in from the left, 9.4 % from the right.
    const int left = int(width() * 0.232);
    const int right = int(width() * 0.094);
    const int v = height() < 60 ? 3 : 7;
    const QRect box = rect().adjusted(left, v, -right, -v);
    const double k = height() / 66.0;
    const QFont tf = platform::Fonts::title_font(std::max(8, int(18 * k)));
    const QFont sf = platform::Fonts::body_font(std::max(7, int(14 * k)));
    const QFontMetrics tm(tf), sm(sf);
    const int total = tm.height() + 1 + sm.height();
    int y = box.top() + (box.height() - total) / 2;
    for (int pass = 0; pass < 2; ++pass) {
        const QPoint shadow = pass == 0 ? QPoint(0, 1) : QPoint();
        p.setFont(tf);
        p.setPen(pass == 0 ? QColor(0, 0, 0, 180) : QColor(0xf4, 0xed, 0xda));
        p.drawText(QRect(box.left(), y, box.width(), tm.height()).translated(shadow),
                   Qt::AlignLeft | Qt::AlignVCenter, tm.elidedText(title(), Qt::ElideRight, box.width()));
        p.setFont(sf);
        p.setPen(pass == 0 ? QColor(0, 0, 0, 180) : QColor(0xc4, 0xcb, 0xbd));
        p.drawText(QRect(box.left(), y + tm.height() + 1, box.width(), sm.height()).translated(shadow),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   sm.elidedText(_shown_subtitle, Qt::ElideRight, box.width()));
    }
}

}  // namespace hub
