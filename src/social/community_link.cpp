/*
 * Hands the fixed or given community address to LinkOpener; a blank given one answers false
 * without a call.
 */
#include "social/community_link.h"

#include "ui_kit/link_opener.h"

namespace social {

bool CommunityLink::open()
{
    return ui_kit::LinkOpener::open(url());
}

bool CommunityLink::open(const QString& address)
{
    return !address.trimmed().isEmpty() &&
           ui_kit::LinkOpener::open(QUrl(address.trimmed(), QUrl::StrictMode));
}

}  // namespace social
