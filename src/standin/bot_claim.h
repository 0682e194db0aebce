#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace standin {

// The server's check of a ladder win before it is recorded: the bot must be on the ladder
// and open to this player, and the claimed moves, replayed from the standard start with the
// full rules, must end in the bot's side being mated on the board.
class BotClaim {
public:
    // The ladder in order; each bot opens when the one before it is beaten.
    static const QStringList& ladder();
    static bool unlocked(const QString& bot_id, const QStringList& defeated);
    // The reward avatar of a ladder bot ("<bot>_reward").
    static QString reward_avatar(const QString& bot_id)
    {
        return bot_id + QStringLiteral("_reward");
    }

    // Longest game accepted, in plies; nothing real comes near it.
    inline static constexpr int MAX_PLIES = 1200;

    struct Verdict {
        bool ok = false;
        QString code;     // "bad_claim", "locked", "not_mate" when refused
        QString message;  // Portuguese, for the player
    };
    static Verdict check(const QString& bot_id, const QString& human_color, const QJsonValue& moves,
                         const QStringList& defeated);
};

}  // namespace standin
