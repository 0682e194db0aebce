#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace analysis {

// One recorded chess match: who played, how it began, its moves and how it ended.
struct MatchRecord {
    QString mode;         // bot, local, ranked, casual
    QString human_color;  // "w" or "b"; empty for a local match
    QString player;
    QString opponent;
    QString match_id;
    QString start_fen;  // empty when the game began from the standard position
    QStringList moves;  // UCI texts
    QList<int> marked;  // indexes of moves marked for review
    QString result;     // win, loss, draw; in a local match w, b or draw
    QString result_reason;
    qint64 started_at = 0;  // Unix seconds
    qint64 finished_at = 0;
    bool finished = false;

    void finish(const QString& result_value, const QString& reason)
    {
        result = result_value;
        result_reason = reason;
        finished = true;
    }
};

}  // namespace analysis
