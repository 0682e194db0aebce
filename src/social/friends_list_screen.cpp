/*
 * Builds the friends list and the search results, both under the same search row. Records come
 * from the friends service, and each one becomes a row whose buttons call the hub with the
 * record's user id, or with the whole record where a conversation or an invitation needs it. The
 * builders change no friendship themselves; they only describe what is held when they run. Leaving
 * the results drops the held query and asks the hub for the list.
 */
#include "social/friends_list_screen.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

#include "account/account_service.h"
#include "friends/friends_service.h"
#include "social/friends_field_row.h"
#include "social/friends_box.h"
#include "social/friends_rows.h"
#include "social/social_ui.h"
#include "ui_kit/art_button.h"
#include "ui_kit/kit.h"

namespace social {

namespace {

using Status = FriendsStyle::Status;
using Action = FriendsRows::Action;

QString uid_of(const QJsonObject& record)
{
    // Gives an empty string when the id is missing or is not a string, so ids are expected as JSON
    // strings.
    return record.value(QStringLiteral("user_id")).toString();
}

}  // namespace

void FriendsListScreen::_search_row(SocialUi& hub, FriendsRows& rows, const QString& text)
{
    const FriendsStyle& s = rows.style();
    // Only this struct of pointers is local. The widgets belong to the rows' body and stay after
    // the function returns.
    const FriendsFieldRow made(s, rows.body(),
                               {"FriendSearchRow", SocialUi::SEARCH_NAME, SEARCH_BUTTON_NAME},
                               FIELD_MAX,
                               s.narrow ? QStringLiteral("Buscar jogador")
                                        : QStringLiteral("Buscar jogador pelo nickname"),
                               QStringLiteral("BUSCAR"));
    QWidget* row = made.row;
    QLineEdit* field = made.field;
    ui_kit::ArtButton* go = made.button;
    // The length limit is already set on the field, so a text longer than `FIELD_MAX` is cut here.
    field->setText(text);
    SocialUi* h = &hub;
    // The button and the Enter key do the same thing. Both read the field when they fire, not now,
    // and both connections end with the field because it is their context object.
    QObject::connect(go, &QAbstractButton::clicked, field,
                     [h, field] { h->search(field->text()); });
    QObject::connect(field, &QLineEdit::returnPressed, field,
                     [h, field] { h->search(field->text()); });
    // Hands the hub the field of this build, replacing whatever it was given by an earlier one.
    hub.set_search_field(field);
    rows.add(row);
}

void FriendsListScreen::build_list(SocialUi& hub, FriendsRows& rows)
{
    // Built before the early return below, so a player can search while the friends are still
    // loading.
    _search_row(hub, rows, {});
    const friends::FriendsService* f = hub.friends();
    // 1. Nothing held yet.
    if (!f || !f->has_list()) {
        // With a profile the list is on its way, so the text speaks of loading friends; without
        // one the hub's connecting text is shown instead.
        const bool profile = hub.account() && hub.account()->has_profile();
        rows.label(profile ? QStringLiteral("Carregando amigos…")
                           : QString::fromUtf8(SocialUi::CONNECTING),
                   16, QColor(FriendsStyle::GOLD), true);
        return;
    }
    SocialUi* h = &hub;
    // 2. The referral.
    const FriendsStyle& s = rows.style();
    auto* referral = rows.button(
        s.narrow ? QStringLiteral("CONVIDAR · +7 DIAS DE CLUB")
                 : QStringLiteral("CONVIDAR AMIGOS · GANHE 7 DIAS DE CLUB"),
        [h] { h->open_ref(); }, true, false, {}, QStringLiteral("ico_convite"));
    referral->setObjectName(QString::fromLatin1(REFERRAL_NAME));
    // 3. Requests received.
    if (!f->received().isEmpty()) {
        // The count in the title is the number of rows below it. This section, like the sent and
        // blocked ones, is left out entirely when it has no records.
        rows.section(QStringLiteral("PEDIDOS RECEBIDOS"), int(f->received().size()));
        for (const QJsonObject& r : f->received()) {
            // A copy for the click handlers; the loop's reference is gone by the time they run.
            const QString uid = uid_of(r);
            rows.row(r, QStringLiteral("novo pedido"), Status::Gold,
                     {Action{QStringLiteral("ACEITAR"),
                             [h, uid] { h->act(QStringLiteral("accept"), uid); }, true},
                      Action{QStringLiteral("RECUSAR"),
                             [h, uid] { h->act(QStringLiteral("decline"), uid); }}});
        }
    }
    // 4. Friends by presence, in the list's order within a group.
    const char* const STATES[] = {"online", "in_match", "offline"};
    // Each pass collects one group and shows its section even when empty, so the three presence
    // titles are on screen whenever a list is held.
    for (const char* state : STATES) {
        QList<QJsonObject> group;
        for (const QJsonObject& r : f->friends()) {
            const Status kind =
                FriendsStyle::presence_kind(r.value(QStringLiteral("presence")).toString());
            // Both sides go through `presence_kind`, so a friend is grouped by the kind that its
            // presence maps to, not by the exact word in the record.
            if (kind == FriendsStyle::presence_kind(QLatin1String(state))) group.append(r);
        }
        rows.section(FriendsStyle::presence_title(QLatin1String(state)), int(group.size()));
        if (group.isEmpty()) {
            // The hint to search appears once, under the online title, and only when there are no
            // friends at all. With no friends the other two groups show the plain empty text; with
            // one offline friend, the online and in-match groups do.
            const bool none =
                f->friends().isEmpty() && QLatin1String(state) == QLatin1String("online");
            rows.empty(
                none ? QStringLiteral("Você ainda não tem amigos. Busque pelo nickname acima.")
                     : QStringLiteral("Ninguém por aqui."));
            continue;
        }
        for (const QJsonObject& r : group) {
            const QString uid = uid_of(r);
            const QString presence = r.value(QStringLiteral("presence")).toString();
            // A missing count reads as 0 and gives the bare "MENSAGEM"; a count of 3 gives
            // "MENSAGEM (3)".
            const int unread = r.value(QStringLiteral("unread")).toInt();
            QList<Action> actions;
            // Offered whatever the presence, while the invitation below needs the friend to be
            // online. The record is copied into the handler because `group` lasts only for this
            // pass.
            actions.append(Action{unread > 0 ? QStringLiteral("MENSAGEM (%1)").arg(unread)
                                             : QStringLiteral("MENSAGEM"),
                                  [h, uid, r] { h->open_dm(uid, r, QStringLiteral("list")); },
                                  false,
                                  {},
                                  QStringLiteral("ico_chat")});
            if (FriendsStyle::presence_kind(presence) == Status::Online)
                actions.append(Action{QStringLiteral("CONVIDAR"),
                                      [h, r] { h->open_invite(r); },
                                      true,
                                      {},
                                      QStringLiteral("ico_convite")});
            rows.row(r, FriendsStyle::presence_text(presence),
                     FriendsStyle::presence_kind(presence), actions, true);
        }
    }
    // 5. Requests sent.
    if (!f->sent().isEmpty()) {
        // Sent requests can only be withdrawn here, so the row carries a single action under a dim
        // status.
        rows.section(QStringLiteral("PEDIDOS ENVIADOS"), int(f->sent().size()));
        for (const QJsonObject& r : f->sent()) {
            const QString uid = uid_of(r);
            rows.row(r, QStringLiteral("aguardando resposta"), Status::Dim,
                     {Action{QStringLiteral("CANCELAR"),
                             [h, uid] { h->act(QStringLiteral("cancel"), uid); }}});
        }
    }
    // 6. Blocked players.
    if (!f->blocked().isEmpty()) {
        rows.section(QStringLiteral("BLOQUEADOS"), int(f->blocked().size()));
        for (const QJsonObject& r : f->blocked()) {
            const QString uid = uid_of(r);
            rows.row(r, QStringLiteral("bloqueado"), Status::Dim,
                     {Action{QStringLiteral("DESBLOQUEAR"),
                             [h, uid] { h->act(QStringLiteral("unblock"), uid); }}});
        }
    }
}

void FriendsListScreen::build_search(SocialUi& hub, FriendsRows& rows)
{
    const friends::FriendsService* f = hub.friends();
    // Without a service the query is empty and, further down, so are the results; the screen is
    // still built with its way back.
    const QString query = f ? f->last_query() : QString();
    // Puts the searched text back into the new field, so the player can correct it instead of
    // typing it again.
    _search_row(hub, rows, query);
    SocialUi* h = &hub;
    rows.label(QStringLiteral("Resultados para \"%1\"").arg(query), 16, QColor(FriendsStyle::GOLD));
    const QList<QJsonObject> results = f ? f->results() : QList<QJsonObject>();
    if (results.isEmpty())
        rows.label(QStringLiteral("Nenhum jogador encontrado com esse nickname."), 15,
                   QColor(FriendsStyle::DIM), true);
    for (const QJsonObject& r : results) {
        const QString uid = uid_of(r);
        QString relation = r.value(QStringLiteral("relation")).toString();
        // A result without a relation is treated as a stranger, so it gets the button to add.
        if (relation.isEmpty()) relation = QStringLiteral("none");
        QString status;
        QList<Action> actions;
        // The relation decides both the status and the action. Only strangers and players who have
        // sent a request get a button; friends, sent requests and blocked players get a status
        // alone. A value outside these five leaves both empty, and the row still appears.
        if (relation == QLatin1String("none")) {
            actions.append(Action{QStringLiteral("ADICIONAR"),
                                  [h, uid] { h->act(QStringLiteral("request"), uid); }, true});
        } else if (relation == QLatin1String("friend")) {
            status = QStringLiteral("amigo");
        } else if (relation == QLatin1String("request_sent")) {
            status = QStringLiteral("pedido enviado");
        } else if (relation == QLatin1String("request_received")) {
            status = QStringLiteral("novo pedido");
            actions.append(Action{QStringLiteral("ACEITAR"),
                                  [h, uid] { h->act(QStringLiteral("accept"), uid); }, true});
        } else if (relation == QLatin1String("blocked")) {
            status = QStringLiteral("bloqueado");
        }
        rows.row(r, status, Status::Dim, actions);
    }
    rows.button(QStringLiteral("VOLTAR PARA A LISTA"), [h] {
        // The service is asked for again at the click and checked for null. The query is dropped
        // before the list is requested, so the list is not built while the old search is still
        // held.
        if (h->friends()) h->friends()->drop_query();
        h->show(QStringLiteral("list"));
    });
}

}  // namespace social
