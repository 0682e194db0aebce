#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace analysis {

// The JSON files of the match and analysis histories. Writes go through a temporary file and a
// rename, so a crash mid-write leaves the old file whole; a file that cannot be read as what it
// should hold is moved aside (never overwritten), so a later save cannot wipe what it kept.
class JsonFile {
public:
    // The array in the file; empty when there is none. A file that is not a JSON array is
    // renamed to "<path>.broken-<n>" first and `kept_aside` (when given) names where.
    static QJsonArray load_array(const QString& path, QString* kept_aside = nullptr);
    // The object in the file, or nothing when it is missing or not an object (left in place).
    static std::optional<QJsonObject> load_object(const QString& path);
    static bool save(const QString& path, const QJsonDocument& doc);
    // Moves a damaged file out of the way; the new name, or empty when that failed.
    static QString keep_aside(const QString& path);
};

}  // namespace analysis
