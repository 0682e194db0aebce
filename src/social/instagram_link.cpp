#include "social/instagram_link.h"

#include "ui_kit/link_opener.h"

namespace social {

bool InstagramLink::open()
{
    return ui_kit::LinkOpener::open(url());
}

}  // namespace social
