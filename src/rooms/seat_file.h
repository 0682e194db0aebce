#pragma once

#include <QString>
#include <optional>

namespace rooms {

// The saved seat: online_session.cfg in the per-user data folder, section "session", keys
// "room" and "token". The token lets whoever holds it take the seat back, so the file is
// made readable by its owner only before anything goes in.
class SeatFile {
public:
    struct Seat {
        QString room;
        QString token;
    };

    // The file in the per-user data folder.
    SeatFile();
    // A file at that path (tests); an empty path keeps nothing.
    explicit SeatFile(QString path) : _path(std::move(path)) {}

    QString path() const { return _path; }
    // The seat when the file holds a non-empty room and token.
    std::optional<Seat> read() const;
    // Writes the file whole; an empty seat writes it empty. False when it did not reach disk.
    bool write(const Seat& seat) const;

private:
    QString _path;
};

}  // namespace rooms
