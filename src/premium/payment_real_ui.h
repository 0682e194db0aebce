#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "monetization/card_form_web.h"
#include "premium_link/payment_link.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace premium {

class PremiumHub;

// The real payment modal, node "PaymentReal", in the premium hub's modal host: each step of
// the payment link's order drawn afresh in a framed, scrolling panel, so that no control of
// an earlier step survives, and the in-page card form kept in step with it. Closing it
// leaves the order open at the server.
class PaymentRealUi : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PaymentReal";
    static constexpr int COUNTDOWN_FRAMES = 30;

    explicit PaymentRealUi(QWidget* parent = nullptr);
    ~PaymentRealUi() override;

    // Fills the host, begins the order on `link` and shows the choice. Without a link every
    // purchase reports no connection.
    void setup(PremiumHub* hub, const QString& product_id, premium_link::PaymentLink* link);
    // Continues an order of the purchases page.
    void resume(const QString& charge_id, const QString& method);
    void open_card_form();
    // The modal leaves the hub: the card form closes and the order is no longer followed.
    void leave();

    premium_link::PaymentLink* link() const { return _link; }
    QString step() const;
    QString product_id() const;
    bool is_club() const { return product_id().startsWith(u"club"); }
    // How the card form is made (tests hand in a fake) and whether this build has one.
    std::function<monetization::CardFormWeb*(QObject* parent)> make_card_form;
    monetization::CardFormWeb* card_form() const { return _form; }
    bool is_open() const { return isVisible(); }
    // The present time the countdown reads (tests set their own clock).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    // One display frame: the countdown line is rewritten every 30th.
    void frame_tick();
    // Rewrites the countdown line now.
    void refresh_countdown();
    QScrollArea* scroll() const { return _scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _show_step();
    void _fit();
    QVBoxLayout* _new_panel();
    QLabel* _title(const QString& text, QWidget* parent);
    QLabel* _line(const QString& text, QWidget* parent, bool muted = false);
    QPushButton* _button(const QString& text, const QString& style, const QString& name,
                         QWidget* parent, const QString& icon = {});
    QBoxLayout* _row(bool stacked);
    void _build_choose(QVBoxLayout* col, QWidget* frame);
    void _build_creating(QVBoxLayout* col, QWidget* frame);
    void _build_pix(QVBoxLayout* col, QWidget* frame);
    void _build_card(QVBoxLayout* col, QWidget* frame);
    void _build_waiting(QVBoxLayout* col, QWidget* frame);
    void _build_error(QVBoxLayout* col, QWidget* frame);
    void _build_expired(QVBoxLayout* col, QWidget* frame);
    void _build_cancelling(QVBoxLayout* col, QWidget* frame);
    void _open_address(const QString& address);
    // The page could not be opened on this system: its address shown to copy instead.
    QWidget* _address_box(const QString& address, QWidget* frame);
    void _copy_code();
    void _confirmed(const QString& product_id);

    QPointer<PremiumHub> _hub;
    QPointer<premium_link::PaymentLink> _link;
    QPointer<monetization::CardFormWeb> _form;
    QString _product;
    QScrollArea* _scroll = nullptr;
    QWidget* _panel = nullptr;
    QPointer<QLabel> _waiting;
    QPointer<QLabel> _countdown;
    QPointer<QLabel> _copied;
    QPointer<QLabel> _note;
    QPointer<QWidget> _unopened;
    int _frames = 0;
    bool _built_narrow = false;
};

}  // namespace premium
