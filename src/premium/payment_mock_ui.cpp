/*
 * Builds a simulated payment dialog inside the hub's window. `setup` creates the scroll area and
 * shows the method chooser; `_show` then builds a whole new panel for each step, and its buttons
 * either call it again with another step or go on to `_confirm`. That hands the hub an action
 * which completes the simulated purchase once it is run. Resizes and layout changes come back to
 * `_fit`, which sizes the scroll area around the current panel.
 */
#include "premium/payment_mock_ui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "monetization/monetization_catalog.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_stamp.h"
#include "premium/payment_parts.h"
#include "premium/payment_texts.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"

namespace premium {

using monetization::PremiumArt;

// The side is fixed for the widget's life, so a new scale needs a new placeholder. Mouse events
// pass through to the widget beneath it, as the square has nothing to press.
QrPlaceholder::QrPlaceholder(int side, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QrPlaceholder"));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Draws everything from the widget's own size: a dark ground, a dashed gold border and three
// centred lines of text. No code is encoded here.
void QrPlaceholder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), QColor(14, 22, 44, 220));
    const QColor gold(PremiumArt::GOLD_MID);
    // Dashes 10 long and 2 wide, one every 18, the last cut at the corner.
    for (int x = 0; x < w; x += 18) {
        // With a side of 200 the last dash starts at 198 and is cut to 2 pixels, so it doesn't run
        // past the edge.
        const int len = std::min(10, w - x);
        p.fillRect(x, 0, len, 2, gold);
        p.fillRect(x, h - 2, len, 2, gold);
    }
    for (int y = 0; y < h; y += 18) {
        const int len = std::min(10, h - y);
        p.fillRect(0, y, 2, len, gold);
        p.fillRect(w - 2, y, 2, len, gold);
    }
    // The text follows the side, 15 pixels for a side of 200, but stops shrinking at 12, which is
    // reached at a side of 160.
    const double size = std::max(12.0, w * 0.075);
    QFont f = font();
    f.setPixelSize(static_cast<int>(std::lround(size)));
    p.setFont(f);
    p.setPen(QColor(PremiumArt::CREAM));
    const QFontMetricsF m(f);
    const char* lines[] = {"QR CODE PIX", "disponível no", "pagamento real"};
    // `base` is a text baseline, not a top edge. For a height of 200 and a size of 15 the three
    // baselines fall at 82, 103 and 124, which puts the block about the middle.
    double base = h / 2.0 - 1.2 * size;
    for (const char* l : lines) {
        // The literals hold accented letters in UTF-8, so they are decoded as such before being
        // measured and drawn.
        const QString t = QString::fromUtf8(l);
        p.drawText(QPointF((w - m.horizontalAdvance(t)) / 2.0, base), t);
        base += 1.4 * size;
    }
}

// Only names the widget; there is no hub, scroll area or panel until `setup` runs, and the other
// methods check for that or are reached after it.
PaymentMockUi::PaymentMockUi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

// Call it once with a live hub before the dialog is used. The order matters: `_show` needs the hub
// and the product to build the panel and the scroll area to put it in. The geometry is taken from
// the parent at this moment, and the closing show() is needed because a child added to a visible
// parent stays hidden by itself.
void PaymentMockUi::setup(PremiumHub* hub, const QString& product_id)
{
    _hub = hub;
    _product = product_id;
    setObjectName(QString::fromLatin1(NODE_NAME));
    if (parentWidget()) setGeometry(parentWidget()->rect());
    _scroll = payment_parts::scroll(this, hub);
    _show(QStringLiteral("choose"));
    show();
}

// Dereferences the hub without a check, so it may be called only where `_hub` is known to be set,
// as in `_show`.
QLabel* PaymentMockUi::_line(const QString& text, QWidget* parent, bool muted)
{
    return payment_parts::line(*_hub, text, parent, muted);
}

// Like `_line`, it relies on the caller having checked the hub. The name becomes the object name
// by which the button can be found.
QPushButton* PaymentMockUi::_button(const QString& text, const QString& style, const QString& name,
                                    QWidget* parent, const QString& icon)
{
    return payment_parts::button(*_hub, text, style, name, parent, icon);
}

// Builds the step `id` from nothing: "pix" and "card" have their own views, and any other id gives
// the chooser. Nothing is carried over from the previous panel, so whatever a step must remember
// has to live in a member. Without a hub it leaves the dialog as it is.
void PaymentMockUi::_show(const QString& id)
{
    if (!_hub) return;
    // Both are kept for `resizeEvent`, which compares the width mode with the hub's and rebuilds
    // this same step. In that case `id` refers to `_step` itself, and the assignment changes
    // nothing.
    _step = id;
    _built_narrow = _hub->narrow;
    if (_panel) {
        _panel->hide();
        _panel->setParent(nullptr);
        _panel->deleteLater();
    }
    // The prefix alone decides: a product id starting with "club" gets the club frame and
    // subscription captions, every other one the founder look.
    const bool club = _product.startsWith(u"club");
    // Created without a parent, because setWidget at the end hands it to the scroll area, which
    // then owns it and all that stands inside.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("PaymentHolder"));
    auto* outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new monetization::Frame(club ? QStringLiteral("club") : QStringLiteral("founder"),
                                          static_cast<int>(std::lround(24 * _hub->k)), holder);
    frame->setObjectName(QStringLiteral("PaymentPanel"));
    outer->addWidget(frame);
    QVBoxLayout* col = frame->body();
    col->setSpacing(12);
    auto* head = new QHBoxLayout;
    head->addWidget(new monetization::Stamp(QStringLiteral("MODO TESTE"), QStringLiteral("test"),
                                            _hub->fs(13), frame));
    head->addStretch(1);
    QLabel* name = _hub->label(PaymentTexts::product_name(_product), _hub->fs(15),
                               PremiumArt::MUTED, true, frame);
    // Kept on one line at the right edge, where the stretch before it pushes the name.
    name->setWordWrap(false);
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    head->addWidget(name);
    col->addLayout(head);
    const QString price = PaymentTexts::mock_price_line(_product);
    const bool narrow = _hub->narrow;
    // The scale is floored at 0.8 so the symbols stay readable: a `k` of 0.5 gives 38 pixels, not
    // 24. The QR square below uses the same floor.
    const int glyph = static_cast<int>(std::lround(48 * std::max(_hub->k, 0.8)));

    if (id == u"pix") {
        auto* t = new QHBoxLayout;
        t->addWidget(new monetization::Glyph(QStringLiteral("pix"), _hub->fs(34),
                                             QColor(PremiumArt::GOLD), false, frame));
        t->addWidget(_hub->label(QStringLiteral("PIX · MODO TESTE"), _hub->fs(28), PremiumArt::GOLD,
                                 true, frame),
                     1);
        col->addLayout(t);
        col->addWidget(_line(price, frame));
        col->addWidget(
            _line(QStringLiteral("Nenhum pagamento será realizado nesta simulação."), frame, true));
        // The casts give both branches one type, since the two layout classes don't convert to
        // each other. Narrow stacks the square over the texts; wide sets them side by side.
        QBoxLayout* area = narrow ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                  : static_cast<QBoxLayout*>(new QHBoxLayout);
        area->setSpacing(18);
        area->addWidget(
            new QrPlaceholder(static_cast<int>(std::lround(200 * std::max(_hub->k, 0.8))), frame),
            0, narrow ? Qt::AlignHCenter : Qt::AlignTop);
        auto* info = new QVBoxLayout;
        info->addWidget(_hub->label(QStringLiteral("PIX Copia e Cola"), _hub->fs(17),
                                    PremiumArt::GOLD, true, frame));
        QLabel* box = _line(QStringLiteral("— disponível quando o pagamento real for ativado —"),
                            frame, true);
        // setStyleSheet replaces the whole sheet, so the box's rules are added after those the
        // label already has.
        box->setStyleSheet(box->styleSheet() +
                           QStringLiteral("background:#120e08;border:1px solid #5a4422;"
                                          "border-radius:6px;padding:8px;"));
        info->addWidget(box);
        info->addWidget(
            _hub->label(QStringLiteral("Status"), _hub->fs(17), PremiumArt::GOLD, true, frame));
        // Both states are shown at once and neither ever changes: they are samples, not a reading
        // of some payment.
        auto* stamps = new QHBoxLayout;
        stamps->addWidget(new monetization::Stamp(QStringLiteral("AGUARDANDO PAGAMENTO"),
                                                  QStringLiteral("soon"), _hub->fs(13), frame));
        stamps->addWidget(new monetization::Stamp(QStringLiteral("PAGAMENTO CONFIRMADO"),
                                                  QStringLiteral("soon"), _hub->fs(13), frame));
        stamps->addStretch(1);
        info->addLayout(stamps);
        info->addWidget(
            _line(QStringLiteral("(estados ilustrativos da versão real)"), frame, true));
        // Takes up the spare height, so the texts stay together at the top beside the square.
        info->addStretch(1);
        area->addLayout(info, 1);
        col->addLayout(area);
        QPushButton* go = _button(club ? QStringLiteral("SIMULAR ASSINATURA VIA PIX")
                                       : QStringLiteral("SIMULAR PAGAMENTO PIX"),
                                  QStringLiteral("gold"), QStringLiteral("SimulatePix"), frame,
                                  QStringLiteral("pix"));
        // Pressing it completes nothing yet; it only asks for the confirmation, passing on the
        // method.
        connect(go, &QPushButton::clicked, this, [this] { _confirm(QStringLiteral("pix")); });
        col->addWidget(go);
        _back_row(col, frame);
    } else if (id == u"card") {
        // Same course as the PIX view without the square and the states. There is no input field,
        // in keeping with the line shown below the price.
        auto* t = new QHBoxLayout;
        t->addWidget(new monetization::Glyph(QStringLiteral("card"), _hub->fs(34),
                                             QColor(PremiumArt::GOLD), false, frame));
        t->addWidget(_hub->label(QStringLiteral("CARTÃO · MODO TESTE"), _hub->fs(28),
                                 PremiumArt::GOLD, true, frame),
                     1);
        col->addLayout(t);
        col->addWidget(_line(price, frame));
        col->addWidget(_line(
            QStringLiteral("Nenhum dado de cartão será solicitado nesta simulação."), frame, true));
        QPushButton* go = _button(club ? QStringLiteral("SIMULAR ASSINATURA VIA CARTÃO")
                                       : QStringLiteral("SIMULAR PAGAMENTO COM CARTÃO"),
                                  club ? QStringLiteral("green") : QStringLiteral("gold"),
                                  QStringLiteral("SimulateCard"), frame, QStringLiteral("card"));
        connect(go, &QPushButton::clicked, this, [this] { _confirm(QStringLiteral("card")); });
        col->addWidget(go);
        _back_row(col, frame);
    } else {
        col->addWidget(_hub->label(QStringLiteral("ESCOLHA A FORMA DE PAGAMENTO"), _hub->fs(28),
                                   PremiumArt::GOLD, true, frame));
        col->addWidget(
            _line(QStringLiteral("Simulação: nenhum pagamento será processado."), frame, true));
        // One box per enabled method. Whatever isn't "pix" is drawn as the card, yet the button
        // passes on its own id, so a further method needs a branch in `_show` as well as a look
        // here.
        for (const QString& m : monetization::enabled_methods()) {
            const bool pix = m == u"pix";
            auto* box =
                new monetization::Frame(pix ? QStringLiteral("reward") : QStringLiteral("dark"),
                                        static_cast<int>(std::lround(18 * _hub->k)), frame);
            box->setObjectName(pix ? QStringLiteral("OptionPix") : QStringLiteral("OptionCard"));
            box->glow = pix;
            QBoxLayout* row = narrow ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                     : static_cast<QBoxLayout*>(new QHBoxLayout);
            row->setSpacing(12);
            row->addWidget(
                new monetization::Glyph(pix ? QStringLiteral("pix") : QStringLiteral("card"), glyph,
                                        QColor(PremiumArt::GOLD), true, box),
                0, narrow ? Qt::AlignHCenter : Qt::AlignTop);
            auto* text = new QVBoxLayout;
            auto* title = new QHBoxLayout;
            QLabel* t = _hub->label(pix ? QStringLiteral("PIX") : QStringLiteral("CARTÃO"),
                                    _hub->fs(22), PremiumArt::GOLD, true, box);
            t->setWordWrap(false);
            title->addWidget(t);
            if (pix)
                title->addWidget(new monetization::Stamp(QStringLiteral("RECOMENDADO"),
                                                         QStringLiteral("new"), _hub->fs(13), box));
            title->addStretch(1);
            text->addLayout(title);
            text->addWidget(_line(price, box));
            if (pix)
                text->addWidget(_line(QStringLiteral("Rápido  ·  Simples  ·  Confirmação imediata "
                                                     "(futuramente)"),
                                      box, true));
            QPushButton* b = pix ? _button(QStringLiteral("PAGAR COM PIX"), QStringLiteral("gold"),
                                           QStringLiteral("ChoosePix"), box, QStringLiteral("pix"))
                                 : _button(QStringLiteral("CARTÃO"), QStringLiteral("dark"),
                                           QStringLiteral("ChooseCard"), box);
            // `_button` returns the base class, while the shimmer belongs to Cta; a button of
            // another class is simply left without it.
            if (auto* c = qobject_cast<monetization::Cta*>(b)) c->shimmer = pix;
            // `m` is captured by value: the loop's reference points into a list that is gone by
            // the time of the click.
            connect(b, &QPushButton::clicked, this, [this, m] { _show(m); });
            // An empty alignment lets the button fill the width of a narrow box; in a wide one it
            // keeps its own width at the left.
            text->addWidget(b, 0, narrow ? Qt::Alignment() : Qt::AlignLeft);
            row->addLayout(text, 1);
            box->body()->addLayout(row);
            col->addWidget(box);
        }
        QPushButton* cancel = _button(QStringLiteral("CANCELAR"), QStringLiteral("dark"),
                                      QStringLiteral("PaymentCancel"), frame);
        // The hub is checked at the click, not when the button is built, because it may have been
        // destroyed in between.
        connect(cancel, &QPushButton::clicked, this, [this] {
            if (_hub) _hub->close_modal();
        });
        col->addWidget(cancel, 0, Qt::AlignHCenter);
    }
    _scroll->setWidget(holder);
    // Set before the filter and the fit, since `eventFilter` compares against it and `_fit`
    // measures it.
    _panel = holder;
    // Its controls show on the next turn of the loop: the fit follows their layout.
    holder->installEventFilter(this);
    _fit();
}

// Ends both the PIX and the card view. The equal stretch gives the two buttons the same width side
// by side; when narrow they are stacked. It uses the hub unchecked, as `_show` has already tested
// it.
void PaymentMockUi::_back_row(QVBoxLayout* col, QWidget* frame)
{
    QBoxLayout* row = _hub->narrow ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                   : static_cast<QBoxLayout*>(new QHBoxLayout);
    row->setSpacing(12);
    QPushButton* back = _button(QStringLiteral("OUTRA FORMA DE PAGAMENTO"), QStringLiteral("dark"),
                                QStringLiteral("PaymentBack"), frame);
    // Returns to the chooser for the same product, as `_product` isn't touched.
    connect(back, &QPushButton::clicked, this, [this] { _show(QStringLiteral("choose")); });
    QPushButton* cancel = _button(QStringLiteral("CANCELAR"), QStringLiteral("dark"),
                                  QStringLiteral("PaymentCancel"), frame);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (_hub) _hub->close_modal();
    });
    row->addWidget(back, 1);
    row->addWidget(cancel, 1);
    col->addLayout(row);
}

// Asks before anything is switched on. The purchase is completed only by `action`, which the hub
// receives along with the texts.
void PaymentMockUi::_confirm(const QString& method)
{
    if (!_hub) return;
    // open_confirm frees this modal: the action keeps only the hub and the product.
    QPointer<PremiumHub> hub = _hub;
    const QString product = _product;
    const bool club = product.startsWith(u"club");
    // Every capture is a copy, including `method`, which is only a reference here. If the hub is
    // gone when the action runs, it does nothing.
    auto action = [hub, product, method] {
        if (hub) hub->complete_mock(product, method);
    };
    // Only the texts and the last argument differ between the two; the same action serves both.
    if (club)
        hub->open_confirm(QStringLiteral("SIMULAR ASSINATURA DO CLUB VELDOR?"),
                          QStringLiteral("Nenhuma cobrança será realizada."),
                          QStringLiteral("CANCELAR"), QStringLiteral("ATIVAR CLUB"), action,
                          QStringLiteral("club"));
    else
        hub->open_confirm(
            QStringLiteral("SIMULAR AQUISIÇÃO DO PACOTE FUNDADOR?"),
            QStringLiteral("Nenhum pagamento será realizado.\nEsta ação ativa apenas o "
                           "estado de desenvolvimento."),
            QStringLiteral("CANCELAR"), QStringLiteral("ATIVAR FUNDADOR"), action);
}

// Does nothing until `setup` has made the scroll area. While the dialog has no width or height of
// its own, the hub's view stands in for its size.
void PaymentMockUi::_fit()
{
    if (!_scroll || !_hub) return;
    payment_parts::fit(_scroll, _panel, size().isEmpty() ? _hub->view : size(), 14);
}

// A resize during `setup`, before there is a panel, goes to `_fit`, which returns early. A rebuild
// needs no second fit, because `_show` ends with one.
void PaymentMockUi::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Side by side or stacked: a view that no longer fits its layout is built again.
    if (_hub && _panel && _hub->narrow != _built_narrow)
        _show(_step);
    else
        _fit();
}

// Qt sends LayoutRequest when the panel's layout has to be worked out anew, so its height may have
// changed. Comparing with `_panel` leaves out panels already replaced, and the event still goes on
// to the panel.
bool PaymentMockUi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _panel && event->type() == QEvent::LayoutRequest) _fit();
    return QWidget::eventFilter(watched, event);
}

}  // namespace premium
