// The player card: its delays on the frame clock, the tap guard, where it goes, what the
// server's replies make of it and the friendship button.
#include <QStringList>

#include "profile_popup_fixture.h"
#include "ui_kit/esc_stack.h"

namespace profile_popup_test {
namespace {

using Card = social::PlayerCardState;

// One step of a pointer script: "hover A", "unhover A", "tap A", "enter", "leave", "wait 0.2",
// or "open A" / "closed" to check what is shown at that point.
void run(ProfilePopupTest& t, social::ProfilePopup& popup, const QStringList& script,
         const char* name, int& closes)
{
    // Each step is split on spaces: the first word picks the action, the second is a seat letter,
    // a number of seconds or a count. The values below are built for every step, so "wait 0.2"
    // also makes a key "chess_0.2" that nothing reads and takes A's plate.
    const QRect a = t.plate({1000, 80, 420, 110});
    const QRect b = t.plate({1000, 520, 420, 110});
    for (const QString& step : script) {
        const QStringList w = step.split(' ');
        const QString& op = w[0];
        const QString key = w.size() > 1 ? QStringLiteral("chess_") + w[1] : QString();
        const QRect rect = w.size() > 1 && w[1] == QLatin1String("B") ? b : a;
        const QVariantMap info = rival_info(QStringLiteral("u-") + (w.size() > 1 ? w[1] : ""));
        if (op == QLatin1String("hover"))
            popup.hover(key, info, rect);
        else if (op == QLatin1String("unhover"))
            popup.unhover(key);
        else if (op == QLatin1String("tap"))
            popup.toggle(key, info, rect);
        else if (op == QLatin1String("enter"))
            t.enter_card();
        else if (op == QLatin1String("leave"))
            t.leave_card();
        else if (op == QLatin1String("wait"))
            t.wait(w[1].toDouble());
        else if (op == QLatin1String("open")) {
            EXPECT_TRUE(popup.is_open()) << name << " at " << step.toStdString();
            // Being open is not enough: after a switch the card must belong to the seat named in
            // the step, so "open B" fails while A's card is still up.
            EXPECT_EQ(popup.state().key(), key) << name << " at " << step.toStdString();
        } else if (op == QLatin1String("closed")) {
            EXPECT_FALSE(popup.is_open()) << name << " at " << step.toStdString();
        } else if (op == QLatin1String("closes")) {
            EXPECT_EQ(closes, w[1].toInt()) << name << " at " << step.toStdString();
        } else {
            ADD_FAILURE() << "unknown step " << step.toStdString();
        }
    }
}

// The scripts bracket the delays between two waits. A hover has not opened the card at 0.2 s and
// has at 0.23 s; a leave still shows it at 0.33 s and has closed it by 0.36 s. A delay moved out
// of its bracket needs new scripts too.
TEST_F(ProfilePopupTest, PointerAndTapsFollowTheDelaysOfTheFrameClock)
{
    struct Row {
        const char* name;
        QStringList script;
    };
    // In the repeated hover the second call comes at 0.15 s and the card must be open at 0.23 s,
    // so the delay counts from the first hover. In the guard row the taps come at 0, 0.2 and 0.4
    // s: the second is ignored and the third closes, although it is just 0.2 s after the ignored
    // one, so an ignored tap must not start the guard again.
    const Row rows[] = {
        {"a pass over the plate opens nothing",
         {"hover A", "wait 0.2", "unhover A", "wait 1", "closed", "closes 0"}},
        {"resting opens after the delay",
         {"hover A", "wait 0.2", "closed", "wait 0.03", "open A"}},
        {"hovering again does not restart the delay",
         {"hover A", "wait 0.15", "hover A", "wait 0.08", "open A"}},
        {"leaving closes after its delay",
         {"hover A", "wait 0.25", "unhover A", "wait 0.33", "open A", "wait 0.03", "closed"}},
        {"from the plate onto the card keeps it",
         {"hover A", "wait 0.25", "unhover A", "enter", "wait 2", "open A", "leave", "wait 0.33",
          "open A", "wait 0.03", "closed"}},
        {"coming back to the card in time keeps it",
         {"hover A", "wait 0.25", "enter", "leave", "wait 0.3", "enter", "wait 1", "open A"}},
        {"hovering the plate again cancels the close",
         {"hover A", "wait 0.25", "unhover A", "wait 0.2", "hover A", "wait 1", "open A"}},
        {"another plate replaces the card without closing it",
         {"hover A", "wait 0.25", "unhover A", "hover B", "wait 0.2", "open A", "wait 0.03",
          "open B", "closes 0"}},
        {"a tap opens at once",
         {"tap A", "open A"}},
        {"a second tap within the guard counts once",
         {"tap A", "wait 0.2", "tap A", "open A", "wait 0.2", "tap A", "closed", "closes 1"}},
        {"a tap on another seat switches at once",
         {"tap A", "wait 0.1", "tap B", "open B", "closes 0"}},
        {"a tap on a pending plate opens it and the delay is dropped",
         {"hover A", "wait 0.1", "tap A", "open A", "wait 0.5", "open A"}},
    };
    for (const Row& row : rows) {
        popup->close();
        wait(1);  // past every tap guard
        int closes = 0;
        // The connection has no context object and the lambda holds a reference to `closes`, a
        // local of this iteration. It has to be cut before the iteration ends, or the `close()` of
        // the next row could write to a variable that is gone.
        const auto c = QObject::connect(&popup->state(), &Card::closed, [&closes] { ++closes; });
        run(*this, *popup, row.script, row.name, closes);
        QObject::disconnect(c);
    }
}

TEST_F(ProfilePopupTest, TheCardGoesBesideThePlateAndStaysOnScreen)
{
    struct Row {
        const char* name;
        QSize screen;
        QRect anchor;
        QRect card;
    };
    // A full card is 360 by 258 at 1280 by 720. Right: 100 + 200 + 10 = 310. Left: 1000 - 10 - 360
    // = 630. Below: x is 300 + 350 - 180 = 470 and the top 200 + 60 + 8 = 268. Near the bottom the
    // top becomes 720 - 8 - 258 = 454. At 1920 by 1080 the card grows by 1.5 while the gap stays
    // 10; on the two narrow screens the scale stops at 0.75, giving 270 by 194.
    const Row rows[] = {
        {"right of it, top-aligned", {1280, 720}, {100, 100, 200, 60}, {310, 100, 360, 258}},
        {"left when the right has no room", {1280, 720}, {1000, 100, 200, 60}, {630, 100, 360, 258}},
        {"below, centred, when neither side has room",
         {1280, 720}, {300, 200, 700, 60}, {470, 268, 360, 258}},
        {"below and kept inside", {300, 720}, {0, 100, 100, 40}, {8, 148, 270, 194}},
        {"its top clamped above the bottom", {1280, 720}, {100, 600, 200, 60}, {310, 454, 360, 258}},
        {"its top clamped below the top", {1280, 720}, {100, -40, 200, 60}, {310, 8, 360, 258}},
        {"scaled up on a large screen", {1920, 1080}, {100, 100, 200, 60}, {310, 100, 540, 387}},
        {"never smaller than three quarters", {390, 844}, {20, 600, 350, 90}, {60, 642, 270, 194}},
    };
    // The last argument says whether the card is full. The short card checked after the loop is
    // 178 high and could sit at 720 - 8 - 178 = 534, but 454 is expected, the top of a full one,
    // so a card low on the screen keeps its top when it grows.
    for (const Row& row : rows)
        EXPECT_EQ(Card::place(row.anchor, row.screen, true), row.card) << row.name;
    // A card without button, score or notice is short, clamped as if it were full.
    EXPECT_EQ(Card::place({100, 600, 200, 60}, {1280, 720}, false), QRect(310, 454, 360, 178));

    // Through the card itself: a plate near the right edge of the window puts it on the left.
    popup->toggle("chess_b", rival_info(), plate({1000, 80, 260, 110}));
    // The right side has no room, since 1000 + 260 + 10 + 360 = 1630. The card is still loading,
    // so it has the short height until the reply below brings a score and a button.
    EXPECT_EQ(popup->card_rect(), QRect(1000 - 10 - 360, 80, 360, 178));
    deliver(card_reply("u-rival", "none", true, 1, 0, 0));
    EXPECT_EQ(popup->card_rect(), QRect(1000 - 10 - 360, 80, 360, 258));
    // A larger window: the open card takes the new scale.
    window->resize(1920, 1080);
    QCoreApplication::processEvents();
    EXPECT_EQ(popup->card_rect().size(), QSize(540, 387));
}

// Each row opens the card anew, feeds it the replies in order and reads the state, the main line
// and the notice. A refusal changes the state only while the card is loading; once it is ready,
// the server's message is added as a notice and the content stays.
TEST_F(ProfilePopupTest, WhatTheServerSaysDecidesTheLines)
{
    struct Row {
        const char* name;
        QList<QJsonObject> replies;
        State state;
        QString line;     // the state line, or the percentages under a score
        QString notice;
    };
    const QJsonObject auth{{"type", "social_error"}, {"code", "auth_required"}, {"message", "Entre."}};
    const QJsonObject busy{{"type", "social_error"}, {"code", "rate_limited"}, {"message", "Calma."}};
    // The last three numbers of `card_reply` are wins, losses and draws. Percentages are shares of
    // all games, draws included: 3, 1 and 2 give 3/6 = 50% and 1/6 = 17%. With 1 and 7 the shares
    // 12.5 and 87.5 become 13 and 88, so the two can add up to 101. Draws are shown as a count,
    // and left out when zero.
    const Row rows[] = {
        {"waiting", {}, State::Loading, "Carregando.", ""},
        {"one of each", {card_reply("u-rival", "none", true, 1, 1, 1)}, State::Ready,
         "33% de vitória · 33% de derrota · 1 empate", ""},
        {"two draws", {card_reply("u-rival", "none", true, 3, 1, 2)}, State::Ready,
         "50% de vitória · 17% de derrota · 2 empates", ""},
        {"halves away from zero", {card_reply("u-rival", "none", true, 1, 7, 0)}, State::Ready,
         "13% de vitória · 88% de derrota", ""},
        {"no games yet", {card_reply("u-rival", "none", true)}, State::Ready,
         "Ainda sem partidas neste modo", ""},
        {"score not ready", {card_reply("u-rival", "none", false)}, State::Ready,
         "Placar deste modo ainda não disponível.", ""},
        {"missing", {{{"type", "social_card"}, {"user_id", "u-rival"}, {"missing", true}}},
         State::Missing, "Perfil indisponível.", ""},
        {"a reply about someone else", {card_reply("u-other", "none", true, 5, 0, 0)},
         State::Loading, "Carregando.", ""},
        {"refused while loading: sign in", {auth}, State::Guest,
         "Entre na sua conta para ver o placar e adicionar amigos.", "Entre."},
        {"refused while loading: other", {busy}, State::Offline,
         "Sem conexão com o servidor agora.", "Calma."},
        {"refused when ready keeps the card", {card_reply("u-rival", "none", false), busy},
         State::Ready, "Placar deste modo ainda não disponível.", "Calma."},
    };
    for (const Row& row : rows) {
        // The rows tap the same seat, so the card must be closed and the tap guard over first;
        // otherwise the toggle below would close the card or be ignored instead of opening it.
        popup->close();
        wait(1);
        account.sent.clear();
        popup->toggle("chess_b", rival_info(), plate({100, 80, 300, 100}));
        ASSERT_EQ(account.sent.size(), 1) << row.name;
        EXPECT_EQ(account.sent[0], (QJsonObject{{"type", "social_card"},
                                                {"user_id", "u-rival"},
                                                {"mode", "ranked_5min"}}))
            << row.name;
        for (const QJsonObject& r : row.replies) deliver(r);
        EXPECT_EQ(state().state(), row.state) << row.name;
        const auto score = state().score();
        const qint64 shown_at = 0;  // the dots are read at one step
        EXPECT_EQ(score ? Card::percent_line(*score) : state().state_line(shown_at), row.line)
            << row.name;
        EXPECT_EQ(state().notice(), row.notice) << row.name;
    }

    // The score's numbers.
    popup->close();
    wait(1);
    popup->toggle("chess_b", rival_info(), plate({100, 80, 300, 100}));
    deliver(card_reply("u-rival", "none", true, 1, 1, 1));
    ASSERT_TRUE(state().score());
    EXPECT_EQ(state().score()->win_pct, 33);
    EXPECT_EQ(state().score()->loss_pct, 33);
    EXPECT_EQ(state().name(), "Rival do Norte");
    EXPECT_EQ(state().score_title(), "PLACAR · RANQUEADO · 5 MIN");
}

// No reply is delivered, so the card stays in Loading. A step lasts 300 ms and there are three of
// them: 299 / 300 is step 0, 650 / 300 is step 2, and 900 / 300 is 3, which wraps to step 0.
TEST_F(ProfilePopupTest, TheDotsOfTheLoadingLineCycle)
{
    const std::pair<qint64, const char*> rows[] = {
        {0, "Carregando."}, {299, "Carregando."}, {300, "Carregando.."}, {650, "Carregando..."},
        {900, "Carregando."}};
    popup->toggle("chess_b", rival_info(), plate({100, 80, 300, 100}));
    for (const auto& [ms, line] : rows) EXPECT_EQ(state().state_line(ms), line) << ms;
}

// These states are settled at the opening, with no request sent. A bot or a seat without a user id
// ends there even with a profile and a link; for an ordinary rival, a missing profile gives Guest
// and a lost link gives Offline.
TEST_F(ProfilePopupTest, SeatsThatAskNothing)
{
    struct Row {
        const char* name;
        QVariantMap info;
        bool profile;
        bool link;
        State state;
        QString line;
        QString subtitle;
    };
    QVariantMap bot = rival_info();
    bot["bot"] = true;
    QVariantMap local = rival_info(QString());
    local["subtitle"] = "";
    const Row rows[] = {
        {"a bot", bot, true, true, State::Bot, "Bots não têm placar nem lista de amigos.",
         "BOT DO VELDOR · PRETAS"},
        {"a local seat without a profile", local, true, true, State::Missing,
         "Perfil indisponível.", ""},
        {"the player has no profile", rival_info(), false, true, State::Guest,
         "Entre na sua conta para ver o placar e adicionar amigos.", "PRETAS"},
        {"the link is down", rival_info(), true, false, State::Offline,
         "Sem conexão com o servidor agora.", "PRETAS"},
    };
    for (const Row& row : rows) {
        popup->close();
        wait(1);
        account.profile = row.profile;
        account.link = row.link;
        account.sent.clear();
        popup->toggle("chess_b", row.info, plate({100, 80, 300, 100}));
        EXPECT_TRUE(popup->is_open()) << row.name;
        EXPECT_EQ(state().state(), row.state) << row.name;
        EXPECT_EQ(state().state_line(0), row.line) << row.name;
        EXPECT_EQ(state().subtitle(), row.subtitle) << row.name;
        EXPECT_TRUE(account.sent.isEmpty()) << row.name;
        EXPECT_TRUE(state().button_label().isEmpty()) << row.name;
        EXPECT_FALSE(state().full_height()) << row.name;
    }
}

TEST_F(ProfilePopupTest, RepliesCountOnlyForTheOpenCard)
{
    // Closed: nothing is taken.
    popup->toggle("chess_b", rival_info(), plate({100, 80, 300, 100}));
    popup->close();
    // The reply names the right player but comes after the close, so being closed must be enough
    // to refuse it.
    deliver(card_reply("u-rival", "none", true, 4, 0, 0));
    EXPECT_EQ(state().state(), State::Loading);
    EXPECT_FALSE(state().card());
    // Moved on to another player: the first one's late answer is not theirs.
    wait(1);
    popup->toggle("chess_b", rival_info(), plate({100, 80, 300, 100}));
    // This tap is on another seat, so it switches at once without waiting for the guard. From here
    // on the card takes replies about u-me.
    popup->toggle("chess_w", rival_info("u-me"), plate({100, 500, 300, 100}));
    deliver(card_reply("u-rival", "none", true, 4, 0, 0));
    EXPECT_EQ(state().state(), State::Loading);
    deliver(card_reply("u-me", "self", true, 0, 2, 0));
    EXPECT_EQ(state().state(), State::Ready);
    EXPECT_EQ(state().button_label(), "VOCÊ");
}

// A press only sends a message; the label and the notice change when a `social_ok` for this card's
// user brings a new relation.
TEST_F(ProfilePopupTest, TheFriendshipButtonAsksOnceAndWaitsForTheServer)
{
    struct Row {
        const char* relation;
        QString label;
        QString sends;  // the type one press sends, empty: nothing
        QString after;  // the relation social_ok brings
        QString label_after;
        QString notice_after;
    };
    // The `social_ok` replies below carry the action "request" in both sending rows, yet the
    // accepted request must show the text for new friends. The notice therefore follows the
    // relation received, not the action.
    const Row rows[] = {
        {"none", "ADICIONAR AMIGO", "social_request", "request_sent", "PEDIDO ENVIADO",
         "Pedido de amizade enviado!"},
        {"request_received", "ACEITAR PEDIDO", "social_accept", "friend", "AMIGOS ✓",
         "Agora vocês são amigos!"},
        {"request_sent", "PEDIDO ENVIADO", "", "", "", ""},
        {"friend", "AMIGOS ✓", "", "", "", ""},
        {"self", "VOCÊ", "", "", "", ""},
        {"blocked", "", "", "", "", ""},
    };
    for (const Row& row : rows) {
        popup->close();
        wait(1);
        popup->toggle("chess_b", rival_info(), plate({100, 80, 300, 100}));
        deliver(card_reply("u-rival", row.relation, true, 2, 1, 0));
        EXPECT_EQ(state().button_label(), row.label) << row.relation;
        // A blocked player gives an empty label and no button area, so there is nothing to click
        // and the row ends here.
        if (row.label.isEmpty()) {
            EXPECT_TRUE(popup->view()->button_rect().isEmpty()) << row.relation;
            continue;
        }
        account.sent.clear();
        click_button();
        if (row.sends.isEmpty()) {
            EXPECT_TRUE(account.sent.isEmpty()) << row.relation;
            continue;
        }
        ASSERT_EQ(account.sent.size(), 1) << row.relation;
        EXPECT_EQ(account.sent[0],
                  (QJsonObject{{"type", row.sends}, {"user_id", "u-rival"}}))
            << row.relation;
        // Nothing changes until the server says so.
        EXPECT_EQ(state().button_label(), row.label) << row.relation;
        EXPECT_TRUE(state().notice().isEmpty()) << row.relation;
        // Another player's answer is not this card's.
        deliver({{"type", "social_ok"}, {"user_id", "u-other"}, {"relation", row.after},
                 {"action", "request"}});
        EXPECT_EQ(state().button_label(), row.label) << row.relation;
        deliver({{"type", "social_ok"}, {"user_id", "u-rival"}, {"relation", row.after},
                 {"action", "request"}});
        EXPECT_EQ(state().button_label(), row.label_after) << row.relation;
        EXPECT_EQ(state().notice(), row.notice_after) << row.relation;
        EXPECT_EQ(sent_of(row.sends), 1) << row.relation;
    }
}

TEST_F(ProfilePopupTest, EscapeClosesTheOpenCard)
{
    EXPECT_FALSE(ui_kit::EscStack::handle(window.get()));
    popup->toggle("chess_b", rival_info(), plate({100, 80, 300, 100}));
    ASSERT_TRUE(popup->is_open());
    EXPECT_EQ(ui_kit::EscStack::layer_of(popup), 96);
    EXPECT_TRUE(ui_kit::EscStack::handle(window.get()));
    EXPECT_FALSE(popup->is_open());
    EXPECT_TRUE(popup->view()->isHidden());
    // The close also drops a pending open.
    popup->hover("chess_w", rival_info(), plate({100, 500, 300, 100}));
    // The hover is cut short before its delay of a little over 0.2 s ends. One second would be
    // enough to show the card if the pending open had survived.
    popup->close();
    wait(1);
    EXPECT_FALSE(popup->is_open());
}

}  // namespace
}  // namespace profile_popup_test
