/*
 * Loads and saves whole JSON documents by path and caches nothing, so each call works on the file
 * as it stands. Parsing decides what counts as damaged: an array file of the wrong shape goes
 * through keep_aside before the empty result comes back. Saving hands compact JSON to the
 * platform's atomic writer.
 */
#include "analysis/json_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "platform/atomic_write.h"

namespace analysis {

QString JsonFile::keep_aside(const QString& path)
{
    const qint64 stamp = QDateTime::currentSecsSinceEpoch();
    // The stamp counts whole seconds, so a second damaged copy within the same second takes a
    // numbered name: "x.json.broken-1000", then "x.json.broken-1000-1". A hundred taken names give
    // an empty result.
    for (int n = 0; n < 100; ++n) {
        const QString aside = n == 0 ? QStringLiteral("%1.broken-%2").arg(path).arg(stamp)
                                     : QStringLiteral("%1.broken-%2-%3").arg(path).arg(stamp).arg(n);
        if (QFileInfo::exists(aside)) continue;
        return QFile::rename(path, aside) ? aside : QString();
    }
    return {};
}

QJsonArray JsonFile::load_array(const QString& path, QString* kept_aside)
{
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // An empty or truncated file parses to a null document and so counts as damaged; a valid `[]`
    // does not.
    if (doc.isArray()) return doc.array();
    const QString aside = keep_aside(path);
    if (kept_aside) *kept_aside = aside;
    return {};
}

std::optional<QJsonObject> JsonFile::load_object(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject()) return std::nullopt;
    return doc.object();
}

bool JsonFile::save(const QString& path, const QJsonDocument& doc)
{
    if (path.isEmpty()) return false;
    return platform::write_atomically(path, doc.toJson(QJsonDocument::Compact));
}

}  // namespace analysis
