/*
 * Builds the server's settings in two layers: a base whose limits come from the struct's
 * initialisers and whose clocks are the system's, then overrides from the environment and the
 * command line. Parsing works on a local copy and stops at the first bad value, so a caller gets
 * either a complete config or a failure text, never a half-applied one.
 */
#include "room_server/room_server_config.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <memory>

namespace room_server {

RoomServerConfig RoomServerConfig::defaults()
{
    RoomServerConfig c;
    // The clock lambda shares ownership of the timer, so it outlives this call and copies of the
    // config count from the same start.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    // Never 0, so "a whole second" starts at 1 like any later one.
    c.monotonic_ms = [timer] { return timer->elapsed() + 1000; };
    c.unix_s = [] { return QDateTime::currentSecsSinceEpoch(); };
    return c;
}

chess::Result<RoomServerConfig> RoomServerConfig::from_arguments(const QStringList& arguments)
{
    using R = chess::Result<RoomServerConfig>;
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("VELDOR private-room server (WebSocket)."));
    p.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on (0 = any free; default "
                                                 "$PORT, else 8080)."),
                                  QStringLiteral("port"));
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (default "
                                                   "$VELDOR_ROOM_LISTEN, else 0.0.0.0)."),
                                    QStringLiteral("address"));
    const QCommandLineOption per_connections(
        QStringLiteral("max-connections-per-address"),
        QStringLiteral("Open connections allowed from one address."), QStringLiteral("n"));
    const QCommandLineOption per_rooms(QStringLiteral("max-rooms-per-address"),
                                       QStringLiteral("Open rooms created from one address."),
                                       QStringLiteral("n"));
    const QCommandLineOption per_joins(
        QStringLiteral("max-failed-joins-per-address"),
        QStringLiteral("Wrong room codes allowed from one address per minute."),
        QStringLiteral("n"));
    p.addOptions({port, listen, per_connections, per_rooms, per_joins});
    // parse() reports errors instead of exiting the process as process() would. It skips the first
    // entry, so `arguments` must begin with the program name.
    if (!p.parse(arguments)) return R::failure(p.errorText().toStdString());
    if (p.isSet(QStringLiteral("help"))) return R::failure(p.helpText().toStdString());

    RoomServerConfig c = defaults();
    // The option replaces the variable before any check, so a malformed PORT does no harm when
    // --port is given. An empty PORT counts as unset.
    QString port_text = qEnvironmentVariable("PORT");
    if (p.isSet(port)) port_text = p.value(port);
    if (!port_text.isEmpty()) {
        bool ok = false;
        const int value = port_text.toInt(&ok);
        // Checked before narrowing: 70000 cast to quint16 would wrap to 4464.
        if (!ok || value < 0 || value > 65535) return R::failure("bad port number");
        c.port = quint16(value);
    }
    QString address = qEnvironmentVariable("VELDOR_ROOM_LISTEN");
    if (p.isSet(listen)) address = p.value(listen);
    if (!address.isEmpty()) {
        QHostAddress parsed;
        // setAddress() reads only numeric addresses and resolves no names, so "localhost" is
        // mapped by hand and other host names fail.
        if (address == QLatin1String("localhost"))
            parsed = QHostAddress::LocalHost;
        else if (!parsed.setAddress(address))
            return R::failure("bad listen address");
        c.listen_address = parsed;
    }
    // Pairs each option with the field it sets; a new limit needs a row here and an entry in
    // addOptions().
    const std::pair<const QCommandLineOption*, int*> limits[] = {
        {&per_connections, &c.max_connections_per_address},
        {&per_rooms, &c.max_rooms_per_address},
        {&per_joins, &c.max_failed_joins_per_address},
    };
    for (const auto& [option, field] : limits) {
        if (!p.isSet(*option)) continue;
        bool ok = false;
        const int value = p.value(*option).toInt(&ok);
        if (!ok || value < 1) return R::failure("limits must be whole numbers of at least 1");
        *field = value;
    }
    return c;
}

}  // namespace room_server
