/*
 * Decides whether an account may wear a cosmetic item: an empty answer allows it, any other text
 * is the refusal. The id's form is checked first, then the club, founder and legend conditions,
 * then ownership, and last the rules of the field. The order matters, because those conditions
 * bind even when the item is listed as owned.
 */
#include "standin/look_rules.h"

#include <algorithm>

#include "cosmetics/avatar_groups.h"
#include "league/catalog.h"
#include "standin/bot_claim.h"

namespace standin {

namespace {

// An empty id passes here, since badge, title and frame accept one as no choice made.
bool plain_id(const QString& id)
{
    if (id.size() > 40) return false;
    for (QChar c : id) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')) return false;
    }
    return true;
}

QString not_owned()
{
    return QStringLiteral("Você ainda não desbloqueou este item.");
}

template <std::size_t N>
bool in(const std::array<QStringView, N>& group, const QString& id)
{
    return std::find(group.begin(), group.end(), QStringView(id)) != group.end();
}

QString avatar_refusal(const QString& id, const LookRules::Owner& owner)
{
    using namespace cosmetics::avatar_groups;
    if (in(INITIAL, id) || in(FREE_NEW, id)) return {};
    if (in(SHOP, id) || in(PASS_FREE, id) || in(PASS_CLUB, id))
        return owner.owned.contains(id) ? QString() : not_owned();
    if (in(CLUB, id)) return owner.club ? QString() : not_owned();
    if (in(FOUNDER, id) || in(FOUNDER_MORE, id)) return owner.founder ? QString() : not_owned();
    if (in(LEGEND, id)) return owner.legend ? QString() : not_owned();
    if (id.endsWith(QLatin1String("_reward"))) {
        // The suffix has 7 characters, so "abc_reward" leaves "abc", which must be on the bot
        // ladder before a win over it counts.
        const QString bot = id.chopped(7);
        if (!BotClaim::ladder().contains(bot)) return QStringLiteral("Item desconhecido.");
        return owner.defeated.contains(bot) ? QString() : not_owned();
    }
    return QStringLiteral("Item desconhecido.");
}

}  // namespace

QString LookRules::refusal(const QString& field, const QString& id, const Owner& owner)
{
    if (!plain_id(id)) return QStringLiteral("Item desconhecido.");
    // "club" must be the whole id or its prefix, while the founder word counts anywhere in the id.
    const bool club_item = id == QLatin1String("club") || id.startsWith(QLatin1String("club_"));
    const bool founder_item = id.contains(QLatin1String("fundador"));
    if (club_item && !owner.club) return not_owned();
    if (founder_item && !owner.founder) return not_owned();
    if (id == QLatin1String("lendario") && !owner.legend) return not_owned();
    if (owner.owned.contains(id)) return {};

    if (field == QLatin1String("avatar_id")) return avatar_refusal(id, owner);
    if (field == QLatin1String("badge")) {
        // A club or founder item that gets this far has already met its condition above, so it
        // needs no entry in the owned items.
        if (id.isEmpty() || id == QLatin1String("auto") || club_item || founder_item) return {};
        return not_owned();
    }
    if (field == QLatin1String("title")) {
        if (id.isEmpty() || club_item || founder_item || id == QLatin1String("lendario")) return {};
        return not_owned();
    }
    if (field == QLatin1String("frame")) {
        if (id.isEmpty() || id == QLatin1String("auto") || id == QLatin1String("liga") ||
            club_item || founder_item)
            return {};
        if (id.startsWith(QLatin1String("elo_"))) {
            const auto& ids = league::Catalog::IDS;
            const auto found = std::find(ids.begin(), ids.end(), QStringView(id).mid(4));
            if (found == ids.end()) return QStringLiteral("Item desconhecido.");
            // The place in IDS serves as the rank: with highest_league 2, places 0 to 2 are
            // allowed and place 3 is refused. Reordering IDS would change who may wear which
            // frame.
            const qsizetype league = found - ids.begin();
            return league <= owner.highest_league ? QString() : not_owned();
        }
        return not_owned();
    }
    return QStringLiteral("Item desconhecido.");
}

}  // namespace standin
