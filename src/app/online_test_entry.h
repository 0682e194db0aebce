#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace stage {
class ClientRoot;
}

namespace app {

// The plain test entry into an online match: "--online-match=casual_5min" (or any ranked or
// casual rhythm id) queues that rhythm as soon as the link is ready for it, so a person can
// play against another program or the stand-in's computer opponent before the lobby exists.
// A ranked rhythm without a signed-in profile opens the sign-in first.
class OnlineTestEntry : public QObject {
    Q_OBJECT

public:
    inline static constexpr char FLAG[] = "--online-match=";

    // The rhythm id the arguments ask for, or empty.
    static QString requested(const QStringList& user_args);

    OnlineTestEntry(stage::ClientRoot* client, const QString& mode_id);

private:
    void _try();

    stage::ClientRoot* _client;
    QString _mode;
    bool _queued = false;
    bool _asked_sign_in = false;
};

}  // namespace app
