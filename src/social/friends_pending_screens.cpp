/*
 * Fills the rows with a title, the peer's nickname when there is one, and a notice, all chosen by
 * the screen id.
 */
#include "social/friends_pending_screens.h"

#include <QJsonObject>
#include <QLabel>
#include <QString>

#include "social/friends_rows.h"
#include "social/social_ui.h"

namespace social {

void FriendsPendingScreens::build(SocialUi& hub, FriendsRows& rows, const QString& screen)
{
    QString title;
    QString text;
    QJsonObject peer;
    // Only "dm" sets a peer, so "ref" never gets a nickname line. Any other id leaves both texts
    // empty, yet the title and notice rows are still added.
    if (screen == QLatin1String("dm")) {
        peer = hub.dm_peer();
        title = QStringLiteral("MENSAGENS");
        text = QStringLiteral("As mensagens diretas ainda não estão disponíveis.");
    } else if (screen == QLatin1String("ref")) {
        title = QStringLiteral("CONVIDE SEUS AMIGOS");
        text = QStringLiteral("O link de convite ainda não está disponível.");
    }
    rows.label(title, 18, QColor(FriendsStyle::GOLD), true)
        ->setObjectName(QString::fromLatin1(TITLE_NAME));
    const QString nick = peer.value(QStringLiteral("nickname")).toString();
    if (!nick.isEmpty()) rows.label(nick, 17, QColor(FriendsStyle::CREAM), true);
    rows.empty(text);
}

}  // namespace social
