/*
 * Draws a plaque with the bot's name and level pips on the left and the player's side with a king
 * picture on the right. The text widths set the widget's size, and the painting methods repeat the
 * same offsets, so a spacing changed in one place must change in the other. paintEvent() draws the
 * whole face into an image and copies it until the face key changes.
 */
#include "stage/match_plaque.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/fonts.h"

namespace stage {

namespace {

QFont plaque_font(int px)
{
    // The pixel size is set again on the returned font, so measuring and drawing both use exactly
    // px.
    QFont f = platform::Fonts::body_font(px, QFont::Bold);
    f.setPixelSize(px);
    return f;
}

double text_width(const QString& text, int px)
{
    return QFontMetricsF(plaque_font(px)).horizontalAdvance(text);
}

QColor alpha(QColor c, double a)
{
    c.setAlphaF(static_cast<float>(a));
    return c;
}

// r reaches from the centre to a corner, so r = 9 gives a diamond 18 px wide and high.
QPainterPath diamond(QPointF c, double r)
{
    QPainterPath p;
    p.moveTo(c.x(), c.y() - r);
    p.lineTo(c.x() + r, c.y());
    p.lineTo(c.x(), c.y() + r);
    p.lineTo(c.x() - r, c.y());
    p.closeSubpath();
    return p;
}

// Text at a baseline with an outline of `outline` px behind the fill.
void outlined(QPainter& p, QPointF baseline, const QString& text, int px, const QColor& fill,
              const QColor& outline_colour, double outline)
{
    QPainterPath path;
    path.addText(baseline, plaque_font(px), text);
    if (outline > 0) {
        // The stroke is centred on the glyph edge and the fill then covers its inner half: an
        // outline of 4 shows about 2 px around the letters. The stroke must come first or it would
        // eat into the fill.
        p.setPen(QPen(outline_colour, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

}  // namespace

MatchPlaque::MatchPlaque(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MatchPlaque"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumSize(content_width(), HEIGHT);
    resize(content_width(), HEIGHT);
}

void MatchPlaque::set_info(const QString& level, const QString& level_label,
                           const QString& side_label, const QImage& king_texture)
{
    level_id = level;
    level_name = level_label.toUpper();
    side_name = side_label.toUpper();
    king = king_texture;
    // The minimum goes with the size, so a layout cannot squeeze the plaque below its new text.
    setMinimumSize(content_width(), HEIGHT);
    resize(content_width(), HEIGHT);
    update();
}

QString MatchPlaque::main_text() const
{
    // level_name is already in capitals, so the prefix test matches "Bot Madeira" too; plain
    // "Madeira" becomes "BOT MADEIRA".
    return level_name.startsWith(QLatin1String("BOT ")) ? level_name
                                                        : QStringLiteral("BOT ") + level_name;
}

int MatchPlaque::filled_pips() const
{
    // An id that is not in LEVELS gives -1 + 1 = 0 filled pips; the third level gives 3.
    return LEVELS.indexOf(level_id) + 1;
}

double MatchPlaque::left_width() const
{
    // The 60 px hold the pips: a 14 px gap, three steps of 13 and a radius of 5 make 58.
    return std::max(text_width(QString::fromUtf8(OPPONENT_CAPTION), 12),
                    text_width(main_text(), 21) + (has_pips() ? 60 : 8));
}

double MatchPlaque::right_width() const
{
    // The name starts 30 px in, after the king; the other 2 px leave room for its outline.
    return std::max(text_width(QString::fromUtf8(SIDE_CAPTION), 12),
                    text_width(side_name, 21) + 32);
}

int MatchPlaque::content_width() const
{
    // 34 px of margin at each end and 44 px around the divider, rounded up so text is not cut:
    // 200.3 left and 120 right give 432.3, so 433.
    return static_cast<int>(std::ceil(34 + left_width() + 44 + right_width() + 34));
}

MatchPlaque::FaceKey MatchPlaque::_face_key() const
{
    // The ratio of 1.0 is only a filler; paintEvent() puts in the device's real one before
    // comparing. The image's cacheKey() changes with its content, so a new king picture also
    // redraws the face.
    return {size(), 1.0, level_id, level_name, side_name, king.isNull() ? 0 : king.cacheKey()};
}

void MatchPlaque::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FaceKey key = _face_key();
    key.ratio = p.device()->devicePixelRatioF();
    if (_face.isNull() || !(key == _face_for)) {
        _face = QImage(size() * key.ratio, QImage::Format_ARGB32_Premultiplied);
        _face.setDevicePixelRatio(key.ratio);
        _face.fill(Qt::transparent);
        QPainter f(&_face);
        f.setRenderHint(QPainter::Antialiasing);
        f.setRenderHint(QPainter::SmoothPixmapTransform);
        _paint_body(f);
        _paint_left(f);
        _paint_right(f);
        _face_for = key;
        ++_face_draws;
    }
    p.drawImage(QPointF(0, 0), _face);
}

void MatchPlaque::_paint_body(QPainter& p) const
{
    // Inset so the edge diamonds and the shadow stay inside the widget.
    const QRectF box = QRectF(rect()).adjusted(9, 1, -9, -4);
    // Soft black shadow, 3 px down.
    for (int i = 8; i >= 1; i -= 2) {
        QPainterPath s;
        s.addRoundedRect(box.adjusted(-i / 2.0, -i / 2.0 + 3, i / 2.0, i / 2.0 + 3), 10 + i / 2.0,
                         10 + i / 2.0);
        // Four layers, for i = 8, 6, 4 and 2, each with alpha 25 (25.5 cut down). They overlap
        // more towards the body, which makes the edge fade outwards.
        p.fillPath(s, QColor(0, 0, 0, static_cast<int>(0.5 * 255 / 5)));
    }
    QPainterPath body;
    body.addRoundedRect(box, 10, 10);
    p.fillPath(body, QColor::fromRgbF(0.083f, 0.116f, 0.181f, 0.94f));
    p.setPen(QPen(GOLD_DIM, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.setPen(QPen(alpha(GOLD, 0.28), 1));
    p.drawRoundedRect(box.adjusted(5, 5, -5, -5), 7, 7);
    // Gold diamonds on the middle of the side edges.
    for (double x : {box.left(), box.right()}) {
        const QPointF c(x, box.center().y());
        p.fillPath(diamond(c, 9), GOLD);
        p.fillPath(diamond(c, 4), QColor(0x3a, 0x2a, 0x12));
    }
}

void MatchPlaque::_paint_left(QPainter& p) const
{
    const double x = 34;
    outlined(p, {x, 23}, QString::fromUtf8(OPPONENT_CAPTION), 12, MUTED, {}, 0);
    const QString main = main_text();
    outlined(p, {x, 47}, main, 21, GOLD, QColor(0x10, 0x14, 0x1e), 4);
    if (!has_pips()) return;
    const int filled = filled_pips();
    // The first pip's centre; the others follow at 13, 26 and 39 px. With two filled, i = 0 and 1
    // are solid and the last two are only outlined.
    const double first = x + text_width(main, 21) + 14;
    for (int i = 0; i < 4; ++i) {
        const QPainterPath d = diamond({first + 13.0 * i, 40}, 5);
        if (i < filled) {
            p.fillPath(d, GOLD);
        } else {
            p.setPen(QPen(alpha(GOLD, 0.45), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(d);
        }
    }
}

void MatchPlaque::_paint_right(QPainter& p) const
{
    // Halfway through the 44 px that content_width() puts between the two parts.
    const double divider = 34 + left_width() + 22;
    p.setPen(QPen(alpha(GOLD, 0.45), 1.5));
    p.drawLine(QPointF(divider, 12), QPointF(divider, height() - 12));
    p.fillPath(diamond({divider, height() / 2.0}, 5), GOLD);
    const double x1 = divider + 22;
    outlined(p, {x1, 23}, QString::fromUtf8(SIDE_CAPTION), 12, MUTED, {}, 0);
    if (!king.isNull()) {
        const QRectF square(x1 - 2, 27, 26, 26);
        // Fitted without stretching and centred: a 60 x 120 picture is drawn 13 x 26.
        QSizeF s = QSizeF(king.size()).scaled(square.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(square.center() - QPointF(s.width() / 2, s.height() / 2), s), king);
    }
    // The 30 px offset stays even without a king picture, as right_width() reserves that room in
    // both cases.
    outlined(p, {x1 + 30, 47}, side_name, 21, CREAM, QColor(0x10, 0x14, 0x1e), 4);
}

}  // namespace stage
