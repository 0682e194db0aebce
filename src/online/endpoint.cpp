/*
 * Resolves the game server's address from settings files and the environment, then passes it
 * through a guard chosen by the build. The no-argument server_url() collects the build flags and
 * source locations and hands them to the overload that does the merging. There, each later source
 * that yields a value replaces the earlier one, so the order of the steps is the precedence. The
 * guards return the address unchanged or log and return the empty text, which callers must take as
 * online play being off.
 */
#include "online/endpoint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QtGlobal>

#include "platform/asset_locator.h"
#include "platform/ini_settings.h"

namespace online {

namespace {

// A settings file that does not exist counts as absent; a missing key gives no value.
std::optional<QString> read_key(const QString& path, const QString& section)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) return std::nullopt;
    const platform::IniSettings cfg(path);
    if (!cfg.has(section, QStringLiteral("server_url"))) return std::nullopt;
    // Callers rely on the difference between no value and a value: nullopt leaves the address
    // found so far standing, while a value read here replaces it.
    return cfg.string_value(section, QStringLiteral("server_url"));
}

QString lower_without_slash(QString text)
{
    text = text.toLower();
    if (text.endsWith(QLatin1Char('/'))) text.chop(1);
    return text;
}

}  // namespace

// Leaves `editor` and `web` false, so with these flags server_url() skips the local packaged file
// and looks at the one beside the executable.
Endpoint::Flags Endpoint::Flags::current()
{
    Flags flags;
#ifdef VELDOR_BUILD_PRODUCTION
    flags.production = true;
#endif
#ifdef VELDOR_BUILD_STAGING
    flags.staging = true;
#endif
    return flags;
}

Endpoint::Sources Endpoint::Sources::current()
{
    Sources sources;
    const platform::AssetLocator assets;
    sources.packaged_cfg = assets.path(QStringLiteral("online.cfg"));
    sources.packaged_local_cfg = assets.path(QStringLiteral("online.local.cfg"));
    const QString exe_dir = QCoreApplication::applicationDirPath();
    if (!exe_dir.isEmpty()) sources.side_cfg = QDir(exe_dir).filePath(QStringLiteral("online.cfg"));
    // Testing for presence first keeps an unset variable (nullopt, earlier sources stand) apart
    // from an empty one, which replaces the address and leaves online play off.
    if (qEnvironmentVariableIsSet("VELDOR_SERVER_URL"))
        sources.server_url_env = qEnvironmentVariable("VELDOR_SERVER_URL");
    sources.allow_production_env = qEnvironmentVariable("VELDOR_ALLOW_PRODUCTION");
#ifdef VELDOR_PRODUCTION_HOST
    sources.production_host = QStringLiteral(VELDOR_PRODUCTION_HOST);
#endif
    return sources;
}

QString Endpoint::server_url()
{
    return server_url(Flags::current(), Sources::current());
}

QString Endpoint::server_url(const Flags& flags, const Sources& sources)
{
    const QString online = QStringLiteral("online");
    const QString staging = QStringLiteral("staging");
    QString address;
    QString production_address;

    // 1. The packaged file: the production address always, the staging one in staging builds.
    if (!sources.packaged_cfg.isEmpty() && QFileInfo::exists(sources.packaged_cfg)) {
        // Read in every build, even where it is not used as the address, because the
        // non-production guard needs it to recognise the production server.
        production_address = read_key(sources.packaged_cfg, online).value_or(QString());
        if (flags.production) address = production_address;
        if (flags.staging) {
            if (const auto value = read_key(sources.packaged_cfg, staging)) address = *value;
        }
    }
    // 2. Editor builds: the local packaged file.
    if (flags.editor) {
        if (const auto value = read_key(sources.packaged_local_cfg, online)) address = *value;
    }
    // 3. Native builds: the file beside the executable.
    if (!flags.web && !flags.editor) {
        if (const auto value = read_key(sources.side_cfg, online)) address = *value;
    }
    // 4. The environment wins, even with an empty value.
    if (sources.server_url_env) address = *sources.server_url_env;

    if (flags.production) {
        // The staging address is fetched whatever the flags, so the guard can also catch it when
        // it came from the side file or the environment.
        const QString staging_address = read_key(sources.packaged_cfg, staging).value_or(QString());
        return production_guard(address, staging_address, flags.staging);
    }
    // Only the exact text "1" lifts the guard; "true" or "yes" leaves it in force.
    return non_production_guard(address, production_address,
                                sources.allow_production_env == QLatin1String("1"),
                                sources.production_host);
}

QString Endpoint::non_production_guard(const QString& address, const QString& production_address,
                                       bool allow, const QString& production_host)
{
    // An empty address already means offline, so it passes through without a warning.
    if (allow || address.isEmpty()) return address;
    const QString a = lower_without_slash(address);
    const QString p = lower_without_slash(production_address);
    const QString host = production_host.trimmed().toLower();
    // Both emptiness tests matter. Every string contains the empty one, so without the host test a
    // build with no production host would have every address blocked. The host is matched as a
    // substring, which also catches the production host under another port or path.
    const bool blocked = (!p.isEmpty() && a == p) || (!host.isEmpty() && a.contains(host));
    if (blocked) {
        qWarning(
            "VELDOR: build de teste/local apontando para o servidor de PRODUÇÃO (%s): "
            "bloqueado, online desligado.",
            qUtf8Printable(address));
        return {};
    }
    return address;
}

QString Endpoint::production_guard(const QString& address, const QString& staging_address,
                                   bool also_staging)
{
    // Checked before the scheme, so a staging address is refused even when it is wss.
    const bool refused = also_staging || address.isEmpty() ||
                         address.toLower().contains(QLatin1String("staging")) ||
                         (!staging_address.isEmpty() && staging_address == address);
    if (refused) {
        qCritical(
            "VELDOR: build de PRODUÇÃO com servidor de staging/ausente (%s); online desligado.",
            qUtf8Printable(address));
        return {};
    }
    // The bearer token and the guest token travel on this link: in clear only to this machine.
    if (!address.startsWith(QLatin1String("wss://")) && !is_loopback_ws(address)) {
        qCritical("VELDOR: build de PRODUÇÃO exige wss:// (%s); online desligado.",
                  qUtf8Printable(address));
        return {};
    }
    return address;
}

bool Endpoint::is_loopback_ws(const QString& address)
{
    if (!address.startsWith(QLatin1String("ws://"))) return false;
    const QUrl url(address);
    if (!url.isValid()) return false;
    const QString host = url.host().toLower();
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") ||
           host == QLatin1String("::1");
}

}  // namespace online
