#pragma once

#include <QStringList>
#include <QUrl>

namespace web_content {

// What the extra content pack loader reads of the browser page. This base class is the
// native stand-in: there is no page, so nothing is announced. A browser build and the tests
// override it.
class ContentPage {
public:
    virtual ~ContentPage() = default;

    // The "veldor-conteudo" meta tag as [content, data-size] (an empty text for a missing
    // size); an empty list without the tag.
    virtual QStringList announcement() { return {}; }
    // The page's own address.
    virtual QUrl address() { return {}; }
};

}  // namespace web_content
