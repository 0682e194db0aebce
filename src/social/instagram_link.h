#pragma once

#include <QUrl>

namespace social {

// Sends the player to the product's Instagram page through the checked opener.
class InstagramLink {
public:
    // The default page address; the product's settings may give another.
    static inline constexpr char ADDRESS[] = "https://www.instagram.com/veldor.rivoru/";

    InstagramLink() = delete;

    static QUrl url() { return QUrl(QString::fromLatin1(ADDRESS)); }
    // Answers whether the address was handed to the system's opener.
    static bool open();
    // The same for the address the product's settings give.
    static bool open(const QString& address);
};

}  // namespace social
