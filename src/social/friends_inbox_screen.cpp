/*
 * Shows the friends whose record has an unread count above zero, the highest count first, or a
 * loading line until the service holds a list. Each row opens that friend's conversation through
 * the hub, passing "inbox" along with the id and the record. Nothing is kept here: every build
 * reads the service afresh.
 */
#include "social/friends_inbox_screen.h"

#include <QJsonObject>
#include <QLabel>
#include <algorithm>

#include "friends/friends_service.h"
#include "social/friends_rows.h"
#include "social/social_ui.h"
#include "ui_kit/art_button.h"

namespace social {

void FriendsInboxScreen::build(SocialUi& hub, FriendsRows& rows)
{
    const friends::FriendsService* f = hub.friends();
    SocialUi* h = &hub;
    rows.label(QStringLiteral("MENSAGENS"), 18, QColor(FriendsStyle::GOLD), true)
        ->setObjectName(QString::fromLatin1(TITLE_NAME));
    if (!f || !f->has_list()) {
        rows.label(QStringLiteral("Carregando…"), 15, QColor(FriendsStyle::GOLD), true);
    } else {
        QList<QJsonObject> unread;
        // A record without an `unread` number counts as 0 and is left out.
        for (const QJsonObject& r : f->friends())
            if (r.value(QStringLiteral("unread")).toInt() > 0) unread.append(r);
        // The sort is stable, so equal counts stay in the service's order: A 1, B 4, C 4 becomes
        // B, C, A.
        std::stable_sort(unread.begin(), unread.end(),
                         [](const QJsonObject& a, const QJsonObject& b) {
                             return a.value(QStringLiteral("unread")).toInt() >
                                    b.value(QStringLiteral("unread")).toInt();
                         });
        if (unread.isEmpty())
            rows.empty(QStringLiteral("Nenhuma mensagem nova."))
                ->setObjectName(QString::fromLatin1(EMPTY_NAME));
        for (const QJsonObject& r : unread) {
            const QString uid = r.value(QStringLiteral("user_id")).toString();
            const int n = r.value(QStringLiteral("unread")).toInt();
            // The action runs after this function has returned, so it holds copies of the id and
            // the record; `r` refers into a local list.
            QWidget* row = rows.row(
                r,
                n == 1 ? QStringLiteral("%1 mensagem nova").arg(n)
                       : QStringLiteral("%1 mensagens novas").arg(n),
                FriendsStyle::Status::Gold,
                {FriendsRows::Action{QStringLiteral("ABRIR"),
                                     [h, uid, r] { h->open_dm(uid, r, QStringLiteral("inbox")); },
                                     false,
                                     {},
                                     QStringLiteral("ico_chat")}});
            row->setObjectName(QString::fromLatin1(ROW_PREFIX) + uid);
        }
    }
    // Added in both branches, so the way to the full list is there while loading too.
    rows.button(QStringLiteral("VER TODOS OS AMIGOS"), [h] { h->show(QStringLiteral("list")); })
        ->setObjectName(QString::fromLatin1(ALL_NAME));
}

}  // namespace social
