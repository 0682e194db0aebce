#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <optional>

#include "analysis/match_record.h"

namespace analysis {

// The match history, node `MatchHistory`: the player's last MAX_ENTRIES finished games of every
// mode, newest first, kept in "match_history.json" in the per-user data folder. Chess games come
// in through `add` with their whole match record; the four-seat modes bring entries of their own
// through `add_entry`. An entry is known by its start time, mode and game (`mode_id`).
class MatchHistory : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MatchHistory";
    inline static constexpr char FILE_NAME[] = "match_history.json";
    inline static constexpr int MAX_ENTRIES = 60;
    inline static constexpr char CHESS[] = "chess";
    inline static constexpr char CHESS_RULES[] = "chess-fide-1";

    explicit MatchHistory(QObject* parent = nullptr);

    // Where the file lives; the per-user data folder's file by default. Reads it.
    void set_file_path(const QString& path);
    QString file_path() const { return _path; }

    // A finished chess game: the entry stored, the older entry it repeats, or empty for a
    // record without moves.
    QJsonObject add(const MatchRecord& record);
    QJsonObject add(const QJsonObject& record_dict) { return add(MatchRecord::from_dict(record_dict)); }
    // A game of another mode, kept as given; empty when refused.
    QJsonObject add_entry(const QJsonObject& entry);
    const QJsonArray& entries() const { return _entries; }

    // The record kept in a chess entry; nothing for another game or an entry without one.
    static std::optional<MatchRecord> record_of(const QJsonObject& entry);
    static QJsonObject entry_for(const MatchRecord& record);
    static QString mode_name(const QString& mode);
    static QString result_name(const QString& result, const QString& mode);

signals:
    void changed();

private:
    void _load();
    QJsonObject _insert(const QJsonObject& entry);

    QString _path;
    QJsonArray _entries;
};

}  // namespace analysis
