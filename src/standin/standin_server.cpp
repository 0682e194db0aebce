#include "standin/standin_server.h"

#include <QTimer>
#include <algorithm>

#include "standin/descriptors.h"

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
    // Every connection costs a descriptor: the connection cap is kept under what the limit
    // leaves.
    const int descriptor_limit = Descriptors::raise_limit();
    _budget.set_caps(_config.limits.max_connections, _config.limits.max_connections_per_address,
                     descriptor_limit);
    // Room for every connection the cap lets in, made now rather than in the middle of a
    // burst of clients (bounded: an uncapped server grows past that as it must).
    Descriptors::reserve(std::min({_budget.total_cap() + ConnectionBudget::DESCRIPTOR_RESERVE,
                                   descriptor_limit, MAX_RESERVED_DESCRIPTORS}));
    _auth.setup(_config, _store, &_budget);
    _game.setup(_config, _store, &_budget);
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
