#pragma once

#include <QString>
#include <QStringList>

namespace standin {

// What a player may wear. The server grants only looks the account owns: the free avatars,
// ladder reward avatars after their bot is beaten, league-medal frames up to the highest
// league reached over all rhythms, Club, founder and legend items with those memberships,
// store and season-pass items once owned (the crown shop's list).
// Every other id is unknown.
class LookRules {
public:
    struct Owner {
        QStringList defeated;  // ladder bot ids
        int highest_league = 0;
        bool founder = false;
        bool club = false;
        bool legend = false;
        QStringList owned;  // store and season-pass items
    };

    // Empty when `id` may be worn in `field` ("avatar_id", "badge", "title", "frame"),
    // else the Portuguese reason.
    static QString refusal(const QString& field, const QString& id, const Owner& owner);
};

}  // namespace standin
