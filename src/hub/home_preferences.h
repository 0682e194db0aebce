#pragma once

#include <QString>
#include <functional>

namespace hub {

// The player's home preferences, home_preferences.cfg in the per-user data folder: the local
// name and look, the sound levels and mutes, the pre-move switch, the lab coordinates and the
// board and piece colours. The file is read once at start and written whole after every
// change, through QSaveFile, so a crash in the middle of a write leaves the previous file.
//
// Reading never writes: a missing, unreadable or torn file gives the defaults (for a torn file,
// of every key that does not parse) and stays as it is until the next change is saved.
struct HomePreferences {
    inline static constexpr char FILE_NAME[] = "home_preferences.cfg";
    inline static constexpr int NAME_LIMIT = 20;

    QString name = QStringLiteral("Jogador");
    QString avatar = QStringLiteral("warrior");
    QString badge = QStringLiteral("auto");
    QString title = QStringLiteral("auto");
    QString frame;  // empty: automatic
    double volume = 0.8;
    double music_volume = 0.65;
    bool muted = false;
    bool music_muted = false;
    bool effects_muted = false;
    bool premove = true;
    bool lab_coords = false;
    QString board = QStringLiteral("madeira");
    QString pieces = QStringLiteral("original");

    // Reads `path`. `avatar_known` says whether an avatar id is listed with art (none: only
    // "warrior" is). Names are cut to NAME_LIMIT characters and levels clamped to 0..1.
    static HomePreferences load(const QString& path,
                                const std::function<bool(const QString&)>& avatar_known = {});
    // Writes every key in the file's fixed order; false (and a console line) when the file could
    // not be written, in which case the previous file stays whole.
    bool save(const QString& path) const;
    // The file's text as `save` writes it.
    QByteArray serialize() const;

    friend bool operator==(const HomePreferences&, const HomePreferences&) = default;
};

}  // namespace hub
