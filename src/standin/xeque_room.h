#pragma once

#include <QJsonArray>
#include <array>
#include <string_view>

#include "standin/party_room.h"
#include "xeque/random.h"
#include "xeque/records.h"
#include "xeque/rules.h"

namespace standin {

// A XEQUE table: one rules object with a seed of the server's own judges every action,
// whoever sends it; the bots decide from what their seat may see. A person's turn lasts
// `turn_ms`, after which the rules play for them (one random card, or the last holder's
// accept); a bot acts after a think time. After a challenge the next round waits while the
// clients show the resolution.
class XequeRoom : public PartyRoom {
public:
    // `seed` 0: a fresh one from the system.
    XequeRoom(QString id, Seats seats, Sender send, Timing timing, std::uint64_t seed = 0);

    QString game() const override;
    void start(qint64 now) override;
    void act(int seat, const QJsonValue& action, qint64 now) override;
    void tick(qint64 now) override;
    bool ended() const override;
    int placement(int seat) const override;

    const xeque::Rules& rules() const { return _rules; }

protected:
    QJsonObject snapshot_for(int seat, qint64 now) const override;
    void bot_took_over(int seat, qint64 now) override;

private:
    enum class Next { nothing, turn, round };

    void _begin_turn(qint64 now);
    void _after_play(const xeque::PlayRecord& play, bool timeout, qint64 now);
    void _after_resolution(const xeque::Resolution& r, qint64 now);
    void _next_round(qint64 now);
    void _bot_acts(int seat, qint64 now);
    void _timeout(int seat, qint64 now);

    std::uint64_t _seed = 0;
    xeque::Rules _rules;
    xeque::Random _bots;
    std::array<std::string_view, SEATS> _profiles{};
    Next _next = Next::nothing;
    qint64 _due = 0;       // when the next step is taken
    qint64 _turn_end = 0;  // a person's turn: when its time runs out
    // Until when the clients show what was sent (the opening, a deal); a person's turn time
    // runs from then.
    qint64 _shown_until = 0;
    // The public log as sent, grown line by line: every seat gets the same, many times.
    mutable QJsonArray _log;
};

}  // namespace standin
