// The invitation card driven by the server's messages: what it shows for each role and game,
// its countdown, how each ending reads, its buttons and their guards, and when it hides.
#include "invite_fixture.h"

namespace invite_test {
namespace {

using social::InviteUI;

// The same card is driven as recipient and then as sender. button() and text() look at visible
// widgets, so a control hidden for a role counts as absent.
TEST_F(InviteCardTest, EachRoleSeesItsOwnCard)
{
    deliver(about("invite_received", invite("i1", "recipient")));
    step(0.05);
    ASSERT_TRUE(card->shown());
    EXPECT_EQ(text(InviteUI::HEADING_NAME), "CONVITE PARA PARTIDA");
    EXPECT_EQ(text(InviteUI::WHO_NAME), "Ana Beatriz te convidou");
    EXPECT_EQ(text(InviteUI::MODE_NAME), "RÁPIDA · 5 min · Casual (sem PL)");
    // 59.95 s are left after the tick and read as 60: the count rounds up.
    EXPECT_EQ(text(InviteUI::COUNTDOWN_NAME), "Expira em 60 s");
    EXPECT_TRUE(button(InviteUI::ACCEPT_NAME));
    EXPECT_TRUE(button(InviteUI::DECLINE_NAME));
    EXPECT_FALSE(button(InviteUI::CANCEL_NAME));
    // text() is also empty when no such label is visible, so this holds for a hidden line as well
    // as a blank one.
    EXPECT_EQ(text(InviteUI::STATUS_NAME), "");

    // A sent invitation replaces the held one.
    deliver(about("invite_sent", invite("i2", "sender")));
    step(0.05);
    EXPECT_EQ(card->invite()->id, "i2");
    EXPECT_EQ(text(InviteUI::HEADING_NAME), "CONVITE ENVIADO");
    // The sender reads the name under "to", where the recipient read the one under "from".
    EXPECT_EQ(text(InviteUI::WHO_NAME), "Para Eu");
    EXPECT_EQ(text(InviteUI::COUNTDOWN_NAME), "Aguardando resposta · 60 s");
    EXPECT_TRUE(button(InviteUI::CANCEL_NAME));
    EXPECT_FALSE(button(InviteUI::ACCEPT_NAME));
}

TEST_F(InviteCardTest, TheModeLineNamesTheGameAndTable)
{
    // A null game or table stands for a key the message does not carry.
    struct Row {
        const char* game;
        const char* table;
        const char* line;
    };
    // For "marcha" a missing table reads the same as "bots", and a missing game reads as the plain
    // timed one with its mode name and minutes.
    const Row rows[] = {
        {"marcha", "online", "MARCHA REAL · ONLINE · vocês em dupla na fila"},
        {"marcha", "bots", "MARCHA REAL · vocês em dupla contra 2 bots"},
        {"marcha", nullptr, "MARCHA REAL · vocês em dupla contra 2 bots"},
        {"xeque", "online", "XEQUE · ONLINE · vocês dois na fila, cada um por si"},
        {"xeque", "bots", "XEQUE · vocês dois + 2 bots, cada um por si"},
        {nullptr, nullptr, "RÁPIDA · 5 min · Casual (sem PL)"},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // A new id for each row makes it a new invitation, not an update of the one held from the
        // row before.
        QJsonObject i = invite(QByteArray::number(++n).constData(), "recipient");
        // invite() always fills in "chess", so a row without a game has to take the key out.
        if (row.game) i.insert("game", row.game);
        else i.remove("game");
        if (row.table) i.insert("table", row.table);
        deliver(about("invite_received", i));
        step(0.05);
        EXPECT_EQ(text(InviteUI::MODE_NAME), QString::fromUtf8(row.line));
    }
}

// The clock only counts down what the server said. Reaching zero ends nothing: the invitation
// stays until a message closes it.
TEST_F(InviteCardTest, TheCountdownFollowsEachMessageAndWaitsForTheServerAtZero)
{
    deliver(about("invite_received", invite("i1", "recipient")));
    step(0.05);
    EXPECT_EQ(text(InviteUI::COUNTDOWN_NAME), "Expira em 60 s");
    // 200 ms left reads 1.
    step(59.75);
    EXPECT_EQ(text(InviteUI::COUNTDOWN_NAME), "Expira em 1 s");
    step(1.0);
    // 60.8 s have gone by, more than the 60 given, and the count stops at 0 instead of going
    // negative.
    EXPECT_EQ(text(InviteUI::COUNTDOWN_NAME), "Expira em 0 s");
    step(5.0);
    EXPECT_TRUE(card->has_invite());
    EXPECT_EQ(text(InviteUI::COUNTDOWN_NAME), "Expira em 0 s");
    // Any message about it sets the clock again.
    deliver(about("invite_updated", invite("i1", "recipient", "pending", 30'000)));
    step(0.05);
    // The new 30 s count from this message, although the first 60 s ran out long before.
    EXPECT_EQ(text(InviteUI::COUNTDOWN_NAME), "Expira em 30 s");

    deliver(about("invite_updated", invite("i1", "recipient", "expired", 0)));
    // No tick in between: the ending is applied while the message is being delivered.
    EXPECT_FALSE(card->has_invite());
    EXPECT_EQ(text(InviteUI::FINAL_NAME), "O convite expirou.");
    // These two steps bracket how long the final line stays: still there after 3.4 s, gone by 3.6
    // s.
    step(3.4);
    EXPECT_TRUE(card->shown());
    step(0.2);
    EXPECT_FALSE(card->shown());
}

// Each row receives an invitation, ends it and waits the card out, so the next row starts from a
// hidden card with nothing held.
TEST_F(InviteCardTest, EachEndingReadsAsItsStatus)
{
    struct Row {
        const char* status;
        const char* message;  // the server's own text, or null
        const char* line;     // "" = cleared at once
    };
    // An unknown status such as "gone_strange" gets the general closing line, and a text sent by
    // the server wins over the line for its status.
    const Row rows[] = {
        {"declined", nullptr, "Convite recusado."},
        {"cancelled", nullptr, "Convite cancelado."},
        {"expired", nullptr, "O convite expirou."},
        {"failed", nullptr, "Não foi possível iniciar a partida."},
        {"gone_strange", nullptr, "Convite encerrado."},
        {"failed", "Quem convidou saiu do jogo.", "Quem convidou saiu do jogo."},
        {"accepted", nullptr, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        deliver(about("invite_received", invite("i1", "recipient")));
        step(0.05);
        QJsonObject end = invite("i1", "recipient", row.status, 0);
        if (row.message) end.insert("message", row.message);
        // About another invitation: nothing changes.
        QJsonObject other = end;
        // Same final status, different id: the match has to be made on the id, or i1 would be
        // closed here.
        other.insert("id", "zz");
        deliver(about("invite_updated", other));
        EXPECT_TRUE(card->has_invite());

        deliver(about("invite_updated", end));
        step(0.05);
        EXPECT_FALSE(card->has_invite());
        if (QLatin1String(row.line).isEmpty()) {
            EXPECT_FALSE(card->shown());
            // Hidden alone could still leave a final line waiting its turn; zero shows that none
            // was started.
            EXPECT_EQ(card->flash_left(), 0);
        } else {
            EXPECT_TRUE(card->shown());
            EXPECT_EQ(text(InviteUI::FINAL_NAME), QString::fromUtf8(row.line));
        }
        // Longer than the 3.6 s by which a final line is gone, so any flash from this row is over.
        step(4.0);
        EXPECT_FALSE(card->shown());
        // A final status with nothing held is ignored.
        deliver(about("invite_updated", end));
        EXPECT_FALSE(card->shown());
        EXPECT_EQ(card->flash_left(), 0);
    }
}

// A snapshot replaces what is held with the first entry of its list, or with nothing.
TEST_F(InviteCardTest, ASnapshotShowsItsFirstInvitationAndAnEmptyOneClears)
{
    deliver({{"type", "invite_snapshot"},
             {"invites", QJsonArray{invite("i1", "sender"), invite("i2", "recipient")}}});
    step(0.05);
    ASSERT_TRUE(card->has_invite());
    // Order decides, not role: the sent i1 is taken although i2 is a received one that could be
    // answered.
    EXPECT_EQ(card->invite()->id, "i1");
    EXPECT_EQ(text(InviteUI::HEADING_NAME), "CONVITE ENVIADO");
    deliver({{"type", "invite_snapshot"}, {"invites", QJsonArray{}}});
    step(0.05);
    EXPECT_FALSE(card->has_invite());
    EXPECT_FALSE(card->shown());
    deliver(about("invite_received", invite("i3", "recipient")));
    // A snapshot without the "invites" key counts as an empty list. i3 is dropped on delivery,
    // with no tick.
    deliver({{"type", "invite_snapshot"}});
    EXPECT_FALSE(card->has_invite());
}

// Once an accept is out, the card stays in its starting state and takes no second answer until the
// server replies.
TEST_F(InviteCardTest, AcceptGoesOutOnceAndWaitsForTheMatch)
{
    deliver(about("invite_received", invite("i1", "recipient")));
    step(0.05);
    button(InviteUI::ACCEPT_NAME)->click();
    ASSERT_TRUE(button(InviteUI::ACCEPT_NAME));
    EXPECT_FALSE(button(InviteUI::ACCEPT_NAME)->isEnabled());
    EXPECT_FALSE(button(InviteUI::DECLINE_NAME)->isEnabled());
    // Direct calls go past the disabled buttons, so this tries the guard inside the card itself.
    // The list below must still hold the one accept from the click.
    card->accept();
    card->decline();
    EXPECT_EQ(types_sent(), QStringList{"invite_accept"});
    EXPECT_EQ(account.sent.first().value("invite_id").toString(), "i1");
    EXPECT_EQ(text(InviteUI::STATUS_NAME), "Iniciando partida…");
    // The server's "starting" keeps the line; "accepted" clears the card with no final line.
    deliver(about("invite_updated", invite("i1", "recipient", "starting")));
    EXPECT_EQ(text(InviteUI::STATUS_NAME), "Iniciando partida…");
    // "starting" is not a final status, so the invitation is still held.
    EXPECT_TRUE(card->starting());
    deliver(about("invite_updated", invite("i1", "recipient", "accepted", 0)));
    step(0.05);
    EXPECT_FALSE(card->shown());
}

// Starting is undone either by a send that fails or by an error from the server, and both leave a
// status line with the reason.
TEST_F(InviteCardTest, AFailedAcceptOrARefusalGivesTheButtonsBack)
{
    deliver(about("invite_received", invite("i1", "recipient")));
    step(0.05);
    account.link = false;
    card->accept();
    // The failed send is known at once; no server message is needed to give the buttons back.
    EXPECT_FALSE(card->starting());
    EXPECT_TRUE(button(InviteUI::ACCEPT_NAME)->isEnabled());
    EXPECT_EQ(text(InviteUI::STATUS_NAME), "Sem conexão. Tente de novo.");

    account.link = true;
    // The same invitation can be accepted again after a failed try.
    card->accept();
    EXPECT_TRUE(card->starting());
    // An error naming the held invitation, or any error while starting, gives them back.
    deliver({{"type", "invite_error"}, {"message", "A partida já está sendo iniciada."},
             {"invite_id", "other"}});
    // The error names another invitation, but it still counts because an accept is pending.
    EXPECT_FALSE(card->starting());
    EXPECT_TRUE(button(InviteUI::ACCEPT_NAME)->isEnabled());
    EXPECT_EQ(text(InviteUI::STATUS_NAME), "A partida já está sendo iniciada.");
    // Not starting: an error about another invitation leaves the line alone.
    deliver({{"type", "invite_error"}, {"message", "Outro."}, {"invite_id", "other"}});
    EXPECT_EQ(text(InviteUI::STATUS_NAME), "A partida já está sendo iniciada.");
    deliver({{"type", "invite_error"}, {"invite", invite("i1", "recipient")}});
    // Here the id comes inside an "invite" object instead of "invite_id", and with no message the
    // general text is used.
    EXPECT_EQ(text(InviteUI::STATUS_NAME), "Não foi possível concluir.");
}

// The role decides which calls do anything. Those of the other role return without sending, even
// when called directly and not through a button.
TEST_F(InviteCardTest, EachButtonBelongsToOneRole)
{
    deliver(about("invite_sent", invite("i1", "sender")));
    card->accept();
    card->decline();
    EXPECT_TRUE(types_sent().isEmpty());
    button(InviteUI::CANCEL_NAME)->click();
    EXPECT_EQ(types_sent(), QStringList{"invite_cancel"});
    // The card waits for the server's word.
    EXPECT_TRUE(card->has_invite());

    // Emptied so the checks below see only what the recipient sends.
    account.sent.clear();
    deliver(about("invite_received", invite("i2", "recipient")));
    card->cancel();
    EXPECT_TRUE(types_sent().isEmpty());
    button(InviteUI::DECLINE_NAME)->click();
    EXPECT_EQ(types_sent(), QStringList{"invite_decline"});
    EXPECT_TRUE(card->has_invite());
}

// The match hides the card but not the state behind it: the invitation is held and can even be
// accepted meanwhile.
TEST_F(InviteCardTest, DuringAMatchTheInvitationIsHeldAndShownAfter)
{
    // The card reads this flag through the function given in make(), so changing it here is
    // enough.
    in_match = true;
    deliver(about("invite_received", invite("i1", "recipient")));
    step(10.0);
    EXPECT_TRUE(card->has_invite());
    EXPECT_FALSE(card->shown());
    // An error while hidden does not touch it.
    card->accept();
    EXPECT_TRUE(card->starting());
    deliver({{"type", "invite_error"}, {"message", "x"}, {"invite_id", "i1"}});
    // The error names i1 itself, and on a visible card that would have ended the start.
    EXPECT_TRUE(card->starting());
    deliver(about("invite_updated", invite("i1", "recipient", "pending", 50'000)));
    in_match = false;
    step(0.05);
    EXPECT_TRUE(card->shown());
    // 49.95 s are left of the 50 s from the last message, which round up to 50.
    EXPECT_EQ(text(InviteUI::COUNTDOWN_NAME), "Expira em 50 s");
}

// Signing out differs from an ending sent by the server: the invitation goes and no final line is
// started.
TEST_F(InviteCardTest, SigningOutClearsTheCardWithoutAWord)
{
    deliver(about("invite_received", invite("i1", "recipient")));
    step(0.05);
    ASSERT_TRUE(card->shown());
    account.sign_out_now();
    step(0.05);
    EXPECT_FALSE(card->has_invite());
    EXPECT_FALSE(card->shown());
    EXPECT_EQ(card->flash_left(), 0);
}

TEST_F(InviteCardTest, TheCardIsCentredAtItsScale)
{
    struct Row {
        QSize window;
        bool phone;
        int width;
    };
    // 460 × 1.4 = 644 fits in 1920, but not in 600, where the card is cut to 600 − 16 = 584. A
    // width of 0 means only the upper bound is checked, 390 − 16 = 374 on the phone.
    const Row rows[] = {{{1920, 1080}, false, 644}, {{390, 844}, true, 0}, {{600, 400}, false, 584}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window.width());
        // Rebuilds the window, layout and card for this row; the service and the session carry
        // over.
        make(row.window, row.phone);
        deliver(about("invite_received", invite("i1", "recipient")));
        step(0.05);
        QWidget* c = card->card();
        ASSERT_TRUE(c && c->isVisible());
        // 460 wide at 1.4; on the phone 1.0 and the safe width less 16; never past the screen.
        if (row.width) EXPECT_EQ(c->width(), row.width);
        else EXPECT_LE(c->width(), row.window.width() - 16);
        // Whole pixels need the slack: a 644 wide card at x 638 ends at 1281, and QRect gives its
        // centre as 959, not 960.
        EXPECT_NEAR(c->geometry().center().x(), row.window.width() / 2, 2);
        // Even the 400 high window must leave 8 pixels above the card.
        EXPECT_GE(c->y(), 8);
    }
}

}  // namespace
}  // namespace invite_test
