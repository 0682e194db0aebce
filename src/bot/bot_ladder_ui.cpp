#include "bot/bot_ladder_ui.h"

#include <QHash>

namespace bot {

QString BotLadderUi::reward_text(const QJsonObject& reward, bool short_form)
{
    if (reward.value(QLatin1StringView("type")).toString() != QLatin1StringView("avatar"))
        return QStringLiteral("—");
    static const QHash<QString, QString> named{
        {QStringLiteral("warrior"), QStringLiteral("Guerreiro")},
        {QStringLiteral("archer"), QStringLiteral("Arqueira")},
        {QStringLiteral("mage"), QStringLiteral("Mago")},
        {QStringLiteral("paladin"), QStringLiteral("Paladino")},
    };
    const QString name = named.value(reward.value(QLatin1StringView("id")).toString());
    if (!name.isEmpty()) return QStringLiteral("Avatar ") + name;
    return short_form ? QStringLiteral("Avatar em breve")
                      : QStringLiteral("Avatar exclusivo (em breve)");
}

}  // namespace bot
