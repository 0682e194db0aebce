#pragma once

#include <QObject>
#include <QString>

#include "chess/result.h"
#include "standin/auth_service.h"
#include "standin/game_server.h"
#include "standin/standin_config.h"
#include "standin/store.h"

namespace standin {

// The whole stand-in in one object: the store, the auth service and the game server, started
// together on loopback. The executable wraps it; tests create it directly.
class StandinServer : public QObject {
    Q_OBJECT

public:
    explicit StandinServer(StandinConfig config, QObject* parent = nullptr);
    ~StandinServer() override;

    chess::Result<bool> start();

    const StandinConfig& config() const { return _config; }
    Store& store() { return _store; }
    AuthService& auth() { return _auth; }
    GameServer& game() { return _game; }

    // Applies every time limit now (timers do it regularly).
    void sweep()
    {
        _auth.sweep();
        _game.sweep();
    }
    ConnectionBudget& budget() { return _budget; }

    // The three settings that point a client here, one "NAME=value" per line.
    QString client_settings() const;

    // Descriptor slots made ready at start at most (8 bytes each).
    inline static constexpr int MAX_RESERVED_DESCRIPTORS = 1 << 16;

private:
    StandinConfig _config;
    Store _store;
    ConnectionBudget _budget;
    AuthService& _auth;
    GameServer& _game;
};

}  // namespace standin
