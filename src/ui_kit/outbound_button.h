#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QUrl>
#include <functional>

namespace ui_kit {

// The family look of the outbound link buttons: a navy plate with a gold border and inner
// frame, a round badge at the left (drawn by the subclass), an upper and a lower line of text
// that shrink one size at a time to fit (not below 8), and a gold chevron at the right. The
// button draws itself (no style, no focus) and opens its address when clicked.
class OutboundButton : public QAbstractButton {
    Q_OBJECT

public:
    static inline constexpr QColor GOLD{232, 190, 92};
    static inline constexpr QColor CREAM{246, 236, 207};
    static inline constexpr QColor PRESSED_BORDER{0xff, 0xf1, 0xb0};
    static inline constexpr QColor BODY{0x0d, 0x1a, 0x38};
    static inline constexpr int MIN_FONT_PX = 8;

    struct Look {
        QString upper;
        QString lower;
        QColor lower_color;
        QColor lower_outline;
        QColor body;
        QColor body_hover;  // the body while the pointer is over it
    };

    // The address the button opens, unless a source is set.
    virtual QUrl address() const = 0;
    // Where the address is read at each click instead (settings may change after the
    // button is built); an empty source goes back to address().
    void set_address_source(std::function<QUrl()> source) { _source = std::move(source); }
    QUrl target() const { return _source ? _source() : address(); }

    // The largest size from `start` down to 8 at which `text` fits `room` in the family.
    static int fit_size(const QString& text, const QString& family, int weight, int start,
                        double room);

protected:
    OutboundButton(Look look, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // The badge centred on the origin with radius r (the painter is already moved there).
    virtual void _paint_badge(QPainter& painter, double r, double h) const = 0;

private:
    void _paint_body(QPainter& painter, double w, double h) const;
    void _paint_inner_frame(QPainter& painter, double w, double h) const;
    void _paint_badge_at(QPainter& painter, double h) const;
    void _paint_texts(QPainter& painter, double w, double h) const;
    void _paint_chevron(QPainter& painter, double w, double h) const;
    void _open();

    // What the kept picture was drawn for.
    struct Drawn {
        QSize size;
        qreal dpr = 0;
        bool hover = false;
        bool down = false;
        bool operator==(const Drawn&) const = default;
    };

    Look _look;
    std::function<QUrl()> _source;
    bool _hover = false;
    QPixmap _drawn;
    Drawn _drawn_for;
};

}  // namespace ui_kit
