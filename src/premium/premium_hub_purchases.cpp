// The premium hub's purchase actions: the right payment modal for a product, the welcome of
// a confirmed payment, the test purchase, the celebration, the founders' group and the test
// tools.
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "monetization/entitlements.h"
#include "monetization/monetization_catalog.h"
#include "monetization/monetization_state.h"
#include "monetization/payment_gateway.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_sparkles.h"
#include "premium/payment_links.h"
#include "premium/payment_mock_ui.h"
#include "premium/payment_real_ui.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"

namespace premium {

using monetization::PremiumArt;

namespace {

// Null when the hub has no home, or when the home has no entitlements to give. Callers test the
// result before reading from it, and a new caller has to do the same.
monetization::Entitlements* rights(const PremiumHub* hub)
{
    return hub->home ? hub->home->entitlements() : nullptr;
}

// Passes a null from either step straight through, so callers need one check to cover no home, no
// entitlements and no test state.
monetization::MonetizationState* test_state(const PremiumHub* hub)
{
    monetization::Entitlements* e = rights(hub);
    return e ? e->test_state() : nullptr;
}

// Both founder packs count as one family here. Callers treat any other id, an unknown one
// included, as the Club.
bool founder_product(const QString& id)
{
    return id == monetization::FOUNDER || id == monetization::FOUNDER_LEGEND;
}

}  // namespace

// Returns the payment modal, or null when a notice was shown in its place, so callers must be
// ready for null. The modal is set up with the hub and the product before it is handed back.
QWidget* PremiumHub::open_payment(const QString& product_id)
{
    // Tested before the mock check, so on Android neither payment modal opens, not even in mock
    // mode.
    if (platform_tags.android) {
        open_confirm(QStringLiteral("EM BREVE NO APP"),
                     QStringLiteral("As compras pelo app chegam em breve.\n\nTudo o que você já "
                                    "tem na sua conta VELDOR continua valendo aqui."),
                     {}, QStringLiteral("ENTENDI"));
        return nullptr;
    }
    QWidget* host = _modal_host();
    if (monetization::is_mock()) {
        auto* modal = new PaymentMockUi(host);
        modal->setup(this, product_id);
        return modal;
    }
    // Has to run before the real modal starts: welcome_body later compares the Club end with the
    // one noted here. The mock branch can skip it because complete_mock shows no welcome text.
    _note_rights_before_payment();
    auto* modal = new PaymentRealUi(host);
    modal->setup(this, product_id, payments);
    return modal;
}

// Keeps the end as the text the entitlements give, empty when there are none. Each real payment
// that is opened overwrites the note of the one before it.
void PremiumHub::_note_rights_before_payment()
{
    const monetization::Entitlements* e = rights(this);
    _club_end_before_payment = e ? e->club_expires_at() : QString();
}

QString PremiumHub::welcome_title(const QString& product_id) const
{
    // The legendary pack is tested first because founder_product is true for it too; the other
    // order would give both packs the same title.
    if (product_id == monetization::FOUNDER_LEGEND)
        return QStringLiteral("BEM-VINDO, FUNDADOR LENDÁRIO!");
    if (founder_product(product_id)) return QStringLiteral("BEM-VINDO, FUNDADOR DO REINO!");
    return QStringLiteral("CLUB VELDOR ATIVO!");
}

// Built afresh from the current rights at each call. payment_confirmed calls it once to open the
// welcome and again whenever the rights change, so the same rights must give the same text.
QString PremiumHub::welcome_body(const QString& product_id) const
{
    const monetization::Entitlements* e = rights(this);
    QStringList lines;
    if (founder_product(product_id)) {
        const bool legend = product_id == monetization::FOUNDER_LEGEND;
        // Zero stands for no number yet, and the line is then left out. It can still appear in an
        // open welcome once the rights bring a positive number.
        const int number = e ? e->real().founder_number : 0;
        if (number > 0) lines << QStringLiteral("Você é o Fundador #%1 do VELDOR").arg(number);
        lines << QStringLiteral("Selo e título \"%1\"")
                     .arg(legend ? QStringLiteral("Fundador Lendário")
                                 : QStringLiteral("Fundador do Reino"));
        lines << QStringLiteral("Avatares e moldura exclusivos de Fundador");
        lines << QStringLiteral("Tabuleiro e peças do Fundador");
        // The parentheses matter: + binds tighter than ?:, so without them the legendary pack
        // would read just "1 ano" and lose the rest of the line. The legendary term is fixed text,
        // while the other follows FOUNDER_CLUB_DAYS.
        lines << (legend ? QStringLiteral("1 ano")
                         : QStringLiteral("%1 dias").arg(monetization::FOUNDER_CLUB_DAYS)) +
                     QStringLiteral(" de Club VELDOR inclusos");
        lines << QStringLiteral("Grupo dos Fundadores no WhatsApp");
    } else {
        lines << QStringLiteral("Análises ilimitadas");
        lines << QStringLiteral("MEU CLUB: estatísticas, treino dos seus erros e desafios");
        lines << QStringLiteral("Selo, avatares, moldura, tabuleiro e peças do Club");
    }
    // The heading ends in a newline and each bullet starts with one, which leaves a blank line
    // above the first bullet.
    QString body = QStringLiteral(
        "Pagamento confirmado pelo Mercado Pago. Já está liberado na sua "
        "conta:\n");
    for (const QString& l : lines) body += QStringLiteral("\n• ") + l;
    // Every product adds Club days, so an end that did not move is the one from before the
    // payment: the new one is still on its way.
    const QString end = e ? e->club_expires_at() : QString();
    // The length test covers the slices below: in a text shaped YYYY-MM-DD the day starts at 8,
    // the month at 5 and the year is the first four characters. Anything after the tenth character
    // is ignored.
    if (end.size() >= 10 && end != _club_end_before_payment)
        body += QStringLiteral("\n\nClub válido até %1/%2/%3.")
                    .arg(end.mid(8, 2), end.mid(5, 2), end.left(4));
    return body;
}

// Refreshes the page first and opens the welcome last, so the player returns to a rebuilt page,
// scrolled to the top, when the box closes.
void PremiumHub::payment_confirmed(const QString& product_id)
{
    if (payments) payments->ask_offer();
    // Cleared before the rebuild, so the pages built next find the purchases marked as not loaded.
    purchases_loaded = false;
    _rebuild();
    _scroll->verticalScrollBar()->setValue(0);
    _celebrate();
    const bool founder = founder_product(product_id);
    QWidget* welcome = open_confirm(
        welcome_title(product_id), welcome_body(product_id), QStringLiteral("FECHAR"),
        QStringLiteral("PERSONALIZAR AGORA"),
        [self = QPointer<PremiumHub>(this)] {
            // The button may be pressed after the hub is gone, hence the guarded pointer.
            if (self) self->show_page(QString::fromLatin1(PAGE_PERSONALIZE));
        },
        founder ? QStringLiteral("founder") : QStringLiteral("club"));
    welcome->setObjectName(QStringLiteral("WelcomeModal"));
    // The rights of the payment may come after its confirmation: the welcome follows them.
    if (monetization::Entitlements* e = rights(this)) {
        QPointer<QWidget> box(welcome);
        // The welcome is the context object, so Qt drops this connection when the box is destroyed
        // and later changes of rights no longer reach it.
        connect(e, &monetization::Entitlements::changed, welcome, [this, box, product_id] {
            if (!box) return;
            auto* body = box->findChild<QLabel*>(QStringLiteral("ConfirmBody"));
            const QString text = welcome_body(product_id);
            // Equal text means nothing to redraw, so changes that don't touch this product's lines
            // leave the box alone.
            if (!body || body->text() == text) return;
            body->setText(text);
            // New text can be longer, for example when the founder number and the Club end both
            // arrive, so the box is fitted again after the label is set.
            _fit_confirm(box);
        });
    }
}

// With no test state a default Result takes the gateway's place. The modal closes and the page is
// rebuilt whatever the outcome; the celebration needs result.ok.
void PremiumHub::complete_mock(const QString& product_id, const QString& method)
{
    monetization::MonetizationState* state = test_state(this);
    const monetization::PaymentGateway::Result result =
        state ? monetization::PaymentGateway(state).complete(product_id, method)
              : monetization::PaymentGateway::Result{};
    close_modal();
    _rebuild();
    _scroll->verticalScrollBar()->setValue(0);
    if (result.ok) _celebrate();
}

// Lays the burst over the hub at its present size. The geometry is set once, so a resize during
// the effect does not stretch it.
void PremiumHub::_celebrate()
{
    auto* burst = new monetization::Sparkles(90, QColor(0xffe08a), this);
    burst->setObjectName(QStringLiteral("Celebrate"));
    if (home) burst->bind_clock(home->frame_clock());
    burst->setGeometry(rect());
    burst->show();
    burst->raise();
    QPointer<QWidget> gone(burst);
    // With the hub as context the timer does not fire after the hub is destroyed. The QPointer
    // covers the other case, a burst deleted before the 2400 ms are over.
    QTimer::singleShot(2400, this, [gone] {
        if (gone) gone->deleteLater();
    });
}

// The hub's own server_url wins; the home's is used when that is empty and a home exists. With
// neither, the empty origin goes on to PaymentLinks.
bool PremiumHub::payment_address_openable(const QString& address) const
{
    const QString origin = server_url.isEmpty() && home ? home->server_url() : server_url;
    return PaymentLinks::openable(address, origin);
}

// False means either that the address was refused or that the opener failed. A url_opener, when
// set, takes the place of the desktop call and its result is returned as is.
bool PremiumHub::open_payment_address(const QString& address)
{
    if (!payment_address_openable(address)) return false;
    const QUrl url(address);
    return url_opener ? url_opener(url) : QDesktopServices::openUrl(url);
}

void PremiumHub::open_founder_group()
{
    const monetization::Entitlements* e = rights(this);
    const QString address = e ? e->founder_group_url().trimmed() : QString();
    // Trimming comes first so that stray spaces around the address do not fail this prefix test.
    // An empty address, also the result of having no entitlements, falls through to the notice
    // below.
    if (address.startsWith(u"https://")) {
        const QUrl url(address);
        if (url_opener)
            url_opener(url);
        else
            QDesktopServices::openUrl(url);
        return;
    }
    open_confirm(QStringLiteral("COMUNIDADE DOS FUNDADORES"),
                 QStringLiteral("Grupo dos Fundadores ainda não configurado.\n\nSeu acesso já está "
                                "garantido e o link será disponibilizado aqui."),
                 {}, QStringLiteral("ENTENDI"));
}

void PremiumHub::_dev_tools(QWidget* parent)
{
    // The 18 follows the hub's scale k, rounded to the nearest whole number: k = 1.25 gives 22.5,
    // which becomes 23.
    auto* frame = new monetization::Frame(QStringLiteral("test"),
                                          static_cast<int>(std::lround(18 * k)), parent);
    frame->setObjectName(QStringLiteral("DevTools"));
    QVBoxLayout* col = frame->body();
    col->setSpacing(12);
    auto* row = new QHBoxLayout;
    row->addWidget(
        new monetization::Glyph(QStringLiteral("hammer"), 26, QColor(0xf2a070), false, frame));
    QLabel* title =
        label(QStringLiteral("FERRAMENTAS DE DESENVOLVIMENTO"), fs(18), 0xffd2b0, true, frame);
    row->addWidget(title, 1);
    col->addLayout(row);
    const monetization::MonetizationState* state = test_state(this);
    const QString summary = state ? state->summary() : QStringLiteral("nenhum");
    // The summary is matched as a whole, so the combined state needs its own case. Any other
    // value, the stand-by "nenhum" included, reads as nothing active.
    const QString named = summary == u"fundador+club" ? QStringLiteral("Fundador + Club")
                          : summary == u"fundador"    ? QStringLiteral("só Fundador")
                          : summary == u"club"        ? QStringLiteral("só Club")
                                                      : QStringLiteral("nenhum ativo");
    const QString trial = state && state->founder_trial_view()
                              ? QStringLiteral(" · %1 dias de Club (benefício Fundador)")
                                    .arg(monetization::FOUNDER_CLUB_DAYS)
                              : QString();
    QLabel* line = label(QStringLiteral("Estado de teste: %1%2.  Só existe no modo de simulação e "
                                        "não aparece na versão comercial.")
                             .arg(named, trial),
                         fs(15), PremiumArt::CREAM, false, frame);
    line->setObjectName(QStringLiteral("DevStateLabel"));
    col->addWidget(line);
    QPushButton* reset =
        cta(QStringLiteral("RESETAR MONETIZAÇÃO DE TESTE"), QStringLiteral("ember"), 52, 17, frame);
    reset->setObjectName(QStringLiteral("ResetMonetization"));
    if (auto* c = qobject_cast<monetization::Cta*>(reset)) c->hug_caption = true;
    // The click merely opens the question; the reset happens in the inner callback. That one
    // checks the hub again and looks the test state up afresh, since either may have changed while
    // the question was open.
    connect(reset, &QPushButton::clicked, this, [self = QPointer<PremiumHub>(this)] {
        if (!self) return;
        self->open_confirm(
            QStringLiteral("RESETAR MONETIZAÇÃO DE TESTE?"),
            QStringLiteral("Limpa os estados simulados (Fundador, Club e os %1 dias de Club do "
                           "Fundador).\nNão mexe em conta, PL, Ranked nem progressão.")
                .arg(monetization::FOUNDER_CLUB_DAYS),
            QStringLiteral("CANCELAR"), QStringLiteral("RESETAR"), [self] {
                if (!self) return;
                if (monetization::MonetizationState* s = test_state(self)) s->mock_reset();
                self->_rebuild();
            });
    });
    col->addWidget(reset, 0, Qt::AlignLeft);
    // Without a layout the frame is still a child of parent, but nothing positions it.
    if (parent && parent->layout()) parent->layout()->addWidget(frame);
}

}  // namespace premium
