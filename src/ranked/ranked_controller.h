#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "world/match_driver.h"

namespace account {
class AccountService;
}
namespace world {
class BoardModel;
}

namespace ranked {

// The online match controller (nodes `RankedController` and `CasualController`, by `kind`),
// the match driver of ranked and casual games. Online matches need the game server; until
// they arrive this controller never queues and never finds a match, so it never takes input.
class RankedController : public world::MatchDriver {
    Q_OBJECT

public:
    explicit RankedController(QObject* parent = nullptr);

    // "ranked" or "casual"; set before the controller is added.
    QString kind = QStringLiteral("ranked");
    QString match_id;
    QVariantMap opponent;
    bool searching = false;
    bool paused = false;

    void setup(account::AccountService* account, world::BoardModel* board);

    void attach();
    void detach();
    void stop() { detach(); }
    void set_paused(bool value) { paused = value; }
    bool in_match() const;
    void cancel_queue();
    void resign();

    bool can_interact() const override { return false; }
    std::vector<chess::Cell> legal_from(chess::Cell) const override { return {}; }
    bool request_move(chess::Cell, chess::Cell) override { return false; }
    bool promote(char) override { return false; }
    void restart() override {}

signals:
    void found(const QJsonObject& msg);
    void finished(const QJsonObject& msg);

private:
    QPointer<account::AccountService> _account;
    QPointer<world::BoardModel> _board;
};

}  // namespace ranked
