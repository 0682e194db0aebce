/*
 * Holds the last record the server granted and answers whether the player is a founder or a Club
 * member. Records come in through apply_server() or apply_grant(), both pass _normalised(), and
 * the result replaces _real whole. founder() and club_active() ask that record first, then the
 * run's test membership, then the attached test state while payments are simulated. After a
 * change, listeners get changed and read the answers again.
 */
#include "monetization/entitlements.h"

#include <cmath>

#include "monetization/monetization_catalog.h"
#include "monetization/monetization_state.h"

namespace monetization {

Entitlements::Entitlements(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Entitlements"));
}

void Entitlements::set_test_state(MonetizationState* state)
{
    // The old state is cut off first, so it no longer relays here, and setting the same state
    // twice still leaves one connection.
    if (_state) _state->disconnect(this);
    _state = state;
    if (state) connect(state, &MonetizationState::changed, this, &Entitlements::changed);
    emit changed();
}

Entitlements::Granted Entitlements::_normalised(const QJsonObject& d)
{
    const auto text = [&d](const char* key) {
        const QJsonValue v = d.value(QLatin1StringView(key));
        return v.isNull() || v.isUndefined() ? QString() : v.toVariant().toString();
    };
    Granted g;
    // Only a JSON truth value grants: "sim" or 1 is no right.
    g.is_founder = d.value(QLatin1StringView("is_founder")).toBool(false);
    g.club_active = d.value(QLatin1StringView("club_active")).toBool(false);
    g.club_expires_at = text("club_expires_at");
    g.founder_perks = d.value(QLatin1StringView("founder_perks")).toObject();
    g.founder_tier = text("founder_tier");
    // Only a number counts: the text "7" gives 0.
    const QJsonValue n = d.value(QLatin1StringView("founder_number"));
    // The bound keeps the value inside int's range before the cast. The fraction is dropped: 7.9
    // gives 7, while 3e9 gives 0.
    g.founder_number =
        n.isDouble() && std::abs(n.toDouble()) < 2e9 ? int(std::trunc(n.toDouble())) : 0;
    return g;
}

void Entitlements::apply_server(const QJsonObject& data)
{
    _real = _normalised(data);
    _real_known = true;
    emit changed();
}

void Entitlements::apply_grant(const QJsonObject& grant)
{
    const Granted g = _normalised(grant);
    // An empty record (signed out) forgets the grant.
    const bool known = !grant.isEmpty();
    // _real_known is compared too: a first grant made only of default values equals _real, yet it
    // must still be announced as known.
    if (g == _real && known == _real_known) return;
    _real = g;
    _real_known = known;
    emit changed();
}

void Entitlements::clear_server()
{
    _real = {};
    _real_known = false;
    emit changed();
}

bool Entitlements::founder() const
{
    if (_real.is_founder || _test_founder) return true;
    return is_mock() && _state && _state->founder_view();
}

bool Entitlements::club_active() const
{
    if (_real.club_active || _test_club) return true;
    // The trial flag counts as Club on its own, so a test founder stays a member after the test
    // subscription is switched off.
    return is_mock() && _state &&
           (_state->club_subscription_view() || _state->founder_trial_view());
}

QString Entitlements::founder_group_url() const
{
    const QJsonValue v = _real.founder_perks.value(QLatin1StringView("whatsapp_url"));
    return v.isString() ? v.toString() : QString();
}

int Entitlements::club_days_left() const
{
    return club_days_left_at(QDateTime::currentDateTimeUtc());
}

int Entitlements::club_days_left_at(const QDateTime& now) const
{
    if (!_real.club_active || _real.club_expires_at.isEmpty()) return -1;
    const QDateTime end = utc_of(_real.club_expires_at);
    if (!end.isValid()) return -1;
    const qint64 left = now.secsTo(end);
    // Adding 86399 before the whole division rounds a part day up: 1 second left gives 1, 86400
    // gives 1 and 86401 gives 2.
    return left <= 0 ? 0 : int((left + 86399) / 86400);
}

void Entitlements::set_test_membership(bool founder, bool club)
{
    if (founder == _test_founder && club == _test_club) return;
    _test_founder = founder;
    _test_club = club;
    emit changed();
}

}  // namespace monetization
