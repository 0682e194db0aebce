#include "standin/standin_server.h"

#include <QTimer>

namespace standin {

StandinServer::StandinServer(StandinConfig config, QObject* parent)
    : QObject(parent),
      _config(std::move(config)),
      _auth(*new AuthService(this)),
      _game(*new GameServer(this))
{
}

StandinServer::~StandinServer()
{
    // The servers go first: their last requests may still reach the store.
    delete &_game;
    delete &_auth;
    _store.close();
}

chess::Result<bool> StandinServer::start()
{
    if (auto opened = _store.open(_config.data_dir); !opened) return opened;
    // Dead tokens are useless; they go at start and then once an hour.
    _store.purge_expired(_config.now_s());
    auto* purge = new QTimer(this);
    connect(purge, &QTimer::timeout, this, [this] { _store.purge_expired(_config.now_s()); });
    purge->start(3600 * 1000);
    _auth.setup(_config, _store);
    _game.setup(_config, _store);
    connect(&_auth, &AuthService::sessions_ended, &_game, &GameServer::end_sessions);
    connect(&_auth, &AuthService::session_ended, &_game, &GameServer::end_session);
    if (auto bound = _auth.start(_config.auth_port); !bound)
        return chess::Result<bool>::failure(bound.error());
    if (auto bound = _game.start(_config.game_port); !bound)
        return chess::Result<bool>::failure(bound.error());
    return true;
}

QString StandinServer::client_settings() const
{
    return QStringLiteral("VELDOR_SERVER_URL=%1\nVELDOR_SUPABASE_URL=%2\nVELDOR_SUPABASE_KEY=%3\n")
        .arg(_game.url(), _auth.origin(), _config.publishable_key);
}

}  // namespace standin
