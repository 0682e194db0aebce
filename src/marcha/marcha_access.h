#pragma once

#include <QDate>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "online/channel.h"
#include "protocol/marcha_access.h"

namespace platform {
class FrameClock;
}

namespace marcha {

// What the MARCHA REAL lobby shows of today's access: whether a match against the bots may
// start, and the short line with its note. An unknown info (before the first answer) shows
// "VERIFICANDO ACESSO…".
struct AccessInfo {
    bool known = false;
    bool can_play = false;
    bool unlimited = false;
    std::optional<int> left;  // only where a limit applies
    QString label;
    QString note;
    bool checking = false;
};

// The product's settings of the access. `test_phase_unlimited`: every match is free (a test
// phase of the product); off unless the product turns it on.
struct AccessSettings {
    bool test_phase_unlimited = false;
};

// Today's MARCHA REAL matches against the bots, node "MarchaAccess": the game server's count
// (the "marcha_" family) when it can be asked, else the device's own count in
// marcha_daily.cfg; and the first-time tutorial's flag in marcha.cfg. The screens get it from
// the stage and listen to `changed`.
//
// Each question waits for its own answer: `marcha_state` ends only a status question,
// `marcha_granted` and `marcha_denied` only a start question, so a status answer can never
// end a start and let a match begin on the device's count while the server refuses it.
class MarchaAccess : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MarchaAccess";
    inline static constexpr int FREE_PER_DAY = 3;
    inline static constexpr int WAIT_MS = 6000;
    inline static constexpr char DAILY_FILE[] = "marcha_daily.cfg";
    inline static constexpr char TUTORIAL_FILE[] = "marcha.cfg";

    // How the service reaches the game server: whether it can be asked now (an account with
    // its profile on a ready link) and one message out (false when it did not go).
    struct Server {
        std::function<bool()> reachable;
        std::function<bool(const QJsonObject&)> send;
    };
    using Settings = AccessSettings;

    explicit MarchaAccess(QObject* parent = nullptr);

    // `club` tells whether the player's Club membership runs; `clock` times the waits.
    void setup(Server server, std::function<bool()> club, platform::FrameClock* clock,
               Settings settings = {});

    // Emits `changed` with fresh info, then calls `done`.
    void refresh(std::function<void()> done = {});
    // Whether a match may start now (counted where a count applies); emits `changed` first.
    void request_start(std::function<void(bool granted)> done);

    const AccessInfo& info() const { return _info; }
    bool waiting() const;

    // The device's date; a test sets another.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The device count's file; empty: marcha_daily.cfg in the per-user folder.
    QString daily_path;

    // The device count, usable without an instance.
    static QString day_text(const QDate& day);
    static int local_used_today(const QString& path, const QDate& today);
    static bool local_played_today(const QString& path, const QDate& today);
    static void local_consume(const QString& path, const QDate& today);
    // The first-time tutorial's flag (a missing or unreadable file: not seen).
    static bool tutorial_seen(const QString& path = {});
    static void mark_tutorial_seen(const QString& path = {});

    // The info of a count with `left` of `limit` matches left.
    static AccessInfo free_info(int left, int limit);
    // The info a server's answer gives (`default_used` when it says no count).
    static AccessInfo server_info(const protocol::marcha_access::Reply& reply, int default_used);

    // online::Channel
    void receive(const QJsonObject& msg) override;
    void link_lost() override;

signals:
    void changed(const marcha::AccessInfo& info);

private:
    using Answer = std::optional<protocol::marcha_access::Reply>;
    struct Question {
        QLatin1StringView type;
        double deadline_ms = 0;
        std::vector<std::function<void(const Answer&)>> waiting;
    };

    void _ask(QLatin1StringView type, std::function<void(const Answer&)> then);
    void _end(Question& q, const Answer& answer);
    void _tick();
    bool _reachable() const;
    bool _club() const;
    QString _daily() const;
    AccessInfo _device_info() const;
    void _emit(AccessInfo info);
    double _now_ms() const;

    Server _server;
    std::function<bool()> _club_fn;
    QPointer<platform::FrameClock> _clock;
    Settings _settings;
    AccessInfo _info;
    Question _status{protocol::marcha_access::STATUS};
    Question _start{protocol::marcha_access::START};
};

}  // namespace marcha
