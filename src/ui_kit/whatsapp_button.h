#pragma once

#include "ui_kit/outbound_button.h"

namespace ui_kit {

// "FALE NO WHATSAPP": opens a WhatsApp chat with the support number and a preset first
// message. A pointing-hand cursor; the plate lightens while the pointer is over it.
class WhatsAppButton : public OutboundButton {
    Q_OBJECT

public:
    static inline constexpr char NODE_NAME[] = "WhatsAppButton";
    static inline constexpr QColor GREEN{37, 190, 90};
    // The support number in international digits (a deployment value).
    static inline constexpr char SUPPORT_NUMBER[] = "5500000000000";
    static inline constexpr char CLICK_TO_CHAT[] = "https://wa.me/";
    static inline constexpr char MESSAGE[] =
        "Olá! Vim pelo VELDOR Rivoru (beta) e quero falar sobre: ";

    explicit WhatsAppButton(QWidget* parent = nullptr);

    // The click-to-chat address for `number` with "text" carrying `message`, percent-encoded;
    // without arguments, for SUPPORT_NUMBER and MESSAGE.
    static QUrl url(const QString& number, const QString& message);
    static QUrl url();
    QUrl address() const override { return url(); }

protected:
    void _paint_badge(QPainter& painter, double r, double h) const override;
};

}  // namespace ui_kit
