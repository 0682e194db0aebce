#include "rooms/seat_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "platform/atomic_write.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"

namespace rooms {

namespace {

constexpr QFileDevice::Permissions OWNER_ONLY = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The settings format writes a value as one JSON value.
QByteArray json_text(const QString& value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

}  // namespace

SeatFile::SeatFile() : _path(platform::DataDir::file(QStringLiteral("online_session.cfg"))) {}

std::optional<SeatFile::Seat> SeatFile::read() const
{
    if (_path.isEmpty() || !QFile::exists(_path)) return std::nullopt;
    const platform::IniSettings cfg(_path);
    const QString section = QStringLiteral("session");
    Seat seat{cfg.string_value(section, QStringLiteral("room")),
              cfg.string_value(section, QStringLiteral("token"))};
    if (seat.room.isEmpty() || seat.token.isEmpty()) return std::nullopt;
    return seat;
}

bool SeatFile::write(const Seat& seat) const
{
    if (_path.isEmpty()) return false;
    // The atomic writer fills "<file>.tmp" and renames it over the file: that file is made
    // owner-only first, so the token is never readable by others, not even for a moment.
    const QString tmp = _path + QStringLiteral(".tmp");
    {
        QFile pre(tmp);
        if (!pre.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        if (!pre.setPermissions(OWNER_ONLY)) {
            pre.close();
            QFile::remove(tmp);
            return false;
        }
    }
    const QByteArray bytes = "[session]\nroom=" + json_text(seat.room) +
                             "\ntoken=" + json_text(seat.token) + "\n";
    if (!platform::write_atomically(_path, bytes)) return false;
    QFile::setPermissions(_path, OWNER_ONLY);
    return true;
}

}  // namespace rooms
