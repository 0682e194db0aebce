#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "telemetry/update_page.h"

namespace platform {
class FrameClock;
}

namespace telemetry {

class ScreenTracker;

// The web update watch, node "UpdateWatch": in the browser build it polls the page for a new
// main resource pack and asks the player to reload, never while a game is on. The native
// build has no page, so it stays off.
class UpdateWatch : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "UpdateWatch";
    inline static constexpr double FIRST_POLL_S = 30.0;
    inline static constexpr double POLL_S = 180.0;
    inline static constexpr double SNOOZE_S = 600.0;
    inline static constexpr double CLOSED_FALLBACK_S = 2.0;

    // The hub's question: title, text, the two captions, the action of the first button.
    using Ask = std::function<void(const QString&, const QString&, const QString&, const QString&,
                                   std::function<void()>)>;
    // The browser build's page and the hub's question. `closed` hooks a callback to the next
    // close of the hub's notice modal; without it the question counts as gone 2 s later.
    struct Web {
        std::shared_ptr<UpdatePage> page;
        Ask ask;
        std::function<void(std::function<void()>)> on_next_closed;
        std::function<bool()> in_game;  // the screen tracker's, unless given here
    };

    explicit UpdateWatch(QObject* parent = nullptr);

    // Before `setup`, in the browser build.
    void set_web(Web web);
    void setup(QObject* stage, ScreenTracker* tracker);
    void set_clock(platform::FrameClock* clock);

    void update(double delta);
    void reload_now();

    // The first JSON member "mainPack" written without blanks around its colon, as the page
    // fetch reads it; empty when there is none.
    static QString main_pack_in(const QString& page_text);

    bool on() const { return _on; }
    bool pending() const { return _pending; }
    bool asking() const { return _asking; }
    double snooze() const { return _snooze; }

private:
    void _ask();
    void _closed();

    QPointer<QObject> _stage;
    QPointer<ScreenTracker> _tracker;
    Web _web;
    bool _on = false;
    double _poll = FIRST_POLL_S;
    double _snooze = 0.0;
    bool _pending = false;
    bool _asking = false;
    bool _game_was_on = false;
    int _question = 0;
};

}  // namespace telemetry
