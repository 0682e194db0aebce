/*
 * Filters outbound addresses by scheme, host and credentials, then passes accepted ones to the
 * desktop's URL handler.
 */
#include "ui_kit/link_opener.h"

#include <QDesktopServices>

namespace ui_kit {

bool LinkOpener::is_safe(const QUrl& url)
{
    if (!url.isValid() || url.isRelative()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return false;
    return !url.host().isEmpty() && url.userInfo().isEmpty();
}

bool LinkOpener::open(const QUrl& url)
{
    // The check runs here too, so a caller need not call is_safe first.
    if (!is_safe(url)) {
        qWarning("[links] endereço recusado: %s", qPrintable(url.toDisplayString()));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace ui_kit
