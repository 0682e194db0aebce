#pragma once

#include <QString>

namespace telemetry {

// The page side of the web update watch (the page global `__veldorUpd`). This base class is
// the native stand-in: there is no page, so there is nothing to watch. A browser build and
// the tests override it; every call swallows the page's own errors.
class UpdatePage {
public:
    virtual ~UpdatePage() = default;

    // Creates `__veldorUpd` when missing and, while its `cur` is empty, fills it from the
    // page's start-up configuration ("mainPack").
    virtual void prepare() {}
    virtual QString cur() { return {}; }
    virtual QString got() { return {}; }
    // Starts a fetch of the page's own path (query "upd" = now, no cache, no credentials);
    // the page does nothing while one runs (`busy`) or without `cur`, and writes the found
    // name (see `main_pack_in`) to `got`.
    virtual void fetch() {}
    // Refreshes the browser's cached copy of the page, then reloads it.
    virtual void reload_now() {}
};

}  // namespace telemetry
