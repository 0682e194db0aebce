/*
 * Builds the Portuguese label for a reward by trying two tables in turn, first the fixed avatars
 * and then the ladder bots' own, before falling back to a coming-soon text. An empty lookup result
 * means "no match", so no table entry may have an empty name.
 */
#include "bot/bot_ladder_ui.h"

#include <QHash>

namespace bot {

QString BotLadderUi::reward_text(const QJsonObject& reward, bool short_form)
{
    // A missing or non-text type reads as an empty string and ends here too.
    if (reward.value(QLatin1StringView("type")).toString() != QLatin1StringView("avatar"))
        return QStringLiteral("—");
    static const QHash<QString, QString> named{
        {QStringLiteral("warrior"), QStringLiteral("Guerreiro")},
        {QStringLiteral("archer"), QStringLiteral("Arqueira")},
        {QStringLiteral("mage"), QStringLiteral("Mago")},
        {QStringLiteral("paladin"), QStringLiteral("Paladino")},
    };
    // A missing id becomes an empty string, matches neither table and gets the coming-soon label.
    const QString id = reward.value(QLatin1StringView("id")).toString();
    const QString name = named.value(id);
    if (!name.isEmpty()) return QStringLiteral("Avatar ") + name;
    // A ladder bot's own avatar is won with the bot: it has its name.
    if (const QString ladder = ladder_avatar_name(id); !ladder.isEmpty()) return QStringLiteral("Avatar ") + ladder;
    return short_form ? QStringLiteral("Avatar em breve")
                      : QStringLiteral("Avatar exclusivo (em breve)");
}

QString BotLadderUi::ladder_avatar_name(const QString& avatar_id)
{
    // The keys are compared with the reward's id, not with the bot's id.
    static const QHash<QString, QString> NAMES{
        {"madeira_reward", "Rei de Madeira"},
        {"ferro_reward", "Torre de Ferro"},
        {"bronze_reward", "Cavalo de Bronze"},
        {"prata_reward", "Cavaleiro de Prata"},
        {"ouro_reward", "Rei Dourado"},
        {"platina_reward", "Rainha de Platina"},
        {"esmeralda_reward", "Druida Esmeralda"},
        {"diamante_reward", "Torre de Diamante"},
        {"mestre_reward", "Cavaleiro Mestre"},
        {"grande_mestre_reward", "Rei Grão-Mestre"},
        {"challenger_reward", "O Desafiante"},
    };
    return NAMES.value(avatar_id);
}

}  // namespace bot
