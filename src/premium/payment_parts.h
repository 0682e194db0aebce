#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace premium {

class PremiumHub;

// What the test and the real payment modals draw alike, so both keep one look.
namespace payment_parts {

// The modal's transparent scroll area, dragged by touch on the hub's clock and phone layout.
QScrollArea* scroll(QWidget* modal, PremiumHub* hub);

// A line of body text, cream or muted.
QLabel* line(PremiumHub& hub, const QString& text, QWidget* parent, bool muted);

// A call-to-action named `name` of `style`, its icon `icon` hugging the caption.
QPushButton* button(PremiumHub& hub, const QString& text, const QString& style, const QString& name,
                    QWidget* parent, const QString& icon);

// Centres the scroll area in `view`, at most 860 wide, as tall as the panel's content up to the
// view's height; the panel is `inset` narrower than the area.
void fit(QScrollArea* scroll, QWidget* panel, const QSize& view, int inset);

}  // namespace payment_parts
}  // namespace premium
