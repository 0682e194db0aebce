#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace rooms_bench {

// What one seat sent and is waiting to see answered.
struct Sent {
    int revision = -1;     // the revision it was made on
    bool restart = false;  // a restart vote rather than a move or a promotion
};

// Whether a state from the server answers what the seat `color` ('w' or 'b') sent. A move or
// a promotion is answered by the first state past the revision it was made on. A restart vote
// is answered by the first state that counts it: the revision only moves on once the other
// seat votes too, and waiting for that would time the opponent's thinking, not the server.
inline bool answers(const QJsonObject& state, const Sent& sent, char color)
{
    if (state.value(QStringLiteral("revision")).toInt() > sent.revision) return true;
    if (!sent.restart) return false;
    const QString mine = QString(QChar::fromLatin1(color));
    for (const QJsonValue& v : state.value(QStringLiteral("restart_votes")).toArray()) {
        if (v.toString() == mine) return true;
    }
    return false;
}

}  // namespace rooms_bench
