/*
 * Lists the player's orders with their situation and lets a waiting one be continued or cancelled.
 * Data flows one way: facts_of copies the hub's state and two callbacks into PurchasesFacts, and
 * build turns those facts into widgets. For each order state_of settles the situation, and the
 * stamp, the "Vale até" line and the buttons all follow from it. Clicks return to the hub through
 * the callbacks. Nothing is stored between builds, so a change shows only after the page is built
 * again.
 */
#include "premium/premium_purchases_page.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>
#include <cmath>

#include "account/account_service.h"
#include "monetization/entitlements.h"
#include "monetization/monetization_catalog.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_stamp.h"
#include "premium/page_end_stretch.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"

namespace premium {

using monetization::PremiumArt;

namespace {

// Any negative value means the system clock, in seconds since 1970; 0 counts as a real time.
qint64 now_or(qint64 now)
{
    return now >= 0 ? now : QDateTime::currentSecsSinceEpoch();
}

// Reads the first 19 characters and takes their digits as UTC. Fractions, a "Z" or an offset after
// them are dropped, so "2030-01-31T12:00:00-03:00" is read as 12:00 UTC. Shorter texts must match
// the form down to the minute. The result is invalid when nothing fits, and callers check for
// that.
QDateTime utc_prefix(const QString& iso)
{
    const QString head = iso.left(19);
    QDateTime t = QDateTime::fromString(
        head, head.size() >= 19 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss")
                                : QStringLiteral("yyyy-MM-ddTHH:mm"));
    if (!t.isValid() && head.size() >= 19)
        t = QDateTime::fromString(head, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Sets the zone without converting: the parsed digits stay and only their meaning changes from
    // local time to UTC.
    t.setTimeZone(QTimeZone::utc());
    return t;
}

// Shifts the clock digits by a fixed three hours, with no daylight saving: "2030-01-01T01:30:00"
// becomes 31/12/2029 22:30. The value is still marked as UTC, so it serves for display and not for
// comparing with real times.
QDateTime brasilia(const QString& iso)
{
    if (iso.size() < 16) return {};
    const QDateTime t = utc_prefix(iso);
    return t.isValid() ? t.addSecs(-3 * 3600) : QDateTime();
}

// Replaces whatever is not a letter, digit or underscore, so "a-b.c" becomes "a_b_c". Different
// texts can end up the same.
QString node_safe(const QString& text)
{
    QString out;
    for (QChar c : text) out += c.isLetterOrNumber() || c == u'_' ? c : QLatin1Char('_');
    return out;
}

}  // namespace

// A state carried by the order wins, and the status counts only when that is empty. A pending
// status then lasts PENDING_SECONDS: at an age of 1799 s it is still pending, at 1800 s it is
// expired. An unreadable creation time gives age 0 and so stays pending. A cancelled status also
// becomes "expired"; the "cancelled" stamp needs the state to say so.
QString PurchasesPage::state_of(const PurchaseItem& item, qint64 now)
{
    const QString state = item.state;
    if (!state.isEmpty()) return state;
    const QString status = item.status;
    if (status == u"pending")
        return age_of(item, now_or(now)) < PENDING_SECONDS ? status : QStringLiteral("expired");
    if (status == u"cancelled") return QStringLiteral("expired");
    return status;
}

qint64 PurchasesPage::age_of(const PurchaseItem& item, qint64 now)
{
    const QString created = item.created_at;
    if (created.size() < 19) return 0;
    const QDateTime t = utc_prefix(created);
    return t.isValid() ? now - t.toSecsSinceEpoch() : 0;
}

// Drops failed orders by their status, not by state_of, and keeps the order of the rest.
QList<PurchaseItem> PurchasesPage::visible_items(const QList<PurchaseItem>& items)
{
    QList<PurchaseItem> out;
    for (const PurchaseItem& i : items)
        if (i.status != u"failed") out.append(i);
    return out;
}

// A state of "pending" on the order itself passes whatever its age, because state_of applies the
// time limit only to the status. The order must also allow continuing and have an id, which build
// uses to look it up in the busy set.
bool PurchasesPage::actionable(const PurchaseItem& item, qint64 now)
{
    return state_of(item, now) == u"pending" && item.can_continue &&
           !item.id.isEmpty();
}

// A longer text that cannot be parsed gives "" too, which detail_line relies on to fall back to
// another date.
QString PurchasesPage::date_text(const QString& iso)
{
    const QDateTime t = brasilia(iso);
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

// Known products have fixed names here, ahead of the title in the order. Other products show that
// title, or the bare id when it is empty.
QString PurchasesPage::name_of(const PurchaseItem& item)
{
    const QString id = item.product_id;
    if (id == monetization::FOUNDER) return QStringLiteral("Pacote Fundador");
    if (id == monetization::FOUNDER_LEGEND) return QStringLiteral("Fundador Lendário");
    if (id == monetization::CLUB_MONTHLY) return QStringLiteral("Club VELDOR · 30 dias");
    if (id == monetization::CLUB_YEARLY) return QStringLiteral("Club VELDOR · 1 ano");
    const QString title = item.title;
    return title.isEmpty() ? id : title;
}

QString PurchasesPage::method_name(const QString& method)
{
    if (method == u"pix") return QStringLiteral("PIX");
    if (method == u"card") return QStringLiteral("Cartão");
    return QStringLiteral("—");
}

// The result has two entries in every case, and build reads both without checking. An unknown
// situation shows its own id in capitals with the "soon" tone.
QStringList PurchasesPage::stamp_of(const QString& situation)
{
    struct Row {
        const char* id;
        const char* label;
        const char* tone;
    };
    static constexpr Row rows[] = {
        {"paid", "PAGO", "ok"},
        {"refunded", "REEMBOLSADO", "info"},
        {"pending", "AGUARDANDO PAGAMENTO", "new"},
        {"cancelled", "CANCELADO", "soon"},
        {"expired", "EXPIRADO", "soon"},
        {"sold_out", "VAGAS ESGOTADAS · REEMBOLSO", "info"},
    };
    for (const Row& r : rows)
        if (situation == QLatin1String(r.id))
            return {QString::fromUtf8(r.label), QString::fromLatin1(r.tone)};
    return {situation.toUpper(), QStringLiteral("soon")};
}

// A paid order shows its payment date and falls back to the creation date if that is missing or
// unreadable; other orders show the creation date.
QString PurchasesPage::detail_line(const PurchaseItem& item)
{
    QString date;
    if (item.status == u"paid") date = date_text(item.paid_at);
    if (date.isEmpty()) date = date_text(item.created_at);
    const qint64 cents = item.amount_cents;
    return QStringLiteral("%1  ·  %2  ·  %3")
        .arg(date, method_name(item.method), monetization::brl(cents));
}

// Shows only the time of day: an expires_at of "2030-01-01T18:45:00" gives 15:45. The value is for
// display alone, as state_of does not look at it when it decides whether an order has expired.
QString PurchasesPage::valid_until_line(const PurchaseItem& item, qint64 now)
{
    if (state_of(item, now) != u"pending") return {};
    const QDateTime t = brasilia(item.expires_at);
    if (!t.isValid()) return {};
    return QStringLiteral("Vale até %1 (horário de Brasília)").arg(t.toString(QStringLiteral("HH:mm")));
}

// The legend flag only changes the wording and is read only when founder_owned is set. A founder
// number of 0 or less is left out. With no advantage active one neutral pair is returned, so the
// list is not empty.
QStringList PurchasesPage::hero_stamps(const PurchasesFacts& f)
{
    QStringList out;
    if (f.founder_owned) {
        QString t = f.legend_owned ? QStringLiteral("FUNDADOR LENDÁRIO")
                                   : QStringLiteral("FUNDADOR DO REINO");
        if (f.founder_number > 0) t += QStringLiteral(" #") + QString::number(f.founder_number);
        out << t << QStringLiteral("ok");
    }
    if (f.club_real) {
        QString t = QStringLiteral("CLUB ATIVO");
        const QString e = f.club_expires_at;
        // The date is cut out by position, "2030-12-31" giving 31/12/2030, without the shift to
        // Brasília time. A shorter text leaves the stamp without a date.
        if (e.size() >= 10)
            t += QStringLiteral(" ATÉ %1/%2/%3").arg(e.mid(8, 2), e.mid(5, 2), e.left(4));
        out << t << QStringLiteral("ok");
    }
    if (out.isEmpty()) out << QStringLiteral("NENHUMA VANTAGEM ATIVA") << QStringLiteral("soon");
    return out;
}

// Named after the product and not the order, so two orders of one product share the name.
QString PurchasesPage::row_name(const PurchaseItem& item)
{
    return QStringLiteral("Purchase_") + node_safe(item.product_id);
}

// Home, its entitlements and the account may each be null; the club date then stays empty or the
// player counts as signed out. `now` is left at -1, so build uses the system clock.
PurchasesFacts PurchasesPage::facts_of(PremiumHub* hub)
{
    PurchasesFacts f;
    f.founder_owned = hub->founder_owned();
    f.legend_owned = hub->legend_owned();
    f.founder_number = hub->founder_number();
    f.club_real = hub->club_real();
    monetization::Entitlements* e = hub->home ? hub->home->entitlements() : nullptr;
    if (e) f.club_expires_at = e->club_expires_at();
    account::AccountService* a = hub->_account();
    f.signed_in = a && a->has_profile();
    f.purchases = hub->purchases();
    f.loaded = hub->purchases_loaded;
    f.note = hub->purchases_note;
    f.busy = hub->purchases_busy;
    // The callbacks are copied into buttons and could outlive the hub. The QPointer turns null
    // when the hub is destroyed, and a late call then does nothing.
    QPointer<PremiumHub> h(hub);
    f.resume = [h](const PurchaseItem& item) {
        if (h) h->resume_payment(item);
    };
    f.cancel = [h](const PurchaseItem& item) {
        if (h) h->cancel_order(item, name_of(item));
    };
    f.contact = QString::fromLatin1(CONTACT);
    return f;
}

void PurchasesPage::build(PremiumHub* hub, QWidget* parent)
{
    build(hub, parent, facts_of(hub));
}

// Works from the given facts alone for data, with the hub supplying sizes, labels and buttons. The
// parent must already have a layout, since it is used without a null check.
void PurchasesPage::build(PremiumHub* hub, QWidget* parent, const PurchasesFacts& f)
{
    QLayout* column = parent->layout();
    // Being a local, it lives until either way out, including the early return for a signed-out
    // player.
    const PageEndStretch end_stretch{column};
    auto* hero = new monetization::Frame(QStringLiteral("founder"), hub->px(28), parent);
    hero->setObjectName(QStringLiteral("PurchasesHero"));
    QVBoxLayout* hl = hero->body();
    hl->setSpacing(hub->px(12));
    QLabel* title = hub->label(QStringLiteral("MINHAS COMPRAS"), hub->fs(hub->narrow ? 30 : 40),
                               PremiumArt::GOLD, true, hero);
    title->setObjectName(QStringLiteral("PurchasesTitle"));
    hl->addWidget(title);
    auto* stamps = new QHBoxLayout;
    stamps->setSpacing(10);
    const QStringList hs = hero_stamps(f);
    // Takes text and tone two at a time; the i + 1 test keeps an odd last entry from being read
    // past the end.
    for (int i = 0; i + 1 < hs.size(); i += 2)
        stamps->addWidget(new monetization::Stamp(hs[i], hs[i + 1], hub->fs(15), hero));
    stamps->addStretch(1);
    hl->addLayout(stamps);
    column->addWidget(hero);

    // The hint goes into the hero frame, and the page ends there without the list or the refund
    // text.
    if (!f.signed_in) {
        QLabel* l = hub->label(QStringLiteral("Entre na sua conta para ver as suas compras."),
                               hub->fs(18), PremiumArt::CREAM, false, hero);
        l->setObjectName(QStringLiteral("PurchasesSignIn"));
        hl->addWidget(l);
        return;
    }

    auto* list = new monetization::Frame(QStringLiteral("dark"), hub->px(24), parent);
    list->setObjectName(QStringLiteral("PurchasesList"));
    QVBoxLayout* ll = list->body();
    ll->setSpacing(hub->px(14));
    if (!f.note.isEmpty()) {
        QLabel* n = hub->label(f.note, hub->fs(17), PremiumArt::GOLD, false, list);
        n->setObjectName(QStringLiteral("PurchasesNote"));
        ll->addWidget(n);
    }
    // One time serves all rows, so stamp, validity line and buttons agree even if an order passes
    // its 1800 s during the build.
    const qint64 now = now_or(f.now);
    if (!f.loaded) {
        QLabel* l = hub->label(QStringLiteral("Carregando as suas compras…"), hub->fs(18),
                               PremiumArt::MUTED, false, list);
        l->setObjectName(QStringLiteral("PurchasesLoading"));
        ll->addWidget(l);
    } else {
        // Emptiness is judged after filtering, so a player with only failed orders gets the "no
        // purchases" text.
        const QList<PurchaseItem> shown = visible_items(f.purchases);
        if (shown.isEmpty()) {
            QLabel* l = hub->label(
                QStringLiteral("Você ainda não fez nenhuma compra. Quando fizer, ela aparece aqui "
                               "com a data, a forma de pagamento e a situação."),
                hub->fs(18), PremiumArt::MUTED, false, list);
            l->setObjectName(QStringLiteral("PurchasesEmpty"));
            ll->addWidget(l);
        }
        for (const PurchaseItem& item : shown) {
            auto* row = new monetization::Frame(QStringLiteral("dark"), hub->px(16), list);
            row->setObjectName(row_name(item));
            QBoxLayout* rl = hub->narrow ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                         : static_cast<QBoxLayout*>(new QHBoxLayout);
            rl->setSpacing(hub->px(16));
            row->body()->addLayout(rl);
            if (!hub->narrow) {
                const bool crown = item.product_id.startsWith(u"founder");
                rl->addWidget(new monetization::Glyph(crown ? QStringLiteral("crown")
                                                            : QStringLiteral("book"),
                                                      hub->px(56), QColor(PremiumArt::GOLD), true,
                                                      row),
                              0, Qt::AlignTop);
            }
            auto* text = new QVBoxLayout;
            text->setSpacing(4);
            QLabel* name = hub->label(name_of(item), hub->fs(22), PremiumArt::GOLD, true, row);
            name->setObjectName(QStringLiteral("PurchaseName"));
            text->addWidget(name);
            QLabel* detail = hub->label(detail_line(item), hub->fs(16), PremiumArt::CREAM, false, row);
            detail->setObjectName(QStringLiteral("PurchaseDetail"));
            text->addWidget(detail);
            const QString until = valid_until_line(item, now);
            if (!until.isEmpty()) {
                QLabel* u = hub->label(until, hub->fs(15), PremiumArt::MUTED, false, row);
                u->setObjectName(QStringLiteral("PurchaseValidUntil"));
                text->addWidget(u);
            }
            if (item.paid_after_cancel) {
                QLabel* p = hub->label(QStringLiteral("Pago depois do cancelamento: o pagamento "
                                                      "foi confirmado e tratado normalmente."),
                                       hub->fs(15), PremiumArt::MUTED, false, row);
                p->setObjectName(QStringLiteral("PurchasePaidAfterCancel"));
                text->addWidget(p);
            }
            rl->addLayout(text, 1);
            auto* side = new QVBoxLayout;
            side->setSpacing(8);
            const QStringList st = stamp_of(state_of(item, now));
            auto* stamp = new monetization::Stamp(st[0], st[1], hub->fs(14), row);
            stamp->setObjectName(QStringLiteral("PurchaseState"));
            side->addWidget(stamp, 0, hub->narrow ? Qt::AlignLeft : Qt::AlignRight);
            // Without a resume callback neither button appears. While the order's id is in the
            // busy set, a "Cancelando…" line replaces both buttons, so it cannot be continued or
            // cancelled again.
            if (actionable(item, now) && f.resume) {
                if (f.busy.contains(item.id)) {
                    QLabel* c = hub->label(QStringLiteral("Cancelando…"), hub->fs(16),
                                           PremiumArt::MUTED, false, row);
                    c->setObjectName(QStringLiteral("PurchaseCancelling"));
                    side->addWidget(c, 0, hub->narrow ? Qt::AlignLeft : Qt::AlignRight);
                } else {
                    auto* buttons = new QHBoxLayout;
                    buttons->setSpacing(10);
                    QPushButton* go = hub->cta(QStringLiteral("CONTINUAR"), QStringLiteral("gold"),
                                               hub->px(46), hub->fs(16), row);
                    go->setObjectName(QStringLiteral("PurchaseContinue"));
                    if (auto* c = qobject_cast<monetization::Cta*>(go)) c->hug_caption = true;
                    QPushButton* stop = hub->cta(QStringLiteral("CANCELAR"), QStringLiteral("dark"),
                                                 hub->px(46), hub->fs(16), row);
                    stop->setObjectName(QStringLiteral("PurchaseCancel"));
                    if (auto* c = qobject_cast<monetization::Cta*>(stop)) c->hug_caption = true;
                    // The handlers keep copies of the callbacks and the order, because the facts
                    // and the list of shown orders may be gone when the player clicks. Each button
                    // is its own context, so its connection ends with it.
                    const auto resume = f.resume;
                    const auto cancel = f.cancel;
                    QObject::connect(go, &QPushButton::clicked, go, [resume, item] { resume(item); });
                    QObject::connect(stop, &QPushButton::clicked, stop, [cancel, item] {
                        // Only resume was tested above, and calling an empty std::function would
                        // throw.
                        if (cancel) cancel(item);
                    });
                    buttons->addWidget(go);
                    buttons->addWidget(stop);
                    side->addLayout(buttons);
                }
            }
            side->addStretch(1);
            rl->addLayout(side);
            ll->addWidget(row);
        }
    }
    column->addWidget(list);

    QLabel* help = hub->label(
        QStringLiteral("Arrependeu? Até 7 dias depois da compra você pode pedir o reembolso "
                       "integral pelo e-mail %1, informando o seu nome de jogador. As vantagens "
                       "daquela compra são retiradas.")
            .arg(f.contact.isEmpty() ? QString::fromLatin1(CONTACT) : f.contact),
        hub->fs(15), PremiumArt::MUTED, false, parent);
    help->setObjectName(QStringLiteral("PurchasesRefundHelp"));
    column->addWidget(help);
}

}  // namespace premium
