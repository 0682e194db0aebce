// What the player owns and what the server last said, as the premium pages ask it.
#include "account/account_service.h"
#include "monetization/entitlements.h"
#include "monetization/monetization_catalog.h"
#include "monetization/monetization_state.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"

namespace premium {

namespace {

// Empty lists with static lifetime, so purchases() and founders() have something to return by
// reference when payments is null. A list made inside those methods would be gone by the time the
// caller read it.
const QList<protocol::payment::PurchaseItem> NO_ITEMS;
const QList<protocol::payment::Founder> NO_FOUNDERS;

monetization::Entitlements* rights_of(const PremiumHub* hub)
{
    return hub->home ? hub->home->entitlements() : nullptr;
}

monetization::MonetizationState* state_of(const PremiumHub* hub)
{
    // Either step can yield null: without a home there are no entitlements to ask. Callers must
    // test the result before using it.
    monetization::Entitlements* e = rights_of(hub);
    return e ? e->test_state() : nullptr;
}

}  // namespace

account::AccountService* PremiumHub::_account() const
{
    return home ? home->account() : nullptr;
}

// Returned by value, so callers can read fields without a null check. In test mode, or with no
// payments, they get a default-built Offer.
protocol::payment::Offer PremiumHub::offer() const
{
    // The test mode asks for no offer: the founder offer stays open, without a date.
    if (monetization::is_mock() || !payments) return {};
    return payments->offer();
}

const QList<protocol::payment::PurchaseItem>& PremiumHub::purchases() const
{
    return payments ? payments->history() : NO_ITEMS;
}

const QList<protocol::payment::Founder>& PremiumHub::founders() const
{
    return payments ? payments->founders() : NO_FOUNDERS;
}

bool PremiumHub::founder_owned() const
{
    if (home) return home->is_founder();
    const monetization::MonetizationState* s = state_of(this);
    return s && s->founder_view();
}

bool PremiumHub::club_owned() const
{
    if (home) return home->club_active();
    const monetization::MonetizationState* s = state_of(this);
    return s && (s->club_subscription_view() || s->founder_trial_view());
}

bool PremiumHub::founder_open() const
{
    // Test mode has to be checked here because offer() returns a default-built Offer in that mode,
    // which says nothing about the founder offer being open.
    return monetization::is_mock() || offer().founder_open;
}

int PremiumHub::founder_number() const
{
    // A positive number in the entitlements wins over the one in the offer. With 12 there and 40
    // in the offer the result is 12; with 0 and -1 it is 0, so callers never see a negative
    // number.
    const monetization::Entitlements* e = rights_of(this);
    if (e && e->real().founder_number > 0) return e->real().founder_number;
    return std::max(0, offer().founder_number);
}

bool PremiumHub::legend_owned() const
{
    // Either source is enough: the offer is consulted when the entitlements are absent or name
    // another tier.
    const monetization::Entitlements* e = rights_of(this);
    if (e && e->real().founder_tier == u"legend") return true;
    return offer().founder_tier == u"legend";
}

bool PremiumHub::founder_real() const
{
    // Reads the real() record directly, whereas founder_owned() takes the home's answer when there
    // is one. Null entitlements count as not a founder.
    const monetization::Entitlements* e = rights_of(this);
    return e && e->real().is_founder;
}

bool PremiumHub::club_real() const
{
    const monetization::Entitlements* e = rights_of(this);
    return e && e->real().club_active;
}

QString PremiumHub::founder_deadline_text() const
{
    if (!founder_open()) return QStringLiteral("OFERTA ENCERRADA");
    // An open offer may have no date, and then the text drops its ending. If short_date() gave
    // "31/12", the result would end in "ATÉ 31/12".
    const QString date = monetization::short_date(offer().founder_until);
    return date.isEmpty() ? QStringLiteral("POR TEMPO LIMITADO")
                          : QStringLiteral("POR TEMPO LIMITADO · ATÉ %1").arg(date);
}

}  // namespace premium
