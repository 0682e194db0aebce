// The table queue screen: its two screens pressed through their controls, the server's queue
// messages, the wait display and the layout.
#include <QSignalSpy>
#include <QKeyEvent>
#include <QPushButton>
#include <functional>
#include <vector>

#include "party/choice_card.h"
#include "queue_fixture.h"

namespace party::testing {
namespace {

// `fields` is taken by value, so the type is added to a copy and the caller's object stays as it
// was. Insert replaces a key that is already there: a "type" among the fields would lose to the
// argument.
QJsonObject msg(const char* type, QJsonObject fields = {})
{
    fields.insert("type", QString::fromLatin1(type));
    return fields;
}

// The texts depend on the game, but the screen opens for one it has no heading for: "damas" gets
// an empty heading and the plain online line, and the rest works as for the others.
TEST_F(QueueScreenTest, ChoiceScreenShowsTheGameAndItsOnlineLine)
{
    struct Case {
        const char* game;
        const char* heading;
        const char* online_line;
    };
    for (const Case& c : {Case{"xeque", "XEQUE", "Fila com outras pessoas"},
                          Case{"marcha", "MARCHA REAL", "Fila com outras pessoas · duplas"},
                          Case{"damas", "", "Fila com outras pessoas"}}) {
        SCOPED_TRACE(c.game);
        screen->open_choice(c.game);
        settle();
        EXPECT_TRUE(screen->is_open());
        EXPECT_EQ(screen->screen, "choose");
        EXPECT_EQ(screen->game, c.game);
        EXPECT_EQ(text(PartyOnlineUi::HEADING_NAME), c.heading);
        EXPECT_EQ(text(PartyOnlineUi::TITLE_NAME), "COMO VOCÊ QUER JOGAR?");
        auto* bots_card = find<ChoiceCard>(PartyOnlineUi::CHOICE_BOTS);
        auto* online = find<ChoiceCard>(PartyOnlineUi::CHOICE_ONLINE);
        ASSERT_TRUE(bots_card && online);
        EXPECT_EQ(bots_card->title(), "CONTRA BOTS");
        EXPECT_EQ(bots_card->line(), "Comece agora contra o computador");
        EXPECT_EQ(online->title(), "JOGAR ONLINE");
        EXPECT_EQ(online->line(), c.online_line);
        EXPECT_EQ(find<QPushButton>(PartyOnlineUi::CHOICE_BACK)->text(), "VOLTAR");
        EXPECT_FALSE(shown(PartyOnlineUi::ERROR_NAME)) << "the error line waits for an error";
        // findChildren goes down through all levels and also returns hidden buttons, so the rule
        // is checked on every button under the screen: neither a click nor Tab may give one the
        // keyboard focus.
        for (auto* b : screen->findChildren<QAbstractButton*>()) {
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
            EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        }
    }
}

TEST_F(QueueScreenTest, BotsCardAndBackCloseWithoutSending)
{
    screen->open_choice("marcha");
    settle();
    press(PartyOnlineUi::CHOICE_BOTS);
    EXPECT_FALSE(screen->is_open());
    EXPECT_EQ(screen->screen, "");
    ASSERT_EQ(bots->count(), 1);
    EXPECT_EQ(bots->at(0).at(0).toString(), "marcha");

    screen->open_choice("xeque");
    settle();
    press(PartyOnlineUi::CHOICE_BACK);
    EXPECT_FALSE(screen->is_open());
    EXPECT_EQ(bots->count(), 1);
    EXPECT_TRUE(account->sent.isEmpty());
}

// The three outcomes of the online card: without a profile nothing is handed to the account; with
// one the message is handed over, and the return value of send_server decides between the search
// and an error on the choice screen.
TEST_F(QueueScreenTest, OnlineCardQueuesOnlyWithAProfileAndAnOpenLink)
{
    struct Case {
        const char* name;
        bool profile;
        bool link;
        // Counts messages handed to the account, not delivered ones: QueueAccount records a
        // message before it returns `link`, so the case without a link still expects 1.
        int sends;
        const char* screen_after;
        const char* error;
    };
    const std::vector<Case> cases{
        {"SignedOut", false, true, 0, "choose", "Entre na sua conta para jogar online."},
        {"NoLink", true, false, 1, "choose",
         "Sem conexão com o servidor. Tente de novo em instantes."},
        {"Queued", true, true, 1, "search", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        account->sent.clear();
        account->profile = c.profile;
        account->link = c.link;
        screen->open_choice("xeque");
        settle();
        press(PartyOnlineUi::CHOICE_ONLINE);
        EXPECT_EQ(screen->screen, c.screen_after);
        EXPECT_TRUE(screen->is_open());
        ASSERT_EQ(account->sent.size(), c.sends);
        if (c.sends) {
            EXPECT_EQ(account->sent[0],
                      (QJsonObject{{"type", "party_queue"}, {"game", "xeque"}}));
        }
        if (*c.error) {
            EXPECT_TRUE(shown(PartyOnlineUi::ERROR_NAME));
            EXPECT_EQ(text(PartyOnlineUi::ERROR_NAME), c.error);
        } else {
            EXPECT_EQ(text(PartyOnlineUi::TITLE_NAME), "PROCURANDO JOGADORES");
            EXPECT_EQ(text(PartyOnlineUi::SEARCH_TIME), "0:00");
            EXPECT_EQ(text(PartyOnlineUi::SEARCH_COUNT), "Esperando outros jogadores…");
        }
    }
}

// queue_online is the way in that skips the choice screen. It returns the reason for a refusal and
// leaves the screen closed, or returns an empty string and opens the search. The calls below go
// through no profile, no link and success on one screen.
TEST_F(QueueScreenTest, QueueFromAModeControlReturnsTheReasonOrOpensTheSearch)
{
    // The spy listens to the screen that exists now. make() further down replaces that screen, so
    // the spy's count is read only before it.
    QSignalSpy sign_in(screen.get(), &PartyOnlineUi::sign_in_wanted);
    account->profile = false;
    EXPECT_EQ(screen->queue_online("marcha"), "Entre na sua conta para jogar online.");
    EXPECT_FALSE(screen->is_open()) << "the mode flashes the text; nothing opens here";
    ASSERT_EQ(sign_in.size(), 1) << "the sign-in is offered";
    EXPECT_EQ(sign_in[0][0].toString(), "marcha");
    account->profile = true;
    account->link = false;
    EXPECT_EQ(screen->queue_online("marcha"),
              "Sem conexão com o servidor. Tente de novo em instantes.");
    EXPECT_FALSE(screen->is_open());
    account->link = true;
    EXPECT_EQ(screen->queue_online("marcha"), "");
    EXPECT_EQ(sign_in.size(), 1) << "with an account, no sign-in";
    settle();
    EXPECT_EQ(screen->screen, "search");
    EXPECT_EQ(screen->group, 1);
    EXPECT_EQ(screen->waiting, 1);
    EXPECT_EQ(text(PartyOnlineUi::HEADING_NAME), "MARCHA REAL");
    EXPECT_EQ(text(PartyOnlineUi::SUBTITLE_NAME),
              "A mesa tem 4 lugares: os vazios viram bots se demorar");

    // Without an account service the screen opens all the same, and a cancel sends nothing.
    make({1280, 720}, false);
    // A null account gives the same answer as an account without a profile. The search is then
    // opened directly, because queue_online refuses, and Cancel must cope with having nobody to
    // send to.
    EXPECT_EQ(screen->queue_online("xeque"), "Entre na sua conta para jogar online.");
    screen->open_search("xeque");
    settle();
    press(PartyOnlineUi::SEARCH_CANCEL);
    EXPECT_FALSE(screen->is_open());
}

// The people counted are those outside the player's own group, waiting - group: a pair with 3
// waiting sees 1 person. The hint needs both zero others and 30 seconds gone, so 45 seconds with
// one other shows none.
TEST_F(QueueScreenTest, WaitDisplayCountsTheOthersAndHintsWhenAlone)
{
    struct Case {
        const char* name;
        int group;
        int waiting;
        double seconds;
        const char* time;
        const char* count;
        bool hint;
    };
    // Seconds are cut, not rounded: 29.75 is 119 quarter-second frames or 29750 ms, which reads
    // 0:29 and is still short of the hint. Minutes go past 59 without turning into hours.
    const std::vector<Case> cases{
        {"FreshAlone", 1, 1, 0, "0:00", "Esperando outros jogadores…", false},
        {"AloneJustUnderTheHint", 1, 1, 29.75, "0:29", "Esperando outros jogadores…", false},
        {"AloneAtTheHint", 1, 1, 30, "0:30", "Esperando outros jogadores…", true},
        {"OneOther", 1, 2, 45, "0:45", "1 pessoa na fila com você", false},
        {"PairWithOneOther", 2, 3, 40, "0:40", "1 pessoa na fila com você", false},
        {"PairAlone", 2, 2, 31, "0:31", "Esperando outros jogadores…", true},
        {"ThreeOthers", 1, 4, 90, "1:30", "3 pessoas na fila com você", false},
        {"MinutesDoNotWrap", 1, 1, 61 * 60 + 5, "61:05", "Esperando outros jogadores…", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the search again for the same game starts its timer from zero; otherwise the 30
        // seconds of the third case would come on top of the 29.75 before.
        screen->open_search("xeque", c.group, c.waiting);
        settle();
        // At quarter-second frames 3665 seconds would take 14660 steps, so the time jumps by
        // 3665000 ms with a single short frame. That it reads 61:05 shows the elapsed time comes
        // from the monotonic clock and not from the sum of the frame lengths.
        if (c.seconds > 120) {
            now_ms += qint64(c.seconds * 1000);
            clock.step(0.016);
            settle();
        } else {
            wait_s(c.seconds);
        }
        EXPECT_EQ(text(PartyOnlineUi::SEARCH_TIME), c.time);
        EXPECT_EQ(text(PartyOnlineUi::SEARCH_COUNT), c.count);
        EXPECT_EQ(shown(PartyOnlineUi::ALONE_HINT), c.hint);
        EXPECT_EQ(text(PartyOnlineUi::SUBTITLE_NAME),
                  c.group >= 2 ? "Você e seu amigo estão na fila"
                               : "A mesa tem 4 lugares: os vazios viram bots se demorar");
    }
    // The group is never counted bigger than the queue.
    screen->open_search("xeque", 2, 0);
    // A waiting count of 0 is raised to the group of 2, which keeps waiting - group from going
    // below zero. In the next call a group of 0 is raised to 1, the player.
    EXPECT_EQ(screen->waiting, 2);
    screen->open_search("xeque", 0, 0);
    EXPECT_EQ(screen->group, 1);
}

TEST_F(QueueScreenTest, QueuedAndStatusKeepTheCountAndTheTimerAsTheServerSays)
{
    // Unasked, a pair from an accepted invitation arrives with a group of two.
    deliver(msg("party_queued", {{"game", "xeque"}, {"group", 2}, {"waiting", 2}}));
    EXPECT_TRUE(screen->is_open());
    EXPECT_EQ(screen->screen, "search");
    EXPECT_EQ(text(PartyOnlineUi::SUBTITLE_NAME), "Você e seu amigo estão na fila");
    wait_s(30);
    EXPECT_TRUE(shown(PartyOnlineUi::ALONE_HINT));

    // Someone joins: the hint goes at once; a queued for the same game never lowers the count.
    deliver(msg("party_queue_status", {{"game", "xeque"}, {"waiting", 5}}));
    EXPECT_EQ(text(PartyOnlineUi::SEARCH_COUNT), "3 pessoas na fila com você");
    EXPECT_FALSE(shown(PartyOnlineUi::ALONE_HINT));
    deliver(msg("party_queued", {{"game", "xeque"}, {"group", 1}, {"waiting", 3}}));
    EXPECT_EQ(screen->waiting, 5);
    EXPECT_EQ(screen->group, 2) << "a repeated queued leaves the group alone";
    EXPECT_EQ(text(PartyOnlineUi::SEARCH_TIME), "0:30") << "the timer runs on";

    // A status lowers it, and with 30 s gone the hint is back at once.
    deliver(msg("party_queue_status", {{"game", "xeque"}, {"waiting", 2}}));
    // 2 waiting less the group of 2 leaves nobody else. The hint needs no new 30 seconds, because
    // the timer kept running while others were there.
    EXPECT_EQ(text(PartyOnlineUi::SEARCH_COUNT), "Esperando outros jogadores…");
    EXPECT_TRUE(shown(PartyOnlineUi::ALONE_HINT));

    // Another game's status is not ours.
    deliver(msg("party_queue_status", {{"game", "marcha"}, {"waiting", 9}, {"group", 1}}));
    EXPECT_EQ(screen->waiting, 2);
    EXPECT_EQ(screen->group, 2);

    // The friend's group shrinks: the subtitle changes and the timer keeps running.
    wait_s(5);
    deliver(msg("party_queue_status", {{"game", "xeque"}, {"group", 1}}));
    EXPECT_EQ(screen->group, 1);
    EXPECT_EQ(text(PartyOnlineUi::SUBTITLE_NAME),
              "A mesa tem 4 lugares: os vazios viram bots se demorar");
    EXPECT_EQ(text(PartyOnlineUi::SEARCH_TIME), "0:35");
    // The status carried no waiting field, so the 2 from before stands; with the group down to 1,
    // the former friend now counts as one other person.
    EXPECT_EQ(text(PartyOnlineUi::SEARCH_COUNT), "1 pessoa na fila com você");

    // A queued for another game switches to it and starts the timer again.
    deliver(msg("party_queued", {{"game", "marcha"}}));
    EXPECT_EQ(screen->game, "marcha");
    EXPECT_EQ(text(PartyOnlineUi::HEADING_NAME), "MARCHA REAL");
    // Fields the message leaves out fall back to 1 on a switch of game: the old game's waiting
    // count of 2 is not carried over.
    EXPECT_EQ(screen->group, 1);
    EXPECT_EQ(screen->waiting, 1);
    EXPECT_EQ(text(PartyOnlineUi::SEARCH_TIME), "0:00");
}

// Endings with something to tell return to the choice screen with a text and the same game, ready
// for another try; a plain cancel and a found table just close.
TEST_F(QueueScreenTest, TheWaitEndsAsTheServerSays)
{
    struct Case {
        const char* name;
        QJsonObject message;
        const char* screen_after;  // "" closed
        const char* error;
    };
    const std::vector<Case> cases{
        {"Refused", msg("party_queue_error", {{"message", "Você já está em uma mesa."}}),
         "choose", "Você já está em uma mesa."},
        {"RefusedWithoutText", msg("party_queue_error"), "choose",
         "Não foi possível entrar na fila."},
        {"FriendLeft", msg("party_queue_cancelled", {{"by_friend", true}}), "choose",
         "Seu amigo saiu da fila."},
        {"EndedWithAnError", msg("party_queue_cancelled", {{"error", "A fila foi fechada."}}),
         "choose", "A fila foi fechada."},
        {"PlainCancel", msg("party_queue_cancelled"), "", ""},
        {"TableFound", msg("party_start", {{"game", "xeque"}, {"room_id", "r1"}}), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliver(msg("party_queued", {{"game", "xeque"}, {"group", 2}}));
        ASSERT_EQ(screen->screen, "search");
        deliver(c.message);
        EXPECT_EQ(screen->screen, c.screen_after);
        EXPECT_EQ(screen->is_open(), *c.screen_after != '\0');
        if (*c.error) {
            EXPECT_EQ(text(PartyOnlineUi::TITLE_NAME), "COMO VOCÊ QUER JOGAR?");
            EXPECT_TRUE(shown(PartyOnlineUi::ERROR_NAME));
            EXPECT_EQ(text(PartyOnlineUi::ERROR_NAME), c.error);
            EXPECT_EQ(screen->game, "xeque");
        }
        screen->close();
    }
    // Nothing went out in the whole loop: an end that the server announces is not answered with a
    // cancel, and close() sends none either.
    EXPECT_TRUE(account->sent.isEmpty());
}

TEST_F(QueueScreenTest, MessagesThatChangeNothing)
{
    // A cancel while choosing or closed, an error while closed, other families and unknown
    // party types.
    screen->open_choice("xeque");
    settle();
    // A cancel by the friend writes an error when it ends a search, as in
    // TheWaitEndsAsTheServerSays; here no search is running, so the error line must stay hidden.
    for (const QJsonObject& m :
         {msg("party_queue_cancelled", {{"by_friend", true}}), msg("party_queue_cancelled"),
          msg("party_event", {{"room_id", "r"}}), msg("party_queue_whatever"),
          msg("chat_msg", {{"game", "xeque"}})}) {
        deliver(m);
        EXPECT_EQ(screen->screen, "choose") << m.value("type").toString().toStdString();
        EXPECT_FALSE(shown(PartyOnlineUi::ERROR_NAME));
    }
    // A choice's error shows under the cards.
    deliver(msg("party_queue_error", {{"message", "Fila cheia."}}));
    EXPECT_EQ(text(PartyOnlineUi::ERROR_NAME), "Fila cheia.");
    // party_start closes the choice too.
    deliver(msg("party_start", {{"game", "marcha"}}));
    // The choice was open for xeque and the start names marcha: the game is not compared before
    // closing.
    EXPECT_FALSE(screen->is_open());
    for (const QJsonObject& m :
         {msg("party_queue_cancelled", {{"by_friend", true}}), msg("party_queue_error")}) {
        deliver(m);
        EXPECT_FALSE(screen->is_open());
        EXPECT_EQ(screen->screen, "");
    }
}

// Leaving through a button gives the place up, even when the cancel cannot be delivered, while
// close() alone keeps it. The held place decides whether a later status may open the search again.
TEST_F(QueueScreenTest, CancelAndBotsLeaveTheQueueAndAStaleStatusDoesNotReturn)
{
    struct Case {
        const char* name;
        const char* button;
        bool link;
        int bots_chosen;
    };
    for (const Case& c : {Case{"Cancel", PartyOnlineUi::SEARCH_CANCEL, true, 0},
                          Case{"CancelOnADeadLink", PartyOnlineUi::SEARCH_CANCEL, false, 0},
                          Case{"Bots", PartyOnlineUi::SEARCH_BOTS, true, 1}}) {
        SCOPED_TRACE(c.name);
        bots->clear();
        account->sent.clear();
        deliver(msg("party_queued", {{"game", "marcha"}}));
        wait_s(30);  // the bots button comes with the alone hint
        account->link = c.link;
        press(c.button);
        account->link = true;
        EXPECT_FALSE(screen->is_open());
        ASSERT_EQ(account->sent.size(), 1);
        EXPECT_EQ(account->sent[0],
                  (QJsonObject{{"type", "party_queue_cancel"}, {"game", "marcha"}}));
        ASSERT_EQ(bots->count(), c.bots_chosen);
        if (c.bots_chosen) EXPECT_EQ(bots->at(0).at(0).toString(), "marcha");
        // A status the server sent before it read the cancel does not bring the search back.
        deliver(msg("party_queue_status", {{"game", "marcha"}, {"waiting", 3}}));
        EXPECT_FALSE(screen->is_open());
    }
    // While the player still holds the place, a status reopens a closed screen from 0:00.
    deliver(msg("party_queued", {{"game", "xeque"}, {"waiting", 2}}));
    wait_s(12);
    screen->close();
    deliver(msg("party_queue_status", {{"game", "xeque"}, {"waiting", 3}}));
    EXPECT_EQ(screen->screen, "search");
    EXPECT_EQ(text(PartyOnlineUi::SEARCH_TIME), "0:00");
    EXPECT_EQ(text(PartyOnlineUi::SEARCH_COUNT), "2 pessoas na fila com você");
}

// Losing the link gives up the place as well: a status that follows would bring the search back if
// the place were still held, as at the end of the test above.
TEST_F(QueueScreenTest, ALostLinkEndsTheSearchWithTheReason)
{
    deliver(msg("party_queued", {{"game", "xeque"}}));
    screen->link_lost();
    settle();
    EXPECT_EQ(screen->screen, "choose");
    EXPECT_EQ(text(PartyOnlineUi::ERROR_NAME),
              "Sem conexão com o servidor. Tente de novo em instantes.");
    deliver(msg("party_queue_status", {{"game", "xeque"}, {"waiting", 3}}));
    EXPECT_EQ(screen->screen, "choose");
    // Choosing or closed, a lost link changes nothing.
    screen->close();
    screen->link_lost();
    EXPECT_FALSE(screen->is_open());
}

TEST_F(QueueScreenTest, LayoutFollowsTheViewport)
{
    struct Case {
        const char* name;
        QSize size;
        double scale;
        bool narrow;
        int panel_w;
    };
    // The scales fit the smaller of width / 1100 and height / 760, held between 0.55 and 1.3.
    // 1280x720 gives 1.16 and 0.947, so 0.947; 2560x1440 gives 1.89 at the least and stops at 1.3;
    // 760x400 gives 0.526 and is lifted to 0.55.
    const std::vector<Case> cases{
        {"Desktop", {1280, 720}, 720.0 / 760, false, int(std::lround(900 * 720.0 / 760))},
        {"Large", {2560, 1440}, 1.3, false, int(std::lround(900 * 1.3))},
        {"SmallLandscape", {760, 400}, 0.55, false, int(std::lround(900 * 0.55))},
        {"Phone", {420, 800}, 0.55, true, 420 - 32},
        {"JustNarrow", {699, 900}, 699.0 / 1100, true, 699 - 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.size);
        screen->open_choice("xeque");
        settle();
        EXPECT_EQ(screen->geometry(), window->rect()) << "the dimmer covers the window";
        EXPECT_NEAR(screen->scale(), c.scale, 1e-9);
        EXPECT_EQ(screen->narrow(), c.narrow);
        const QRect panel = screen->panel()->geometry();
        EXPECT_EQ(panel.width(), c.panel_w);
        // QRect::center() works in whole pixels and right() is one short of left + width, so a
        // centred panel may be off by one: 853 wide at x 213 ends at 1065 and centres on 639, not
        // 640.
        EXPECT_LE(std::abs(panel.center().x() - c.size.width() / 2), 1);
        if (panel.height() < c.size.height())
            EXPECT_LE(std::abs(panel.center().y() - c.size.height() / 2), 1);
        auto* bots_card = find<ChoiceCard>(PartyOnlineUi::CHOICE_BOTS);
        auto* online = find<ChoiceCard>(PartyOnlineUi::CHOICE_ONLINE);
        const QRect b = bots_card->geometry();
        const QRect o = online->geometry();
        if (c.narrow) {
            EXPECT_LT(b.bottom(), o.top()) << "stacked, bots first";
            EXPECT_GE(b.height(), int(120 * c.scale));
        } else {
            EXPECT_EQ(b.top(), o.top()) << "side by side";
            EXPECT_LT(b.right(), o.left());
            EXPECT_LE(std::abs(b.width() - o.width()), 1) << "sharing the width";
            EXPECT_GE(b.height(), int(150 * c.scale));
        }
        auto* back = find<QPushButton>(PartyOnlineUi::CHOICE_BACK);
        EXPECT_EQ(back->height(), int(std::lround(58 * c.scale)));
        EXPECT_LE(std::abs(back->geometry().center().x() - panel.width() / 2), 1);
        EXPECT_GE(back->font().pixelSize(), 11);
        // Every control lies inside the panel.
        for (QWidget* w : {static_cast<QWidget*>(bots_card), static_cast<QWidget*>(online),
                           static_cast<QWidget*>(back)}) {
            const QRect r(w->mapTo(screen->panel(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(QRect(QPoint(0, 0), panel.size()).contains(r))
                << w->objectName().toStdString();
        }
    }
    // A resize lays the shown screen out again.
    make({1280, 720});
    screen->open_search("marcha");
    settle();
    window->resize(480, 860);
    settle();
    EXPECT_TRUE(screen->narrow());
    EXPECT_EQ(screen->panel()->width(), 480 - 32);
}

TEST_F(QueueScreenTest, TheDimmerTakesThePointerAndEscapePassesBeneath)
{
    int pressed_below = 0;
    auto* below = new QPushButton("embaixo", window.get());
    below->setGeometry(0, 0, 200, 80);
    below->show();
    QObject::connect(below, &QPushButton::clicked, [&] { ++pressed_below; });
    // The button was made after the screen, and a later sibling lies on top, so without raise() it
    // would cover the dimmer and take the click itself.
    screen->raise();
    screen->open_choice("xeque");
    settle();
    // The click has to land on the dimmer alone; a panel over the button would stop it too and
    // prove nothing about the dimmer.
    ASSERT_FALSE(screen->panel()->geometry().intersects(below->geometry()));
    QWidget* hit = window->childAt(40, 40);
    EXPECT_EQ(hit, screen.get()) << "the dimmer is on top at the corner";
    // The point needs no conversion: the screen covers the window from its top left corner, so
    // (40, 40) is the same place in both.
    QTest::mouseClick(window->childAt(40, 40), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(pressed_below, 0);

    // Escape is not the screen's: the key goes on to the window beneath, and it stays open.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(screen.get(), &esc);
    // Qt offers an unaccepted key to the parent widget next. The plain window ignores Escape too,
    // so the event comes back unaccepted; a screen that took it would leave it accepted.
    EXPECT_FALSE(esc.isAccepted());
    EXPECT_TRUE(screen->is_open());
}

}  // namespace
}  // namespace party::testing
