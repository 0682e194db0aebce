#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

#include "telemetry/page_tracker.h"

namespace telemetry {

class AppTrack;

// The one facade every reporting part calls. Records go to the app tracker on a native
// tracking platform, to the page tracker in the browser build, and nowhere otherwise; callers
// never learn which, and never wait: everything is fire-and-forget. The app tracker is the
// stage's, handed in with `set_app_track`; until then (and once it is gone) a native build
// drops its records.
class WebTrack {
public:
    WebTrack() = delete;

    // The browser build and its page tracker (the native build has neither; tests put a fake
    // page in place). A null page is a page without a tracker.
    static void set_web(bool web, std::shared_ptr<PageTracker> page = {});

    // The app tracker of a native build (null: none). Not owned; a deleted one is let go.
    static void set_app_track(AppTrack* track);

    static bool site_tracking();
    static void push(const QJsonObject& record);
    static void screen(const QString& label);
    static void click(const QString& label, const QString& node_id, const QString& screen_label);
    static void login(const QString& method, const QString& result, const QString& code = {});
    static void match_start(const QString& mode, const QString& bot = {});
    // A finished match whose result is "win", "loss" or "draw".
    static void match_end(const QString& mode, const QString& result, const QString& bot = {});
    // The game has loaded; the stage calls it once, at the end of its first frame.
    static void loaded();
    static void pixel(const QString& name, const QJsonObject& params = {}, bool standard = false);
    static QJsonObject ids();

    inline static constexpr int LABEL_MAX = 60;
    inline static constexpr int CODE_MAX = 60;

    static int loaded_calls();
    static int match_end_calls();
};

}  // namespace telemetry
