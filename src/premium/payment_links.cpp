/*
 * Judges a payment address by its text alone, without opening it or contacting the server.
 */
#include "premium/payment_links.h"

#include <QUrl>

#include "online/endpoint.h"

namespace premium {

bool PaymentLinks::openable(const QString& address, const QString& server_url)
{
    if (address.startsWith(u"https://")) return true;
    if (!address.startsWith(u"http://") || !online::Endpoint::is_loopback_ws(server_url))
        return false;
    const QUrl page(address, QUrl::StrictMode);
    const QUrl server(server_url, QUrl::StrictMode);
    // port() is -1 for an address that names none, so the page must state its port.
    return page.isValid() && page.userInfo().isEmpty() && page.host() == server.host() &&
           page.port() == server.port() && page.port() > 0;
}

}  // namespace premium
