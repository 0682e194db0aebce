#include "standin/look_rules.h"

#include "standin/bot_claim.h"

namespace standin {

namespace {

const QStringList LEAGUES{
    QStringLiteral("madeira"),       QStringLiteral("ferro"),     QStringLiteral("bronze"),
    QStringLiteral("prata"),         QStringLiteral("ouro"),      QStringLiteral("platina"),
    QStringLiteral("esmeralda"),     QStringLiteral("diamante"),  QStringLiteral("mestre"),
    QStringLiteral("grande_mestre"), QStringLiteral("challenger")};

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

}  // namespace

QString LookRules::refusal(const QString& field, const QString& id, const Owner& owner)
{
    if (!plain_id(id)) return QStringLiteral("Item desconhecido.");
    const bool club_item = id == QLatin1String("club") || id.startsWith(QLatin1String("club_"));
    const bool founder_item = id.contains(QLatin1String("fundador"));
    if (club_item && !owner.club) return not_owned();
    if (founder_item && !owner.founder) return not_owned();
    if (id == QLatin1String("lendario")) return not_owned();

    if (field == QLatin1String("avatar_id")) {
        if (id.isEmpty()) return QStringLiteral("Item desconhecido.");
        if (id.endsWith(QLatin1String("_reward"))) {
            const QString bot = id.chopped(7);
            if (!BotClaim::ladder().contains(bot)) return QStringLiteral("Item desconhecido.");
            if (!owner.defeated.contains(bot)) return not_owned();
        }
        return {};
    }
    if (field == QLatin1String("badge")) {
        if (id.isEmpty() || id == QLatin1String("auto") || club_item || founder_item) return {};
        return not_owned();
    }
    if (field == QLatin1String("title")) {
        if (id.isEmpty() || club_item || founder_item) return {};
        return not_owned();
    }
    if (field == QLatin1String("frame")) {
        if (id.isEmpty() || id == QLatin1String("auto") || id == QLatin1String("liga") ||
            club_item || founder_item)
            return {};
        if (id.startsWith(QLatin1String("elo_"))) {
            const qsizetype league = LEAGUES.indexOf(id.mid(4));
            if (league < 0) return QStringLiteral("Item desconhecido.");
            return league <= owner.highest_league ? QString() : not_owned();
        }
        return not_owned();
    }
    return QStringLiteral("Item desconhecido.");
}

}  // namespace standin
