#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "chess/result.h"
#include "protocol/referral.h"
#include "standin/economy_settings.h"
#include "standin/payment_settings.h"
#include "standin/standin_limits.h"

namespace standin {

// Everything the stand-in server is told: ports, data folder, the auth service's public key
// and lifetimes, and the game server's answers. Built from the packaged defaults, an optional
// settings file, the environment and the command line, later sources winning.
//
// Development defaults the client is pointed at (scripts/play exports them):
//   VELDOR_SERVER_URL   = ws://127.0.0.1:18080   (game server: WebSocket and its HTTP paths)
//   VELDOR_SUPABASE_URL = http://127.0.0.1:18081 (auth service, paths under /auth/v1)
//   VELDOR_SUPABASE_KEY = sb_publishable_veldor_standin_dev
// On start the server prints these three lines, with the ports actually bound, on stdout.
struct StandinConfig {
    inline static constexpr int DEFAULT_GAME_PORT = 18080;
    inline static constexpr int DEFAULT_AUTH_PORT = 18081;

    int game_port = DEFAULT_GAME_PORT;
    int auth_port = DEFAULT_AUTH_PORT;
    QString data_dir;
    QString publishable_key;
    QString site_url;
    int access_lifetime_s = 3600;
    int refresh_lifetime_s = 30 * 24 * 3600;
    int password_iterations = 210000;
    // Sign-up waits for the e-mailed confirmation link before the account can sign in.
    bool confirm_email = false;
    int recovery_lifetime_s = 3600;
    bool persistent = true;
    // Whether the server keeps bot ladder progress ("not_configured" otherwise).
    bool bots_available = true;
    // Shared secret of the local control paths (/standin/...); empty turns them off.
    QString admin_key;
    bool leagues_preview = false;
    // The crowns a new account starts with.
    int crowns_start = 0;
    // Earning, the season pass, tournaments and creator codes.
    EconomySettings economy;
    QStringList ranked_modes;
    QStringList casual_modes;
    QJsonObject app_version;
    // Rewarded invitations: on or off, and their numbers.
    bool referral_enabled = true;
    protocol::referral::Rules referral;
    bool quiet = false;
    // The address both servers listen on; clients are pointed at it (loopback by default).
    QString listen_address = QStringLiteral("127.0.0.1");
    StandinLimits limits;
    PaymentSettings payment;
    // Wall clock in Unix seconds, and in milliseconds for time limits; tests move them.
    std::function<qint64()> now_s;
    std::function<qint64()> now_ms;

    // The packaged defaults alone, with the default data folder.
    static StandinConfig defaults();
    // Reads `path` (INI) over `config`; a file that cannot be read is an error.
    static chess::Result<StandinConfig> with_file(StandinConfig config, const QString& path);
    // Defaults, then --config, then VELDOR_STANDIN_* variables, then the other options.
    static chess::Result<StandinConfig> from_arguments(const QStringList& arguments);
};

}  // namespace standin
