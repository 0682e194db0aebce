#pragma once

#include <QJsonArray>

#include "marcha/records.h"
#include "marcha/rules.h"
#include "standin/party_room.h"

namespace standin {

// A MARCHA REAL table: seats s and s + 2 play as one team. One rules object with a seed of
// the server's own judges every action, whoever sends it, and deals every hand; a client only
// names a move, which must be one the rules list for its seat now. A person's turn lasts
// `turn_ms`, after which the bot's choice is played for them; a bot plays after its think
// time. Turns pass over seats left without cards.
class MarchaRoom : public PartyRoom {
public:
    // `seed` 0: a fresh one from the system.
    MarchaRoom(QString id, Seats seats, Sender send, Timing timing, std::uint64_t seed = 0);

    QString game() const override;
    void start(qint64 now) override;
    void act(int seat, const QJsonValue& action, qint64 now) override;
    void tick(qint64 now) override;
    bool ended() const override;
    // 1 for both seats of the winning team, 2 for the others; 0 while the race runs.
    int placement(int seat) const override;

    const marcha::Rules& rules() const { return _rules; }
    // The game itself, for a table set up in a given position.
    marcha::Rules& rules() { return _rules; }

protected:
    QJsonObject snapshot_for(int seat, qint64 now) const override;
    void bot_took_over(int seat, qint64 now) override;

private:
    void _begin_turn(qint64 now);
    // Plays a move the rules accept and tells every seat: the move, then the turn or the end.
    void _play(int seat, const marcha::Move& move, bool timeout, qint64 now);
    // The bots' choice for the seat, which is also what a person's time-out plays.
    void _play_for(int seat, bool timeout, qint64 now);

    std::uint64_t _seed = 0;
    marcha::Rules _rules;
    bool _awaiting = false;  // the seat in turn is to act
    qint64 _due = 0;         // when the seat in turn is played for
    qint64 _turn_end = 0;    // a person's turn: when its time runs out
    // Until when the clients show what was sent (the countdown, the moves one after another);
    // a person's turn time runs from then.
    qint64 _shown_until = 0;
    // The log as sent, written again only when the rules' log has changed.
    mutable QJsonArray _log;
    mutable std::vector<std::string> _log_written;
};

}  // namespace standin
