/*
 * Drives the friends hub through its own calls, through server messages fed to the session and
 * through button presses, then checks the screen on show, the notice line, the toast, the request
 * card and what the fake account recorded. Tables of cases feed the parameterized tests for the
 * way back, the choice of layout, the life of the request card and the buttons of the rows. Waits
 * are made by stepping the fixture's clock, so 20 seconds pass at once. Most tests sign in, open
 * the hub and deliver a list in that order, because without a profile the list just says it is
 * connecting. Tests that count requests empty account.sent right before the step they measure.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include "friends_hub_fixture.h"
#include "social/friends_layout.h"
#include "social/friends_request_card.h"
#include "social/friends_rows.h"
#include "social/friends_toast.h"
#include "ui_kit/esc_stack.h"

namespace friends_hub_test {

using social::FriendsLayout;

// --- where VOLTAR and Escape lead ---

struct BackCase {
    // Ends the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // Brings the hub to the screen under test.
    void (*reach)(social::SocialUi& hub, friends::FriendsService& service, online::Session& s);
    // The screen that reach() must arrive at. It is checked before going back, so that a case
    // cannot pass from the wrong starting point.
    const char* shown;
    const char* after;  // "" = the hub closed
};

// The service is not needed here, but the signature has to match BackCase::reach, as this function
// stands in the table itself.
void open_list(social::SocialUi& hub, friends::FriendsService&, online::Session& s)
{
    hub.open();
    s.deliver(list({person("ana", "Ana", "online")}));
}

void searched(social::SocialUi& hub, friends::FriendsService& f, online::Session& s)
{
    open_list(hub, f, s);
    // The reply below repeats the query that was asked. It brings the results on show and leaves
    // "ana" as the service's last query, which the way back from a profile depends on.
    hub.search("ana");
    s.deliver({{"type", "social_search"},
               {"query", "ana"},
               {"results", QJsonArray{person("ana", "Ana")}}});
}

// The lambdas capture nothing, so each one converts to the plain function pointer in BackCase.
// Whatever a case needs beyond the hub, the service and the session must therefore be built inside
// it.
const BackCase BACK_CASES[] = {
    {"ListCloses", open_list, "list", ""},
    {"InboxCloses", [](auto& hub, auto&, auto&) { hub.open_inbox(); }, "inbox", ""},
    {"PickerCloses", [](auto& hub, auto&, auto&) { hub.open_invite_picker("xeque"); },
     "invite_friends", ""},
    {"SearchGoesToList", searched, "search", "list"},
    {"ReferralGoesToList",
     [](auto& hub, auto& f, auto& s) {
         open_list(hub, f, s);
         hub.open_ref();
     },
     "ref", "list"},
    {"ProfileFromListGoesToList",
     [](auto& hub, auto& f, auto& s) {
         open_list(hub, f, s);
         hub.open_profile("ana");
     },
     "profile", "list"},
    {"ProfileFromSearchGoesToSearch",
     [](auto& hub, auto& f, auto& s) {
         searched(hub, f, s);
         hub.open_profile("ana", true);
     },
     "profile", "search"},
    {"ProfileFromSearchWithoutQueryGoesToList",
     [](auto& hub, auto& f, auto& s) {
         // The profile is opened as coming from the search, but its query is dropped first. With
         // no results to return to, the way back falls through to the list.
         searched(hub, f, s);
         f.drop_query();
         hub.open_profile("ana", true);
     },
     "profile", "list"},
    {"ConfirmGoesToProfile",
     [](auto& hub, auto& f, auto& s) {
         open_list(hub, f, s);
         // The question is asked from the profile and so goes back there. The conversation case
         // below names its origin, "dm", in an extra argument.
         hub.open_profile("ana");
         hub.ask("block", "ana", "BLOQUEAR JOGADOR?", "");
     },
     "confirm", "profile"},
    {"ConversationReportGoesToConversation",
     [](auto& hub, auto& f, auto& s) {
         open_list(hub, f, s);
         hub.open_dm("ana");
         hub.ask("report_dm", "ana", "DENUNCIAR CONVERSA?", "", "dm");
     },
     "confirm", "dm"},
    {"ConversationFromListGoesToList",
     [](auto& hub, auto& f, auto& s) {
         open_list(hub, f, s);
         hub.open_dm("ana");
     },
     "dm", "list"},
    {"ConversationFromInboxGoesToInbox",
     [](auto& hub, auto&, auto&) {
         // The third argument of open_dm() decides where back leads: here the inbox, in the next
         // case the profile, and the list when it is left out.
         hub.open_inbox();
         hub.open_dm("ana", {}, "inbox");
     },
     "dm", "inbox"},
    {"ConversationFromProfileGoesToProfile",
     [](auto& hub, auto& f, auto& s) {
         open_list(hub, f, s);
         hub.open_profile("ana");
         hub.open_dm("ana", {}, "profile");
     },
     "dm", "profile"},
    {"InviteFromListGoesToList",
     [](auto& hub, auto& f, auto& s) {
         open_list(hub, f, s);
         hub.open_invite(person("ana", "Ana"));
     },
     "invite_pick", "list"},
    {"InviteFromProfileGoesToProfile",
     [](auto& hub, auto& f, auto& s) {
         open_list(hub, f, s);
         hub.open_profile("ana");
         hub.open_invite(person("ana", "Ana"));
     },
     "invite_pick", "profile"},
    {"InviteWithPickerGameGoesToPicker",
     [](auto& hub, auto&, auto&) {
         // With a game already chosen in the picker, the invitation returns to the picker. The two
         // cases above open the same screen without a game and return to the list or to the
         // profile.
         hub.open_invite_picker("chess");
         hub.open_invite(person("ana", "Ana"));
     },
     "invite_pick", "invite_friends"},
    {"TableGoesToPicker",
     [](auto& hub, auto&, auto&) {
         hub.open_invite_picker("marcha");
         hub.show("invite_table");
     },
     "invite_table", "invite_friends"},
};

class BackStep : public FriendsHubTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackStep, VoltarAndEscapeLeadToTheSameScreen)
{
    // Both ways run in one test, so a case fails if the button and Escape ever lead to different
    // screens.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "VOLTAR");
        // Going back has changed or closed the hub, so the second round needs a new one. make()
        // keeps the service, which is why reach() delivers its list and query again each time.
        make(QSize(1920, 1080), false);
        signed_in();
        // The spy watches one particular hub object, so it has to be set after make() has replaced
        // the hub.
        QSignalSpy closed(hub.get(), &social::SocialUi::closed);
        GetParam().reach(*hub, *service, session);
        ASSERT_EQ(hub->screen(), QString::fromLatin1(GetParam().shown));
        if (escape) {
            // handle() returns true when something took the key, which shows that the open hub
            // does listen for Escape.
            ASSERT_TRUE(ui_kit::EscStack::handle(window.get()));
        } else {
            QAbstractButton* back = find<QAbstractButton>("FriendsBack");
            ASSERT_NE(back, nullptr);
            back->click();
        }
        const QString after = QString::fromLatin1(GetParam().after);
        EXPECT_EQ(hub->screen(), after);
        // An empty name in the table means that the hub closed. That one value sets three
        // expectations: no screen, not open, and a single closed signal; any other name expects
        // none.
        EXPECT_EQ(hub->is_open(), !after.isEmpty());
        EXPECT_EQ(closed.count(), after.isEmpty() ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackStep, ::testing::ValuesIn(BACK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FriendsHubTest, HidingNeverSaysClosedAndEscapeFindsNothingAfterwards)
{
    signed_in();
    QSignalSpy closed(hub.get(), &social::SocialUi::closed);
    hub->open();
    // hide_ui() takes the hub away without the signal, while close() below sends it. Whoever
    // listens to closed must not be told when the hub is just put out of sight.
    hub->hide_ui();
    EXPECT_FALSE(hub->is_open());
    EXPECT_EQ(hub->screen(), QString());
    EXPECT_EQ(closed.count(), 0);
    // The hidden hub must have left the Escape stack, or it would swallow a key meant for what
    // lies beneath it.
    EXPECT_FALSE(ui_kit::EscStack::handle(window.get()));
    hub->open();
    hub->close();
    EXPECT_EQ(closed.count(), 1);
}

// --- layouts ---

struct LayoutCase {
    const char* name;
    // The visible size that is measured, which does not need a real window.
    QSizeF visible;
    bool phone;
    FriendsLayout::Kind kind;
};

// Two rules meet here. A width below 700 is narrow on the desktop and on the phone, which is why
// 690 x 390 is not framed although it lies on its side. From 700 on the desktop is wide, while a
// phone is framed if wider than tall, as at 844 x 390, and narrow if not, as at 844 x 900.
const LayoutCase LAYOUT_CASES[] = {
    {"Desk699IsNarrow", {699, 900}, false, FriendsLayout::Kind::Narrow},
    {"Desk700IsWide", {700, 900}, false, FriendsLayout::Kind::Wide},
    {"PhonePortraitIsNarrow", {844, 900}, true, FriendsLayout::Kind::Narrow},
    {"PhoneLandscapeIsFramed", {844, 390}, true, FriendsLayout::Kind::Framed},
    {"NarrowPhoneLandscapeIsNarrow", {690, 390}, true, FriendsLayout::Kind::Narrow},
};

class LayoutKind : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutKind, FollowsWidthAndPhone)
{
    // kind() works from the two arguments alone, so these cases need neither a hub nor the
    // fixture.
    EXPECT_EQ(FriendsLayout::kind(GetParam().visible, GetParam().phone), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutKind, ::testing::ValuesIn(LAYOUT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FriendsLayoutGeometry, WidePageFillsAtMostNinetyTwoPercentAndIsCentredOnWholePixels)
{
    const FriendsLayout::Wide w = FriendsLayout::wide(QSizeF(1920, 1080));
    // The half pixel leaves room for rounding the size; 0.92 * 1920 is 1766.4 and 0.92 * 1080 is
    // 993.6.
    EXPECT_LE(w.panel.width(), 0.92 * 1920 + 0.5);
    EXPECT_LE(w.panel.height(), 0.92 * 1080 + 0.5);
    EXPECT_DOUBLE_EQ(w.panel.x(), std::round(w.panel.x()));
    // Moving the left edge to a whole pixel can shift the centre a little from 960, so up to 1 is
    // accepted.
    EXPECT_NEAR(w.panel.center().x(), 960, 1);
    EXPECT_NEAR(w.content.x() * 1.757, 92, 1e-9);
    EXPECT_NEAR(w.back.width() * 1.757, 270, 1e-9);
    // 1266 / 1.757 is about 720.5, and less 14 it gives about 706.5. The two checks above work the
    // same way: the content starts at about 52.4 and the back button is about 153.7 wide.
    EXPECT_NEAR(w.body_min_w, 1266 / 1.757 - 14, 1e-9);
}

TEST(FriendsLayoutGeometry, FramedPanelGrowsWithItsBodyUpToTheArea)
{
    const QRectF area(0, 0, 640, 480);
    // The body is 100 high and the foot 40, so the foot's share is max(50, 46) = 50 and the height
    // 150. The width does not depend on the body: 624 / 1.4 is about 445.7.
    const auto small = FriendsLayout::framed(area, false, 100, 40);
    EXPECT_DOUBLE_EQ(small.scale, 1.4);
    EXPECT_DOUBLE_EQ(small.width, (640 - 16) / 1.4);
    EXPECT_DOUBLE_EQ(small.height, 150);  // 100 + max(50, 40 + 6)
    const auto big = FriendsLayout::framed(area, false, 2000, 40);
    // The body would ask for 2050, but the area has room for 464 / 1.4, about 331.4, so the height
    // stops there and the rest has to scroll.
    EXPECT_DOUBLE_EQ(big.height, (480 - 16) / 1.4);
    EXPECT_DOUBLE_EQ(big.scroll.width(), big.width - 48);
}

TEST_F(FriendsHubTest, TheLayoutFollowsTheWindowWhileOpen)
{
    signed_in();
    hub->open();
    EXPECT_TRUE(hub->wide_now());
    EXPECT_TRUE(find("FriendsChrome"));
    window->resize(640, 480);
    settle();
    // 640 is below the 700 that the wide page needs, so the open hub has to change its layout
    // without being opened again.
    EXPECT_EQ(hub->layout_kind(), FriendsLayout::Kind::Narrow);
    EXPECT_FALSE(find("FriendsChrome"));
    EXPECT_TRUE(button("VOLTAR"));
}

// --- the toast, the notice line, the search ---

TEST_F(FriendsHubTest, ToastShowsForFourAndAHalfSecondsWithThePanelHidden)
{
    // Shown on a hub that was never opened: the toast does not depend on the panel.
    hub->show_toast("Oi");
    auto* toast = find<social::FriendsToast>("FriendsToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(hub->is_open());
    step(4.4);
    EXPECT_TRUE(toast->isVisibleTo(window.get()));
    hub->show_toast("De novo");  // restarts the time
    // 8.8 seconds after the first text but 4.4 after the second, so the toast is still there just
    // because the second text restarted its time.
    step(4.4);
    EXPECT_TRUE(toast->isVisibleTo(window.get()));
    EXPECT_EQ(toast->text(), QStringLiteral("De novo"));
    // Brings the second text to 4.6 seconds, past its 4.5.
    step(0.2);
    EXPECT_FALSE(toast->isVisibleTo(window.get()));
}

TEST_F(FriendsHubTest, ShortSearchIsRefusedAndTheFieldHoldsSixteen)
{
    signed_in();
    hub->open();
    deliver(list({}));
    auto* field = find<QLineEdit>("FriendSearch");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->maxLength(), 16);
    // Three characters, but one letter once the spaces are trimmed, so it is the trimmed length
    // that has to reach 2.
    field->setText(" a ");
    account.sent.clear();
    button("BUSCAR")->click();
    EXPECT_FALSE(types_sent().contains("social_search"));
    EXPECT_EQ(hub->notice(), QStringLiteral("Digite ao menos 2 letras do nickname."));
}

TEST_F(FriendsHubTest, ALateSearchReplySwitchesToTheResults)
{
    signed_in();
    hub->open();
    deliver(list({}));
    hub->open_profile("bia");
    // No search is under way in this hub and a profile is on show, yet a search reply still takes
    // the player to its results.
    deliver({{"type", "social_search"},
             {"query", "bi"},
             {"results", QJsonArray{person("bia", "Bia")}}});
    EXPECT_EQ(hub->screen(), QStringLiteral("search"));
    EXPECT_TRUE(texts().contains(QStringLiteral("Resultados para \"bi\"")));
}

TEST_F(FriendsHubTest, WithoutAProfileTheListSaysItIsConnecting)
{
    hub->open();
    EXPECT_TRUE(texts().contains(QStringLiteral("Conectando sua conta ao servidor...")));
    signed_in();
    // Opened a second time after signing in; now that there is a profile the hub asks for the list
    // and shows that it is loading.
    hub->open();
    EXPECT_TRUE(texts().contains(QStringLiteral("Carregando amigos…")));
    EXPECT_TRUE(types_sent().contains("social_list"));
}

TEST_F(FriendsHubTest, TheListIsAskedAgainEveryTwentySecondsWhileOnShow)
{
    signed_in();
    hub->open();
    deliver(list({}));
    // Opening has already asked once, so the record is emptied to count just the repeats.
    account.sent.clear();
    step(19.9);
    EXPECT_FALSE(types_sent().contains("social_list"));
    // 19.9 + 0.2 passes the 20 seconds once, so exactly one request is expected.
    step(0.2);
    EXPECT_EQ(types_sent().count("social_list"), 1);
    // On any screen but the list the repeats should rest; 25 seconds on this one would be enough
    // for another request.
    hub->open_ref();
    account.sent.clear();
    step(25);
    EXPECT_FALSE(types_sent().contains("social_list"));
}

TEST_F(FriendsHubTest, ALostLinkSaysReconnectingUntilTheNextSnapshot)
{
    signed_in();
    hub->open();
    deliver(list({person("ana", "Ana", "online")}));
    service->link_lost();
    EXPECT_EQ(hub->notice(), QStringLiteral("Reconectando…"));
    hub->open_ref();
    // The notice belongs to the lost link and not to one screen, so changing screens must not wipe
    // it.
    EXPECT_EQ(hub->notice(), QStringLiteral("Reconectando…"));
    hub->show("list");
    // Emptied after returning to the list, so that the social_list found below was asked for by
    // the snapshot.
    account.sent.clear();
    // The snapshot carries "e2" while the list was given under "e1". It ends the reconnecting
    // notice and makes the hub ask for a fresh list.
    deliver({{"type", "presence_snapshot"}, {"epoch", "e2"}, {"friends", QJsonArray{}}});
    EXPECT_EQ(hub->notice(), QString());
    EXPECT_TRUE(types_sent().contains("social_list"));
}

// --- the list ---

TEST_F(FriendsHubTest, APlayerWithoutFriendsSeesTheThreeEmptyGroups)
{
    signed_in();
    hub->open();
    deliver(list({}));
    const QStringList t = texts();
    EXPECT_TRUE(t.contains(QStringLiteral("ONLINE (0)")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("Você ainda não tem amigos. Busque pelo nickname acima.")));
    // Three groups are empty but this text stands twice, as the remaining group shows the hint to
    // search by nickname.
    EXPECT_EQ(t.count(QStringLiteral("Ninguém por aqui.")), 2);
    EXPECT_TRUE(find("OpenReferral"));
}

TEST_F(FriendsHubTest, AFriendInAMatchHasMessageButNoInvite)
{
    signed_in();
    hub->open();
    deliver(list({person("ana", "Ana", "in_match", 3), person("bia", "Bia", "online")}));
    // Ana's 3 unread messages stand in her button's text, while Bia, with none, gets the plain
    // word.
    EXPECT_TRUE(button("MENSAGEM (3)"));
    EXPECT_TRUE(button("MENSAGEM"));
    // button() returns the first match and could not tell one CONVIDAR from two, so they are
    // counted here.
    int invites = 0;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->text() == QLatin1String("CONVIDAR") && b->isVisibleTo(window.get())) ++invites;
    EXPECT_EQ(invites, 1);
    // The match does not take Ana out of the list; she stands in a group of her own.
    EXPECT_TRUE(texts().contains(QStringLiteral("EM PARTIDA (1)")));
}

TEST_F(FriendsHubTest, AcceptingFromTheListSaysSoAndKeepsTheRows)
{
    signed_in();
    hub->open();
    deliver(list({}, {person("cai", "Caio")}));
    button("ACEITAR")->click();
    EXPECT_TRUE(types_sent().contains("social_accept"));
    // The notice comes with the server's answer and not with the press.
    deliver(
        {{"type", "social_ok"}, {"user_id", "cai"}, {"relation", "friend"}, {"action", "accept"}});
    EXPECT_EQ(hub->notice(), QStringLiteral("Pedido aceito. Agora vocês são amigos!"));
    // The request's row stays until the server sends a new list, so an accepted request is still
    // on show for a moment.
    EXPECT_TRUE(texts().contains(QStringLiteral("novo pedido")));
}

// --- the request card ---

struct CardCase {
    const char* name;
    bool list_held;       // a list held before the request came
    bool sender_in_list;  // that list already holds the sender's request
    bool later_list;      // a list without the sender (the request withdrawn) comes after
    double gone_after;    // seconds
};

// A card lives 20 seconds. It goes after 2 if a list that came later than the request no longer
// holds the sender, for then there is nothing left to answer. An older list without the sender
// proves nothing and must not shorten it.
const CardCase CARD_CASES[] = {
    {"NoListStaysTwentySeconds", false, false, false, 20},
    {"SenderStillAskingStaysTwentySeconds", true, true, false, 20},
    // The list held from before the request cannot know of it: the card stays.
    {"AListFromBeforeTheRequestStaysTwentySeconds", true, false, false, 20},
    {"ALaterListWithoutTheSenderGoesAfterTwoSeconds", true, false, true, 2},
};

class RequestCard : public FriendsHubTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(RequestCard, LivesAsLongAsTheListAllows)
{
    signed_in();
    // Delivered before the event on purpose: the order of the two messages is what sets the third
    // case apart from the fourth.
    if (GetParam().list_held)
        deliver(
            list({}, GetParam().sender_in_list ? QJsonArray{person("dan", "Dan")} : QJsonArray{}));
    deliver(
        {{"type", "social_event"}, {"event", "request_received"}, {"user", person("dan", "Dan")}});
    ASSERT_NE(hub->request_card(), nullptr);
    // The card appears over the game with the hub closed and must not open it.
    EXPECT_FALSE(hub->is_open());
    // The request asks for a fresh list at once.
    EXPECT_EQ(account.types_sent().count("social_list"), 1);
    if (GetParam().later_list) deliver(list({}, {}));
    // Checks just before and just after the limit: 19.9 and 20.1 seconds, or 1.9 and 2.1. No tick
    // lies between the request and the later list, so both count from the same moment.
    step(GetParam().gone_after - 0.1);
    EXPECT_NE(hub->request_card(), nullptr);
    step(0.2);
    EXPECT_EQ(hub->request_card(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Timing, RequestCard, ::testing::ValuesIn(CARD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FriendsHubTest, TheRequestCardAnswersAndGoes)
{
    signed_in();
    deliver(
        {{"type", "social_event"}, {"event", "request_received"}, {"user", person("dan", "Dan")}});
    auto* card = hub->request_card();
    ASSERT_NE(card, nullptr);
    auto* line = card->findChild<QLabel*>("FriendRequestLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("Dan quer ser seu amigo"));
    // The card goes with the press, without waiting for the server. The pointers card and line
    // should not be used after this.
    card->findChild<QAbstractButton*>("FriendRequestDecline")->click();
    EXPECT_EQ(hub->request_card(), nullptr);
    // last() needs an entry, so an empty record has to stop the test here.
    ASSERT_FALSE(account.sent.isEmpty());
    EXPECT_EQ(account.sent.last().value("type").toString(), QStringLiteral("social_decline"));
    EXPECT_EQ(account.sent.last().value("user_id").toString(), QStringLiteral("dan"));
}

TEST_F(FriendsHubTest, AnAcceptedRequestShowsAToast)
{
    signed_in();
    deliver(
        {{"type", "social_event"}, {"event", "request_accepted"}, {"user", person("eva", "Eva")}});
    // The hub was never opened in this test, so the news reaches the player through the toast
    // alone.
    auto* toast = find<social::FriendsToast>("FriendsToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), QStringLiteral("Eva aceitou seu pedido de amizade."));
}

}  // namespace friends_hub_test

namespace friends_hub_test {

TEST_F(FriendsHubTest, ANewLookRedrawsTheListAndTheRowsPicture)
{
    signed_in();
    hub->open();
    deliver(list({person("ana", "Ana", "online")}));
    // Ana's row was drawn from the list as "Ana"; this message alone, with no new list, has to
    // change it.
    deliver({{"type", "friend_profile"},
             {"profile",
              QJsonObject{{"user_id", "ana"}, {"nickname", "Aninha"}, {"avatar_id", "paladin"}}}});
    bool seen = false;
    for (QAbstractButton* b :
         window->findChildren<QAbstractButton*>(social::FriendsRows::NAME_NAME))
        if (b->isVisibleTo(window.get())) seen = seen || b->text() == QLatin1String("Aninha");
    EXPECT_TRUE(seen);
}

TEST_F(FriendsHubTest, GoingBackToTheListFromTheResultsDropsTheQueryOnlyByItsButton)
{
    signed_in();
    hub->open();
    hub->search("ana");
    deliver({{"type", "social_search"}, {"query", "ana"}, {"results", QJsonArray{}}});
    EXPECT_TRUE(texts().contains(QStringLiteral("Nenhum jogador encontrado com esse nickname.")));
    // Plain back keeps the query, so the results can be shown again below. The button in the
    // results is the player's clear wish to leave them, and it does drop the query.
    hub->back();
    EXPECT_EQ(service->last_query(), QStringLiteral("ana"));
    hub->show("search");
    button("VOLTAR PARA A LISTA")->click();
    EXPECT_EQ(hub->screen(), QStringLiteral("list"));
    EXPECT_EQ(service->last_query(), QString());
}

TEST_F(FriendsHubTest, WithoutAProfileTheAccountsErrorsShowOnTheNoticeLine)
{
    hub->open();
    // Sent straight from the fake account with no one signed in: while there is no profile, the
    // hub passes the account's messages on to its own line.
    emit account.notice(QStringLiteral("Servidor fora do ar."), true);
    EXPECT_EQ(hub->notice(), QStringLiteral("Servidor fora do ar."));
}

}  // namespace friends_hub_test

namespace friends_hub_test {

TEST_F(FriendsHubTest, TheWidePageFadesInOverItsOwnTime)
{
    signed_in();
    hub->open();
    EXPECT_DOUBLE_EQ(hub->fade(), 0.0);
    EXPECT_NE(hub->panel()->graphicsEffect(), nullptr);
    // Half of the fade after 0.09 s means 0.18 s in all. The next step brings the time to 0.19 s,
    // and the value has to stop at 1.0.
    clock.step(0.09);
    EXPECT_NEAR(hub->fade(), 0.5, 1e-9);
    clock.step(0.1);
    EXPECT_DOUBLE_EQ(hub->fade(), 1.0);
    EXPECT_EQ(hub->panel()->graphicsEffect(), nullptr);  // nothing left to slow the frames

    // A new hub on a window 640 wide, which gets the narrow layout, where the panel is at full
    // strength from the first moment.
    make(QSize(640, 480), false);
    signed_in();
    hub->open();
    EXPECT_DOUBLE_EQ(hub->fade(), 1.0);  // the framed layouts show at once
}

}  // namespace friends_hub_test

namespace friends_hub_test {

TEST_F(FriendsHubTest, ALinkLostWhileClosedSaysNothingUntilTheHubOpens)
{
    signed_in();
    deliver(list({person("ana", "Ana", "online")}));
    // The link is lost while the hub is closed. The notice has to wait, but the loss must be
    // remembered until the hub opens.
    service->link_lost();
    account.link = false;  // the list cannot be asked while the link is down
    EXPECT_EQ(hub->notice(), QString());
    hub->open();
    EXPECT_EQ(hub->notice(), QStringLiteral("Reconectando…"));
}

}  // namespace friends_hub_test

namespace friends_hub_test {

TEST_F(FriendsHubTest, AnAnswerMeantForThePlayerCardLeavesAHiddenHubHidden)
{
    signed_in();
    // Both answers can belong to a request made outside the hub, so neither the error nor the
    // success may bring the hub on show.
    deliver({{"type", "social_error"}, {"code", "reverse_pending"}, {"message", "Ela já pediu."},
             {"user_id", "ana"}});
    EXPECT_FALSE(hub->is_open());
    deliver({{"type", "social_ok"}, {"user_id", "ana"}, {"relation", "friend"}, {"action", "accept"}});
    EXPECT_FALSE(hub->is_open());
}

}  // namespace friends_hub_test

// --- every button of every kind of row, pressed as the player presses it ---

namespace friends_hub_test {

struct RowButtonCase {
    const char* name;
    const char* nickname;  // whose row
    const char* button;    // its text; "" presses the nickname
    const char* screen;    // the screen on show afterwards
    const char* sent;      // the message it sends ("" none)
    // Has a default, so rows of the friends list can leave it out; it also decides where the way
    // back from a profile leads.
    bool search = false;   // a row of the search results
};

// Between them these rows cover friends, received requests, sent requests, blocked players and
// search results, with the nickname pressed in each. A row that stays on "list" or "search"
// afterwards shows that answering does not move the player away.
const RowButtonCase ROW_BUTTON_CASES[] = {
    {"FriendsName", "Ana", "", "profile", "social_profile"},
    {"FriendsMessage", "Ana", "MENSAGEM", "dm", ""},
    {"FriendsInvite", "Ana", "CONVIDAR", "invite_pick", ""},
    {"OfflineFriendsName", "Bia", "", "profile", "social_profile"},
    {"RequestersName", "Caio", "", "profile", "social_profile"},
    {"RequestAccept", "Caio", "ACEITAR", "list", "social_accept"},
    {"RequestDecline", "Caio", "RECUSAR", "list", "social_decline"},
    {"SentRequestsName", "Duda", "", "profile", "social_profile"},
    {"SentRequestCancel", "Duda", "CANCELAR", "list", "social_cancel"},
    {"BlockedName", "Edu", "", "profile", "social_profile"},
    {"BlockedUnblock", "Edu", "DESBLOQUEAR", "list", "social_unblock"},
    {"FoundPlayersName", "Fabio", "", "profile", "social_profile", true},
    {"FoundPlayerAdd", "Fabio", "ADICIONAR", "search", "social_request", true},
    {"FoundRequestersAccept", "Gil", "ACEITAR", "search", "social_accept", true},
};

class RowButtons : public FriendsHubTest, public ::testing::WithParamInterface<RowButtonCase> {
protected:
    QWidget* row_of(const QString& nickname) const
    {
        // A row is known by the text of its name button. Hidden rows, such as those of a list now
        // behind the results, are passed over, and null means no visible row has that nickname.
        for (QWidget* r : window->findChildren<QWidget*>(social::FriendsRows::ROW_NAME)) {
            auto* name = r->findChild<QAbstractButton*>(social::FriendsRows::NAME_NAME);
            if (r->isVisibleTo(window.get()) && name && name->text() == nickname) return r;
        }
        return nullptr;
    }
    // The pointer comes onto the button and presses it at once, through the window, so that
    // whatever lies above decides who takes the click.
    void press(QAbstractButton* b)
    {
        ASSERT_TRUE(b);
        // Climbs to the nearest scroll area and scrolls the button into view, since a click in the
        // window cannot reach a row outside the visible part.
        for (QWidget* up = b->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(b);
                break;
            }
        }
        // Lets the scrolling take effect before the button's place is measured; otherwise the
        // click could land where the button used to be.
        QCoreApplication::processEvents();
        const QPoint at = b->mapTo(window.get(), b->rect().center());
        // The widget on top at that point may be the button itself or something inside it, and
        // both take the click for it. With anything else the test stops and names what lies there.
        QWidget* under = window->childAt(at);
        ASSERT_TRUE(under == b || b->isAncestorOf(under))
            << b->text().toStdString() << " is covered by "
            << (under ? under->metaObject()->className() : "nothing");
        // The events go to the window and not to the button, so Qt picks the receiver as it does
        // for a real pointer. b->click() would work even on a covered button.
        QTest::mouseMove(window->windowHandle(), at);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        // The screen the press left is freed after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

TEST_P(RowButtons, EachButtonOfARowDoesItsStep)
{
    const RowButtonCase c = GetParam();
    signed_in();
    hub->open();
    deliver(list({person("ana", "Ana", "online"), person("bia", "Bia", "offline")},
                 {person("cai", "Caio")}, {person("dud", "Duda")}, {person("edu", "Edu")}));
    settle();
    if (c.search) {
        QJsonObject fabio = person("fab", "Fabio");
        // The relation decides a result's button: "none" gives ADICIONAR and "request_received"
        // gives ACEITAR.
        fabio.insert("relation", "none");
        QJsonObject gil = person("gil", "Gil");
        gil.insert("relation", "request_received");
        deliver({{"type", "social_search"}, {"query", "fa"}, {"results", QJsonArray{fabio, gil}}});
        settle();
        ASSERT_EQ(hub->screen(), QStringLiteral("search"));
    }
    QWidget* row = row_of(QString::fromUtf8(c.nickname));
    ASSERT_TRUE(row) << c.nickname;
    // Copied now, because the press can free the row and the id is still needed for the checks
    // after it.
    const QString uid = row->property("user_id").toString();
    QAbstractButton* b = nullptr;
    if (!*c.button) {
        b = row->findChild<QAbstractButton*>(social::FriendsRows::NAME_NAME);
    } else {
        for (QAbstractButton* each : row->findChildren<QAbstractButton*>())
            if (each->text() == QString::fromUtf8(c.button)) b = each;
    }
    ASSERT_TRUE(b) << c.button;
    // The opening and the list have left requests in the record; what remains to be seen is the
    // work of the press.
    account.sent.clear();
    // A failed ASSERT inside press() leaves just press(), so it has to be caught here to end the
    // test. After this neither b nor row may be used, as the screen they stood on can be gone.
    ASSERT_NO_FATAL_FAILURE(press(b));
    EXPECT_EQ(hub->screen(), QString::fromLatin1(c.screen));
    // Cases without a message, such as MENSAGEM and CONVIDAR, are judged by the screen alone.
    if (*c.sent) {
        ASSERT_TRUE(types_sent().contains(QString::fromLatin1(c.sent))) << types_sent().join(' ').toStdString();
        for (const QJsonObject& m : account.sent) {
            // Other requests may have gone out with the press, so the id is checked just on
            // messages of the expected type.
            if (m.value("type").toString() == QLatin1String(c.sent)) {
                EXPECT_EQ(m.value("user_id").toString(), uid);
            }
        }
    }
    if (hub->screen() != QLatin1String("profile")) return;
    // The name opened the player's own page, which the server's reply fills.
    QJsonObject p = person(uid.toLatin1().constData(), c.nickname);
    // The same relation is given to all the players, whatever list they came from, since just the
    // nickname on the page is checked.
    p.insert("relation", "friend");
    deliver({{"type", "social_profile"}, {"profile", p}});
    settle();
    EXPECT_EQ(hub->screen(), QStringLiteral("profile"));
    auto* nick = find<QLabel>("ProfileNickname");
    ASSERT_TRUE(nick);
    EXPECT_EQ(nick->text(), QString::fromUtf8(c.nickname));
    // Its way back leads where the name was pressed.
    hub->back();
    // The way back depends on where the name was pressed, so the results lead to the results and
    // all other rows to the list.
    EXPECT_EQ(hub->screen(), QString::fromLatin1(c.search ? "search" : "list"));
}

INSTANTIATE_TEST_SUITE_P(Rows, RowButtons, ::testing::ValuesIn(ROW_BUTTON_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace friends_hub_test

namespace friends_hub_test {

// The lists move with each answer and each event, not with the next refresh.
TEST_F(FriendsHubTest, TheListFollowsEveryAnswerAndEventAtOnce)
{
    signed_in();
    hub->open();
    deliver(list({}));
    settle();
    account.sent.clear();
    // A request comes in while the list is on show: its row is there at once.
    deliver({{"type", "social_event"}, {"event", "request_received"}, {"user", person("cai", "Caio")}});
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("novo pedido")));
    // The row is added from the event itself, and one request for the full list goes out beside
    // it.
    EXPECT_EQ(types_sent().count("social_list"), 1);
    // Every answer asks again.
    for (const char* action : {"accept", "decline", "request", "cancel", "remove", "block", "unblock"}) {
        // Emptied for each action, so a count of 1 means that this very answer asked, and asked
        // once.
        account.sent.clear();
        // The relation is "none" even for "accept", so the new request depends neither on it nor
        // on the kind of action.
        deliver({{"type", "social_ok"}, {"user_id", "cai"}, {"relation", "none"}, {"action", action}});
        EXPECT_EQ(types_sent().count("social_list"), 1) << action;
    }
    account.sent.clear();
    deliver({{"type", "social_event"}, {"event", "request_accepted"}, {"user", person("eva", "Eva")}});
    EXPECT_EQ(types_sent().count("social_list"), 1);
    // An event of no known kind changes nothing.
    account.sent.clear();
    deliver({{"type", "social_event"}, {"event", "other"}, {"user", person("gil", "Gil")}});
    // Nothing at all may go out, which is stricter than the counts above: an unknown event must
    // not even refresh the list.
    EXPECT_TRUE(account.sent.isEmpty());
}

}  // namespace friends_hub_test
