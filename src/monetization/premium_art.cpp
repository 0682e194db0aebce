/*
 * Supplies accent colours, title fonts, small painted shapes, icons and text labels. The accent is
 * chosen once from an environment variable, and pick() uses it to take one colour from each blue
 * and bordeaux pair. icon() draws a few kinds itself and hands the rest to PremiumIconSet and then
 * PremiumIcons. The painting functions save and restore the painter, so the caller's pen and brush
 * survive them.
 */
#include "monetization/premium_art.h"

#include "monetization/premium_icon_set.h"
#include "monetization/premium_icons.h"
#include "monetization/premium_label.h"
#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace monetization {

namespace {

bool bordeaux()
{
    // The static is filled on the first call, so a later change of the variable has no effect in
    // this run and all colours stay in one accent.
    static const bool value = PremiumArt::accent_for(qEnvironmentVariable(PremiumArt::ACCENT_ENV)) == u"bordo";
    return value;
}

QColor pick(QRgb azul, QRgb bordo)
{
    // fromRgb ignores the alpha byte, which is zero in these constants, and gives an opaque
    // colour; fromRgba would make them invisible.
    return QColor::fromRgb(bordeaux() ? bordo : azul);
}

}  // namespace

QString PremiumArt::accent()
{
    return bordeaux() ? QStringLiteral("bordo") : QStringLiteral("azul");
}

QString PremiumArt::accent_for(const QString& value)
{
    return value == u"bordo" ? QStringLiteral("bordo") : QStringLiteral("azul");
}

QFont PremiumArt::bold(int px)
{
    QFont f = platform::Fonts::title_font(px, QFont::Bold);
    // Set again here so that the size is px in pixels, whatever size the title font came with.
    f.setPixelSize(px);
    return f;
}

QFont PremiumArt::semi(int px)
{
    QFont f = platform::Fonts::title_font(px, QFont::DemiBold);
    f.setPixelSize(px);
    return f;
}

QColor PremiumArt::acc_top() { return pick(0x2f5aa8, 0x8e2236); }
QColor PremiumArt::acc_bottom() { return pick(0x0e1f45, 0x3d0812); }
QColor PremiumArt::acc_text() { return pick(0xbcd4ff, 0xffc4cc); }
QColor PremiumArt::acc_gem() { return pick(0x5aa8ff, 0xff5a6e); }
QColor PremiumArt::acc_gem_dark() { return pick(0x1d4c99, 0x7a1020); }

QColor PremiumArt::acc_pill()
{
    // Built from fractions because the pill is slightly see-through, which pick() cannot express.
    return bordeaux() ? QColor::fromRgbF(0.36f, 0.06f, 0.12f, 0.96f)
                      : QColor::fromRgbF(0.09f, 0.17f, 0.40f, 0.96f);
}

QColor PremiumArt::darkened(const QColor& c, double p)
{
    // Each channel keeps the share 1 - p, so 0 changes nothing, 1 gives black and 0.6 turns 1.0
    // into 0.4. Alpha is kept.
    return QColor::fromRgbF(float(c.redF() * (1 - p)), float(c.greenF() * (1 - p)),
                            float(c.blueF() * (1 - p)), c.alphaF());
}

QColor PremiumArt::lightened(const QColor& c, double p)
{
    // Moves a channel the share p of its way to 1: 0.2 with p = 0.5 becomes 0.6.
    const auto up = [p](float v) { return float(v + (1 - v) * p); };
    return QColor::fromRgbF(up(c.redF()), up(c.greenF()), up(c.blueF()), c.alphaF());
}

void PremiumArt::diamond(QPainter& p, QPointF c, double r, const QColor& colour)
{
    const QPolygonF shape{{c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}};
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(shape);
    p.restore();
}

void PremiumArt::star(QPainter& p, QPointF c, double r, const QColor& colour)
{
    QPolygonF shape;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, the first straight up because y grows downwards. Even ones
        // are tips at r, odd ones the notches at 0.45 r.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double d = i % 2 == 0 ? r : 0.45 * r;
        shape << QPointF(c.x() + d * std::cos(a), c.y() + d * std::sin(a));
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(shape);
    p.restore();
}

bool PremiumArt::icon(QPainter& p, const QString& kind, const QRectF& rect, const QColor& colour)
{
    // The shorter side sets the scale, so an icon keeps its proportions in any rectangle.
    // Coordinates below are fractions of s from the centre: in a 100 by 60 rectangle at the
    // origin, at(0.5, 0) is (80, 30).
    const double s = std::min(rect.width(), rect.height());
    const QPointF o = rect.center();
    const double w = std::max(1.5, 0.07 * s);
    const auto at = [&](double x, double y) { return QPointF(o.x() + x * s, o.y() + y * s); };
    const auto box = [&](double x, double y, double bw, double bh) {
        return QRectF(at(x, y), QSizeF(bw * s, bh * s));
    };
    // This leaves its pen set on the painter, so each icon draws its filled shapes first; a shape
    // drawn after a line would get an outline.
    const auto line = [&](double x1, double y1, double x2, double y2, const QColor& c, double width) {
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(x1, y1), at(x2, y2));
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Stays true for the kinds drawn here and those PremiumIconSet accepts; only the last branch
    // can make it false.
    bool known = true;
    if (kind == QLatin1String("scroll")) {
        p.drawRect(box(-0.3, -0.32, 0.6, 0.64));
        p.drawEllipse(at(-0.3, -0.32), 0.08 * s, 0.08 * s);
        p.drawEllipse(at(0.3, 0.32), 0.08 * s, 0.08 * s);
        for (int i = 0; i < 3; ++i)
            line(-0.18, -0.14 + 0.13 * i, 0.18, -0.14 + 0.13 * i, darkened(colour, 0.6), 0.8 * w);
    } else if (kind == QLatin1String("book")) {
        p.drawRect(box(-0.44, -0.3, 0.42, 0.58));
        p.drawRect(box(0.02, -0.3, 0.42, 0.58));
        for (int side : {-1, 1})
            for (int i = 0; i < 3; ++i) {
                const double x0 = side < 0 ? -0.38 : 0.08;
                line(x0, -0.16 + 0.13 * i, x0 + 0.3, -0.16 + 0.13 * i, darkened(colour, 0.6), 0.7 * w);
            }
    } else if (kind == QLatin1String("chart")) {
        const double heights[4] = {0.22, 0.38, 0.54, 0.70};
        // The top is 0.36 less the height, so all bars stand on the same foot at 0.36, just above
        // the base line at 0.4.
        for (int i = 0; i < 4; ++i) p.drawRect(box(-0.4 + 0.21 * i, 0.36 - heights[i], 0.14, heights[i]));
        line(-0.44, 0.4, 0.44, 0.4, colour, w);
    } else if (kind == QLatin1String("crown")) {
        QPolygonF crown{at(-0.42, 0.26), at(-0.46, -0.2), at(-0.22, 0.02), at(0, -0.34),
                        at(0.22, 0.02),  at(0.46, -0.2),  at(0.42, 0.26)};
        p.drawPolygon(crown);
        p.drawRect(box(-0.42, 0.31, 0.84, 0.1));
        // The balls sit 0.04 above the three tips of the outline, so moving a tip means moving its
        // ball too.
        for (const QPointF b : {at(-0.46, -0.24), at(0.46, -0.24), at(0, -0.38)})
            p.drawEllipse(b, 0.06 * s, 0.06 * s);
        // The gem is a fixed red, whatever colour the caller asked for.
        p.setBrush(QColor::fromRgbF(0.75f, 0.10f, 0.10f, 0.90f));
        p.drawEllipse(at(0, 0.08), 0.06 * s, 0.06 * s);
    } else if (PremiumIconSet::draw(p, kind, rect, colour)) {
    } else {
        // The rest of the set (and the small diamond for an unknown kind) is shared with the
        // emote glyphs.
        known = PremiumIcons::knows(kind);
        PremiumIcons::icon(p, kind, rect, colour);
    }
    p.restore();
    return known;
}

// Steps down from size one pixel at a time until the text fits. The minimum is returned without
// being measured, so the text may still be too wide there, and a size at or below the minimum
// comes back unchanged.
int PremiumArt::fit(const QFont& font, const QString& text, int size, double width, int minimum)
{
    QFont f = font;
    int px = size;
    while (px > minimum) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width) break;
        --px;
    }
    return px;
}

QLabel* PremiumArt::label(QWidget* parent, const QString& text, int size, const QColor& colour,
                          const QFont* font, Qt::Alignment align)
{
    auto* l = new KitLabel(text);
    QFont f = font ? *font : QFont();
    // QFont rejects a pixel size of zero or less, hence the floor of 1.
    f.setPixelSize(std::max(1, size));
    l->setFont(f);
    l->setAlignment(align | Qt::AlignTop);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    // With a parent, the label belongs to it and also joins the end of its layout if there is one.
    // Without a parent, the caller owns the label.
    if (parent) {
        l->setParent(parent);
        if (parent->layout()) parent->layout()->addWidget(l);
    }
    return l;
}

}  // namespace monetization
