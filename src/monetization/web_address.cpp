/*
 * Decides whether an address may be opened: https needs only to be valid, while plain http must
 * match the configured server on this machine.
 */
#include "monetization/web_address.h"

#include <QStringList>
#include <QUrl>

namespace monetization {

namespace {

bool loopback(const QString& host)
{
    if (host == QLatin1StringView("localhost") || host == QLatin1StringView("::1")) return true;
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4 || parts[0] != QLatin1StringView("127")) return false;
    for (const QString& p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok || v < 0 || v > 255) return false;
    }
    return true;
}

}  // namespace

bool may_open_address(const QString& address, const QString& server_url)
{
    const QString a = address.trimmed();
    if (a.startsWith(QLatin1StringView("https://"))) return QUrl(a).isValid();
    if (!a.startsWith(QLatin1StringView("http://")) || server_url.isEmpty()) return false;
    const QUrl url(a, QUrl::StrictMode);
    const QUrl server(server_url.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !server.isValid() || !url.userInfo().isEmpty()) return false;
    const QString scheme = server.scheme();
    if (scheme != QLatin1StringView("ws") && scheme != QLatin1StringView("http")) return false;
    return loopback(url.host()) && url.host() == server.host() && url.port(80) == server.port(80);
}

}  // namespace monetization
