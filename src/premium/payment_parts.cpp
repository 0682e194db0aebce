#include "premium/payment_parts.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "ui_kit/touch_scroll.h"

namespace premium::payment_parts {

using monetization::PremiumArt;

QScrollArea* scroll(QWidget* modal, PremiumHub* hub)
{
    auto* area = new QScrollArea(modal);
    area->setObjectName(QStringLiteral("PaymentScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setStyleSheet(
        QStringLiteral("QScrollArea{background:transparent;}"
                       "QScrollArea>QWidget>QWidget{background:transparent;}"));
    ui_kit::TouchScroll::attach(area, hub && hub->home ? hub->home->frame_clock() : nullptr,
                                hub && hub->home ? hub->home->phone_layout() : nullptr);
    return area;
}

QLabel* line(PremiumHub& hub, const QString& text, QWidget* parent, bool muted)
{
    return hub.label(text, hub.fs(17), muted ? PremiumArt::MUTED : PremiumArt::CREAM, false,
                     parent);
}

QPushButton* button(PremiumHub& hub, const QString& text, const QString& style, const QString& name,
                    QWidget* parent, const QString& icon)
{
    QPushButton* b = hub.cta(text, style, static_cast<int>(std::lround(56 * std::max(hub.k, 0.8))),
                             hub.fs(18), parent);
    b->setObjectName(name);
    if (auto* c = qobject_cast<monetization::Cta*>(b)) {
        c->icon_kind = icon;
        c->hug_caption = true;
    }
    return b;
}

}  // namespace premium::payment_parts
