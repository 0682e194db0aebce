#include "analysis/match_history.h"

#include <QFile>
#include <QJsonDocument>

#include "platform/atomic_write.h"
#include "platform/data_dir.h"

namespace analysis {

MatchHistory::MatchHistory(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    set_file_path(platform::DataDir::file(QString::fromLatin1(FILE_NAME)));
}

void MatchHistory::set_file_path(const QString& path)
{
    _path = path;
    _load();
}

void MatchHistory::_load()
{
    _entries = {};
    QFile file(_path);
    if (_path.isEmpty() || !file.open(QIODevice::ReadOnly)) return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (doc.isArray()) _entries = doc.array();
}

QJsonObject MatchHistory::entry_for(const MatchRecord& r)
{
    QJsonObject e;
    e.insert(QStringLiteral("mode_id"), r.mode);
    e.insert(QStringLiteral("ruleset_version"), 1);
    e.insert(QStringLiteral("mode"), r.mode);
    e.insert(QStringLiteral("opponent"), r.opponent_name);
    e.insert(QStringLiteral("player"), r.player_name);
    e.insert(QStringLiteral("result"), r.result.isEmpty() ? QStringLiteral("abandon") : r.result);
    e.insert(QStringLiteral("reason"), r.result_reason);
    e.insert(QStringLiteral("color"), r.human_color);
    e.insert(QStringLiteral("started_at"), double(r.started_at));
    e.insert(QStringLiteral("finished_at"), double(r.finished_at));
    e.insert(QStringLiteral("plies"), int(r.moves.size()));
    e.insert(QStringLiteral("match_id"), r.match_id);
    QJsonObject record;
    record.insert(QStringLiteral("start_fen"), r.start_fen);
    record.insert(QStringLiteral("moves"), QJsonArray::fromStringList(r.moves));
    QJsonArray marked;
    for (int i : r.marked) marked.append(i);
    record.insert(QStringLiteral("marked"), marked);
    e.insert(QStringLiteral("record"), record);
    e.insert(QStringLiteral("data"), QJsonObject());
    return e;
}

bool MatchHistory::add(const MatchRecord& record)
{
    if (record.moves.isEmpty()) return false;
    for (const auto& v : _entries) {
        const QJsonObject e = v.toObject();
        if (qint64(e.value(QStringLiteral("started_at")).toDouble()) == record.started_at &&
            e.value(QStringLiteral("mode")).toString() == record.mode) {
            return false;
        }
    }
    _entries.prepend(entry_for(record));
    while (_entries.size() > MAX_ENTRIES) _entries.removeLast();
    if (!_path.isEmpty()) {
        platform::write_atomically(_path, QJsonDocument(_entries).toJson(QJsonDocument::Compact));
    }
    emit changed();
    return true;
}

}  // namespace analysis
