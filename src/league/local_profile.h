#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringView>

namespace league {

// The player's league standing as last saved on this device, in a small JSON file of the
// per-user data folder. `data()` always holds a validated profile: loading replaces it with
// the defaults first, so every failure leaves the defaults in memory.
//
// Files we could not use are never overwritten: one of another schema (a newer build may
// have written it) locks every save for the rest of the run, and one that could not be read
// (unopenable, oversized or not a JSON object) is not replaced by a later save either, so
// nothing the player had is silently traded for the defaults.
class LocalProfile {
public:
    static constexpr int SCHEMA_VERSION = 1;
    // File name inside the per-user data folder.
    static constexpr QStringView SAVE_PATH = u"league_profile_v024.json";
    // Larger files are not parsed at all.
    static constexpr qint64 MAX_FILE_BYTES = 65536;

    static constexpr int MAX_LP = 100;
    static constexpr int MAX_WINS = 1'000'000;
    static constexpr int MAX_LOSSES = 1'000'000;
    static constexpr int MAX_GAMES = 2'000'000;

    enum class Status {
        ok,
        open_failed,   // the file exists but could not be opened or read
        corrupt,       // longer than MAX_FILE_BYTES
        parse_error,   // not a JSON object
        unrecognised,  // another schema; also every save after loading one
        save_failed,   // the new file could not be written or moved into place
    };

    LocalProfile();

    // Full path of SAVE_PATH in the per-user data folder (empty when the folder is unusable).
    static QString default_path();

    static QJsonObject defaults();
    // A clean profile built from any object: wrong types fall back to the defaults, counts
    // are truncated and clamped, unknown keys are dropped.
    static QJsonObject validated(const QJsonObject& value);

    Status load_profile(const QString& path = default_path());
    Status save_profile(const QString& path = default_path());

    const QJsonObject& data() const { return _data; }
    // The home hub writes the standing the server reports straight into the profile.
    QJsonObject& data() { return _data; }
    bool unsupported_schema() const { return _unsupported_schema; }

    // The JSON text a save writes: pretty-printed, one tab per indentation level.
    static QByteArray to_text(const QJsonObject& profile);

private:
    Status _read(const QString& path);

    QJsonObject _data;
    bool _unsupported_schema = false;
    // The file a load could not read, and why; saves leave it alone.
    QString _unreadable_path;
    Status _unreadable_status = Status::ok;
};

}  // namespace league
