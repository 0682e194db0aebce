// The friends hub's invite picker through the player's path: from a friend's row or profile,
// or from a game's picker; what each screen offers, what goes out for each choice, the one
// invitation at a time, and where each answer of the server leads.
#include <QJsonArray>

#include "friends/invite_service.h"
#include "friends_hub_fixture.h"
#include "social/friends_invite_screens.h"

namespace friends_hub_test {
namespace {

using social::FriendsInviteScreens;

// Drives the hub with clicks and direct calls, feeds it server messages through deliver(), and
// reads back the screen name, the visible texts, the notice and the messages in account.sent. Most
// tests open a screen and then call friends_list(), because the rows and their buttons exist only
// once the list has arrived. An invitation starts either from a friend, where the game is still to
// be chosen, or from a game's picker, where the friend is. The starting point also decides where a
// success or a refusal leads.
class InvitePicker : public FriendsHubTest {
protected:
    void SetUp() override
    {
        // The service gets the session and account, and the hub gets the service, before
        // signed_in(), so whatever signing in sets off finds them connected.
        FriendsHubTest::SetUp();
        invites.setup(session, &account);
        hub->set_invites(&invites);
        signed_in();
    }
    void friends_list()
    {
        // One friend for each state, Duda with none given. Ana alone is online, so
        // button("CONVIDAR") in the hub's list can only mean her row.
        deliver(list({person("ana", "Ana", "online"), person("bia", "Bia", "in_match"),
                      person("caio", "Caio", "offline"), person("duda", "Duda")}));
    }
    // Rows are named after the nickname, not the user id: pass "Ana" here, although the messages
    // sent carry "ana".
    QWidget* row_of(const char* nick) const
    {
        return find(QString::fromLatin1(FriendsInviteScreens::ROW_PREFIX) + nick);
    }
    // Null means either that the row is missing or that it shows no CONVIDAR; picker_rows() tells
    // the two apart.
    QAbstractButton* invite_in(const char* nick) const
    {
        QWidget* row = row_of(nick);
        if (!row) return nullptr;
        // isVisibleTo() asks whether the button would show if the window did, so a hidden button
        // is passed over even though it is still a child of the row.
        for (QAbstractButton* b : row->findChildren<QAbstractButton*>())
            if (b->text() == "CONVIDAR" && b->isVisibleTo(window.get())) return b;
        return nullptr;
    }
    // The picker's row names, top to bottom.
    QStringList picker_rows() const
    {
        QList<QWidget*> found;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->objectName().startsWith(FriendsInviteScreens::ROW_PREFIX) &&
                w->isVisibleTo(window.get()))
                found.append(w);
        // findChildren() follows the object tree, not the screen. Mapping each row to the window
        // gives heights that compare even between rows with different parents.
        std::sort(found.begin(), found.end(), [this](QWidget* a, QWidget* b) {
            return a->mapTo(window.get(), QPoint()).y() < b->mapTo(window.get(), QPoint()).y();
        });
        QStringList out;
        for (QWidget* w : found)
            out << w->objectName().mid(int(strlen(FriendsInviteScreens::ROW_PREFIX)));
        return out;
    }
    // An empty object when nothing was sent, so a comparison fails cleanly instead of calling
    // last() on an empty list.
    QJsonObject last_sent() const { return account.sent.isEmpty() ? QJsonObject() : account.sent.last(); }
    static QJsonObject sent_ok() { return {{"type", "invite_sent"}, {"invite", QJsonObject{{"id", "i1"}, {"status", "pending"}}}}; }

    friends::InviteService invites;
};

TEST_F(InvitePicker, FromTheCasualLobbyOnlyOnlineFriendsCanBeInvitedToARhythm)
{
    // The picker opens before any list is known: it asks for one and shows the loading line until
    // friends_list() answers.
    hub->open_invite_picker("chess");
    EXPECT_EQ(hub->screen(), "invite_friends");
    EXPECT_TRUE(types_sent().contains("social_list"));
    EXPECT_TRUE(texts().contains("Carregando amigos…"));
    friends_list();
    EXPECT_TRUE(texts().contains("JOGAR ONLINE · xadrez casual"));
    EXPECT_EQ(picker_rows(), (QStringList{"Ana", "Bia", "Caio", "Duda"}));
    EXPECT_TRUE(invite_in("Ana"));
    for (const char* nick : {"Bia", "Caio", "Duda"}) EXPECT_FALSE(invite_in(nick)) << nick;

    invite_in("Ana")->click();
    EXPECT_EQ(hub->screen(), "invite_pick");
    for (const char* b : {"RELÂMPAGO · 3 min", "RÁPIDA · 5 min", "NORMAL · 10 min",
                          "CONVENCIONAL · 20 min"})
        EXPECT_TRUE(button(QString::fromUtf8(b))) << b;
    // The game is already fixed as chess, so the card modes, offered when starting from a friend,
    // must not appear.
    EXPECT_FALSE(button("XEQUE · vocês + 2 bots"));
    EXPECT_FALSE(texts().contains("Ou um modo de cartas:"));

    // Drops the earlier messages such as social_list, so the count of 1 further down covers this
    // invitation alone.
    account.sent.clear();
    button("NORMAL · 10 min")->click();
    EXPECT_EQ(last_sent(), (QJsonObject{{"type", "invite_send"}, {"user_id", "ana"},
                                        {"mode", "casual_10min"}}));
    EXPECT_TRUE(texts().contains("Enviando convite…"));
    EXPECT_FALSE(button("NORMAL · 10 min")->isEnabled());
    // A second press under way sends nothing.
    hub->send_invite("casual_3min");
    // send_invite() was called directly, past the disabled button, so this proves that the hub
    // itself refuses a second invitation.
    EXPECT_EQ(account.sent.size(), 1);

    deliver(sent_ok());
    // Opened from a game's picker there is no list or profile to go back to, so success closes the
    // hub and forgets the game.
    EXPECT_FALSE(hub->is_open());
    EXPECT_TRUE(hub->picker_game().isEmpty());
}

TEST_F(InvitePicker, FromAFriendEveryChoiceSendsItsOwnMessage)
{
    struct Row {
        const char* button;
        QJsonObject fields;
    };
    // A chess rhythm travels as a mode alone; a card table also names its game and whether bots or
    // online players fill the other seats.
    const Row rows[] = {
        {"RELÂMPAGO · 3 min", {{"mode", "casual_3min"}}},
        {"RÁPIDA · 5 min", {{"mode", "casual_5min"}}},
        {"CONVENCIONAL · 20 min", {{"mode", "casual_20min"}}},
        {"MARCHA REAL · dupla contra 2 bots", {{"mode", "marcha"}, {"game", "marcha"}, {"table", "bots"}}},
        {"MARCHA REAL · dupla ONLINE", {{"mode", "marcha"}, {"game", "marcha"}, {"table", "online"}}},
        {"XEQUE · vocês + 2 bots", {{"mode", "xeque"}, {"game", "xeque"}, {"table", "bots"}}},
        {"XEQUE · ONLINE juntos", {{"mode", "xeque"}, {"game", "xeque"}, {"table", "online"}}},
    };
    // Each round closes the hub at its end and opens it again, so every choice starts from the
    // list and not from the previous round's screen.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        hub->open();
        friends_list();
        button("CONVIDAR")->click();
        ASSERT_EQ(hub->screen(), "invite_pick");
        EXPECT_TRUE(texts().contains("Partida Casual · sem PL · o convite vale 60 s"));
        account.sent.clear();
        ASSERT_TRUE(button(QString::fromUtf8(row.button)));
        button(QString::fromUtf8(row.button))->click();
        // The whole message is compared, so an extra field fails too: the first row must send just
        // type, user_id and mode "casual_3min".
        QJsonObject want = row.fields;
        want.insert("type", "invite_send");
        want.insert("user_id", "ana");
        EXPECT_EQ(last_sent(), want);
        // Success returns to the list, saying so.
        deliver(sent_ok());
        EXPECT_EQ(hub->screen(), "list");
        EXPECT_EQ(hub->notice(), "Convite enviado para Ana.");
        hub->close();
    }
}

TEST_F(InvitePicker, FromTheProfileSuccessReturnsToTheProfile)
{
    hub->open();
    friends_list();
    hub->open_profile("ana");
    QJsonObject p = person("ana", "Ana", "online");
    // The relation is added to the plain list entry so that the profile is a friend's, the case in
    // which the invite button is expected.
    p.insert("relation", "friend");
    deliver({{"type", "social_profile"}, {"profile", p}});
    ASSERT_TRUE(button("CONVIDAR PARA JOGAR"));
    button("CONVIDAR PARA JOGAR")->click();
    ASSERT_EQ(hub->screen(), "invite_pick");
    EXPECT_TRUE(button("MARCHA REAL · dupla ONLINE"));
    button("RÁPIDA · 5 min")->click();
    deliver(sent_ok());
    EXPECT_EQ(hub->screen(), "profile");
    EXPECT_EQ(hub->notice(), "Convite enviado para Ana.");
}

TEST_F(InvitePicker, ARefusedTableInvitationReturnsToThePickerWithTheServersWord)
{
    hub->open_invite_picker("marcha");
    friends_list();
    EXPECT_TRUE(texts().contains("MARCHA REAL"));
    invite_in("Ana")->click();
    // With a card game chosen first, picking the friend leads to the choice of table instead of
    // the rhythms.
    ASSERT_EQ(hub->screen(), "invite_table");
    EXPECT_TRUE(texts().contains("Como vocês querem jogar?"));
    EXPECT_TRUE(texts().contains("Vocês em dupla contra 2 bots"));
    EXPECT_TRUE(texts().contains(
        "Vocês entram juntos na fila como dupla e a mesa completa com outras pessoas"));
    account.sent.clear();
    button("JOGAR ONLINE JUNTOS")->click();
    EXPECT_EQ(last_sent(), (QJsonObject{{"type", "invite_send"}, {"user_id", "ana"},
                                        {"mode", "marcha"}, {"game", "marcha"},
                                        {"table", "online"}}));
    // The choice waits on the friend picker, every CONVIDAR gone.
    EXPECT_EQ(hub->screen(), "invite_friends");
    EXPECT_FALSE(invite_in("Ana"));
    EXPECT_TRUE(texts().contains("Enviando convite…"));

    const QString refusal = "As mesas de MARCHA REAL e XEQUE ainda não estão disponíveis.";
    deliver({{"type", "invite_error"}, {"message", refusal}});
    EXPECT_EQ(hub->screen(), "invite_friends");
    EXPECT_EQ(hub->notice(), refusal);
    EXPECT_TRUE(invite_in("Ana"));
    // Another choice can be made; a refusal without a text says the default.
    invite_in("Ana")->click();
    button("VOCÊS + BOTS")->click();
    // Only the type is sent, with no message field, which brings up the default text.
    deliver({{"type", "invite_error"}});
    EXPECT_EQ(hub->notice(), "Não foi possível convidar.");
}

TEST_F(InvitePicker, XequeTablesSayHowTheyStart)
{
    hub->open_invite_picker("xeque");
    friends_list();
    invite_in("Ana")->click();
    EXPECT_TRUE(texts().contains("Começa assim que o convite for aceito"));
    EXPECT_TRUE(texts().contains("Vocês entram juntos na fila e a mesa completa com outras pessoas"));
}

TEST_F(InvitePicker, AFriendGoingOfflineLosesTheButtonAtTheNextPresence)
{
    hub->open_invite_picker("chess");
    friends_list();
    ASSERT_TRUE(invite_in("Ana"));
    // Only the presence changes; no new list is delivered, so the picker must redraw from this
    // message.
    deliver({{"type", "presence_update"}, {"user_id", "ana"}, {"state", "offline"},
             {"rev", 9}, {"epoch", "e1"}});
    EXPECT_FALSE(invite_in("Ana"));
    // Ana drops below Bia, who is in a match, but stays ahead of Caio and Duda.
    EXPECT_EQ(picker_rows(), (QStringList{"Bia", "Ana", "Caio", "Duda"}));
}

TEST_F(InvitePicker, WithoutAConnectionNothingIsHeldAndThePlayerIsTold)
{
    hub->open();
    friends_list();
    button("CONVIDAR")->click();
    account.link = false;
    button("RÁPIDA · 5 min")->click();
    // A failed send must clear the mark at once; left set, it would keep the rhythm buttons
    // disabled with no answer to come.
    EXPECT_FALSE(hub->invite_sending());
    EXPECT_EQ(hub->screen(), "invite_pick");
    EXPECT_EQ(hub->notice(), "Sem conexão. Tente de novo em instantes.");
    EXPECT_TRUE(button("RÁPIDA · 5 min")->isEnabled());

    account.sign_out_now();
    hub->open_invite_picker("chess");
    EXPECT_TRUE(texts().contains("Entre na sua conta para convidar amigos."));
    EXPECT_FALSE(invite_in("Ana"));
}

TEST_F(InvitePicker, AnAnswerOnAnotherScreenIsLeftAlone)
{
    hub->open();
    friends_list();
    button("CONVIDAR")->click();
    button("RÁPIDA · 5 min")->click();
    // Leaves while the invitation is still unanswered, so the refusal arrives on a screen that did
    // not ask for it.
    hub->back();
    ASSERT_EQ(hub->screen(), "list");
    deliver({{"type", "invite_error"}, {"message", "Seu amigo já tem um convite aberto."}});
    EXPECT_EQ(hub->screen(), "list");
    EXPECT_NE(hub->notice(), "Seu amigo já tem um convite aberto.");
    // Still marked until the next invitation starts.
    EXPECT_TRUE(hub->invite_sending());
    button("CONVIDAR")->click();
    // Opening the choice again clears the old mark, which would otherwise leave the new buttons
    // disabled.
    EXPECT_FALSE(hub->invite_sending());
    EXPECT_TRUE(button("RÁPIDA · 5 min")->isEnabled());
}

}  // namespace
}  // namespace friends_hub_test
