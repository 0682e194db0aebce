#pragma once

#include <QString>

#include "hub/legal_text.h"
#include "social/community_link.h"
#include "social/instagram_link.h"

namespace hub {

// The product's own settings the home shows: where the community buttons lead and the
// contact address of the legal texts. The stage hands them in; each default is today's
// address, and an empty contact shows the texts' placeholder line.
struct ProductSettings {
    QString discord_url = QString::fromLatin1(social::CommunityLink::ADDRESS);
    QString instagram_url = QString::fromLatin1(social::InstagramLink::ADDRESS);
    QString contact = QString::fromUtf8(LegalText::CONTATO);
};

}  // namespace hub
