/*
 * Asks the player to confirm before a friend is removed, a player blocked or reported, or a
 * conversation reported. The hub carries the state between the two steps: ask hands it the action,
 * the user id and the wording, and build reads the question back to lay out title, text and two
 * buttons. A question must therefore be set on the hub before build runs. Confirming calls the
 * hub's act, while cancelling only changes the page.
 */
#include "social/friends_confirm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QString>

#include "social/friends_rows.h"
#include "social/social_ui.h"
#include "ui_kit/art_button.h"

namespace social {

// The action is matched exactly against four names; with another one the hub is not called and no
// question is set.
void FriendsConfirm::ask(SocialUi& hub, const QString& action, const QString& uid,
                         const QString& nickname)
{
    if (action == QLatin1String("remove")) {
        hub.ask(action, uid, QStringLiteral("REMOVER AMIGO?"),
                QStringLiteral("%1 deixará de ser seu amigo. Vocês podem voltar a se adicionar "
                               "depois.")
                    .arg(nickname));
    } else if (action == QLatin1String("block")) {
        hub.ask(action, uid, QStringLiteral("BLOQUEAR JOGADOR?"),
                QStringLiteral("%1 não poderá te enviar pedidos, mensagens ou convites, e deixa de "
                               "te encontrar na busca. A amizade (se houver) é desfeita.")
                    .arg(nickname));
    } else if (action == QLatin1String("report")) {
        hub.ask(action, uid, QStringLiteral("DENUNCIAR JOGADOR?"),
                QStringLiteral("A equipe VELDOR vai analisar o perfil de %1 (nome e foto) e as "
                               "mensagens privadas que ele te enviou. Use para ofensa, assédio, "
                               "golpe ou nome impróprio. Denúncia falsa pode gerar punição.")
                    .arg(nickname));
    } else if (action == QLatin1String("report_dm")) {
        hub.ask(action, uid, QStringLiteral("DENUNCIAR CONVERSA?"),
                QStringLiteral("A equipe VELDOR vai receber as últimas mensagens que %1 te enviou "
                               "para análise. Ele não fica sabendo quem denunciou.")
                    .arg(nickname.isEmpty() ? QStringLiteral("o jogador") : nickname),
                QStringLiteral("dm"));
    }
}

void FriendsConfirm::build(SocialUi& hub, FriendsRows& rows)
{
    const SocialUi::Question& q = hub.question();
    rows.label(q.title, 20, QColor(FriendsStyle::GOLD), true)
        ->setObjectName(QStringLiteral("ConfirmTitle"));
    rows.label(q.text, 16, QColor(FriendsStyle::CREAM), true)
        ->setObjectName(QStringLiteral("ConfirmText"));
    SocialUi* h = &hub;
    // The handlers run after build has returned, so they capture this copy and act on the question
    // the page showed, even if the hub has since been given another.
    const SocialUi::Question question = q;
    // The two answers in a column of their own, narrower than the body on the wide page.
    auto* holder = new QWidget(rows.body());
    auto* outer = new QHBoxLayout(holder);
    outer->setContentsMargins(0, rows.style().px(6), 0, 0);
    auto* col = new QVBoxLayout;
    col->setSpacing(rows.style().px(8));
    // Stretches of 1, 6 and 1 give the buttons about three quarters of the width, roughly 300 of
    // 400 pixels.
    outer->addStretch(1);
    outer->addLayout(col, 6);
    outer->addStretch(1);
    auto* yes = rows.style().button(QStringLiteral("CONFIRMAR"), true, false, {}, {}, holder);
    yes->setObjectName(QString::fromLatin1(CONFIRM_NAME));
    // With holder as the context the connection ends when holder is destroyed; the hub is held by
    // plain pointer and must outlive it.
    QObject::connect(yes, &QAbstractButton::clicked, holder, [h, question] {
        const bool sent = h->act(question.action, question.user_id);
        // A reported conversation goes on at once; the others wait for the answer.
        if (sent && question.action == QLatin1String("report_dm")) h->show(QStringLiteral("dm"));
    });
    auto* no = rows.style().button(QStringLiteral("CANCELAR"), false, false, {}, {}, holder);
    no->setObjectName(QString::fromLatin1(CANCEL_NAME));
    QObject::connect(no, &QAbstractButton::clicked, holder, [h, question] {
        // A question that names no page to return to goes back to the profile.
        h->show(question.back_to.isEmpty() ? QStringLiteral("profile") : question.back_to);
    });
    col->addWidget(yes);
    col->addWidget(no);
    rows.add(holder);
}

}  // namespace social
