#pragma once

#include <QUrl>

namespace ui_kit {

// Hands addresses to the system's URL opener, but only checked ones: http or https, a host,
// no user name or password. Every outbound button and link goes through it.
class LinkOpener {
public:
    static bool is_safe(const QUrl& url);
    // Opens a safe address and answers whether it was handed on; refuses anything else.
    static bool open(const QUrl& url);
};

}  // namespace ui_kit
