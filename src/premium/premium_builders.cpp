// The blocks every premium page builds with: status badges, benefit cards, grids and the
// showcase titles' size.
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "monetization/premium_art.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_stamp.h"
#include "platform/fonts.h"
#include "premium/premium_hub.h"

namespace premium {

using monetization::PremiumArt;

namespace {

// Scales a design size to whole pixels; halves round away from zero, so 50 at 1.25 (62.5) gives
// 63.
int scaled(double n, double k)
{
    return static_cast<int>(std::lround(n * k));
}

// Makes the tail of an object name: spaces turn into underscores and other punctuation is dropped,
// so "SELO CLUB" gives "SELO_CLUB". Accented letters count as letters and stay. The title comes by
// value because replace edits it in place.
QString node_part(QString title)
{
    QString out;
    for (QChar c : title.replace(QLatin1Char(' '), QLatin1Char('_')))
        if (c.isLetterOrNumber() || c == u'_') out += c;
    return out;
}

void append(QWidget* parent, QWidget* w)
{
    if (parent && parent->layout()) parent->layout()->addWidget(w);
}

}  // namespace

// The row is returned without a parent, so the caller must add it to a layout, which then takes it
// over.
QWidget* PremiumHub::status_badge(const QString& text) const
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("StatusBadge"));
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(8);
    lay->addWidget(
        new monetization::Glyph(QStringLiteral("check"), 26, QColor(PremiumArt::GOLD), false, row));
    lay->addWidget(new monetization::Stamp(text, QStringLiteral("ok"), narrow ? 12 : 14, row));
    lay->addStretch(1);
    return row;
}

QWidget* PremiumHub::benefit_card(QWidget* parent, const QString& icon_kind, const QString& title,
                                  const QString& desc, const QString& tag, const QString& tag_tone,
                                  const QString& variant)
{
    const bool parchment = variant == u"parchment";
    auto* card = new monetization::Frame(variant, px(16), parent);
    card->setObjectName(QStringLiteral("Benefit_") + node_part(title));
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* row = new QHBoxLayout;
    row->setSpacing(px(14));
    const QColor ink = parchment ? QColor(PremiumArt::INK) : QColor(PremiumArt::GOLD);
    // The floor of 0.8 keeps the icon at 40 pixels or more, however small the hub's scale gets.
    row->addWidget(
        new monetization::Glyph(icon_kind, scaled(50, std::max(k, 0.8)), ink, !parchment, card), 0,
        Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new monetization::Glyph(QStringLiteral("check"), 18, ink, false, card));
    QLabel* t = label(title, fs(19), ink.rgb(), true, card);
    t->setObjectName(QStringLiteral("BenefitTitle"));
    head->addWidget(t, 1);
    col->addLayout(head);
    QLabel* d = label(desc, fs(16), parchment ? 0x6a5634 : PremiumArt::MUTED, false, card);
    d->setObjectName(QStringLiteral("BenefitDesc"));
    col->addWidget(d);
    if (!tag.isEmpty()) {
        auto* stamp = new monetization::Stamp(tag, tag_tone, 12, card);
        stamp->setObjectName(QStringLiteral("Tag"));
        col->addWidget(stamp, 0, Qt::AlignLeft);
    }
    col->addStretch(1);
    row->addLayout(col, 1);
    card->body()->addLayout(row);
    // A card for a grid is left unplaced, because only the caller knows its row and column. Under
    // another kind of layout it is appended here.
    if (parent && parent->layout() && !qobject_cast<QGridLayout*>(parent->layout()))
        append(parent, card);
    return card;
}

// With a null parent the holder is not placed anywhere: the caller has to add the returned
// layout's parentWidget() to the page.
QGridLayout* PremiumHub::grid(QWidget* parent, int cols)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("Grid"));
    auto* g = new QGridLayout(holder);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(px(16));
    g->setVerticalSpacing(px(14));
    for (int c = 0; c < std::max(1, cols); ++c) g->setColumnStretch(c, 1);
    append(parent, holder);
    return g;
}

// A view 1000 wide turns a request for 3 columns into 2, while a request for 1 stays 1.
int PremiumHub::columns_for(int desktop) const
{
    if (narrow) return 1;
    if (view.width() < 1100) return std::min(2, desktop);
    return desktop;
}

// Steps the font down one pixel at a time until the text fits on one line. A column of 1000 leaves
// 488 pixels in the wide layout; a narrow one of 400 leaves 348. At 22 it stops, even if the text
// is still too wide.
int PremiumHub::_title_px(const QString& text) const
{
    const int column_w = _column ? _column->width() : view.width();
    const double room = column_w * (narrow ? 0.9 : 0.5) - 12;
    int px = fs(54);
    while (px > 22 && QFontMetrics(platform::Fonts::title_font(px)).horizontalAdvance(text) > room)
        --px;
    return std::max(22, px);
}

}  // namespace premium
