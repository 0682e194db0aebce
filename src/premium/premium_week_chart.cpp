/*
 * Draws a week of values as seven bars over day letters, with paintEvent taking each rectangle
 * from bar(), which measures it against effective_scale().
 */
#include "premium/premium_week_chart.h"

#include <QPainter>
#include <algorithm>

#include "monetization/premium_art.h"
#include "platform/fonts.h"

namespace premium {

WeekChart::WeekChart(const QList<int>& v, int s, QWidget* parent)
    : QWidget(parent), values(v), scale(s)
{
    while (values.size() < 7) values << 0;
    // At least seven values must exist before this, as effective_scale reads seven without
    // checking.
    setMinimumSize(220, 150);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int WeekChart::effective_scale() const
{
    if (scale > 0) return scale;
    // The floor of 1 avoids dividing by zero in a week of zeros.
    return std::max(1, *std::max_element(values.begin(), values.begin() + 7));
}

// At 224 by 150, w is 20, base 128 and full 120, so 5 on a scale of 10 gives a 60 px bar from y =
// 68. Zero or less gives an empty rectangle, which paintEvent skips.
QRectF WeekChart::bar(int i, const QSizeF& size) const
{
    const double base = size.height() - 22.0;
    const double w = size.width() / 11.2;
    const double full = base - 8.0;
    const double h = full * values.value(i) / effective_scale();
    if (h <= 0) return {};
    return QRectF((1.6 * i + 0.3) * w, base - h, w, h);
}

void WeekChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    static constexpr const char* DAYS[] = {"S", "T", "Q", "Q", "S", "S", "D"};
    const QSizeF s = size();
    const double w = s.width() / 11.2;
    const double base = s.height() - 22.0;
    p.setPen(QPen(QColor(monetization::PremiumArt::INK), 1.5));
    p.drawLine(QPointF(0, base), QPointF(s.width(), base));
    p.setFont(platform::Fonts::title_font(13));
    for (int i = 0; i < 7; ++i) {
        const QRectF r = bar(i, s);
        if (!r.isEmpty()) {
            p.setBrush(QColor(0x355087));
            p.setPen(QPen(QColor(monetization::PremiumArt::INK), 1.5));
            p.drawRect(r);
        }
        p.setPen(QColor(monetization::PremiumArt::INK));
        // Repeats bar()'s x formula, so change both together.
        p.drawText(QRectF((1.6 * i + 0.3) * w - 4, base + 2, w + 8, 20), Qt::AlignCenter,
                   QString::fromLatin1(DAYS[i]));
    }
}

}  // namespace premium
