#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <functional>

#include "online/channel.h"
#include "protocol/quotas.h"

namespace account {
class AccountService;
}
namespace monetization {
class Entitlements;
}
namespace online {
class Session;
}

namespace analysis {

// The daily quota of analyses (kind "analysis", node `AnalysisAccess`) or of trainings (kind
// "train", node `TrainingAccess`). The game server keeps the count while the account has a
// profile and a ready link; otherwise this device counts FREE_PER_DAY uses a UTC day in
// dev_<kind>_quota.cfg. Club members have no limit: the server's count says so, and so does
// its Club grant while the count is asked again.
//
// A request waiting on the server is given up, answering "offline", when the link drops, when
// the account changes and after REQUEST_TIMEOUT_MS, so a lost answer never blocks later uses.
class AnalysisAccess : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr int FREE_PER_DAY = 3;
    inline static constexpr int UNLIMITED_REMAINING = 999;
    inline static constexpr int REQUEST_TIMEOUT_MS = 15000;

    explicit AnalysisAccess(const QString& kind = QString(protocol::quotas::ANALYSIS),
                            QObject* parent = nullptr);

    QString kind() const { return _kind; }
    // The local count file; the per-user data folder's by default. Before `setup`.
    void set_file_path(const QString& path) { _path = path; }
    QString file_path() const { return _path; }
    // Unix seconds; the system clock by default.
    void set_clock(std::function<qint64()> now) { _now = std::move(now); }
    void set_timeout_ms(int ms) { _timeout.setInterval(ms); }

    // Registers the quota's answers (`<kind>_state`, `_granted`, `_denied`) on `session`.
    void setup(online::Session& session, account::AccountService* account,
               monetization::Entitlements* entitlements);
    // Asks for one use; answered by `granted` or `denied` (nothing while a request waits).
    void request(const QVariantMap& context = {});

    bool club_unlimited() const;
    int remaining() const;
    QString status_line() const;
    QString counter_text() const;
    QString reset_text() const;

    int used() const { return _used; }
    int limit() const { return _limit; }
    bool unlimited() const { return _unlimited; }
    QString resets_at() const { return _resets_at; }
    bool dev_local() const { return _dev_local; }
    bool waiting() const { return _waiting; }

    inline static const QString OFFLINE_MESSAGE = QStringLiteral("Sem conexão com o servidor. Tente novamente.");

    // online::Channel
    void receive(const QJsonObject& message) override;
    void link_lost() override;

signals:
    void state_changed();
    void granted(bool unlimited);
    void denied(const QString& code, const QString& message);

private:
    void _on_account_changed();
    void _take_numbers(const QJsonObject& message);
    void _load_local();
    void _give_up();
    bool _server_counting() const;
    QString _today() const;

    QString _kind;
    QString _path;
    QPointer<account::AccountService> _account;
    QPointer<monetization::Entitlements> _entitlements;
    std::function<qint64()> _now;
    QTimer _timeout;

    int _used = 0;
    int _limit = FREE_PER_DAY;
    bool _unlimited = false;
    QString _resets_at;
    bool _dev_local = false;
    bool _waiting = false;
    QString _waiting_user;
    // The granted Club when the server was last asked for the count.
    bool _asked_club = false;
};

}  // namespace analysis
