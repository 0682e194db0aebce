#pragma once

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace premium {

class PremiumHub;

// The test payment mode's look-alike of the payment modal, node "PaymentMock": the same road
// (choose a method, see the PIX or card view) with placeholders, every price R$ 0,00, ending
// in a confirmation that switches the purchase on the device.
class PaymentMockUi : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PaymentMock";

    explicit PaymentMockUi(QWidget* parent = nullptr);

    void setup(PremiumHub* hub, const QString& product_id);
    QString step() const { return _step; }
    QString product_id() const { return _product; }
    bool is_open() const { return isVisible(); }
    QScrollArea* scroll() const { return _scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _show(const QString& id);
    void _fit();
    void _confirm(const QString& method);
    void _back_row(QVBoxLayout* col, QWidget* frame);
    QPushButton* _button(const QString& text, const QString& style, const QString& name,
                         QWidget* parent, const QString& icon = {});
    QLabel* _line(const QString& text, QWidget* parent, bool muted = false);

    QPointer<PremiumHub> _hub;
    QString _product;
    QString _step;
    QScrollArea* _scroll = nullptr;
    QWidget* _panel = nullptr;
    bool _built_narrow = false;
};

// The square that stands where the real PIX step shows its QR code.
class QrPlaceholder : public QWidget {
    Q_OBJECT

public:
    explicit QrPlaceholder(int side, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace premium
