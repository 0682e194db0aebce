/*
 * Passes the built-in or a given address to LinkOpener as a QUrl.
 */
#include "social/instagram_link.h"

#include "ui_kit/link_opener.h"

namespace social {

bool InstagramLink::open()
{
    return ui_kit::LinkOpener::open(url());
}

bool InstagramLink::open(const QString& address)
{
    // Blank text returns false without opening; StrictMode makes a malformed address invalid
    // instead of repairing it.
    return !address.trimmed().isEmpty() &&
           ui_kit::LinkOpener::open(QUrl(address.trimmed(), QUrl::StrictMode));
}

}  // namespace social
