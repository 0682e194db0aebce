#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QTimer;

namespace account {
class AccountService;
}
namespace platform {
class FrameClock;
}

namespace player {

class Look;

// Keeps the account's copy of the player's look (avatar, badge, title, frame) in step with the
// local choices, node "CosmeticsSync". A change is pushed 1.2 s after the last one.
//
// The server's look: the first account state of a run for a user adopts it, on a device new
// to the account too, so a device's defaults never overwrite a look chosen elsewhere; only an
// account nobody ever dressed takes the device's own look instead. Every later look the server
// sends (another device of the account changed it) is adopted as well, unless a local change
// is waiting for its push or on its way: that change stays and goes out. What was sent counts
// as the server's copy once the server confirmed it, so a return to the earlier look is sent
// again. Refusals: "rate_limited" waits longer on each repeat; a refused avatar is left out
// for the run.
//
// The wait runs on the frame clock when there is one (tests step it), else on a timer.
class LookSync : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "CosmeticsSync";
    inline static constexpr char FILE_NAME[] = "cosmetics_sync.cfg";
    inline static constexpr char SECTION[] = "synced";
    static constexpr double WAIT_S = 1.2;
    static constexpr double MAX_BACKOFF_S = 60.0;

    // `sync_file`: where cosmetics_sync.cfg lives.
    LookSync(Look* look, const QString& sync_file, platform::FrameClock* clock);

    void bind(account::AccountService* account);

    // Starts the wait again from the full 1.2 s (or the back-off after a rate refusal).
    void schedule(double wait_s = WAIT_S);
    bool waiting() const { return _left >= 0; }
    double time_left() const { return _left; }
    void advance(double delta);

    bool differs() const;
    void push();
    void on_server_look(const QJsonObject& look);
    void on_refused(const QString& code, const QString& field);
    void on_saved();

    QJsonObject server_look() const { return _server_look; }
    QJsonObject last_pushed() const;
    bool skips_avatar() const { return _skip_avatar; }
    double backoff() const { return _backoff_s; }
    bool synced_before(const QString& user_id) const;

private:
    QString _user() const;
    // A local change waits for its push or is on its way.
    bool _local_pending() const;

    Look* _look;
    QString _file;
    QPointer<account::AccountService> _account;
    QTimer* _timer = nullptr;
    double _left = -1;
    QJsonObject _server_look;
    QHash<QString, QJsonObject> _last_pushed;  // user id -> the look the server confirmed
    QJsonObject _in_flight;
    QString _in_flight_user;
    QSet<QString> _seen;  // users whose first state of the run came
    bool _skip_avatar = false;
    double _backoff_s = 0;
};

}  // namespace player
