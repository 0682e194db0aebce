/*
 * Builds the server's settings by laying sources over one another in a single struct.
 * read_settings merges an INI source by passing the value already held as the fallback, so a key
 * the source lacks keeps what an earlier one gave. defaults() runs it on the packaged resource and
 * with_file() on a file of the user's choice. from_arguments() chains both, adds the environment
 * and the options, and then checks ports, listen address, key and token lifetimes on the merged
 * result; the other two return without those checks.
 */
#include "standin/standin_config.h"

#include <QCommandLineParser>
#include <algorithm>
#include <utility>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>

// The resource initialiser is a global function; it cannot be named inside a namespace.
static void init_packaged_settings()
{
    // Registers the compiled-in resource files, which a linker may leave out when they sit in a
    // static library. It has to run before the ":/standin/standin.cfg" path is opened, or
    // QSettings would find nothing there.
    Q_INIT_RESOURCE(standin);
}

namespace standin {

namespace {

inline constexpr const char* PACKAGED = ":/standin/standin.cfg";

// QSettings turns an unquoted INI value with commas into a string list, while a quoted one arrives
// as a single string and is split here. Both forms of "a, b,,c" give a, b and c: items are trimmed
// and empty ones dropped.
QStringList list_value(const QVariant& v)
{
    QStringList out;
    const QStringList raw =
        v.typeId() == QMetaType::QStringList ? v.toStringList() : v.toString().split(u',');
    for (const QString& item : raw) {
        const QString t = item.trimmed();
        if (!t.isEmpty()) out.append(t);
    }
    return out;
}

// Shared by the packaged defaults and the settings file, so it must not reset a field whose key is
// absent. A key that is present but does not parse as a number yields 0 from toInt(), not the
// earlier value.
void read_settings(QSettings& s, StandinConfig& c)
{
    c.game_port = s.value("ports/game", c.game_port).toInt();
    c.auth_port = s.value("ports/auth", c.auth_port).toInt();
    c.publishable_key = s.value("auth/publishable_key", c.publishable_key).toString();
    c.site_url = s.value("auth/site_url", c.site_url).toString();
    c.access_lifetime_s = s.value("auth/access_lifetime_s", c.access_lifetime_s).toInt();
    c.refresh_lifetime_s = s.value("auth/refresh_lifetime_s", c.refresh_lifetime_s).toInt();
    c.password_iterations = s.value("auth/password_iterations", c.password_iterations).toInt();
    c.confirm_email = s.value("auth/confirm_email", c.confirm_email).toBool();
    c.recovery_lifetime_s = s.value("auth/recovery_lifetime_s", c.recovery_lifetime_s).toInt();
    c.persistent = s.value("game/persistent", c.persistent).toBool();
    c.bots_available = s.value("game/bots_available", c.bots_available).toBool();
    c.admin_key = s.value("game/admin_key", c.admin_key).toString();
    c.leagues_preview = s.value("game/leagues_preview", c.leagues_preview).toBool();
    // A negative start balance is raised to 0, so -50 gives new accounts nothing rather than a
    // debt.
    c.crowns_start = std::max(0, s.value("crowns/start_balance", c.crowns_start).toInt());
    c.economy.read(s);
    c.referral_enabled = s.value("referral/enabled", c.referral_enabled).toBool();
    // A number that is not positive keeps the one before.
    for (auto [key, field] : {std::pair{"referral/games", &c.referral.games},
                              std::pair{"referral/friend_days", &c.referral.friend_days},
                              std::pair{"referral/purchase_days", &c.referral.purchase_days},
                              std::pair{"referral/cap", &c.referral.cap}})
        if (const int v = s.value(QLatin1StringView(key), *field).toInt(); v > 0) *field = v;
    // The key's presence decides, not its content: a missing key keeps the earlier modes, while a
    // key with an empty value replaces them with an empty list.
    if (s.contains("game/ranked_modes")) c.ranked_modes = list_value(s.value("game/ranked_modes"));
    if (s.contains("game/casual_modes")) c.casual_modes = list_value(s.value("game/casual_modes"));
    if (s.contains("app_version/answer")) {
        // The answer is JSON text inside an INI value, so it needs quotes when it holds commas;
        // otherwise QSettings splits it into a list. Text that is not a JSON object leaves the
        // earlier answer in place.
        const QJsonDocument doc =
            QJsonDocument::fromJson(s.value("app_version/answer").toString().toUtf8());
        if (doc.isObject()) c.app_version = doc.object();
    }
    if (s.contains("data/folder")) c.data_dir = s.value("data/folder").toString();
    if (s.contains("ports/listen")) c.listen_address = s.value("ports/listen").toString();
    c.limits.read(s);
    c.payment.read(s);
}

// 0 is allowed because it asks the system for any free port.
bool port_ok(int port)
{
    return port >= 0 && port <= 65535;
}

}  // namespace

StandinConfig StandinConfig::defaults()
{
    init_packaged_settings();
    StandinConfig c;
    QSettings packaged(QString::fromLatin1(PACKAGED), QSettings::IniFormat);
    read_settings(packaged, c);
    // Set after the packaged file is read, so this folder wins over a data/folder key in it. A
    // later settings file, the environment or --data can still replace it.
    c.data_dir = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                     .filePath(QStringLiteral("standin"));
    // The clocks get their values here and no settings source touches them. A StandinConfig made
    // without defaults() has empty functions, and calling one throws, so code that builds its own
    // must set both.
    c.now_s = [] { return QDateTime::currentSecsSinceEpoch(); };
    c.now_ms = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return c;
}

chess::Result<StandinConfig> StandinConfig::with_file(StandinConfig config, const QString& path)
{
    // QSettings treats a missing file as an empty one and reports no error, so without this test a
    // mistyped path would silently run on the defaults.
    if (!QFileInfo(path).isReadable())
        return chess::Result<StandinConfig>::failure("cannot read settings file " +
                                                     path.toStdString());
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return chess::Result<StandinConfig>::failure("bad settings file " + path.toStdString());
    // `config` is this method's own copy, so the caller's settings stay as they were whether the
    // read succeeds or fails.
    read_settings(file, config);
    return config;
}

chess::Result<StandinConfig> StandinConfig::from_arguments(const QStringList& arguments)
{
    using R = chess::Result<StandinConfig>;
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Local game server and auth service for VELDOR."));
    p.addHelpOption();
    const QCommandLineOption game(QStringLiteral("game-port"),
                                  QStringLiteral("Game server port (0 = any free)."),
                                  QStringLiteral("port"));
    const QCommandLineOption auth(QStringLiteral("auth-port"),
                                  QStringLiteral("Auth service port (0 = any free)."),
                                  QStringLiteral("port"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Data folder."),
                                  QStringLiteral("folder"));
    const QCommandLineOption file(QStringLiteral("config"),
                                  QStringLiteral("Settings file (INI) over the defaults."),
                                  QStringLiteral("file"));
    const QCommandLineOption quiet(QStringLiteral("quiet"),
                                   QStringLiteral("No per-request log lines."));
    const QCommandLineOption listen(
        QStringLiteral("listen"),
        QStringLiteral("Address to listen on (default 127.0.0.1; 0.0.0.0 for every host)."),
        QStringLiteral("address"));
    p.addOptions({game, auth, data, file, quiet, listen});
    // parse() reports a bad option through its return value, whereas process() would print the
    // message and end the program itself.
    if (!p.parse(arguments)) return R::failure(p.errorText().toStdString());
    // parse() does not act on --help, so the help text travels back as a failure and the caller
    // receives it in place of a configuration.
    if (p.isSet(QStringLiteral("help"))) return R::failure(p.helpText().toStdString());

    StandinConfig c = defaults();
    if (p.isSet(file)) {
        R read = with_file(c, p.value(file));
        if (!read) return read;
        c = read.value();
    }
    const auto env = [](const char* name) { return qEnvironmentVariable(name); };
    // One flag is shared by the port conversions. Since toInt() overwrites it each time, the later
    // ones run only while it is still true; otherwise a good auth port would hide a bad game port.
    // It also means an unreadable port in the environment is an error even when the command line
    // gives a valid one.
    bool ok = true;
    if (!env("VELDOR_STANDIN_GAME_PORT").isEmpty())
        c.game_port = env("VELDOR_STANDIN_GAME_PORT").toInt(&ok);
    if (ok && !env("VELDOR_STANDIN_AUTH_PORT").isEmpty())
        c.auth_port = env("VELDOR_STANDIN_AUTH_PORT").toInt(&ok);
    if (!env("VELDOR_STANDIN_DATA").isEmpty()) c.data_dir = env("VELDOR_STANDIN_DATA");
    if (!env("VELDOR_STANDIN_KEY").isEmpty()) c.publishable_key = env("VELDOR_STANDIN_KEY");
    if (!env("VELDOR_STANDIN_ADMIN_KEY").isEmpty()) c.admin_key = env("VELDOR_STANDIN_ADMIN_KEY");
    if (ok && p.isSet(game)) c.game_port = p.value(game).toInt(&ok);
    if (ok && p.isSet(auth)) c.auth_port = p.value(auth).toInt(&ok);
    // The range is checked after the merge, so it also covers ports that came from an INI file:
    // 70000 is refused there just as on the command line.
    if (!ok || !port_ok(c.game_port) || !port_ok(c.auth_port)) return R::failure("bad port number");
    if (p.isSet(data)) c.data_dir = p.value(data);
    if (p.isSet(quiet)) c.quiet = true;
    if (!env("VELDOR_STANDIN_LISTEN").isEmpty()) c.listen_address = env("VELDOR_STANDIN_LISTEN");
    if (p.isSet(listen)) c.listen_address = p.value(listen);
    if (QHostAddress(c.listen_address).isNull()) return R::failure("bad listen address");
    if (c.publishable_key.isEmpty()) return R::failure("no publishable key configured");
    if (c.access_lifetime_s <= 0 || c.refresh_lifetime_s <= 0 || c.recovery_lifetime_s <= 0)
        return R::failure("token lifetimes must be positive");
    return c;
}

}  // namespace standin
