/*
 * Chooses the room server's address in two steps: current() gathers the candidates, then url()
 * takes the first that applies and opens the cfg file only when the environment variable is not
 * set. allowed() is a separate test of an address's prefix that url() does not apply.
 */
#include "rooms/room_address.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "online/endpoint.h"
#include "platform/ini_settings.h"

namespace rooms {

RoomAddress::Sources RoomAddress::Sources::current()
{
    Sources s;
    if (qEnvironmentVariableIsSet("VELDOR_ROOM_URL"))
        s.room_url_env = qEnvironmentVariable("VELDOR_ROOM_URL");
    const QString exe_dir = QCoreApplication::applicationDirPath();
    if (!exe_dir.isEmpty()) s.side_cfg = QDir(exe_dir).filePath(QStringLiteral("online.cfg"));
    s.resolver_url = online::Endpoint::server_url();
    return s;
}

QString RoomAddress::url()
{
    return url(Sources::current());
}

QString RoomAddress::url(const Sources& sources)
{
    if (sources.room_url_env) return sources.room_url_env->trimmed();
    if (!sources.side_cfg.isEmpty() && QFileInfo::exists(sources.side_cfg)) {
        const platform::IniSettings cfg(sources.side_cfg);
        const QString section = QStringLiteral("online");
        const QString key = QStringLiteral("room_url");
        // The key's presence decides: a blank value is returned as an empty address, without
        // falling back to the resolver.
        if (cfg.has(section, key)) return cfg.string_value(section, key).trimmed();
    }
    return sources.resolver_url;
}

bool RoomAddress::allowed(const QString& address)
{
    // The colon ends the host, so a longer name that merely begins with localhost does not match.
    return address.startsWith(QLatin1String("wss://")) ||
           address.startsWith(QLatin1String("ws://127.0.0.1:")) ||
           address.startsWith(QLatin1String("ws://localhost:"));
}

}  // namespace rooms
