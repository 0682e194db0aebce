/*
 * Routes each message type to the service that claimed its longest matching prefix, and gives
 * services the helpers to answer a call. Services are registered first through `add`, which keeps
 * the routes sorted so that `find` can stop at its first hit. The table holds plain pointers, so a
 * service must outlive it.
 */
#include "standin/service.h"

#include <algorithm>

#include "standin/links.h"
#include "standin/store.h"

namespace standin {

void Call::reply(const QJsonObject& message) const
{
    links.send(socket, message);
}

bool Call::has_profile() const
{
    return !link.user_id.isEmpty() && store.profile(link.user_id).has_value();
}

bool Service::handles(QStringView type) const
{
    const QList<QLatin1StringView> own = prefixes();
    return std::any_of(own.begin(), own.end(),
                       [&](QLatin1StringView p) { return type.startsWith(p); });
}

chess::Result<bool> ServiceTable::add(Service& service)
{
    const QList<QLatin1StringView> wanted = service.prefixes();
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const QLatin1StringView p = wanted[i];
        // Every type starts with the empty text, so such a route would catch all messages left
        // over.
        if (p.isEmpty()) return chess::Result<bool>::failure("a service claims an empty prefix");
        // Only equal prefixes clash, in the table or within the service's own list; "ab_" and
        // "ab_c" may belong to different services.
        const bool taken = std::any_of(_routes.begin(), _routes.end(),
                                       [&](const Route& r) { return r.prefix == p; }) ||
                           wanted.indexOf(p) != i;
        if (taken)
            return chess::Result<bool>::failure("the prefix \"" + p.toString().toStdString() +
                                                "\" is claimed twice");
    }
    // Nothing is added until all prefixes have passed, so a refusal leaves the table as it was.
    for (QLatin1StringView p : wanted) _routes.append(Route{p, &service});
    std::stable_sort(_routes.begin(), _routes.end(), [](const Route& a, const Route& b) {
        return a.prefix.size() > b.prefix.size();
    });
    return true;
}

Service* ServiceTable::find(QStringView type) const
{
    for (const Route& r : _routes)
        if (type.startsWith(r.prefix)) return r.service;
    return nullptr;
}

}  // namespace standin
