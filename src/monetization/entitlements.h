#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <functional>

#include "monetization/monetization_state.h"

namespace monetization {

// What the game server granted after a payment (the `entitlements` record of the account's
// state), with the test purchases of the test payment mode as a fallback. What other players
// see reads the grant alone (`granted_*`, `real()`).
class Entitlements : public QObject {
    Q_OBJECT

public:
    // The granted record, normalised; defaults before a grant and after a clear.
    struct Granted {
        bool is_founder = false;
        bool club_active = false;
        QString club_expires_at;
        QJsonObject founder_perks;
        QString founder_tier;
        int founder_number = 0;

        bool operator==(const Granted&) const = default;
    };

    explicit Entitlements(QObject* parent = nullptr);

    // The test purchases the founder and Club queries fall back on in the test mode; their
    // every change is relayed as `changed`.
    void set_test_state(MonetizationState* state);
    MonetizationState* test_state() const { return _state; }

    // The server's record replaces the grant (nothing is merged); `changed` always follows.
    void apply_server(const QJsonObject& data);
    void clear_server();
    // As `apply_server`, but quiet when the grant is what it was.
    void apply_grant(const QJsonObject& grant);

    const Granted& real() const { return _real; }
    bool real_known() const { return _real_known; }

    bool founder() const;
    bool is_founder() const { return founder(); }
    bool club_active() const;
    bool is_legend() const
    {
        return _real.is_founder && _real.founder_tier == QLatin1String("legend");
    }
    bool granted_founder() const { return _real.is_founder; }
    bool granted_club() const { return _real.club_active; }
    QString club_expires_at() const { return _real.club_expires_at; }
    QString founder_group_url() const;
    // -1 without a granted running membership with an end; else whole days left, up, >= 0.
    int club_days_left() const;
    int club_days_left_at(const QDateTime& now) const;

    // A membership of this run that never reaches the server (tests and tools).
    void set_test_membership(bool founder, bool club);

signals:
    void changed();

private:
    static Granted _normalised(const QJsonObject& data);

    Granted _real;
    bool _real_known = false;
    QPointer<MonetizationState> _state;
    bool _test_founder = false;
    bool _test_club = false;
};

}  // namespace monetization
