#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "standin/match_engine.h"
#include "standin/service.h"

class QWebSocket;

namespace standin {

class PartyService;

// The voice grants of online matches ("voice_join", "voice_renew", "voice_leave"): a player of
// a chess match, or a person seated at a four-seat table, gets a token of the match's channel
// of its own, for its seat, and every other player of the match hears "voice_peer" when it
// enters or leaves. Everything is judged against the seat the sender's link holds now: a
// match the sender does not play, or one that is over, is refused ("voice_denied") and
// changes nothing. Tokens are never written to the log. The uid is the seat: 1 White and 2
// Black in chess, the absolute seat + 1 at a table.
class VoiceService : public Service {
public:
    inline static constexpr char APP_ID[] = "veldor-standin";
    static constexpr int TTL_S = 3600;

    using Sender = std::function<void(QWebSocket*, const QJsonObject&)>;

    VoiceService(MatchEngine& matches, PartyService& tables, Sender send);

    // Who sends on a link.
    std::function<MatchEngine::Peer(const Link&)> peer_of;

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;
    // A dropped link leaves every voice it was in; the others hear it.
    void link_closed(QWebSocket* socket);

    // The seats in voice in a match (uid -> name), for tests and the operator.
    QHash<int, QString> in_voice(const QString& match_id) const
    {
        return _in_voice.value(match_id);
    }

private:
    // One player's place in a match as the claim was checked: its uid, name, the others' links
    // and everybody's names.
    struct Place {
        QString kind;
        int uid = 0;
        QString name;
        bool over = false;
        QList<QPair<int, QWebSocket*>> others;  // uid and link of every other person present
        QList<QPair<int, QString>> names;       // every person's uid and name
    };
    // The sender's place in the match (none when it plays no seat there), and the code and text
    // of the refusal a join would get: not a player, or the match is over.
    std::optional<Place> _place(const Call& call, const QString& kind, const QString& match_id,
                                QString* code, QString* text) const;
    void _join(const Call& call);
    void _renew(const Call& call);
    void _leave(const Call& call);
    void _grant(const Call& call, const QString& match_id, const Place& place, bool renew);
    void _peer(const QString& match_id, const Place& place, bool joined);
    // Out of a match's voice; false when the seat was not in it.
    bool _drop(const QString& match_id, int uid);

    MatchEngine& _matches;
    PartyService& _tables;
    Sender _send;
    QHash<QString, QHash<int, QString>> _in_voice;  // match id -> uid -> name
    QHash<QString, QString> _kinds;                 // match id -> kind, once granted
    struct Held {
        QString match_id;
        int uid = 0;
        QString name;
    };
    // The links of the people of a match now, but the seat's own.
    QList<QWebSocket*> _others_now(const QString& match_id, int uid) const;
    QHash<QWebSocket*, QList<Held>> _held;  // the voices each link is in
};

}  // namespace standin
