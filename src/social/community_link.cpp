#include "social/community_link.h"

#include "ui_kit/link_opener.h"

namespace social {

bool CommunityLink::open()
{
    return ui_kit::LinkOpener::open(url());
}

}  // namespace social
