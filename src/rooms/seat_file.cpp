/*
 * Keeps one seat, a room and its token, in an ini file whose path is fixed at construction. read
 * and write must use the same section and keys, or a saved seat is not found again.
 */
#include "rooms/seat_file.h"

#include <QFile>

#include "platform/data_dir.h"
#include "platform/ini_settings.h"

namespace rooms {

SeatFile::SeatFile() : _path(platform::DataDir::file(QStringLiteral("online_session.cfg"))) {}

std::optional<SeatFile::Seat> SeatFile::read() const
{
    if (_path.isEmpty() || !QFile::exists(_path)) return std::nullopt;
    const platform::IniSettings cfg(_path);
    const QString section = QStringLiteral("session");
    Seat seat{cfg.string_value(section, QStringLiteral("room")),
              cfg.string_value(section, QStringLiteral("token"))};
    // Half a seat counts as none, as does an empty seat saved earlier.
    if (seat.room.isEmpty() || seat.token.isEmpty()) return std::nullopt;
    return seat;
}

bool SeatFile::write(const Seat& seat) const
{
    return platform::IniSettings::write_private(
        _path, QStringLiteral("session"),
        {{QStringLiteral("room"), seat.room}, {QStringLiteral("token"), seat.token}});
}

}  // namespace rooms
