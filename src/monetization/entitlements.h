#pragma once

#include <QObject>

namespace monetization {

// What the game server granted after a payment. Until payments exist nothing is granted:
// no founder pack, no Club.
class Entitlements : public QObject {
    Q_OBJECT

public:
    explicit Entitlements(QObject* parent = nullptr);

    bool is_founder() const { return _founder; }
    bool club_active() const { return _club; }

signals:
    void changed();

private:
    bool _founder = false;
    bool _club = false;
};

}  // namespace monetization
