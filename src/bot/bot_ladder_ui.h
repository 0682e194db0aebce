#pragma once

#include <QJsonObject>
#include <QString>

namespace bot {

// Texts of the ladder pages.
class BotLadderUi {
public:
    BotLadderUi() = delete;

    // The one-line label of a bot's reward: "—" for anything but an avatar, the avatar's name
    // for the four starting avatars and the ladder's own avatars, else the "coming soon" label
    // (shorter with `short_form`).
    static QString reward_text(const QJsonObject& reward, bool short_form = false);
    // The display name of an avatar a ladder bot rewards ("Rei de Madeira"), empty for others.
    static QString ladder_avatar_name(const QString& avatar_id);
};

}  // namespace bot
