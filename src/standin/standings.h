#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <utility>

#include "chess/result.h"

namespace standin {

// One account's standing in one ranked rhythm, as the account state's `ranked` and a
// result's `stats` carry it.
struct Standing {
    int league = 0;  // 0 madeira ... 10 challenger
    int pl = 0;      // 0..100
    int highest_league = 0;
    int wins = 0;
    int losses = 0;
    int draws = 0;
    int matches = 0;

    QJsonObject json() const;
};

// What one finished ranked match does to a standing.
struct PlChange {
    Standing before;
    Standing after;
    int change = 0;  // pl_after - pl_before inside the league the player ends in
    bool promoted = false;
    bool demoted = false;
    bool early = false;
};

// The league point arithmetic. A win gives 20 PL, a loss takes 15, a draw gives 3; a match
// decided before EARLY_PLIES plies counts half. Passing 100 PL promotes to the next league
// with the rest carried; falling below 0 demotes with 100 minus the shortfall, except in the
// first league, which never goes below 0. The top league keeps at most 100 PL. The top league
// holds a limited number of players: while it is full, the league under it stops at 100 PL.
struct PlRules {
    inline static constexpr int WIN = 20;
    inline static constexpr int LOSS = 15;
    inline static constexpr int DRAW = 3;
    inline static constexpr int EARLY_PLIES = 10;
    inline static constexpr int TOP_LEAGUE = 10;

    // `outcome` is "win", "loss" or "draw"; `top_open`: the top league has a free place.
    static PlChange apply(const Standing& before, const QString& outcome, int plies,
                          bool top_open = true);
};

// The ranked standings, in the stand-in's database (a table of its own, on a connection of
// its own), so leagues and PL survive a restart.
class Standings {
public:
    Standings() = default;
    ~Standings();
    Standings(const Standings&) = delete;
    Standings& operator=(const Standings&) = delete;

    chess::Result<bool> open(const QString& folder);
    void close();
    // The stored standing, or a new one.
    Standing get(const QString& user_id, const QString& mode);
    bool put(const QString& user_id, const QString& mode, const Standing& standing);
    // Every stored standing of a rhythm, by account.
    QList<std::pair<QString, Standing>> all(const QString& mode);
    // How many players of that rhythm stand in that league.
    int count_in_league(const QString& mode, int league);
    // Whether any standing of the account is stored.
    bool has(const QString& user_id);
    // Every standing of an account, gone (its deletion).
    bool forget(const QString& user_id);
    // Goes up with every write, so what is built from the standings knows when to build anew.
    quint64 revision() const { return _revision; }

private:
    QString _connection;
    quint64 _revision = 0;
};

}  // namespace standin
