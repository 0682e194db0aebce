/*
 * Writes and reads whole JSON documents, reporting failure through the return value; the object
 * and array overloads wrap their argument and end in the document overload.
 */
#include "platform/json_file.h"

#include <QFile>

#include "platform/atomic_write.h"

namespace platform {

bool JsonFile::save(const QString& path, const QJsonDocument& doc)
{
    // Refused before any write, so a default-constructed document leaves an existing file alone;
    // an empty object is not null and is saved.
    if (doc.isNull()) return false;
    return write_atomically(path, doc.toJson(QJsonDocument::Indented));
}

bool JsonFile::save(const QString& path, const QJsonObject& object)
{
    return save(path, QJsonDocument(object));
}

bool JsonFile::save(const QString& path, const QJsonArray& array)
{
    return save(path, QJsonDocument(array));
}

std::optional<QJsonDocument> JsonFile::load(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || doc.isNull()) return std::nullopt;
    return doc;
}

}  // namespace platform
