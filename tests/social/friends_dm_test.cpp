// The conversations of the friends hub, through what the player does and what the server
// sends: opening, paging, sending and the echo, new messages here and elsewhere, the unread
// counts and the inbox.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "friends/dm_service.h"
#include "friends_dm_fixture.h"
#include "social/friends_dm_bubbles.h"
#include "social/friends_dm_screen.h"
#include "social/friends_toast.h"

namespace friends_hub_test {

using social::DmBubbles;
using social::FriendsDmScreen;

// Starts each test signed in as "me", with the hub open on a list where Ana has 3 unread messages
// and Bia 2. Unless a test delivers a list of its own, its totals start from that 5.
class DmHub : public DmHubTest {
protected:
    void SetUp() override
    {
        DmHubTest::SetUp();
        signed_in();
        hub->open();
        deliver(list({person("ana", "Ana", "online", 3), person("bia", "Bia", "offline", 2)}));
        // Opening the hub asks the server for the list, so the record is emptied here. What
        // sent_of() counts later is then what the test itself brought about.
        account.sent.clear();
    }
    // The conversation with Ana open on its newest page of `messages`.
    void talk(const QJsonArray& messages, bool has_more = false)
    {
        // open_dm() asks for the page and deliver() plays the server's reply, so the two must stay
        // in this order. settle() then runs the pending events and one 16 ms tick, so that the
        // bubbles and the scroll bar have their places before a test reads them. The record is not
        // emptied: the dm_open of this call stays in account.sent.
        hub->open_dm("ana", person("ana", "Ana", "online"));
        deliver(history("ana", messages, has_more));
        settle();
    }
    // Null while no visible widget has this name, so a caller that may run without bubbles has to
    // test it.
    DmBubbles* bubbles() const { return find<DmBubbles>(DmBubbles::NAME); }
    // Looked up afresh at each call, because a pointer kept from an earlier screen could outlive
    // its widget.
    QLineEdit* field() const { return find<QLineEdit>(FriendsDmScreen::INPUT_NAME); }
    QStringList bodies() const
    {
        QStringList out;
        // Without the bubble widget the result is empty, just as for a conversation with no
        // messages.
        if (DmBubbles* b = bubbles())
            for (int i = 0; i < b->count(); ++i) out << b->bubble(i).message.body;
        return out;
    }
    int unread_of(const char* uid) const
    {
        // Reads the service's own friends, not the labels on screen. A friend without the "unread"
        // key counts 0, while a uid outside the list gives -1, so an expected 0 cannot be met by a
        // friend who is missing.
        for (const QJsonObject& f : service->friends())
            if (f.value("user_id").toString() == QLatin1String(uid))
                return f.value("unread").toInt();
        return -1;
    }
    // A hidden toast keeps its last text, so hidden has to read as empty or an old message would
    // pass for a new one.
    QString toast() const { return hub->toast()->isHidden() ? QString() : hub->toast()->text(); }
};

TEST_F(DmHub, OpeningAsksForTheNewestPageAndClearsThatFriendsCount)
{
    // The spy must exist before the open, since it is the open itself that clears Ana's count and
    // sends the signal.
    QSignalSpy total(service.get(), &friends::FriendsService::unread_changed);
    hub->open_dm("ana", person("ana", "Ana", "online"));
    EXPECT_EQ(hub->screen(), "dm");
    ASSERT_EQ(sent_of("dm_open").size(), 1);
    // The whole object is compared, which also proves that a first open carries no before_id.
    EXPECT_EQ(sent_of("dm_open")[0], (QJsonObject{{"type", "dm_open"}, {"user_id", "ana"}}));
    EXPECT_TRUE(texts().contains(QStringLiteral("Carregando conversa…")));
    // The field and ENVIAR stay shut while the page is on its way and open when it arrives,
    // further down.
    EXPECT_FALSE(field()->isEnabled());
    EXPECT_FALSE(button("ENVIAR")->isEnabled());
    // Only Ana's count went, and the mail button heard the new total.
    EXPECT_EQ(unread_of("ana"), 0);
    EXPECT_EQ(unread_of("bia"), 2);
    // last() needs a non-empty list, so this one has to stop the test. The total goes from 3 + 2 =
    // 5 to 2 once Ana's 3 are gone.
    ASSERT_FALSE(total.isEmpty());
    EXPECT_EQ(total.last().at(0).toInt(), 2);
    // The newest page: shown, and read.
    deliver(history("ana", {message(1, "ana", "oi"), message(2, "me", "olá")}, false));
    EXPECT_EQ(bodies(), (QStringList{"oi", "olá"}));
    // One mark covers the whole page, not one for each message.
    EXPECT_EQ(sent_of("dm_read").size(), 1);
    EXPECT_TRUE(field()->isEnabled());
    EXPECT_EQ(field()->placeholderText(), "Mensagem para Ana");
    EXPECT_EQ(find<QLabel>(FriendsDmScreen::PRESENCE_NAME)->text(), "Conversa privada · Online");
}

TEST_F(DmHub, TheHeaderFollowsThePeersPresence)
{
    talk({message(1, "ana", "oi")});
    // Kept to be compared after the loop: the same pointer then shows that the presence changed in
    // place.
    const QLabel* line = find<QLabel>(FriendsDmScreen::PRESENCE_NAME);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), "Conversa privada · Online");
    struct Row {
        const char* state;
        const char* shown;
    };
    const Row rows[] = {{"in_match", "Conversa privada · Em partida"},
                        {"offline", "Conversa privada · Offline"},
                        {"online", "Conversa privada · Online"}};
    // The revision rises to 11, 12 and 13 within the epoch "e1", the one list() names, so each row
    // counts as newer than the one before.
    int rev = 10;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        deliver({{"type", "presence_update"},
                 {"user_id", "ana"},
                 {"state", row.state},
                 {"rev", ++rev},
                 {"epoch", "e1"}});
        EXPECT_EQ(find<QLabel>(FriendsDmScreen::PRESENCE_NAME)->text(), row.shown);
    }
    // Without a rebuild: the messages and the view stay as they were.
    EXPECT_EQ(find<QLabel>(FriendsDmScreen::PRESENCE_NAME), line);
    EXPECT_EQ(bodies(), QStringList{"oi"});
}

TEST_F(DmHub, AFailedOpenSaysSoInPlaceOfTheMessagesWithTheFieldShut)
{
    // With the link down the request for the page cannot go out, so the error appears without any
    // reply from the server.
    account.link = false;
    hub->open_dm("ana");
    const QLabel* error = find<QLabel>(FriendsDmScreen::ERROR_NAME);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), "Sem conexão. Tente de novo em instantes.");
    EXPECT_FALSE(field()->isEnabled());
    EXPECT_FALSE(button("ENVIAR")->isEnabled());
    // The error and the reason are two separate labels. The reason belongs to a conversation that
    // did open but cannot be written to, so it must not show here.
    EXPECT_FALSE(find<QWidget>(FriendsDmScreen::REASON_NAME));
}

TEST_F(DmHub, AMessageIsThePlayersOwnOnlyWhenItsSenderIsThePlayer)
{
    // A third party's id, or none, is not the player's: it is shown as the peer's.
    talk({message(1, "me", "minha"), message(2, "ana", "dela"), message(3, "", "sem remetente"),
          message(4, "zeca", "de outro")});
    // Stops the test on a wrong count, because the loop below reads bubbles 0 to 3 by index.
    ASSERT_EQ(bubbles()->count(), 4);
    const bool own[] = {true, false, false, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bubbles()->bubble(i).own, own[i]);
        // The head of a bubble that is not the player's names the peer of the conversation, not
        // the sender: the message from "zeca" and the one without a sender both read Ana.
        EXPECT_EQ(bubbles()->bubble(i).head,
                  own[i] ? QStringLiteral("Você  ·  11:07") : QStringLiteral("Ana  ·  11:07"));
        // Own bubbles stand at the right, the peer's at the left.
        const QRect r = bubbles()->bubble_rect(i);
        if (own[i])
            EXPECT_EQ(r.right(), bubbles()->width() - 1);
        else
            EXPECT_EQ(r.left(), 0);
    }
}

TEST_F(DmHub, OlderPagesGoBeforeAndTheViewStaysAtTheTop)
{
    QJsonArray newest;
    // The newest page holds ids 31 to 60, with the odd ones from Ana. Its oldest id, 31, is what
    // the request for older messages has to carry.
    for (int id = 31; id <= 60; ++id)
        newest.append(message(id, id % 2 ? "ana" : "me", QString::number(id)));
    talk(newest, true);
    // Two ticks of 0.05 s give the view time to reach the end before its position is read.
    step(0.1);
    QScrollBar* bar = find<QScrollArea>(FriendsDmScreen::SCROLL_NAME)->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());  // at the newest
    // Drops the first dm_open and the first page's dm_read. Without this the count of 1 below
    // would be 2, and the last check would find a read mark that the older page did not cause.
    account.sent.clear();
    button("CARREGAR ANTERIORES")->click();
    ASSERT_EQ(sent_of("dm_open").size(), 1);
    EXPECT_EQ(sent_of("dm_open")[0].value("before_id").toInt(), 31);
    QJsonArray older;
    for (int id = 1; id <= 30; ++id) older.append(message(id, "ana", QString::number(id)));
    // The reply carries the same 31 that was asked for, which ties it to the request for older
    // messages. It also says that nothing older is left, so the button goes away.
    deliver(history("ana", older, false, true, {}, 31));
    step(0.1);
    QStringList all;
    for (int id = 1; id <= 60; ++id) all << QString::number(id);
    EXPECT_EQ(bodies(), all);
    // Fetched again, since the bar found before the older page need not be the one on show now.
    bar = find<QScrollArea>(FriendsDmScreen::SCROLL_NAME)->verticalScrollBar();
    // The view was at the top when the button was pressed and stays there, on message 1, instead
    // of jumping to the newest again.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(button("CARREGAR ANTERIORES"));
    // An older page is not a reason to mark anything read.
    EXPECT_TRUE(sent_of("dm_read").isEmpty());
}

TEST_F(DmHub, SendingTrimsRefusesAndWaitsForTheEcho)
{
    talk({});
    struct Row {
        const char* name;
        QString typed;
        bool link;
        // For the row without a link this holds the text that would have gone out; the loop
        // expects an empty record there all the same.
        QString sent;    // empty: nothing goes out
        QString notice;  // the notice line after
    };
    const Row rows[] = {
        {"spaces only", QStringLiteral("   "), true, {}, {}},
        {"trimmed", QStringLiteral("  oi, tudo bem?  "), true, QStringLiteral("oi, tudo bem?"), {}},
        {"exactly the limit", QString(500, u'a'), true, QString(500, u'a'), {}},
        {"over the limit",
         QString(501, u'a'),
         true,
         {},
         QStringLiteral("Mensagem longa demais (máx. 500 caracteres).")},
        {"no link", QStringLiteral("oi"), false, QStringLiteral("oi"),
         QStringLiteral("Sem conexão. Tente de novo em instantes.")},
    };
    // Counts the references the hub hands out. The spaces take none, the next two rows take c1 and
    // c2, the text over the limit takes none and the row without a link uses up c3.
    int ref = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        account.sent.clear();
        account.link = row.link;
        // Clears the line, so that the notice checked below comes from this row and not from the
        // one before.
        hub->notice_text({});
        // The field holds at most 500; a longer text reaches the send step through a paste.
        field()->setMaxLength(1000);
        // setText() cuts a text at the field's maximum length. With the limit left at 500, the 501
        // letters would arrive as 500 and the row would test the wrong case.
        field()->setText(row.typed);
        // Return has to send just as the button does; the part after the loop goes through ENVIAR
        // instead.
        QTest::keyClick(field(), Qt::Key_Return);
        const QList<QJsonObject> out = sent_of("dm_send");
        if (row.sent.isEmpty() || !row.link) {
            EXPECT_TRUE(out.isEmpty());
        } else {
            ASSERT_EQ(out.size(), 1);
            EXPECT_EQ(out[0].value("text").toString(), row.sent);
            EXPECT_EQ(out[0].value("user_id").toString(), "ana");
            EXPECT_EQ(out[0].value("client_ref").toString(), QStringLiteral("c%1").arg(++ref));
        }
        if (!row.link) ++ref;  // the reference was taken though nothing went out
        EXPECT_EQ(hub->notice(), row.notice);
        // Nothing empties the field before the echo.
        EXPECT_EQ(field()->text(), row.typed);
    }
    account.link = true;
    // An own message with another reference (from another device) leaves the field alone.
    field()->setText(QStringLiteral("oi"));
    button("ENVIAR")->click();
    // Read from the record and not written out as a number, so the echo below matches even if rows
    // are added to the table.
    const QString pending = sent_of("dm_send").last().value("client_ref").toString();
    // Typed after the message left, to show what the two echoes below do to a newer draft.
    field()->setText(QStringLiteral("oi e mais"));
    deliver(msg("ana", message(7, "me", "outra"), QStringLiteral("c999")));
    EXPECT_EQ(field()->text(), "oi e mais");
    // The echo with the pending reference empties it, of what was typed since too.
    hub->notice_text(QStringLiteral("algo"));
    deliver(msg("ana", message(8, "me", "oi"), pending));
    EXPECT_EQ(field()->text(), "");
    // The echo clears the notice line as well as the field.
    EXPECT_EQ(hub->notice(), "");
    // The sends in the loop left no bubble, because no echo came for them: a message enters the
    // conversation when the server sends it back, not when the player presses the button.
    EXPECT_EQ(bodies(), (QStringList{"outra", "oi"}));
    // Both own: no read mark for them.
    EXPECT_TRUE(sent_of("dm_read").isEmpty());
}

TEST_F(DmHub, NewMessagesShowHereOnceAndAsAToastElsewhere)
{
    talk({});
    EXPECT_TRUE(find<QWidget>(FriendsDmScreen::EMPTY_NAME));
    // talk() left its dm_open in the record; the dm_read counts in the table start from here.
    account.sent.clear();
    struct Row {
        const char* name;
        QJsonObject msg;
        QStringList bodies;
        int reads;      // dm_read sent so far
        QString toast;  // "" none
    };
    // Message 5 comes twice, and the second time adds neither a bubble nor a read mark, so
    // duplicates are told by their id. The read count stays at 1 to the end because the record
    // keeps its dm_read from row to row, and messages for other conversations mark nothing.
    const Row rows[] = {
        {"the peer's", msg("ana", message(5, "ana", "chegou")), {"chegou"}, 1, {}},
        {"the same again", msg("ana", message(5, "ana", "chegou")), {"chegou"}, 1, {}},
        {"a third friend's",
         msg("bia", message(9, "bia", "e aí"), {}, QStringLiteral("Bia")),
         {"chegou"},
         1,
         QStringLiteral("Nova mensagem de Bia.")},
        {"a nameless sender's",
         msg("caio", message(10, "caio", "?"), {}, QString()),
         {"chegou"},
         1,
         QStringLiteral("Nova mensagem de um amigo.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        account.sent.removeIf([](const QJsonObject& m) { return m.value("type") == "dm_open"; });
        // Hidden before each delivery, or the toast of the row before would still be read as this
        // row's.
        hub->toast()->hide();
        deliver(row.msg);
        EXPECT_EQ(bodies(), row.bodies);
        EXPECT_EQ(sent_of("dm_read").size(), row.reads);
        EXPECT_EQ(toast(), row.toast);
        EXPECT_EQ(hub->screen(), "dm");
    }
    EXPECT_FALSE(find<QWidget>(FriendsDmScreen::EMPTY_NAME));
    // With the hub closed a message still says so.
    hub->close();
    hub->toast()->hide();
    deliver(msg("ana", message(11, "ana", "cadê você?"), {}, QStringLiteral("Ana")));
    EXPECT_EQ(toast(), "Nova mensagem de Ana.");
    // The player's own message seen on another device says nothing.
    hub->toast()->hide();
    deliver(msg("ana", message(12, "me", "aqui")));
    EXPECT_EQ(toast(), "");
}

TEST_F(DmHub, TheServersCountsLeaveTheConversationOnShowAtZero)
{
    QSignalSpy total(service.get(), &friends::FriendsService::unread_changed);
    talk({});
    struct Row {
        const char* name;
        QJsonObject counts;
        int ana, bia, total;
    };
    // Each message replaces all the counts. In the first row Ana's 4 is held at 0 because her
    // conversation is open, which leaves 5 for Bia. The second row does not name Bia, so her 5
    // falls to 0. In the third the 7 belongs to nobody in the list, and the total is 1.
    const Row rows[] = {
        {"both counted", {{"ana", 4}, {"bia", 5}}, 0, 5, 5},
        {"one left out", {{"ana", 1}}, 0, 0, 0},
        {"a stranger's count is nobody's", {{"zeca", 7}, {"bia", 1}}, 0, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deliver({{"type", "dm_unread"}, {"counts", row.counts}});
        EXPECT_EQ(unread_of("ana"), row.ana);
        EXPECT_EQ(unread_of("bia"), row.bia);
        EXPECT_EQ(service->total_unread(), row.total);
        // last() has an entry to read even in the first row, since opening the conversation
        // already changed the total from 5 to 2.
        EXPECT_EQ(total.last().at(0).toInt(), row.total);
    }
    // Once the conversation is left, the server's count counts for Ana too.
    hub->close_dm();
    EXPECT_EQ(hub->screen(), "list");
    deliver({{"type", "dm_unread"}, {"counts", QJsonObject{{"ana", 2}}}});
    EXPECT_EQ(unread_of("ana"), 2);
    EXPECT_TRUE(button("MENSAGEM (2)"));
}

TEST_F(DmHub, RefusalsLandWhereThePlayerIsLooking)
{
    // The refusal comes before any page, so there are no messages to keep and the error takes
    // their place. Later ones, with a page on show, go to the notice line.
    hub->open_dm("ana");
    deliver({{"type", "dm_error"}, {"user_id", "ana"}, {"message", "Jogador não encontrado."}});
    ASSERT_TRUE(find<QLabel>(FriendsDmScreen::ERROR_NAME));
    EXPECT_EQ(find<QLabel>(FriendsDmScreen::ERROR_NAME)->text(), "Jogador não encontrado.");

    talk({message(1, "ana", "oi")});
    field()->setText(QStringLiteral("rápido demais"));
    button("ENVIAR")->click();
    struct Row {
        const char* name;
        QJsonObject error;
        QString notice;
    };
    // A server text is shown as it is. Without one, an empty user_id is taken as the answer to the
    // message just sent, while an error about Bia gets the general sentence, because it does not
    // concern this conversation.
    const Row rows[] = {
        {"about this conversation",
         {{"type", "dm_error"}, {"user_id", "ana"}, {"message", "Muitas mensagens seguidas."}},
         QStringLiteral("Muitas mensagens seguidas.")},
        {"without a user", {{"type", "dm_error"}, {"user_id", ""}}, "Não foi possível enviar."},
        {"about another", {{"type", "dm_error"}, {"user_id", "bia"}}, "Não foi possível concluir."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        hub->notice_text({});
        deliver(row.error);
        EXPECT_EQ(hub->notice(), row.notice);
        // No echo came, so the draft must survive each refusal.
        EXPECT_EQ(field()->text(), "rápido demais");  // kept, to send again
        EXPECT_EQ(bodies(), QStringList{"oi"});
    }
}

TEST_F(DmHub, ACannedReasonStandsWhenTheServerGivesNone)
{
    struct Row {
        const char* name;
        QString reason;
        QString shown;
    };
    const Row rows[] = {
        {"the server's", QStringLiteral("Você bloqueou este jogador."),
         QStringLiteral("Você bloqueou este jogador.")},
        {"none", {}, QStringLiteral("Não é possível enviar mensagens nesta conversa.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row opens the conversation anew, so the reason of the first row cannot be left over
        // for the second.
        hub->open_dm("ana");
        deliver(history("ana", {}, false, false, row.reason));
        ASSERT_TRUE(find<QLabel>(FriendsDmScreen::REASON_NAME));
        EXPECT_EQ(find<QLabel>(FriendsDmScreen::REASON_NAME)->text(), row.shown);
        EXPECT_FALSE(field()->isEnabled());
        EXPECT_FALSE(button("ENVIAR")->isEnabled());
    }
}

TEST_F(DmHub, ReportingAsksFirstAndGoesBackToTheConversation)
{
    talk({message(1, "ana", "oi")});
    // A draft to carry through the confirm screen and back; it must still be there at the end.
    field()->setText(QStringLiteral("rascunho"));
    button("DENUNCIAR")->click();
    EXPECT_EQ(hub->screen(), "confirm");
    EXPECT_TRUE(texts().contains(QStringLiteral("DENUNCIAR CONVERSA?")));
    account.sent.clear();
    button("CONFIRMAR")->click();
    ASSERT_EQ(sent_of("social_report").size(), 1);
    // "from" tells the server that the report concerns the conversation and was not made
    // elsewhere.
    EXPECT_EQ(sent_of("social_report")[0],
              (QJsonObject{{"type", "social_report"}, {"user_id", "ana"}, {"from", "dm"}}));
    EXPECT_EQ(hub->screen(), "dm");
    EXPECT_EQ(bodies(), QStringList{"oi"});
    EXPECT_EQ(field()->text(), "rascunho");
}

TEST(DmTimes, TheDeviceClockMovesTheServersUtcTime)
{
    struct Row {
        const char* created_at;
        int offset_s;
        const char* shown;
    };
    // Offsets are in seconds and may cross midnight: 01:30 less 3 hours is 22:30 of the day
    // before, and 23:50 plus 19800 s (5 h 30) is 05:20 of the next. Seconds are cut, not rounded.
    // A time without the Z is still read as UTC. Without seconds, or when the text is no date
    // although it is long enough, the result is empty.
    const Row rows[] = {
        {"2027-01-01T14:07:00Z", 0, "14:07"},
        {"2027-01-01T14:07:00Z", -3 * 3600, "11:07"},
        {"2027-01-01T01:30:59.123Z", -3 * 3600, "22:30"},
        {"2027-01-01T23:50:00", 5 * 3600 + 1800, "05:20"},
        {"2027-01-01", 0, ""},
        {"2027-01-01T14:07", 0, ""},
        {"não é uma data de jeito", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.created_at);
        EXPECT_EQ(DmBubbles::time_text(QString::fromUtf8(row.created_at), row.offset_s),
                  QString::fromLatin1(row.shown));
    }
}

TEST_F(DmHub, TheInboxListsTheMostUnreadFirstAndOpensFromThere)
{
    // This list replaces the one from SetUp, so the counts are now 1, 4 and 0.
    deliver(list({person("ana", "Ana", "online", 1), person("bia", "Bia", "offline", 4),
                  person("caio", "Caio", "online")}));
    hub->open_inbox();
    const QStringList t = texts();
    const qsizetype bia = t.indexOf(QStringLiteral("4 mensagens novas"));
    const qsizetype ana = t.indexOf(QStringLiteral("1 mensagem nova"));
    // indexOf() gives -1 for a missing text, and -1 would pass the comparison below as "first";
    // both have to be found before their order means anything.
    ASSERT_GE(bia, 0);
    ASSERT_GE(ana, 0);
    EXPECT_LT(bia, ana);
    // A friend with nothing unread has no row.
    EXPECT_FALSE(find<QWidget>("InboxRow_caio"));
    auto* row = find<QWidget>("InboxRow_bia");
    ASSERT_TRUE(row);
    QAbstractButton* open = nullptr;
    for (QAbstractButton* b : row->findChildren<QAbstractButton*>())
        if (b->text() == QLatin1String("ABRIR")) open = b;
    ASSERT_TRUE(open);
    open->click();
    EXPECT_EQ(hub->screen(), "dm");
    // Opening Bia's conversation takes her 4 from the 5, and Ana's 1 remains.
    EXPECT_EQ(service->total_unread(), 1);
    account.sent.clear();
    // Back leads to the inbox, where the conversation was opened, and the list is asked for again.
    hub->back();
    EXPECT_EQ(hub->screen(), "inbox");
    EXPECT_EQ(sent_of("social_list").size(), 1);
    // Nothing unread: the empty line.
    deliver(list({person("ana", "Ana", "online")}));
    EXPECT_TRUE(texts().contains(QStringLiteral("Nenhuma mensagem nova.")));
}

}  // namespace friends_hub_test

namespace friends_hub_test {

struct AreaCase {
    const char* name;
    QSize window;
    bool phone;
};

class DmArea : public DmHubTest, public ::testing::WithParamInterface<AreaCase> {};

// The message area takes the room the other items leave, so the field and ENVIAR stay in the
// panel at every layout, however long the conversation.
TEST_P(DmArea, TheFieldStaysInThePanelWithALongConversation)
{
    // Puts up a new window and hub of the case's size, so signing in and opening have to come
    // after it.
    make(GetParam().window, GetParam().phone);
    signed_in();
    hub->open();
    deliver(list({person("ana", "Ana", "online")}));
    hub->open_dm("ana", person("ana", "Ana", "online"));
    QJsonArray messages;
    for (int id = 1; id <= 40; ++id)
        messages.append(message(id, id % 2 ? "ana" : "me", QStringLiteral("mensagem %1").arg(id)));
    deliver(history("ana", messages, true));
    // Longer than the fade of the wide page, so the sizes are read from a layout at rest.
    step(0.3);
    settle();
    auto* area = find<QScrollArea>(FriendsDmScreen::SCROLL_NAME);
    ASSERT_TRUE(area);
    const double scale = hub->style().scale;
    // AREA_MIN and AREA_MAX are meant before scaling, so the height in pixels is divided by the
    // scale. The slack of 1 on both checks allows for rounding to whole pixels.
    const double logical = area->height() / scale;
    EXPECT_GE(logical, FriendsDmScreen::AREA_MIN - 1);
    EXPECT_LE(logical, FriendsDmScreen::AREA_MAX + 1);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);  // the messages scroll inside it
    // ENVIAR is whole inside the panel's own scroll view, which need not scroll to reach it,
    // unless the window is so short that the area is at its least.
    if (logical < FriendsDmScreen::AREA_MIN + 1) GTEST_SKIP() << "the area is at its least";
    QAbstractButton* send = button("ENVIAR");
    ASSERT_TRUE(send);
    auto* outer = find<QScrollArea>(social::SocialUi::SCROLL_NAME);
    ASSERT_TRUE(outer);
    // The button's place in the outer viewport's own coordinates: if the panel had to scroll to
    // show it, this rectangle would stick out of the viewport.
    const QRect in_view(send->mapTo(outer->viewport(), QPoint()), send->size());
    EXPECT_TRUE(outer->viewport()->rect().contains(in_view))
        << in_view.y() << "+" << in_view.height() << " in " << outer->viewport()->height();
}

// The names become the ends of the test names, so they must be unique and hold just letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Layouts, DmArea,
                         ::testing::Values(AreaCase{"Wide1920", {1920, 1080}, false},
                                           AreaCase{"Wide1280", {1280, 720}, false},
                                           AreaCase{"Narrow640", {640, 600}, false},
                                           AreaCase{"PhonePortrait", {390, 844}, true},
                                           AreaCase{"PhoneLandscape", {844, 390}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace friends_hub_test
