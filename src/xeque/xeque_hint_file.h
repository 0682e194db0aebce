#pragma once

#include <QString>

namespace xeque {

// The XEQUE hint's memory in the per-user file xeque_dica.cfg (section `dica`): whether the
// player has ever called XEQUE (`usou`) and in how many matches the hint was shown
// (`partidas`). The hint shows in at most the first HINT_GAMES matches and never again once
// the player has challenged.
class HintFile {
public:
    static constexpr char SECTION[] = "dica";
    static constexpr char USED[] = "usou";
    static constexpr char GAMES[] = "partidas";

    explicit HintFile(QString name);

    // A new match: whether the hint shows in it (counting the match when it does).
    bool new_game(int max_games);
    // The player called XEQUE; the hint stays off from now on. `hint_on` is the hint's
    // current state.
    void used(bool hint_on);

private:
    QString _name;
};

}  // namespace xeque
