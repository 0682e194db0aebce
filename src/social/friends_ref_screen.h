#pragma once

#include <QString>

namespace social {

class FriendsRows;
class SocialUi;

// The friends hub's referral page ("ref"): the player's invitation link with the rules of its
// reward and the counts, as the server last answered, and the ways to pass the link on
// (WhatsApp, the clipboard and, in a browser, the share sheet).
class FriendsRefScreen {
public:
    FriendsRefScreen() = delete;

    static constexpr char TITLE_NAME[] = "RefTitle";
    static constexpr char RULES_NAME[] = "RefRules";
    static constexpr char WAITING_NAME[] = "RefWaiting";
    static constexpr char OFF_NAME[] = "RefOff";
    static constexpr char LINK_NAME[] = "RefLink";
    static constexpr char BUTTONS_NAME[] = "RefButtons";
    static constexpr char WHATSAPP_NAME[] = "RefWhatsApp";
    static constexpr char COPY_NAME[] = "RefCopy";
    static constexpr char SHARE_NAME[] = "RefShare";
    static constexpr char STATS_NAME[] = "RefStats";
    static constexpr char FINE_NAME[] = "RefFine";
    static constexpr char WAITING[] = "Preparando o seu link…";
    static constexpr char COPIED[] = "Link copiado! Cole na conversa com seu amigo.";
    static constexpr char SHARED_BY_COPY[] = "Link copiado! Cole onde quiser.";
    static constexpr char NO_LINK[] = "Sem conexão. Tente de novo em instantes.";

    // The link as the page shows it, with a break allowed after every character.
    static QString breakable(const QString& link);
    static void build(SocialUi& hub, FriendsRows& rows);
};

}  // namespace social
