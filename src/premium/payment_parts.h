#pragma once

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

}  // namespace payment_parts
}  // namespace premium
