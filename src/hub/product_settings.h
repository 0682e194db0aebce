#pragma once

#include <QString>

#include "hub/legal_text.h"
#include "social/community_link.h"
#include "social/instagram_link.h"
#include "ui_kit/app_download_button.h"
#include "ui_kit/whatsapp_button.h"

namespace hub {

// The product's own settings the home shows: where the community buttons lead, the contact
// address of the legal texts, the WhatsApp support chat and the app download page. The stage
// hands them in; each default is today's value, and an empty contact shows the texts'
// placeholder line.
struct ProductSettings {
    QString discord_url = QString::fromLatin1(social::CommunityLink::ADDRESS);
    QString instagram_url = QString::fromLatin1(social::InstagramLink::ADDRESS);
    QString contact = QString::fromUtf8(LegalText::CONTATO);
    // The support number in international digits and the chat's preset first message.
    QString whatsapp_number = QString::fromLatin1(ui_kit::WhatsAppButton::SUPPORT_NUMBER);
    QString whatsapp_message = QString::fromUtf8(ui_kit::WhatsAppButton::MESSAGE);
    QString app_download_url = QString::fromLatin1(ui_kit::AppDownloadButton::DOWNLOAD_URL);
};

}  // namespace hub
