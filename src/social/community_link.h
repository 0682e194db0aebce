#pragma once

#include <QUrl>

namespace social {

// Sends the player to the community server (a Discord invite) through the checked opener.
class CommunityLink {
public:
    static inline constexpr char TIP[] = "Comunidade VELDOR no Discord";
    // The default invite address; the product's settings may give another.
    static inline constexpr char ADDRESS[] = "https://discord.gg/veldor";

    CommunityLink() = delete;

    static QUrl url() { return QUrl(QString::fromLatin1(ADDRESS)); }
    // Answers whether the address was handed to the system's opener.
    static bool open();
    // The same for the address the product's settings give.
    static bool open(const QString& address);
};

}  // namespace social
