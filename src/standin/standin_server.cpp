#include "standin/standin_server.h"

#include <QTimer>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace standin {

namespace {

// Every connection costs a descriptor: the soft limit is raised to the hard one where allowed,
// and the connection cap is kept under what it leaves.
int descriptor_limit()
{
#ifdef Q_OS_UNIX
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? 65536 : limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? 1 << 20
                                           : int(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
#else
    return 1 << 20;
#endif
}

}  // namespace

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
    _budget.set_caps(_config.limits.max_connections, _config.limits.max_connections_per_address,
                     descriptor_limit());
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
