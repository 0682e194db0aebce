#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include "chess/result.h"

// The voice of one online match: the client asks for a grant once its microphone is ready,
// the server answers with a token of the match's channel and tells each seat when another
// enters or leaves. A uid is a seat of the match: 1 White and 2 Black in chess, 1-4 at a
// four-seat table (absolute seat + 1).
namespace protocol::voice {

inline constexpr QLatin1StringView PREFIX{"voice_"};
// Client to server.
inline constexpr QLatin1StringView JOIN{"voice_join"};
inline constexpr QLatin1StringView RENEW{"voice_renew"};
inline constexpr QLatin1StringView LEAVE{"voice_leave"};
// Server to client.
inline constexpr QLatin1StringView GRANTED{"voice_granted"};
inline constexpr QLatin1StringView DENIED{"voice_denied"};
inline constexpr QLatin1StringView PEER{"voice_peer"};

// The match kinds.
inline constexpr QLatin1StringView RANKED{"ranked"};
inline constexpr QLatin1StringView CASUAL{"casual"};
inline constexpr QLatin1StringView XEQUE{"xeque"};
inline constexpr QLatin1StringView MARCHA{"marcha"};
// A refused renewal with this code ends the voice quietly.
inline constexpr QLatin1StringView MATCH_OVER{"match_over"};

// "voice_join" (kind and match) and "voice_renew" (match only).
struct Join {
    QString kind;
    QString match_id;
};
QJsonObject write(const Join& join);
chess::Result<Join> read_join(const QJsonObject& message);
QJsonObject write_renew(const QString& match_id);
// The match of a "voice_renew".
chess::Result<QString> read_renew(const QJsonObject& message);

// "voice_leave".
struct Leave {
    QString match_id;
    QString reason;
};
QJsonObject write(const Leave& leave);
chess::Result<Leave> read_leave(const QJsonObject& message);

struct Participant {
    int uid = 0;
    QString name;
    bool operator==(const Participant&) const = default;
};

// "voice_granted": a grant, or with `renew` a renewed token.
struct Granted {
    QString match_id;
    QString kind;
    QString app_id;
    QString channel;
    QString token;
    int uid = 0;
    int ttl = 0;
    QList<Participant> participants;
    bool renew = false;
};
QJsonObject write(const Granted& granted);
// Lenient, as a client reads: missing fields read empty, 0 or false; an entry without a name
// gets an empty name.
Granted read_granted(const QJsonObject& message);

// "voice_denied".
struct Denied {
    QString match_id;
    QString code;
    QString message;
    bool renew = false;
};
QJsonObject write(const Denied& denied);
Denied read_denied(const QJsonObject& message);

// "voice_peer": another seat entered (`joined`) or left the voice.
struct Peer {
    QString match_id;
    int uid = 0;
    QString name;  // empty: not sent
    bool joined = false;
};
QJsonObject write(const Peer& peer);
Peer read_peer(const QJsonObject& message);

// The match a voice message names; empty when it names none or it is not text.
QString match_of(const QJsonObject& message);

}  // namespace protocol::voice
