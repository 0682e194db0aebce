/*
 * Builds three screens that end in an invitation: rhythms and tables for a friend already chosen,
 * a list of friends to choose from, and the two ways to play a card table. The peer, the picker's
 * game and the sending mark are read from the hub while building, and a click hands the choice
 * back to the hub. The widgets take their state at build time, so a change in the hub shows only
 * once the screen is built again. The helpers at the top are shared by these builders.
 */
#include "social/friends_invite_screens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>

#include "account/account_service.h"
#include "friends/friends_service.h"
#include "social/friends_pictures.h"
#include "social/friends_rows.h"
#include "social/social_ui.h"
#include "ui_kit/art_button.h"

namespace social {

namespace {

using Status = FriendsStyle::Status;
using Action = FriendsRows::Action;

QString text_of(const QJsonObject& o, const char* key)
{
    // A missing key, or a value that is not a string, gives an empty string.
    return o.value(QLatin1StringView(key)).toString();
}

void sending_line(SocialUi& hub, FriendsRows& rows)
{
    // Without an invitation under way no row is added, so callers can end with this call
    // unconditionally.
    if (!hub.invite_sending()) return;
    rows.label(QString::fromUtf8(FriendsInviteScreens::SENDING), 15, QColor(FriendsStyle::GOLD),
               true)
        ->setObjectName(QString::fromLatin1(FriendsInviteScreens::SENDING_NAME));
}

// A grid of primary buttons: one column in the narrow layout, two otherwise.
struct Choice {
    QString text;
    QString name;
    // Runs on a click, long after the builder has returned, so it must own or outlive whatever it
    // uses.
    std::function<void()> step;
};
// Fills the grid row by row in the order of `choices`, with every button enabled or disabled
// together by the hub's sending mark.
void choice_grid(SocialUi& hub, FriendsRows& rows, const QList<Choice>& choices)
{
    const FriendsStyle& s = rows.style();
    auto* holder = new QWidget(rows.body());
    holder->setObjectName(QStringLiteral("InviteChoices"));
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(s.px(10));
    grid->setVerticalSpacing(s.px(8));
    const int columns = s.narrow ? 1 : 2;
    // Each button's text fits its own column.
    FriendsStyle cell = s;
    // The gap between columns is taken off before dividing: if `s.px(10)` is 10, a body of 410 in
    // two columns gives each button 200. A body width of 0 or less is passed on as it is.
    if (cell.body_width > 0) cell.body_width = (s.body_width - s.px(10) * (columns - 1)) / columns;
    for (int i = 0; i < choices.size(); ++i) {
        auto* b = cell.button(choices[i].text, true, false, {}, {}, holder);
        b->setObjectName(choices[i].name);
        // An explicit minimum of 1 replaces the button's own minimum, so a long text cannot push
        // its column wider than its share.
        b->setMinimumWidth(1);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setEnabled(!hub.invite_sending());
        // The step is copied into the connection, which matters because callers pass lists that
        // are gone by the time of the click. With `holder` as the context, the connection ends
        // when the grid is destroyed.
        QObject::connect(b, &QAbstractButton::clicked, holder, choices[i].step);
        // With two columns, the button at index 3 lands in row 1, column 1; with one column, the
        // row is simply the index.
        grid->addWidget(b, i / columns, i % columns);
    }
    // Equal stretch shares the spare width evenly between the columns.
    for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
    rows.add(holder);
}

// The invited friend: the round picture with its frame, the badge seal, the name.
void peer_header(FriendsRows& rows, const QJsonObject& peer)
{
    const FriendsStyle& s = rows.style();
    auto* head = new QWidget(rows.body());
    head->setObjectName(QStringLiteral("InvitePeer"));
    auto* line = new QHBoxLayout(head);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(s.px(10));
    line->addStretch(1);
    line->addWidget(rows.pictures().avatar(head, peer, s.px(44), false));
    // A null seal adds nothing, so the name then follows the picture directly.
    if (QWidget* seal = FriendsPictures::seal(head, peer, s.px(30))) line->addWidget(seal);
    auto* title = s.line(QStringLiteral("CONVIDAR %1").arg(text_of(peer, "nickname")), 20,
                         QColor(FriendsStyle::CREAM), head);
    title->setObjectName(QString::fromLatin1(FriendsInviteScreens::TITLE_NAME));
    // Its own width while there is room, cut with an ellipsis when there is not.
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    line->addWidget(title);
    line->addStretch(1);
    rows.add(head);
}

}  // namespace

QString FriendsInviteScreens::game_name(const QString& game)
{
    // The strings compared here are the hub's game ids, matched exactly and with case. An unknown
    // or empty id falls through to the empty string.
    if (game == QLatin1String("chess")) return QStringLiteral("JOGAR ONLINE · xadrez casual");
    if (game == QLatin1String("marcha")) return QStringLiteral("MARCHA REAL");
    if (game == QLatin1String("xeque")) return QStringLiteral("XEQUE");
    return {};
}

void FriendsInviteScreens::build_pick(SocialUi& hub, FriendsRows& rows)
{
    // The click handlers store this pointer, since they run after the `hub` reference of this call
    // has ended; the hub has to outlive the widgets.
    SocialUi* h = &hub;
    // 1. The friend.
    peer_header(rows, hub.invite_peer());
    rows.label(QStringLiteral("Partida Casual · sem PL · o convite vale 60 s"), 14,
               QColor(FriendsStyle::DIM), true);
    // 2. The rhythms.
    rows.label(QStringLiteral("Escolha o tempo:"), 16, QColor(FriendsStyle::GOLD), true);
    QList<Choice> rhythms;
    for (const Rhythm& r : INVITE_MODES) {
        const QString id(r.id);
        // The id goes both into the object name and into the invitation. The entry for 5 minutes
        // reads "RÁPIDA · 5 min", is named "Invite_casual_5min" and sends "casual_5min".
        rhythms.append({QStringLiteral("%1 · %2 min").arg(QString::fromUtf8(r.name)).arg(r.minutes),
                        QStringLiteral("Invite_%1").arg(id), [h, id] { h->send_invite(id); }});
    }
    choice_grid(hub, rows, rhythms);
    // 3. From a friend, the card tables too.
    if (hub.picker_game().isEmpty()) {
        rows.label(QStringLiteral("Ou um modo de cartas:"), 16, QColor(FriendsStyle::GOLD), true);
        // Makes a click handler for one table. It stores the bare character pointers, which is
        // sound only for strings that live as long as the program, such as the literals passed
        // below. The game id is sent for the first two arguments, and the table is the third.
        const auto table = [h](const char* game, const char* table) {
            return [h, game, table] {
                h->send_invite(QLatin1String(game), QLatin1String(game), QLatin1String(table));
            };
        };
        choice_grid(hub, rows,
                    {{QStringLiteral("MARCHA REAL · dupla contra 2 bots"),
                      QStringLiteral("Invite_marcha_bots"), table("marcha", "bots")},
                     {QStringLiteral("MARCHA REAL · dupla ONLINE"),
                      QStringLiteral("Invite_marcha_online"), table("marcha", "online")},
                     {QStringLiteral("XEQUE · vocês + 2 bots"), QStringLiteral("Invite_xeque_bots"),
                      table("xeque", "bots")},
                     {QStringLiteral("XEQUE · ONLINE juntos"),
                      QStringLiteral("Invite_xeque_online"), table("xeque", "online")}});
    }
    // Comes last, so the line stands below all the choices, whether or not the card tables were
    // added.
    sending_line(hub, rows);
}

void FriendsInviteScreens::build_friends(SocialUi& hub, FriendsRows& rows)
{
    SocialUi* h = &hub;
    // 1. What this is.
    rows.label(QStringLiteral("CONVIDAR AMIGO"), 20, QColor(FriendsStyle::CREAM), true)
        ->setObjectName(QString::fromLatin1(TITLE_NAME));
    rows.label(game_name(hub.picker_game()), 16, QColor(FriendsStyle::GOLD), true);
    rows.label(QStringLiteral("Toque em CONVIDAR ao lado de um amigo online. O convite vale 60 s."),
               14, QColor(FriendsStyle::DIM), true);
    // 2. Nothing to pick from yet.
    if (!hub.account() || !hub.account()->has_profile()) {
        // Each of the three checks that follow leaves the screen with its heading and one
        // explanation. The account comes first, so a player without a profile is asked to log in
        // rather than shown a loading line.
        rows.label(QStringLiteral("Entre na sua conta para convidar amigos."), 15,
                   QColor(FriendsStyle::ERROR), true);
        return;
    }
    const friends::FriendsService* f = hub.friends();
    if (!f || !f->has_list()) {
        rows.label(QStringLiteral("Carregando amigos…"), 16, QColor(FriendsStyle::GOLD), true);
        return;
    }
    if (f->friends().isEmpty()) {
        rows.empty(QStringLiteral(
            "Você ainda não tem amigos. Abra AMIGOS na tela inicial e busque pelo nickname."));
        return;
    }
    // 3. Online friends first, then those in a match, then the rest.
    for (const Status group : {Status::Online, Status::InMatch, Status::Offline}) {
        // The list is walked once per group, which keeps the service's order inside each one: A
        // offline, B online, C online is shown as B, C, A.
        for (const QJsonObject& r : f->friends()) {
            const QString presence = text_of(r, "presence");
            if (FriendsStyle::presence_kind(presence) != group) continue;
            // Stays empty for friends who are not online, and for everybody while an invitation is
            // being sent. Their rows are still shown, only without a button.
            QList<Action> actions;
            if (group == Status::Online && !hub.invite_sending())
                actions.append(Action{QStringLiteral("CONVIDAR"),
                                      [h, r] { h->pick_invite_friend(r); },
                                      true,
                                      {},
                                      QStringLiteral("ico_convite"),
                                      QStringLiteral("PickInvite")});
            QWidget* row = rows.row(r, FriendsStyle::presence_text(presence), group, actions, true);
            row->setObjectName(QString::fromLatin1(ROW_PREFIX) + text_of(r, "nickname"));
        }
    }
    sending_line(hub, rows);
}

void FriendsInviteScreens::build_table(SocialUi& hub, FriendsRows& rows)
{
    SocialUi* h = &hub;
    // Taken as a copy because the click handlers keep it after this function has returned.
    const QString game = hub.picker_game();
    const bool marcha = game == QLatin1String("marcha");
    rows.label(QStringLiteral("CONVIDAR %1").arg(text_of(hub.invite_peer(), "nickname")), 20,
               QColor(FriendsStyle::CREAM), true)
        ->setObjectName(QString::fromLatin1(TITLE_NAME));
    rows.label(game_name(game), 16, QColor(FriendsStyle::GOLD), true);
    rows.label(QStringLiteral("Como vocês querem jogar?"), 15, QColor(FriendsStyle::DIM), true);
    // Adds one button and the explanation under it. Capturing by reference is fine for this
    // helper, which is only called inside this function, but the click handler within it copies
    // what it needs. `table` must be a string literal, as its pointer is kept.
    const auto choice = [&](const QString& text, bool primary, const char* table,
                            const QString& under) {
        auto* b = rows.button(text, [h, game, table] {
            h->send_invite(game, game, QLatin1String(table));
        }, primary);
        b->setObjectName(QStringLiteral("InviteTable_%1").arg(QLatin1String(table)));
        // Both ways to play are switched off together while an invitation is on its way.
        b->setEnabled(!hub.invite_sending());
        rows.label(under, 14, QColor(FriendsStyle::DIM), true);
    };
    choice(QStringLiteral("VOCÊS + BOTS"), false, "bots",
           marcha ? QStringLiteral("Vocês em dupla contra 2 bots")
                  : QStringLiteral("Começa assim que o convite for aceito"));
    // For "marcha" the text gains " como dupla"; for other games the empty string closes the gap
    // in the sentence.
    choice(QStringLiteral("JOGAR ONLINE JUNTOS"), true, "online",
           QStringLiteral("Vocês entram juntos na fila%1 e a mesa completa com outras pessoas")
               .arg(marcha ? QStringLiteral(" como dupla") : QString()));
}

}  // namespace social
