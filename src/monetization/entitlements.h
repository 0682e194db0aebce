#pragma once

#include <QJsonObject>
#include <QObject>

namespace monetization {

// What the game server granted after a payment (the `entitlements` object of the account's
// state), and the test membership of the test payment mode, which lasts for the run and
// never reaches the server. The looks read `is_founder` and `club_active`; what is sent to
// other players reads the grant alone.
class Entitlements : public QObject {
    Q_OBJECT

public:
    explicit Entitlements(QObject* parent = nullptr);

    bool is_founder() const { return _founder || _test_founder; }
    bool club_active() const { return _club || _test_club; }
    bool is_legend() const { return _legend; }
    bool granted_founder() const { return _founder; }
    bool granted_club() const { return _club; }

    // The server's grant; an empty object (signed out) grants nothing. Raises `changed` only
    // when a flag changed.
    void apply_grant(const QJsonObject& grant);
    void set_test_membership(bool founder, bool club);

signals:
    void changed();

private:
    void _set(bool founder, bool club, bool legend, bool test_founder, bool test_club);

    bool _founder = false;
    bool _club = false;
    bool _legend = false;
    bool _test_founder = false;
    bool _test_club = false;
};

}  // namespace monetization
