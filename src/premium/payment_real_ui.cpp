/*
 * Draws a payment modal whose state lives in a PaymentLink: the link holds the step, the charge
 * and the error, and this widget turns them into panels. setup() connects the two, and from then
 * on each step_changed throws the current panel away and builds the one for the new step, while
 * smaller signals only change the text of a label already on show. Button presses travel the other
 * way, into the link, and the screen moves on when the link reports a new step. A frame clock
 * keeps the countdown fresh, and leave() cuts the tie to the link before the modal goes.
 */
#include "premium/payment_real_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "account/account_service.h"
#include "monetization/card_form_web.h"
#include "monetization/monetization_catalog.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_stamp.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "premium/payment_parts.h"
#include "premium/payment_spinner.h"
#include "premium/payment_texts.h"
#include "premium/pix_qr.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"
#include "protocol/payment.h"

namespace premium {

using monetization::PremiumArt;
using premium_link::PaymentLink;

namespace {

// The copy-and-paste code: taking the focus selects all of it, ready to copy by hand.
class SelectAllField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The selection waits for the next turn of the event loop because a mouse press that gives the
    // focus goes on to place the cursor, which would clear a selection made here. The field is the
    // timer's context, so a field destroyed in the meantime gets no call.
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        QTimer::singleShot(0, this, [this] { selectAll(); });
    }
};

}  // namespace

PaymentRealUi::PaymentRealUi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

// Covers a modal destroyed without an earlier leave(). After _confirmed() has already left, _link
// is null and the second call does not end the link again.
PaymentRealUi::~PaymentRealUi()
{
    leave();
}

// Must run before anything else is useful: it stores the hub, makes the scroll area and builds the
// first panel. The link may be null; the modal then stays on the "choose" step with the product
// given here, and its payment buttons do nothing. Without a hub no panel is built at all.
void PaymentRealUi::setup(PremiumHub* hub, const QString& product_id, PaymentLink* link)
{
    _hub = hub;
    _link = link;
    _product = product_id;
    setObjectName(QString::fromLatin1(NODE_NAME));
    // No layout places this widget in its parent, so it takes the parent's whole rectangle by
    // hand.
    if (parentWidget()) setGeometry(parentWidget()->rect());
    platform::FrameClock* clock = hub && hub->home ? hub->home->frame_clock() : nullptr;
    // With this widget as the context, the connection ends when the widget is destroyed, though
    // the clock belongs to the home screen and may live on.
    if (clock) connect(clock, &platform::FrameClock::ticked, this, [this] { frame_tick(); });

    // Has to exist before the first _show_step(), since _new_panel() puts every panel inside it.
    _scroll = payment_parts::scroll(this, hub);
    if (link) {
        // Told to the link before begin() and before the first panel, because the wording of the
        // card option in _build_choose() depends on it.
        link->set_card_form_possible(monetization::CardFormWeb::available());
        connect(link, &PaymentLink::step_changed, this, &PaymentRealUi::_show_step);
        // The text is changed in place rather than by a rebuild, so focus and scroll position
        // survive. _waiting is null on steps without that line, and the next _build_waiting()
        // reads the current text from the link anyway.
        connect(link, &PaymentLink::waiting_changed, this, [this](const QString& text) {
            if (_waiting) _waiting->setText(text);
        });
        connect(link, &PaymentLink::card_note_changed, this, [this](const QString& text) {
            if (_note) _note->setText(text);
        });
        connect(link, &PaymentLink::card_form_wanted, this, &PaymentRealUi::open_card_form);
        // The answer to a card submission goes to the form that sent it. _form is null until the
        // card form has been opened once, so an answer with no form is dropped.
        connect(link, &PaymentLink::card_submission_settled, this,
                [this](bool accepted, const QString& message) {
                    if (!_form) return;
                    if (accepted)
                        _form->resolve_ok();
                    else
                        _form->resolve_reject(message);
                });
        connect(link, &PaymentLink::card_form_close_wanted, this, [this] {
            if (_form) _form->close();
        });
        connect(link, &PaymentLink::confirmed, this, &PaymentRealUi::_confirmed);
        // Comes after all the connections, so that signals sent from within begin() are already
        // heard.
        link->begin(product_id);
    }
    // Called directly as well as through step_changed, so a first panel appears without a link or
    // when begin() reports no change.
    _show_step();
    show();
}

// Detaches from the link, and can be called more than once. The order matters: the form closes
// while _link is still set, so its closed signal can still reach the link; the signals are cut
// before end(), so nothing end() reports can rebuild a panel here; the pointer is cleared last.
// Button handlers still on screen test _link and then do nothing.
void PaymentRealUi::leave()
{
    if (_form) _form->close();
    if (!_link) return;
    disconnect(_link, nullptr, this, nullptr);
    _link->end();
    _link = nullptr;
}

// Hands an existing charge to the link, which then drives the steps as for a new one. An empty
// method counts as "pix". Without a link, so before setup() or after leave(), the call has no
// effect.
void PaymentRealUi::resume(const QString& charge_id, const QString& method)
{
    if (_link) _link->resume(charge_id, method.isEmpty() ? QStringLiteral("pix") : method);
}

// The step is never stored here, so it cannot drift from the link's. With no link it reads
// "choose".
QString PaymentRealUi::step() const
{
    return _link ? _link->step() : QStringLiteral("choose");
}

// The link's product comes first; the one passed to setup() serves only while there is no link.
QString PaymentRealUi::product_id() const
{
    return _link ? _link->product_id() : _product;
}

// Reached both from the link's card_form_wanted and from the button on the card step. It does
// nothing unless the link says the form is ready, so a late signal or press opens no form.
void PaymentRealUi::open_card_form()
{
    if (!_link || !_link->card_form_ready()) return;
    // The form is made once and reused on later openings. Its signals are connected in this same
    // block, because connecting on each opening would send one submission several times.
    if (!_form) {
        _form = make_card_form ? make_card_form(this) : new monetization::CardFormWeb(this);
        _form->setObjectName(QString::fromLatin1(monetization::CardFormWeb::NODE_NAME));
        connect(_form, &monetization::CardFormWeb::submitted, this, [this](const QJsonObject& d) {
            // A field may arrive as a JSON string or as a number. With 17 significant digits a
            // whole number such as 12345678901 comes out as "12345678901", where the default of 6
            // would give "1.23457e+10". A missing field, a null or a boolean becomes an empty
            // string.
            auto text = [&d](const char* key) {
                const QJsonValue v = d.value(QLatin1String(key));
                return v.isString()   ? v.toString()
                       : v.isDouble() ? QString::number(v.toDouble(), 'g', 17)
                                      : QString();
            };
            protocol::payment::CardPay pay;
            pay.token = text("token");
            pay.payment_method_id = text("payment_method_id");
            pay.issuer_id = text("issuer_id");
            pay.id_type = text("id_type");
            pay.id_number = text("id_number");
            pay.device_id = text("device_id");
            // A submission the link does not take is rejected on the spot, so the form is not left
            // without an answer. One it does take is answered later through
            // card_submission_settled.
            if (!_link || !_link->card_submit(pay))
                _form->resolve_reject(
                    QStringLiteral("Sem conexão com o servidor. Verifique a "
                                   "internet e tente de novo."));
        });
        // The form's own message is not used. The link records the failure, and _build_card()
        // reads it back through card_form_failed() to explain why the payment page is offered
        // instead.
        connect(_form, &monetization::CardFormWeb::failed, this, [this](const QString&) {
            if (_link) _link->card_form_failed_now();
        });
        connect(_form, &monetization::CardFormWeb::closed, this, [this] {
            if (_link) _link->card_form_closed();
        });
    }
    // The link hears of the opening before the form opens, so any signal the form sends from
    // within open() finds it already informed.
    _link->card_form_opening();
    monetization::CardFormWeb::release_game_focus(window());
    const QString name = PaymentTexts::product_name(product_id()).toUpper();
    const protocol::payment::Charge& c = _link->charge();
    _form->open(
        c.public_key, c.amount_cents,
        _hub && _hub->home && _hub->home->account() ? _hub->home->account()->email() : QString(),
        name.isEmpty() ? QStringLiteral("VELDOR") : name,
        PaymentTexts::price_line(product_id(), QStringLiteral("card")), is_club());
}

// Ends the payment on success. leave() comes first, so the link is ended and the card form closed
// while this widget still exists. After close_modal() no member may be touched, which is why the
// last call uses only the two local variables.
void PaymentRealUi::_confirmed(const QString& product_id)
{
    // close_modal frees this modal: keep what the hub needs before that.
    QPointer<PremiumHub> hub = _hub;
    // A copy, because the reference may point to a string owned by the link, which leave() ends,
    // or by this modal.
    const QString id = product_id;
    leave();
    if (!hub) return;
    hub->close_modal();
    hub->payment_confirmed(id);
}

// --- building blocks ---

QLabel* PaymentRealUi::_title(const QString& text, QWidget* parent)
{
    QLabel* l = _hub->label(text, _hub->fs(28), PremiumArt::GOLD, true, parent);
    l->setObjectName(QStringLiteral("PaymentTitle"));
    return l;
}

QLabel* PaymentRealUi::_line(const QString& text, QWidget* parent, bool muted)
{
    return payment_parts::line(*_hub, text, parent, muted);
}

QPushButton* PaymentRealUi::_button(const QString& text, const QString& style, const QString& name,
                                    QWidget* parent, const QString& icon)
{
    return payment_parts::button(*_hub, text, style, name, parent, icon);
}

// The row comes back without a parent: the caller has to add it to a layout, which then owns it.
// Stacked rows put their items one under the other for narrow windows.
QBoxLayout* PaymentRealUi::_row(bool stacked)
{
    QBoxLayout* row = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout)
                              : static_cast<QBoxLayout*>(new QHBoxLayout);
    row->setSpacing(12);
    return row;
}

// Replaces the panel on show with a new one that has only its header row, and returns the column
// where the step adds its own controls. It needs _hub and _scroll.
QVBoxLayout* PaymentRealUi::_new_panel()
{
    if (_panel) {
        _panel->hide();
        _panel->setParent(nullptr);
        // The press that changed the step may be one of this panel's buttons.
        _panel->deleteLater();
    }
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("PaymentHolder"));
    auto* outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    const QString variant = is_club() ? QStringLiteral("club") : QStringLiteral("founder");
    auto* frame =
        new monetization::Frame(variant, static_cast<int>(std::lround(24 * _hub->k)), holder);
    frame->setObjectName(QStringLiteral("PaymentPanel"));
    outer->addWidget(frame);
    QVBoxLayout* col = frame->body();
    // The gap follows the scale k but never drops below the value for 0.8: k = 1 gives 12, while k
    // = 0.5 gives 12 × 0.8 = 9.6, rounded to 10. The frame's 24 above has no such floor and
    // becomes 12 at k = 0.5.
    col->setSpacing(static_cast<int>(std::lround(12 * std::max(_hub->k, 0.8))));
    // On a narrow window the product's name goes under the stamp.
    QBoxLayout* head = _row(_hub->narrow);
    head->setSpacing(6);
    head->addWidget(new monetization::Stamp(QStringLiteral("PAGAMENTO SEGURO · MERCADO PAGO"),
                                            QStringLiteral("ok"), _hub->fs(13), frame),
                    0, Qt::AlignLeft);
    // The stretch pushes the product's name to the right edge; in a stacked row it would only add
    // empty height.
    if (!_hub->narrow) head->addStretch(1);
    QLabel* name = _hub->label(PaymentTexts::product_name(product_id()), _hub->fs(15),
                               PremiumArt::MUTED, true, frame);
    name->setObjectName(QStringLiteral("PaymentProduct"));
    name->setWordWrap(_hub->narrow);
    name->setAlignment(_hub->narrow ? Qt::AlignLeft | Qt::AlignVCenter
                                    : Qt::AlignRight | Qt::AlignVCenter);
    head->addWidget(name);
    col->addLayout(head);
    _scroll->setWidget(holder);
    // Set before the filter is installed, because eventFilter() compares the watched object with
    // _panel and so ignores any other panel.
    _panel = holder;
    // Its controls show on the next turn of the loop: the fit follows their layout.
    holder->installEventFilter(this);
    return col;
}

// Builds the panel for the current step from scratch. It runs on step_changed, at the end of
// setup(), and when a resize crosses the narrow limit. Rebuilding the same step is harmless to the
// payment, since the charge, texts and errors are read again from the link.
void PaymentRealUi::_show_step()
{
    if (!_hub) return;
    // These five point at widgets of the outgoing panel. They are cleared first, and each builder
    // sets only those its step shows, so a null pointer later means "not on this step".
    _waiting = nullptr;
    _countdown = nullptr;
    _copied = nullptr;
    _note = nullptr;
    _unopened = nullptr;
    // Starts the countdown's tick count again, so its first refresh comes a full interval after
    // the panel is built.
    _frames = 0;
    // Remembers which layout this panel was built for; resizeEvent() compares it with the hub's
    // current one.
    _built_narrow = _hub->narrow;
    QVBoxLayout* col = _new_panel();
    // The frame that holds the column, used as the parent of all the step's controls.
    QWidget* frame = col->parentWidget();
    const QString s = step();
    if (s == u"creating")
        _build_creating(col, frame);
    else if (s == u"pix")
        _build_pix(col, frame);
    else if (s == u"card")
        _build_card(col, frame);
    else if (s == u"error")
        _build_error(col, frame);
    else if (s == u"expired")
        _build_expired(col, frame);
    else if (s == u"cancelling")
        _build_cancelling(col, frame);
    else if (s != u"done")
        _build_choose(col, frame);
    _fit();
}

// Sizes the scroll area to the panel. While this widget has no size of its own yet, the hub's view
// stands in for it. It does nothing before setup() has made the scroll area.
void PaymentRealUi::_fit()
{
    if (!_scroll || !_hub) return;
    payment_parts::fit(_scroll, _panel, size().isEmpty() ? _hub->view : size(), 12);
}

void PaymentRealUi::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Side by side or stacked: a step that no longer fits its layout is built again.
    if (_hub && _panel && _hub->narrow != _built_narrow)
        _show_step();
    else
        _fit();
}

// Qt posts a LayoutRequest when the panel's contents change their size needs, for instance when a
// label gets a longer text or a hidden box is shown. The event is only observed here and still
// reaches the panel.
bool PaymentRealUi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _panel && event->type() == QEvent::LayoutRequest) _fit();
    return QWidget::eventFilter(watched, event);
}

// --- the steps ---

void PaymentRealUi::_build_choose(QVBoxLayout* col, QWidget* frame)
{
    const QString product = product_id();
    col->addWidget(_title(QStringLiteral("ESCOLHA A FORMA DE PAGAMENTO"), frame));
    QLabel* price = _line(PaymentTexts::price_line(product, {}), frame);
    price->setObjectName(QStringLiteral("PaymentPrice"));
    col->addWidget(price);
    if (is_club())
        col->addWidget(_line(QStringLiteral("Sem renovação automática: quando o prazo acabar, "
                                            "você renova se quiser."),
                             frame, true));
    const bool narrow = _hub->narrow;
    // Rounded from 54 with the same 0.8 floor as the panel's spacing: 54 at k = 1, and 54 × 0.8 =
    // 43.2, so 43, at k = 0.5.
    const int glyph = static_cast<int>(std::lround(54 * std::max(_hub->k, 0.8)));

    // Makes one option box, with the glyph beside the text or above it on a narrow window, and
    // adds it to the panel. It returns the box, to be the parent of the option's controls, and the
    // text column, where those controls are placed.
    auto option = [&](const QString& variant, const QString& name, const QString& icon) {
        auto* box =
            new monetization::Frame(variant, static_cast<int>(std::lround(18 * _hub->k)), frame);
        box->setObjectName(name);
        QBoxLayout* row = _row(narrow);
        row->addWidget(new monetization::Glyph(icon, glyph, QColor(PremiumArt::GOLD), true, box), 0,
                       narrow ? Qt::AlignHCenter : Qt::AlignTop);
        auto* text = new QVBoxLayout;
        text->setSpacing(8);
        row->addLayout(text, 1);
        box->body()->addLayout(row);
        col->addWidget(box);
        return std::pair{box, text};
    };

    auto [pix, pix_col] =
        option(QStringLiteral("reward"), QStringLiteral("OptionPix"), QStringLiteral("pix"));
    pix->glow = true;
    auto* pix_head = new QHBoxLayout;
    QLabel* pix_title = _hub->label(QStringLiteral("PIX · ") + monetization::pix_price(product),
                                    _hub->fs(22), PremiumArt::GOLD, true, pix);
    pix_title->setWordWrap(false);
    pix_head->addWidget(pix_title);
    pix_head->addWidget(new monetization::Stamp(QStringLiteral("RECOMENDADO"),
                                                QStringLiteral("new"), _hub->fs(13), pix));
    pix_head->addStretch(1);
    pix_col->addLayout(pix_head);
    pix_col->addWidget(_line(QStringLiteral("%1% de desconto · aprovação na hora · QR Code ou "
                                            "Copia e Cola")
                                 .arg(monetization::PIX_DISCOUNT_PCT),
                             pix));
    QPushButton* choose_pix = _button(QStringLiteral("PAGAR COM PIX"), QStringLiteral("gold"),
                                      QStringLiteral("ChoosePix"), pix, QStringLiteral("pix"));
    // _button() returns a plain QPushButton, so the shimmer is set only if the object really is a
    // Cta.
    if (auto* c = qobject_cast<monetization::Cta*>(choose_pix)) c->shimmer = true;
    connect(choose_pix, &QPushButton::clicked, this, [this] {
        if (_link) _link->start(QStringLiteral("pix"));
    });
    // An empty alignment lets the button fill the column's width on a narrow window; aligned left,
    // it keeps its own width.
    pix_col->addWidget(choose_pix, 0, narrow ? Qt::Alignment() : Qt::AlignLeft);

    auto [card, card_col] =
        option(QStringLiteral("dark"), QStringLiteral("OptionCard"), QStringLiteral("card"));
    QLabel* card_title =
        _hub->label(QStringLiteral("CARTÃO · ") + monetization::planned_price(product),
                    _hub->fs(22), PremiumArt::GOLD, true, card);
    card_title->setWordWrap(false);
    card_col->addWidget(card_title);
    // card_form_possible() decides what is promised: payment inside the game, or on the provider's
    // page. A missing link counts as the page.
    card_col->addWidget(_line((_link && _link->card_form_possible())
                                  ? QStringLiteral("Crédito aqui mesmo no jogo, no formulário "
                                                   "seguro do Mercado Pago")
                                  : QStringLiteral("Crédito ou débito na página segura do "
                                                   "Mercado Pago"),
                              card));
    QPushButton* choose_card = _button(QStringLiteral("PAGAR COM CARTÃO"),
                                       is_club() ? QStringLiteral("green") : QStringLiteral("dark"),
                                       QStringLiteral("ChooseCard"), card, QStringLiteral("card"));
    connect(choose_card, &QPushButton::clicked, this, [this] {
        if (_link) _link->start(QStringLiteral("card"));
    });
    card_col->addWidget(choose_card, 0, narrow ? Qt::Alignment() : Qt::AlignLeft);

    col->addWidget(_line(QStringLiteral("O VELDOR nunca vê os dados do seu cartão. O recibo vai "
                                        "para o e-mail da sua conta."),
                         frame, true));
    QLabel* refund =
        _line(QStringLiteral("Direito de arrependimento: até 7 dias após a compra você "
                             "pode pedir o reembolso integral (Termos de Uso, seção "
                             "Compras). Compra para maiores de 18 anos ou com "
                             "autorização dos responsáveis."),
              frame, true);
    refund->setObjectName(QStringLiteral("PaymentRefundNote"));
    col->addWidget(refund);
    QPushButton* cancel = _button(QStringLiteral("CANCELAR"), QStringLiteral("dark"),
                                  QStringLiteral("PaymentCancel"), frame);
    // close_modal() frees this modal, so it has to stay the last call in this handler and in the
    // other close buttons.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (_hub) _hub->close_modal();
    });
    col->addWidget(cancel, 0, Qt::AlignHCenter);
}

// Shown while the charge is being made, with no buttons: the step ends when the link reports
// another. PIX is tested first, so the card form's availability matters only for the other method.
void PaymentRealUi::_build_creating(QVBoxLayout* col, QWidget* frame)
{
    QLabel* title = _title(QStringLiteral("PREPARANDO O PAGAMENTO…"), frame);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    const QString line = (_link && _link->method() == u"pix")
                             ? QStringLiteral("Gerando o seu PIX no Mercado Pago.")
                         : (_link && _link->card_form_possible())
                             ? QStringLiteral("Preparando o formulário seguro do Mercado Pago.")
                             : QStringLiteral("Abrindo o checkout seguro do Mercado Pago.");
    QLabel* l = _line(line, frame);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    col->addWidget(new PaymentSpinner(64, _hub->home ? _hub->home->frame_clock() : nullptr, frame),
                   0, Qt::AlignHCenter);
}

// Shows the QR image and the same charge as text to copy, followed by the shared waiting block.
// The charge is copied, and without a link it is an empty one, so each field can be read without
// further tests.
void PaymentRealUi::_build_pix(QVBoxLayout* col, QWidget* frame)
{
    const protocol::payment::Charge c = _link ? _link->charge() : protocol::payment::Charge{};
    auto* head = new QHBoxLayout;
    head->addWidget(new monetization::Glyph(QStringLiteral("pix"), _hub->fs(36),
                                            QColor(PremiumArt::GOLD), false, frame));
    head->addWidget(_title(QStringLiteral("PAGUE COM PIX"), frame), 1);
    col->addLayout(head);
    QLabel* price = _line(PaymentTexts::price_line(product_id(), QStringLiteral("pix")), frame);
    price->setObjectName(QStringLiteral("PaymentPrice"));
    col->addWidget(price);

    QBoxLayout* area = _row(_hub->narrow);
    area->setSpacing(18);
    // The QR image keeps a readable size on small windows: 230 at k = 1, and never less than 230 ×
    // 0.8 = 184.
    const int side = static_cast<int>(std::lround(230 * std::max(_hub->k, 0.8)));
    area->addWidget(new PixQr(c.qr_code_base64, side, frame), 0,
                    _hub->narrow ? Qt::AlignHCenter : Qt::AlignTop);
    auto* info = new QVBoxLayout;
    info->setSpacing(10);
    info->addWidget(_line(QStringLiteral("1. Abra o app do seu banco e escolha PIX."), frame));
    info->addWidget(_line(QStringLiteral("2. Leia o QR Code ou use o PIX Copia e Cola:"), frame));
    auto* code = new SelectAllField(frame);
    code->setObjectName(QStringLiteral("PixCopyPaste"));
    code->setReadOnly(true);
    code->setText(c.copy_paste);
    // setText() leaves the cursor at the end, which would scroll a long code to its tail; position
    // 0 shows its beginning.
    code->setCursorPosition(0);
    code->setFont(platform::Fonts::body_font(_hub->fs(15)));
    code->setStyleSheet(
        QStringLiteral("QLineEdit{background:#120e08;color:#f4e8c8;border:1px solid "
                       "#c99a45;border-radius:6px;padding:6px;}"));
    info->addWidget(code);
    QPushButton* copy = _button(QStringLiteral("COPIAR CÓDIGO PIX"), QStringLiteral("gold"),
                                QStringLiteral("PixCopy"), frame, QStringLiteral("pix"));
    if (auto* cta = qobject_cast<monetization::Cta*>(copy)) cta->shimmer = true;
    connect(copy, &QPushButton::clicked, this, &PaymentRealUi::_copy_code);
    info->addWidget(copy);
    QLabel* copied = _line(QString(), frame);
    copied->setObjectName(QStringLiteral("PixCopied"));
    // The label starts empty and is filled by _copy_code() after a successful copy.
    _copied = copied;
    info->addWidget(copied);
    // Held by value for the button's handler, which runs long after the local charge is gone.
    const QString ticket = c.ticket_url;
    if (!ticket.isEmpty()) {
        QPushButton* open = _button(QStringLiteral("ABRIR NO MERCADO PAGO"), QStringLiteral("dark"),
                                    QStringLiteral("PixOpenTicket"), frame);
        connect(open, &QPushButton::clicked, this, [this, ticket] { _open_address(ticket); });
        info->addWidget(open);
    }
    area->addLayout(info, 1);
    col->addLayout(area);
    _build_waiting(col, frame);
}

// Has two shapes. When the form is ready, its button leads and the payment page is a second
// choice, offered only if the charge has an address. Otherwise the page is the only way, with a
// sentence in front if the form was tried and failed. Each shape makes at most one address box, so
// _unopened is never ambiguous.
void PaymentRealUi::_build_card(QVBoxLayout* col, QWidget* frame)
{
    const protocol::payment::Charge c = _link ? _link->charge() : protocol::payment::Charge{};
    auto* head = new QHBoxLayout;
    head->addWidget(new monetization::Glyph(QStringLiteral("card"), _hub->fs(36),
                                            QColor(PremiumArt::GOLD), false, frame));
    head->addWidget(_title(QStringLiteral("PAGUE COM CARTÃO"), frame), 1);
    col->addLayout(head);
    QLabel* price = _line(PaymentTexts::price_line(product_id(), QStringLiteral("card")), frame);
    price->setObjectName(QStringLiteral("PaymentPrice"));
    col->addWidget(price);
    const QString style = is_club() ? QStringLiteral("green") : QStringLiteral("gold");
    const QString checkout = c.checkout_url;
    if ((_link && _link->card_form_ready())) {
        col->addWidget(_line(QStringLiteral("Preencha os dados do cartão no formulário seguro do "
                                            "Mercado Pago, aqui mesmo no jogo. A vantagem é "
                                            "liberada assim que o pagamento for aprovado."),
                             frame));
        QPushButton* form = _button(QStringLiteral("PREENCHER DADOS DO CARTÃO"), style,
                                    QStringLiteral("CardOpenForm"), frame, QStringLiteral("card"));
        if (auto* cta = qobject_cast<monetization::Cta*>(form)) cta->shimmer = true;
        connect(form, &QPushButton::clicked, this, &PaymentRealUi::open_card_form);
        col->addWidget(form, 0, Qt::AlignLeft);
        // Starts with the link's current note, so a rebuild after a resize does not lose it; later
        // changes arrive through card_note_changed.
        QLabel* note = _line(_link ? _link->card_note() : QString(), frame);
        note->setObjectName(QStringLiteral("CardFormNote"));
        _note = note;
        col->addWidget(note);
        if (!checkout.isEmpty()) {
            QPushButton* page =
                _button(QStringLiteral("PREFIRO PAGAR NA PÁGINA DO MERCADO PAGO"),
                        QStringLiteral("dark"), QStringLiteral("CardOpenCheckout"), frame);
            connect(page, &QPushButton::clicked, this,
                    [this, checkout] { _open_address(checkout); });
            col->addWidget(page, 0, Qt::AlignLeft);
            // Added hidden: _open_address() shows it if the browser cannot be opened.
            col->addWidget(_address_box(checkout, frame));
        }
    } else {
        QString text = QStringLiteral(
            "O pagamento acontece na página segura do Mercado Pago (nova "
            "aba). Depois de pagar, volte para o jogo: a vantagem é "
            "liberada sozinha.");
        if ((_link && _link->card_form_failed()))
            text.prepend(
                QStringLiteral("Não foi possível abrir o formulário do cartão aqui no jogo. "));
        col->addWidget(_line(text, frame));
        QPushButton* page =
            _button(QStringLiteral("ABRIR PAGAMENTO COM CARTÃO"), style,
                    QStringLiteral("CardOpenCheckout"), frame, QStringLiteral("card"));
        if (auto* cta = qobject_cast<monetization::Cta*>(page)) cta->shimmer = true;
        // Without an address the button would do nothing: it shows so, greyed.
        page->setEnabled(!checkout.isEmpty());
        connect(page, &QPushButton::clicked, this, [this, checkout] { _open_address(checkout); });
        col->addWidget(page, 0, Qt::AlignLeft);
        if (!checkout.isEmpty()) col->addWidget(_address_box(checkout, frame));
    }
    _build_waiting(col, frame);
}

// The lower part shared by the PIX and card steps: the waiting line, the countdown and the three
// actions. It sets _waiting and _countdown, which the signals and the frame clock update from then
// on.
void PaymentRealUi::_build_waiting(QVBoxLayout* col, QWidget* frame)
{
    auto* wait = new QHBoxLayout;
    wait->setSpacing(12);
    wait->addWidget(
        new PaymentSpinner(28, _hub->home ? _hub->home->frame_clock() : nullptr, frame));
    QLabel* waiting = _line(_link ? _link->waiting_text() : QString(), frame);
    waiting->setObjectName(QStringLiteral("PaymentWaiting"));
    waiting->setWordWrap(_hub->narrow);
    _waiting = waiting;
    wait->addWidget(waiting, 1);
    col->addLayout(wait);
    QLabel* countdown = _line(QString(), frame, true);
    countdown->setObjectName(QStringLiteral("PaymentCountdown"));
    _countdown = countdown;
    col->addWidget(countdown);
    // Fills the label at once instead of leaving it empty until the first COUNTDOWN_FRAMES ticks
    // have passed. It has to follow the assignment of _countdown, because refresh_countdown()
    // returns when that is null.
    refresh_countdown();

    QBoxLayout* row = _row(_hub->narrow);
    QPushButton* check = _button(QStringLiteral("JÁ PAGUEI"), QStringLiteral("green"),
                                 QStringLiteral("PaymentCheck"), frame, QStringLiteral("check"));
    connect(check, &QPushButton::clicked, this, [this] {
        if (_link) _link->check_now();
    });
    QPushButton* back = _button(QStringLiteral("OUTRA FORMA DE PAGAMENTO"), QStringLiteral("dark"),
                                QStringLiteral("PaymentBack"), frame);
    connect(back, &QPushButton::clicked, this, [this] {
        // The charge's id is read at the moment of the press, not when the panel was built. Going
        // back asks the link to cancel the order, whereas the close button next to it makes no
        // such request.
        if (_link) _link->cancel_order(_link->charge().id);
    });
    QPushButton* close = _button(QStringLiteral("FECHAR"), QStringLiteral("dark"),
                                 QStringLiteral("PaymentCancel"), frame);
    connect(close, &QPushButton::clicked, this, [this] {
        if (_hub) _hub->close_modal();
    });
    row->addWidget(check, 1);
    row->addWidget(back, 1);
    row->addWidget(close, 1);
    col->addLayout(row);
    col->addWidget(_line(QStringLiteral("Pode fechar esta janela: se o pagamento for aprovado "
                                        "depois, a vantagem aparece na sua conta do mesmo jeito."),
                         frame, true));
}

// The link's error code decides which action stands beside the close button. A code not listed
// here leaves only the close button.
void PaymentRealUi::_build_error(QVBoxLayout* col, QWidget* frame)
{
    col->addWidget(_title(QStringLiteral("NÃO FOI POSSÍVEL CONTINUAR"), frame));
    QLabel* text = _line(_link ? _link->error_text() : QString(), frame);
    text->setObjectName(QStringLiteral("PaymentErrorText"));
    col->addWidget(text);
    QBoxLayout* row = _row(_hub->narrow);
    const QString code = _link ? _link->error_code() : QString();
    const QString open_id = _link ? _link->open_order().charge_id : QString();
    // Continuing or cancelling needs the id of the order that is still open. With "order_open" and
    // an empty id no later branch matches either, so only the close button remains.
    if (code == u"order_open" && !open_id.isEmpty()) {
        QPushButton* go = _button(QStringLiteral("CONTINUAR PEDIDO"), QStringLiteral("gold"),
                                  QStringLiteral("PaymentResumeOpen"), frame);
        connect(go, &QPushButton::clicked, this, [this] {
            if (_link) _link->resume_open_order();
        });
        QPushButton* drop = _button(QStringLiteral("CANCELAR PEDIDO"), QStringLiteral("dark"),
                                    QStringLiteral("PaymentCancelOpen"), frame);
        connect(drop, &QPushButton::clicked, this, [this] {
            if (_link) _link->cancel_open_order();
        });
        row->addWidget(go, 1);
        row->addWidget(drop, 1);
    } else if (code == u"order_expired" || code == u"order_closed") {
        QPushButton* fresh = _button(QStringLiteral("COMEÇAR NOVO PEDIDO"), QStringLiteral("gold"),
                                     QStringLiteral("PaymentNewOrder"), frame);
        connect(fresh, &QPushButton::clicked, this, [this] {
            if (_link) _link->new_order();
        });
        row->addWidget(fresh, 1);
    } else if (code == u"cancel_failed" && _link && !_link->cancel_id().isEmpty()) {
        QPushButton* again =
            _button(QStringLiteral("TENTAR CANCELAR DE NOVO"), QStringLiteral("gold"),
                    QStringLiteral("PaymentCancelRetry"), frame);
        connect(again, &QPushButton::clicked, this, [this] {
            if (_link) _link->retry_cancel();
        });
        row->addWidget(again, 1);
    } else if (code == u"server_error" || code == u"offline") {
        QPushButton* again = _button(QStringLiteral("TENTAR DE NOVO"), QStringLiteral("gold"),
                                     QStringLiteral("PaymentRetry"), frame);
        connect(again, &QPushButton::clicked, this, [this] {
            if (_link) _link->retry();
        });
        row->addWidget(again, 1);
    }
    QPushButton* close = _button(QStringLiteral("FECHAR"), QStringLiteral("dark"),
                                 QStringLiteral("PaymentCancel"), frame);
    connect(close, &QPushButton::clicked, this, [this] {
        if (_hub) _hub->close_modal();
    });
    row->addWidget(close, 1);
    col->addLayout(row);
}

// Serves both orders that ran out and orders that were cancelled. Cancellation takes precedence: a
// cancelled PIX is titled as cancelled, not as expired.
void PaymentRealUi::_build_expired(QVBoxLayout* col, QWidget* frame)
{
    const bool by_user = _link && _link->closed_by_user();
    const bool pix = _link && _link->method() == u"pix";
    col->addWidget(_title(by_user ? QStringLiteral("PEDIDO CANCELADO")
                          : pix   ? QStringLiteral("O PIX EXPIROU")
                                  : QStringLiteral("PEDIDO ENCERRADO"),
                          frame));
    col->addWidget(_line(by_user ? QStringLiteral("Este pedido foi cancelado (nesta ou em outra "
                                                  "janela). Nada foi cobrado.")
                                 : QStringLiteral("Nada foi cobrado. Gere um novo pedido para "
                                                  "continuar."),
                         frame));
    QBoxLayout* row = _row(_hub->narrow);
    // Only a PIX that ran out goes straight to another PIX. A cancelled PIX, or any card order,
    // calls new_order() instead. The handler captures this value, so what the button does always
    // matches the text it was built with.
    const bool again_pix = pix && !by_user;
    QPushButton* again = _button(
        again_pix ? QStringLiteral("GERAR NOVO PIX") : QStringLiteral("COMEÇAR NOVO PEDIDO"),
        QStringLiteral("gold"), QStringLiteral("PaymentRetry"), frame,
        again_pix ? QStringLiteral("pix") : QString());
    connect(again, &QPushButton::clicked, this, [this, again_pix] {
        if (!_link) return;
        if (again_pix)
            _link->start(QStringLiteral("pix"));
        else
            _link->new_order();
    });
    QPushButton* close = _button(QStringLiteral("FECHAR"), QStringLiteral("dark"),
                                 QStringLiteral("PaymentCancel"), frame);
    connect(close, &QPushButton::clicked, this, [this] {
        if (_hub) _hub->close_modal();
    });
    row->addWidget(again, 1);
    row->addWidget(close, 1);
    col->addLayout(row);
}

// Offers no buttons, since the outcome is not known yet: the payment may turn out to be already
// made. The link's next step replaces this panel.
void PaymentRealUi::_build_cancelling(QVBoxLayout* col, QWidget* frame)
{
    QLabel* title = _title(QStringLiteral("CANCELANDO O PEDIDO…"), frame);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    QLabel* l = _line(QStringLiteral("Conferindo com o Mercado Pago antes de cancelar. Se o "
                                     "pagamento já tiver sido feito, a vantagem é entregue."),
                      frame);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    col->addWidget(new PaymentSpinner(64, _hub->home ? _hub->home->frame_clock() : nullptr, frame),
                   0, Qt::AlignHCenter);
}

// --- actions ---

void PaymentRealUi::frame_tick()
{
    const QString s = step();
    if (s != u"pix" && s != u"card") return;
    if (++_frames % COUNTDOWN_FRAMES == 0) refresh_countdown();
}

// _countdown is null on steps that do not show it, and _link is null after leave(). The label is
// written only when the text differs, so most refreshes within the same displayed time cause no
// new layout.
void PaymentRealUi::refresh_countdown()
{
    if (!_countdown || !_link) return;
    const QString text = _link->countdown(now());
    if (_countdown->text() != text) _countdown->setText(text);
}

// Takes the code from the link's charge rather than from the field on screen. An empty code
// returns early, leaving the clipboard as it was and showing no message that something was copied.
void PaymentRealUi::_copy_code()
{
    const QString code = _link ? _link->charge().copy_paste : QString();
    if (code.isEmpty()) return;
    QGuiApplication::clipboard()->setText(code);
    if (_copied)
        _copied->setText(
            QStringLiteral("Código copiado! Cole no app do seu banco (PIX Copia e Cola)."));
}

// Builds the fallback for a device whose browser does not open: the address as selectable text,
// with a button to copy it. The caller adds the box to its layout; this method records it in
// _unopened.
QWidget* PaymentRealUi::_address_box(const QString& address, QWidget* frame)
{
    auto* box = new QWidget(frame);
    box->setObjectName(QStringLiteral("CardAddressBox"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    QLabel* said = _line(QStringLiteral("Não foi possível abrir o navegador neste aparelho. Abra "
                                        "este endereço num navegador para pagar:"),
                         box);
    said->setObjectName(QStringLiteral("CardAddressText"));
    col->addWidget(said);
    auto* field = new SelectAllField(box);
    field->setObjectName(QStringLiteral("CardCheckoutAddress"));
    field->setReadOnly(true);
    field->setText(address);
    field->setCursorPosition(0);
    field->setFont(platform::Fonts::body_font(_hub->fs(15)));
    field->setStyleSheet(
        QStringLiteral("QLineEdit{background:#120e08;color:#f4e8c8;border:1px solid "
                       "#c99a45;border-radius:6px;padding:6px;}"));
    col->addWidget(field);
    QPushButton* copy = _button(QStringLiteral("COPIAR ENDEREÇO"), QStringLiteral("gold"),
                                QStringLiteral("CardCopyAddress"), box);
    QLabel* copied = _line(QString(), box);
    copied->setObjectName(QStringLiteral("CardAddressCopied"));
    QPointer<QLabel> told(copied);
    // The address is captured by value because the reference does not outlast this call. The label
    // is held through a QPointer, which turns null if the label is destroyed, so the copy still
    // works without the message.
    connect(copy, &QPushButton::clicked, this, [address, told] {
        QGuiApplication::clipboard()->setText(address);
        if (told) told->setText(QStringLiteral("Endereço copiado! Cole no navegador para pagar."));
    });
    col->addWidget(copy, 0, Qt::AlignLeft);
    col->addWidget(copied);
    // Shown only once the system has failed to open the page.
    box->hide();
    _unopened = box;
    return box;
}

// Opens an address through the hub, and on success there is nothing more to do. On failure the hub
// is asked whether the address is openable at all, which tells a refused address from a browser
// that did not start. The PIX step builds no address box, so _unopened is null there and a failure
// shows nothing.
void PaymentRealUi::_open_address(const QString& address)
{
    if (!_hub || _hub->open_payment_address(address)) return;
    // An address the rules refuse is ignored; one the system could not open is shown.
    if (!_hub->payment_address_openable(address) || !_unopened) return;
    _unopened->show();
    // The box has just made the panel taller, so the scroll area is fitted right away.
    _fit();
}

}  // namespace premium
