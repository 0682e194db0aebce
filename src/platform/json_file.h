#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace platform {

// Larger per-user data as JSON. Saving goes through "<path>.tmp" and a rename, so the file on
// disk is always either the old or the new document, never half of one. A ".tmp" left behind
// by a crash is never read.
class JsonFile {
public:
    static bool save(const QString& path, const QJsonDocument& doc);
    static bool save(const QString& path, const QJsonObject& object);
    static bool save(const QString& path, const QJsonArray& array);

    // None when the file is missing, unreadable or not valid JSON.
    static std::optional<QJsonDocument> load(const QString& path);
};

}  // namespace platform
