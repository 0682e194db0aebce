#pragma once

#include <QtGlobal>

namespace ui_kit {

// Which kind of build this is. The layout rules, the fullscreen control, the page text fields,
// the keyboard lift and the app banner all branch on these tags. `current()` gives the build's
// own tags (all false on the native desktop build); tests construct other combinations.
struct PlatformTags {
    bool web = false;          // running in a browser page
    bool web_android = false;  // a browser build on an Android device
    bool web_ios = false;      // a browser build on an iPhone or iPad
    bool mobile = false;       // a native phone build (Android or iOS)
    bool android = false;      // an Android build, native or in a browser

    // A native phone build: "mobile" and not "web".
    bool native_mobile() const { return mobile && !web; }

    static constexpr PlatformTags current()
    {
        PlatformTags tags;
#if defined(Q_OS_ANDROID) || defined(__ANDROID__)
        tags.mobile = true;
        tags.android = true;
#endif
        return tags;
    }
};

}  // namespace ui_kit
