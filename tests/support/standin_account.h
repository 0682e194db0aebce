#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QUrl>
#include <memory>

#include "account/account_service.h"
#include "standin/standin_server.h"

namespace test_support {

// A quiet stand-in on free loopback ports over the given folder, with one-round password
// hashing so that client tests do not wait on it.
inline standin::StandinConfig quick_standin_config(const QString& data_dir)
{
    standin::StandinConfig c = standin::StandinConfig::defaults();
    c.game_port = 0;
    c.auth_port = 0;
    c.data_dir = data_dir;
    c.password_iterations = 1;
    c.quiet = true;
    return c;
}

// Account service options that point a client at an in-process stand-in, on the real clock.
inline account::AccountService::Options standin_account_options(standin::StandinServer& server)
{
    account::AccountService::Options o;
    o.server_url = server.game().url();
    o.supabase_url_env = server.auth().origin();
    o.supabase_key_env = server.config().publishable_key;
    o.platform = QStringLiteral("windows");
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    o.now_ms = [timer] { return timer->elapsed(); };
    o.now_s = [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; };
    o.open_url = [](const QUrl&) { return true; };
    return o;
}

}  // namespace test_support
