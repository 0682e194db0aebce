#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include "analysis/match_record.h"

namespace analysis {

// The match history, node `MatchHistory`: the last MAX_ENTRIES finished matches of every
// mode, newest first, kept in "match_history.json" in the per-user data folder.
class MatchHistory : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MatchHistory";
    inline static constexpr char FILE_NAME[] = "match_history.json";
    inline static constexpr int MAX_ENTRIES = 60;

    explicit MatchHistory(QObject* parent = nullptr);

    // Where the file lives; the per-user data folder's file by default.
    void set_file_path(const QString& path);
    QString file_path() const { return _path; }

    // Ignores a record without moves, and a repeat of an entry's start time and mode.
    bool add(const MatchRecord& record);
    const QJsonArray& entries() const { return _entries; }

    static QJsonObject entry_for(const MatchRecord& record);

signals:
    void changed();

private:
    void _load();

    QString _path;
    QJsonArray _entries;
};

}  // namespace analysis
