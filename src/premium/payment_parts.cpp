/*
 * Makes the scroll area, text lines and buttons of a payment dialog from the hub's scale and
 * fonts, and places the area in the window. `fit` has to run again whenever the panel's content or
 * the window changes, since it stores nothing.
 */
#include "premium/payment_parts.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "ui_kit/gold_scroll.h"
#include "ui_kit/touch_scroll.h"

namespace premium::payment_parts {

using monetization::PremiumArt;

QScrollArea* scroll(QWidget* modal, PremiumHub* hub)
{
    // The game's slim gold bar; `fit` shows it only when the step is taller than the window.
    QScrollArea* area = ui_kit::gold_scroll(modal, QStringLiteral("PaymentScroll"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a hub or its home, both the clock and the phone layout are passed as null.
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
    // The height stops shrinking at a scale of 0.8: 56 * 0.8 rounds to 45 pixels.
    QPushButton* b = hub.cta(text, style, static_cast<int>(std::lround(56 * std::max(hub.k, 0.8))),
                             hub.fs(18), parent);
    b->setObjectName(name);
    if (auto* c = qobject_cast<monetization::Cta*>(b)) {
        c->icon_kind = icon;
        c->hug_caption = true;
    }
    return b;
}

void fit(QScrollArea* scroll, QWidget* panel, const QSize& view, int inset)
{
    // A view 1000 by 700 gives a width of 860 and at most 676 of height; the outer max keeps tiny
    // views from going negative.
    const int w = std::max(0, std::min(view.width() - 24, 860));
    const int max_h = std::max(0, view.height() - 24);
    int h = std::min(400, max_h);
    if (panel) {
        panel->setFixedWidth(w - inset);
        panel->layout()->activate();
        // Wrapped text grows taller as it narrows, so the height is asked for at the width just
        // set. A layout without such a dependence answers -1, and the size hint is used.
        const int hw = panel->layout()->heightForWidth(w - inset);
        const int content = hw > 0 ? hw : panel->sizeHint().height();
        panel->setMinimumHeight(content);
        h = std::min(content + 4, max_h);
        // A step that fits has no bar at all: none flickers in while its layout settles.
        scroll->setVerticalScrollBarPolicy(content + 4 > max_h ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    }
    scroll->setGeometry((view.width() - w) / 2, (view.height() - h) / 2, w, h);
}

}  // namespace premium::payment_parts
