#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantList>

namespace xeque {

class Rules;

// The match history entry of a XEQUE match, finished ("win", "loss") or abandoned
// ("abandon").
struct HistoryMatch {
    const Rules* rules = nullptr;
    QString result;
    bool online = false;
    QString room_id;          // only at an online table
    QVariantList players;     // the table's player entries (online)
    qint64 started_at = 0;    // seconds since the epoch
    qint64 finished_at = 0;
    qint64 duration_s = 0;
};

QJsonObject history_entry(const HistoryMatch& m);

// The player's placement for the entry: the rules' placement, except that an abandon while
// the player is still in play counts the seats still alive.
int history_placement(const Rules& rules, const QString& result);

}  // namespace xeque
