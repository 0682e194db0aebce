#include "monetization/entitlements.h"

namespace monetization {

Entitlements::Entitlements(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Entitlements"));
}

void Entitlements::apply_grant(const QJsonObject& grant)
{
    const bool founder = grant.value(QStringLiteral("is_founder")).toBool(false);
    // The legend tier is a founder's tier: without the founder pack it means nothing.
    const bool legend =
        founder && (grant.value(QStringLiteral("is_legend")).toBool(false) ||
                    grant.value(QStringLiteral("founder_tier")).toString() == QLatin1String("legend"));
    _set(founder, grant.value(QStringLiteral("club_active")).toBool(false), legend, _test_founder,
         _test_club);
}

void Entitlements::set_test_membership(bool founder, bool club)
{
    _set(_founder, _club, _legend, founder, club);
}

void Entitlements::_set(bool founder, bool club, bool legend, bool test_founder, bool test_club)
{
    if (founder == _founder && club == _club && legend == _legend &&
        test_founder == _test_founder && test_club == _test_club)
        return;
    _founder = founder;
    _club = club;
    _legend = legend;
    _test_founder = test_founder;
    _test_club = test_club;
    emit changed();
}

}  // namespace monetization
