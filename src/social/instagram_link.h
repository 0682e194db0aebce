#pragma once

#include <QUrl>

namespace social {

// Sends the player to the product's Instagram page through the checked opener.
class InstagramLink {
public:
    // The page address (a deployment value).
    static inline constexpr char ADDRESS[] = "https://www.instagram.com/veldor.rivoru/";

    InstagramLink() = delete;

    static QUrl url() { return QUrl(QString::fromLatin1(ADDRESS)); }
    // Answers whether the address was handed to the system's opener.
    static bool open();
};

}  // namespace social
