// The administrator chat window against a real in-process stand-in: the operator opens a chat,
// writes with and without gifts and ends it; the player answers, minimises to the pill and
// comes back. The window's states, the unread count, the cue of each message, the credit of a
// gift, the kept text of a refused send and the pictures of the window.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QWidget>
#include <memory>

#include "zone_guard.h"
#include "account/account_service.h"
#include "account/session_file.h"
#include "economy/crown_store_catalog.h"
#include "emote/emote_fx.h"
#include "friends/admin_chat_service.h"
#include "kept_picture.h"
#include "online/session.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "player/wallet.h"
#include "real_time_frames.h"
#include "social/direct_chat_backdrop.h"
#include "social/direct_chat_layout.h"
#include "social/direct_chat_pill.h"
#include "social/direct_chat_rows.h"
#include "social/direct_chat_ui.h"
#include "standin/standin_server.h"
#include "standin_account.h"
#include "standin_client.h"

namespace {

namespace dchat = protocol::dchat;
using social::DirectChatUi;

// Used for the sign-up and in every operator request, so both sides speak of the same player.
constexpr char EMAIL[] = "lia.chat@veldor.test";

// One player's program: the link, the account, the wallet, the chat and its window over a
// screen-sized widget.
struct Device {
    // Members are destroyed in reverse order: the window goes first, then the screen it sits on,
    // then the services, and last the session and the clock they were given pointers to. Keep the
    // order when adding one.
    platform::FrameClock clock;
    online::Session session;
    account::AccountService account;
    player::Wallet wallet;
    friends::AdminChatService chat;
    QWidget screen;
    DirectChatUi ui;
    int news_opened = 0;

    // Wires from the bottom up: the account gets the clock and the session, the wallet and the
    // chat get the session and the account, and the window gets them all.
    Device(standin::StandinServer& server, QSize size)
    {
        account.setup(test_support::standin_account_options(server), &clock, &session);
        wallet.setup(session, &account);
        chat.setup(session, &account);
        screen.resize(size);
        // The callback captures this, so a Device must stay where it was built; the fixture holds
        // it by pointer.
        ui.setup(&screen, &account, &chat, {nullptr, &wallet, &clock, [this] { ++news_opened; }});
        // A child widget counts as visible only when its ancestors are shown, so the isVisible
        // checks depend on this.
        screen.show();
    }
};

// Gives each test a fresh server over a temporary folder and one signed-up player. The test acts
// as the operator through op, over HTTP, and as the player through lia, whose frames advance only
// while the test drives the clock.
class DirectChatTest : public ::testing::Test {
protected:
    QTemporaryDir data;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<Device> lia;
    standin_test::Http http;
    // Set in the server's configuration and sent as a header by op; the two must be equal for the
    // operator's requests to be accepted.
    QString key = QStringLiteral("chave-do-operador");

    static void SetUpTestSuite() { platform::Fonts::apply(); }

    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        // Empties both stored sessions, so that no test starts with the sign-in that an earlier
        // one left on disk.
        account::SessionFile("account_session.cfg", "session", "refresh_token").write("");
        account::SessionFile("guest_session.cfg", "guest", "token").write("");
        standin::StandinConfig c = test_support::quick_standin_config(data.path());
        // Set before the server is built, because the configuration is handed over in its
        // constructor.
        c.admin_key = key;
        server = std::make_unique<standin::StandinServer>(c);
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        start(QSize(1280, 720));
    }
    void TearDown() override
    {
        // The client goes before the server, so it never runs against a server that is already
        // gone.
        lia.reset();
        server.reset();
    }
    // Builds the player's program at the given window size and signs up. It is apart from SetUp so
    // that the picture tests can start again at another size.
    void start(QSize size)
    {
        lia = std::make_unique<Device>(*server, size);
        lia->account.sign_up(QString::fromLatin1(EMAIL), QStringLiteral("segredo123"),
                             QStringLiteral("Lia_Chat"));
        ASSERT_TRUE(until([&] { return lia->account.has_profile(); })) << "signed up";
    }
    // Runs frames on the player's clock until the condition holds or the time is up, and tells
    // which. It needs a live lia.
    bool until(const std::function<bool()>& done, int timeout_ms = 15000)
    {
        return test_support::frames_until(lia->clock, done, timeout_ms);
    }
    // An operator path; the status.
    int op(const char* action, QJsonObject body = {})
    {
        // The body is a copy, so adding the address here leaves the caller's object as it was.
        body.insert("email", QString::fromLatin1(EMAIL));
        return http
            .call("POST", server->game().http_origin() + "/standin/dchat/" + action,
                  QJsonDocument(body).toJson(), {}, "application/json",
                  {{"x-standin-admin", key.toUtf8()}})
            .status;
    }
    int rows() const { return lia->ui.row_count(); }
    // The texts of the labels in the list, in order.
    QStringList texts() const
    {
        // Lets pending events, such as layout requests, take effect before the labels are read.
        QCoreApplication::processEvents();
        QStringList out;
        // Visibility is asked relative to the window, so hidden pop-ups and panels are left out,
        // while the texts can be read even with the window itself hidden.
        for (const QLabel* l : lia->ui.window()->findChildren<QLabel*>())
            if (l->isVisibleTo(lia->ui.window()) && !l->text().isEmpty()) out << l->text();
        return out;
    }
    void press_escape()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent straight to the input field, so the test does not depend on the desktop giving it
        // keyboard focus.
        QCoreApplication::sendEvent(lia->ui.input(), &press);
    }
    QPushButton* button(const char* name) const
    {
        // Gives null when no button has the name; most callers use the result at once.
        return lia->ui.window()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

TEST_F(DirectChatTest, TheOperatorsChatOpensTheWindowAndAGiftIsCreditedOnceWithItsCue)
{
    DirectChatUi& ui = lia->ui;
    // Created before the chat opens, so a cue played on opening would be caught as well; the count
    // of 2 below shows that there is none.
    QSignalSpy cues(&ui, &DirectChatUi::cue_played);
    EXPECT_FALSE(ui.is_open());
    ASSERT_EQ(op("open"), 200);
    ASSERT_TRUE(until([&] { return ui.is_open(); }));
    EXPECT_TRUE(ui.window()->isVisible());
    EXPECT_TRUE(texts().contains(QString::fromUtf8(social::DirectChatRows::EMPTY_TEXT)));
    lia->wallet.request();
    // The balance means something only once the server's answer has come; a starting value read
    // earlier would spoil the sums below.
    ASSERT_TRUE(until([&] { return !lia->wallet.crowns_state().isEmpty(); }));
    const qint64 before = lia->wallet.balance();

    // A plain word, then a gift of 50 crowns under an id of the operator's.
    ASSERT_EQ(op("message", {{"text", "Bem-vinda!"}}), 200);
    ASSERT_TRUE(until([&] { return rows() == 1; }));
    const QJsonObject gift{{"kind", "crowns"}, {"amount", 50}};
    // The id chosen by the operator is what marks the repeat further down as the same message.
    ASSERT_EQ(op("message", {{"id", 40}, {"text", "Presente"}, {"gift", gift}}), 200);
    // The line and the credit need not land in the same frame, so the wait is for both.
    ASSERT_TRUE(until([&] { return rows() == 2 && lia->wallet.balance() == before + 50; }));
    EXPECT_FALSE(texts().contains(QString::fromUtf8(social::DirectChatRows::EMPTY_TEXT)));
    for (const char* line : {"PRESENTE", "50 Coroas", "Já está na sua conta!", "Veldor"})
        EXPECT_TRUE(texts().contains(QString::fromUtf8(line))) << line;
    ASSERT_EQ(cues.size(), 2);
    EXPECT_EQ(cues[0][0].toString(), QLatin1String(DirectChatUi::CUE_PLAIN));
    EXPECT_EQ(cues[1][0].toString(), QLatin1String(DirectChatUi::CUE_GIFT));

    // The operator's retry: no new line, no cue, no second credit.
    ASSERT_EQ(op("message", {{"id", 40}, {"text", "Presente"}, {"gift", gift}}), 200);
    lia->wallet.request();
    // The condition is never true, so this simply runs 600 ms of frames. A wrong second line, cue
    // or credit gets time to arrive before the checks that expect none.
    test_support::frames_until(
        lia->clock, [] { return false; }, 600);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(cues.size(), 2);
    EXPECT_EQ(lia->wallet.balance(), before + 50);
}

TEST_F(DirectChatTest, ThePlayerWritesAndSeesOnlyTheServersEcho)
{
    DirectChatUi& ui = lia->ui;
    ASSERT_EQ(op("open"), 200);
    ASSERT_TRUE(until([&] { return ui.is_open(); }));
    QSignalSpy cues(&ui, &DirectChatUi::cue_played);
    // Spaces send nothing and keep nothing.
    ui.input()->setText(QStringLiteral("    "));
    ui.send_current();
    // The field is not cleared when nothing was sent.
    EXPECT_EQ(ui.input()->text(), QStringLiteral("    "));
    // The field takes no more than the limit.
    ui.input()->setText(QString(DirectChatUi::INPUT_MAX + 50, QLatin1Char('x')));
    EXPECT_EQ(ui.input()->text().size(), DirectChatUi::INPUT_MAX);
    ui.input()->setText(QStringLiteral("  Olá, equipe  "));
    ui.send_current();
    EXPECT_TRUE(ui.input()->text().isEmpty());
    EXPECT_EQ(rows(), 0);  // nothing added before the echo
    ASSERT_TRUE(until([&] { return rows() == 1; }));
    // The spaces around the text were trimmed on the way.
    EXPECT_TRUE(texts().contains(QStringLiteral("Olá, equipe")));

    // A quick message from its pop-up, then an emote from the other.
    button(DirectChatUi::PLUS_NAME)->click();
    EXPECT_EQ(ui.popup(), QLatin1String(DirectChatUi::QUICK));
    // One pop-up at a time: this replaces the open quick messages, and the same button pressed
    // again closes its own.
    button(DirectChatUi::EMOTE_NAME)->click();
    EXPECT_EQ(ui.popup(), QLatin1String(DirectChatUi::EMOTES));
    button(DirectChatUi::EMOTE_NAME)->click();
    EXPECT_TRUE(ui.popup().isEmpty());
    button(DirectChatUi::PLUS_NAME)->click();
    QPushButton* thanks = nullptr;
    for (QPushButton* b : ui.window()->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Obrigado!")) thanks = b;
    ASSERT_NE(thanks, nullptr);
    thanks->click();
    EXPECT_TRUE(ui.popup().isEmpty());
    ASSERT_TRUE(until([&] { return rows() == 2; }));
    // Called directly because the pop-up offers no emote the player lacks. The refusal is not
    // immediate, hence the wait for the flash, and no line is added.
    ui.send_emote(QStringLiteral("emote_lenda"), QStringLiteral("Lenda!"));  // not owned
    ASSERT_TRUE(until([&] { return !ui.flash_text().isEmpty(); }));
    EXPECT_EQ(ui.flash_text(), QStringLiteral("Este emote não está liberado."));
    EXPECT_EQ(rows(), 2);
    // The emote pop-up offers the free emotes, two to a row; one pressed goes out.
    button(DirectChatUi::EMOTE_NAME)->click();
    QList<QPushButton*> offered;
    // Emote buttons are told from the others by the effect they contain. A new account owns
    // nothing more, so their number is that of the free emotes.
    for (QPushButton* b : ui.window()->findChildren<QPushButton*>())
        if (b->isVisibleTo(ui.window()) && b->findChild<emote::EmoteFx*>()) offered << b;
    EXPECT_EQ(offered.size(), int(economy::CrownStoreCatalog::FREE_EMOTES.size()));
    EXPECT_TRUE(texts().contains(QStringLiteral("SEUS EMOTES")));
    ASSERT_GE(offered.size(), 2);
    // The same height means the same row.
    EXPECT_EQ(offered[0]->y(), offered[1]->y());
    offered[0]->click();
    EXPECT_TRUE(ui.popup().isEmpty());
    ASSERT_TRUE(until([&] { return rows() == 3; }));
    // The first button stands for the first free emote of the catalogue, and the list shows that
    // emote's phrase.
    const QString phrase = economy::CrownStoreCatalog::FREE_EMOTES[0].second.toString();
    EXPECT_TRUE(texts().contains(phrase));
    // A long line wraps at two thirds of the list; a short one does not.
    ui.input()->setText(QString(40, QLatin1Char('z')) + QStringLiteral(" palavras ").repeated(30));
    ui.send_current();
    ASSERT_TRUE(until([&] { return rows() == 4; }));
    // The labels get their final widths during layout, so it has to run before they are measured.
    QCoreApplication::processEvents();
    const double list_w =
        ui.window()->findChild<QWidget*>(QString::fromLatin1(DirectChatUi::LIST_NAME))->width();
    int wrapped = 0;
    for (const QLabel* l : ui.window()->findChildren<QLabel*>(
             QString::fromLatin1(social::DirectChatRows::TEXT_NAME))) {
        // Word wrap is on only for a label that needs it, so the long line must be the single one
        // found.
        if (!l->wordWrap()) continue;
        ++wrapped;
        EXPECT_LE(l->width(), list_w * social::DirectChatRows::WRAP);
    }
    EXPECT_EQ(wrapped, 1);
    // The player's own lines play no cue and count nothing.
    EXPECT_EQ(cues.size(), 0);
    EXPECT_EQ(ui.unread(), 0);

    // Escape closes the pop-up first, then minimises.
    button(DirectChatUi::PLUS_NAME)->click();
    press_escape();
    EXPECT_TRUE(ui.popup().isEmpty());
    EXPECT_TRUE(ui.is_open());
    press_escape();
    EXPECT_FALSE(ui.is_open());
    EXPECT_TRUE(ui.minimized());
}

TEST_F(DirectChatTest, MinimisedTheAdminsMessagesRaiseTheBadgeAndThePillBringsTheWindowBack)
{
    DirectChatUi& ui = lia->ui;
    ASSERT_EQ(op("open"), 200);
    ASSERT_TRUE(until([&] { return ui.is_open(); }));
    // While the chat is running, the close button only minimises; after it has ended the same
    // button dismisses the window without a pill.
    button(DirectChatUi::CLOSE_NAME)->click();
    EXPECT_TRUE(ui.minimized());
    EXPECT_FALSE(ui.window()->isVisible());
    ASSERT_TRUE(ui.pill()->isVisible());
    EXPECT_FALSE(ui.pill()->badge()->isVisible());

    QSignalSpy cues(&ui, &DirectChatUi::cue_played);
    ASSERT_EQ(op("message", {{"text", "Está aí?"}}), 200);
    ASSERT_TRUE(until([&] { return ui.unread() == 1; }));
    EXPECT_FALSE(ui.is_open());
    EXPECT_EQ(cues.size(), 1);
    // The unread count is already 1; one 16 ms frame is run before the badge is expected to show
    // it.
    lia->clock.step(0.016);
    EXPECT_TRUE(ui.pill()->badge()->isVisible());
    EXPECT_EQ(ui.pill()->badge()->text(), QStringLiteral("1"));

    // The pill: the window at once with what is held; minimised again before the answer,
    // the answer still shows it.
    ui.pill()->button()->click();
    EXPECT_TRUE(ui.is_open());
    EXPECT_EQ(ui.unread(), 0);
    EXPECT_FALSE(ui.pill()->isVisible());
    EXPECT_EQ(rows(), 1);
    // The click has also asked the server for the chat. Minimising before the answer arrives does
    // not cancel that, so the window opens once more, and reopening is false again afterwards.
    ui.minimize();
    EXPECT_TRUE(ui.minimized());
    ASSERT_TRUE(until([&] { return ui.is_open(); }));
    EXPECT_FALSE(ui.minimized());
    EXPECT_FALSE(ui.reopening());
}

// A whole chat arriving while minimised counts the administrator's new lines only.
TEST_F(DirectChatTest, ADuplicateIdOrAnOpenWhileMinimisedCountsOnlyNewAdminLines)
{
    DirectChatUi& ui = lia->ui;
    QSignalSpy cues(&ui, &DirectChatUi::cue_played);
    // Messages that differ only in id and sender, so that nothing else can explain why one counts
    // and another does not.
    const auto msg = [](int id, const char* from) {
        return dchat::Message{id,
                              QString::fromLatin1(from),
                              QStringLiteral("oi"),
                              {},
                              {},
                              QStringLiteral("2027-01-01T10:00:00Z")};
    };
    dchat::Chat chat;
    chat.messages = {msg(1, "admin")};
    // Hands the packet to the session as if it had come over the link. It is handled within the
    // call, so the checks can follow without waiting.
    lia->session.deliver(dchat::write(chat));
    ASSERT_TRUE(ui.is_open());
    ui.minimize();
    // Drops the cues of the first delivery, so that the counts below start from zero.
    cues.clear();
    chat.messages = {msg(1, "admin"), msg(2, "player"), msg(3, "admin"), msg(4, "admin")};
    lia->session.deliver(dchat::write(chat));
    // Of the four lines, 1 was already held and 2 is the player's own; 3 and 4 are left, and each
    // plays its cue.
    EXPECT_EQ(ui.unread(), 2);
    EXPECT_EQ(cues.size(), 2);
    EXPECT_TRUE(ui.minimized());
    EXPECT_TRUE(ui.pill()->isVisible());
    // The same id again: nothing at all.
    lia->session.deliver(dchat::write_msg(msg(4, "admin")));
    EXPECT_EQ(ui.unread(), 2);
    EXPECT_EQ(cues.size(), 2);
    // The player's own echo never counts.
    lia->session.deliver(dchat::write_msg(msg(5, "player")));
    EXPECT_EQ(ui.unread(), 2);
    // A gift that is not an object is no gift: the plain cue.
    QJsonObject odd = dchat::write_msg(msg(6, "admin"));
    // JSON values are returned as copies, so the changed inner object has to be put back into the
    // outer one.
    QJsonObject inner = odd.value("msg").toObject();
    inner.insert("gift", 5);
    odd.insert("msg", inner);
    lia->session.deliver(odd);
    EXPECT_EQ(cues.last()[0].toString(), QLatin1String(DirectChatUi::CUE_PLAIN));
    // Two from before plus message 6; the player's message 5 added nothing.
    EXPECT_EQ(ui.unread(), 3);
}

TEST_F(DirectChatTest, TheEndedChatIsReadOnlyAndClosesWithoutThePill)
{
    DirectChatUi& ui = lia->ui;
    ASSERT_EQ(op("open"), 200);
    ASSERT_TRUE(until([&] { return ui.is_open(); }));
    ASSERT_EQ(op("message", {{"text", "Tchau!"}}), 200);
    ASSERT_TRUE(until([&] { return rows() == 1; }));
    ASSERT_EQ(op("close"), 200);
    ASSERT_TRUE(until([&] { return ui.ended(); }));
    // Ending the chat adds a line of its own, the closing text, after the farewell.
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(texts().contains(QString::fromUtf8(friends::AdminChatService::CLOSED_TEXT)));
    EXPECT_TRUE(ui.input()->isReadOnly());
    EXPECT_EQ(ui.input()->placeholderText(), QStringLiteral("Chat encerrado"));
    for (const char* name :
         {DirectChatUi::PLUS_NAME, DirectChatUi::EMOTE_NAME, DirectChatUi::SEND_NAME})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    button(DirectChatUi::CLOSE_NAME)->click();
    // An ended chat leaves nothing to come back to, so closing it shows no pill.
    EXPECT_FALSE(ui.is_open());
    EXPECT_FALSE(ui.minimized());
    EXPECT_FALSE(ui.pill()->isVisible());
    // Opened again by the operator, the window comes back writable.
    ASSERT_EQ(op("open"), 200);
    // Waits for both: the window was dismissed in the ended state, and the new chat has to clear
    // that as well as show it.
    ASSERT_TRUE(until([&] { return ui.is_open() && !ui.ended(); }));
    EXPECT_FALSE(ui.input()->isReadOnly());
}

TEST_F(DirectChatTest, ARefusedSendKeepsTheTextAndFlashesNoConnection)
{
    DirectChatUi& ui = lia->ui;
    ASSERT_EQ(op("open"), 200);
    ASSERT_TRUE(until([&] { return ui.is_open(); }));
    // The server goes away; the link is down.
    server.reset();
    // The client learns of the loss some frames later. Trying a request until it is refused shows
    // that the link is known to be down, so that the send below fails at once.
    ASSERT_TRUE(until([&] { return !lia->account.send_server(protocol::message(dchat::GET)); }));
    ui.input()->setText(QStringLiteral("Ainda está aí?"));
    ui.send_current();
    EXPECT_EQ(ui.input()->text(), QStringLiteral("Ainda está aí?"));
    EXPECT_EQ(ui.flash_text(), QString::fromUtf8(DirectChatUi::NOT_SENT));
    // 2.2 s fully shown, then 0.6 s of fading.
    lia->clock.step(2.0);
    EXPECT_DOUBLE_EQ(ui.flash_opacity(), 1.0);
    lia->clock.step(0.5);
    // 2.5 s in all: 0.3 s into the 0.6 s of fading, which leaves half.
    EXPECT_NEAR(ui.flash_opacity(), 0.5, 1e-9);
    lia->clock.step(0.35);
    // 2.85 s in all, past the end at 2.8 s, so the text itself is cleared and not just
    // transparent.
    EXPECT_TRUE(ui.flash_text().isEmpty());
    // A quick message or an emote refused flashes the same.
    ui.send_quick(QStringLiteral("Obrigado!"));
    EXPECT_EQ(ui.flash_text(), QString::fromUtf8(DirectChatUi::NOT_SENT));
    // Longer than the 2.8 s of a flash, so the previous one is gone and the next check can only
    // see that of the emote.
    lia->clock.step(3.0);
    ui.send_emote(QStringLiteral("emote_oi"), QStringLiteral("Oi!"));
    EXPECT_EQ(ui.flash_text(), QString::fromUtf8(DirectChatUi::NOT_SENT));
}

TEST_F(DirectChatTest, TheInformationPanelAndTheChannelButton)
{
    DirectChatUi& ui = lia->ui;
    ASSERT_EQ(op("open"), 200);
    ASSERT_TRUE(until([&] { return ui.is_open(); }));
    button(DirectChatUi::PROFILE_NAME)->click();
    EXPECT_TRUE(ui.info_shown());
    QPushButton* info = button(DirectChatUi::INFO_NAME);
    ASSERT_TRUE(info->isVisible());
    EXPECT_TRUE(texts().contains(QStringLiteral("ADMINISTRADOR · DONO DO JOGO")));
    // Escape hides the panel before it minimises; a tap on the panel hides it too.
    press_escape();
    EXPECT_FALSE(ui.info_shown());
    EXPECT_TRUE(ui.is_open());
    button(DirectChatUi::PROFILE_NAME)->click();
    // The panel is itself a button, so a tap on it arrives as a click.
    info->click();
    EXPECT_FALSE(ui.info_shown());
    // The channel: the window goes without the pill, the news open.
    button(DirectChatUi::CHANNEL_NAME)->click();
    // Hidden this way the chat is neither minimised nor ended. That is why the next message opens
    // the window, where a minimised one would only raise the unread count.
    EXPECT_FALSE(ui.is_open());
    EXPECT_FALSE(ui.minimized());
    EXPECT_FALSE(ui.pill()->isVisible());
    EXPECT_EQ(lia->news_opened, 1);
    // An administrator message brings the hidden window back.
    ASSERT_EQ(op("message", {{"text", "Viu as novidades?"}}), 200);
    ASSERT_TRUE(until([&] { return ui.is_open(); }));
}

TEST_F(DirectChatTest, SigningOutTakesTheChatAway)
{
    DirectChatUi& ui = lia->ui;
    ASSERT_EQ(op("open"), 200);
    ASSERT_EQ(op("message", {{"text", "Só para você"}}), 200);
    ASSERT_TRUE(until([&] { return rows() == 1; }));
    // Minimised first, so that there is a pill for the sign-out to remove.
    ui.minimize();
    ASSERT_TRUE(ui.pill()->isVisible());
    lia->account.sign_out();
    // Waits for the service to drop its messages; the window and the pill must follow without
    // another step.
    ASSERT_TRUE(until([&] { return lia->chat.messages().isEmpty(); }));
    EXPECT_FALSE(ui.pill()->isVisible());
    EXPECT_FALSE(ui.is_open());
    EXPECT_EQ(rows(), 0);
}

TEST(DirectChatTime, TheTimeNeedsSixteenCharactersAndIsBrasiliasWhateverTheDevice)
{
    // Tokyo is 9 hours ahead of UTC, so using the device's zone would give 19:05. Brasília is 3
    // hours behind, which makes 10:05 into 07:05.
    const test::ZoneGuard tokyo("Asia/Tokyo");
    // Fifteen characters: the last digit of the minutes is missing, so no time is given.
    EXPECT_TRUE(social::DirectChatRows::local_time(QStringLiteral("2027-01-01T10:0")).isEmpty());
    // Without a zone mark the text still counts as UTC, and what follows the minutes makes no
    // difference.
    EXPECT_EQ(social::DirectChatRows::local_time(QStringLiteral("2027-01-01T10:05")), QStringLiteral("07:05"));
    EXPECT_EQ(social::DirectChatRows::local_time(QStringLiteral("2027-01-01T10:05:59.123Z")),
              QStringLiteral("07:05"));
}

TEST(DirectChatLayoutTest, PortraitDropsTheSidePanelAndMovesEveryZone)
{
    using L = social::DirectChatLayout;
    const QSizeF wide(1920, 1080);
    EXPECT_FALSE(L::portrait(wide));
    // The tighter side decides. Here the width would allow about 1.25 and the height about 0.93,
    // so the height wins.
    EXPECT_DOUBLE_EQ(L::scale(wide), std::min(1920 * 0.94 / 1448, 1080 * 0.94 / 1086));
    EXPECT_DOUBLE_EQ(L::scale(QSizeF(4000, 3000)), L::MAX_SCALE);
    const QSizeF tall(540, 960);
    ASSERT_TRUE(L::portrait(tall));
    const double k = L::scale(tall);
    // Upright the width decides: about 0.48 against 0.83 for the height.
    EXPECT_DOUBLE_EQ(k, std::min(540 * 0.99 / 1118, 960 * 0.94 / 1086));
    // The upright art is 1118 wide instead of 1448, so the list moves left by the 330 that were
    // dropped, from 496 to 166 before scaling.
    EXPECT_DOUBLE_EQ(L::place(L::LIST, tall).left(), L::origin(tall).x() + (496 - 330) * k);
    // The portrait art: the landscape's columns 440.. at 110, its first 110 over them.
    QImage land(1448, 1086, QImage::Format_ARGB32_Premultiplied);
    // Blue with a red strip over the first 136 columns, so the colour of a pixel in the result
    // tells which part of the art it came from.
    land.fill(Qt::blue);
    for (int y = 0; y < land.height(); ++y)
        for (int x = 0; x < 136; ++x) land.setPixel(x, y, qRgb(255, 0, 0));
    const QImage portrait = social::DirectChatBackdrop::portrait_from(land);
    EXPECT_EQ(portrait.size(), QSize(1118, 1086));
    EXPECT_EQ(portrait.pixel(50, 500), qRgb(255, 0, 0));
    EXPECT_EQ(portrait.pixel(500, 500), qRgb(0, 0, 255));
    // Column 123 lies halfway between 110 and 136, where the strip blends into the rest, so its
    // red is expected near half of 255. A hard edge would give 0 or 255 and fail.
    const int mid = qRed(portrait.pixel(123, 500));
    EXPECT_GT(mid, 60);
    EXPECT_LT(mid, 200);
}

TEST(DirectChatPillTest, ThePillSitsInTheCornerOrAboveTheCommunityButton)
{
    using P = social::DirectChatPill;
    const QSizeF pill(180, 40);
    const QRectF wide = P::placement(QSizeF(1280, 720), {}, pill);
    // With no button to sit above, the pill keeps 12 px from the right edge, with its top at 70 %
    // of the height, or at 80 % on an upright screen.
    EXPECT_DOUBLE_EQ(wide.right(), 1280 - 12);
    EXPECT_DOUBLE_EQ(wide.top(), 720 * 0.7);
    EXPECT_DOUBLE_EQ(P::placement(QSizeF(540, 960), {}, pill).top(), 960 * 0.8);
    const QRectF above = P::placement(QSizeF(1280, 720), QRectF(1100, 600, 150, 50), pill);
    // The right edges line up at 1100 + 150 = 1250, and the pill ends 10 px above the button's top
    // at 600.
    EXPECT_DOUBLE_EQ(above.right(), 1250);
    EXPECT_DOUBLE_EQ(above.bottom(), 590);
    // Kept 6 px inside the screen.
    EXPECT_DOUBLE_EQ(P::placement(QSizeF(1280, 720), QRectF(0, 10, 50, 50), pill).top(), 6);
    EXPECT_EQ(P::font_px(QSizeF(1280, 720)), 17);
    EXPECT_EQ(P::font_px(QSizeF(800, 500)), 15);
    // With nothing unread the value is 1 here; with two unread the next line picks a moment, about
    // 345.6, at which it is 1 as well.
    EXPECT_DOUBLE_EQ(P::pulse(0, 1234), 1.0);
    EXPECT_NEAR(P::pulse(2, 220 * M_PI / 2), 1.0, 1e-9);
}

// The window as the player sees it, with a conversation of each kind of line, on a desktop
// and on a phone held upright.
class DirectChatPictures : public DirectChatTest, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override
    {
        DirectChatTest::SetUp();
        // The base has already started a 1280 by 720 player. It is destroyed before the next is
        // built, since assigning over it would keep both alive for a while; the server stays.
        lia.reset();
        start(GetParam());
    }
};

TEST_P(DirectChatPictures, TheWindowOnItsArt)
{
    DirectChatUi& ui = lia->ui;
    ASSERT_EQ(op("open"), 200);
    ASSERT_TRUE(until([&] { return ui.is_open(); }));
    ASSERT_EQ(op("message", {{"text", "Olá! Sou o criador do jogo. Como está indo?"}}), 200);
    // Each line is awaited before the next is sent, which fixes their order in the picture.
    ASSERT_TRUE(until([&] { return rows() == 1; }));
    lia->chat.send_text(QStringLiteral("Estou adorando as partidas!"));
    ASSERT_TRUE(until([&] { return rows() == 2; }));
    ASSERT_EQ(op("message", {{"text", "Um presente pela ajuda."},
                             {"gift", QJsonObject{{"kind", "crowns"}, {"amount", 50}}}}),
              200);
    ASSERT_TRUE(until([&] { return rows() == 3; }));
    // Runs 300 ms of frames so that the window can settle before it is drawn.
    test_support::frames_until(
        lia->clock, [] { return false; }, 300);
    const QImage picture = ui.window()->grab().toImage();
    // The kept pictures are small, 480 by 270 or 270 by 480, with the orientation taken from the
    // screen under test.
    const test_render::KeptPicture kept{
        QStringLiteral(VELDOR_SOCIAL_REFERENCES),
        GetParam().width() > GetParam().height() ? QSize(480, 270) : QSize(270, 480)};
    const QString name = GetParam().width() > GetParam().height()
                             ? QStringLiteral("direct_chat_wide")
                             : QStringLiteral("direct_chat_portrait");
    if (!qEnvironmentVariableIsEmpty("VELDOR_RENDER_DUMP"))
        picture.save(qEnvironmentVariable("VELDOR_RENDER_DUMP") + "/" + name + ".png");
    EXPECT_TRUE(kept.matches(picture, name));
    // Minimised: the pill with its badge once the administrator writes.
    ui.minimize();
    ASSERT_EQ(op("message", {{"text", "Até mais!"}}), 200);
    ASSERT_TRUE(until([&] { return ui.unread() == 1; }));
    lia->clock.step(0.016);
    // Takes the whole screen and not the window, because the window is hidden now and the pill
    // lies outside it.
    const QImage pill = lia->screen.grab().toImage();
    if (!qEnvironmentVariableIsEmpty("VELDOR_RENDER_DUMP"))
        pill.save(qEnvironmentVariable("VELDOR_RENDER_DUMP") + "/" + name + "_pill.png");
    EXPECT_TRUE(kept.matches(pill, name + "_pill"));
}

// The sizes are one wide and one upright screen; the same comparison of width and height names the
// test and picks the kept picture.
INSTANTIATE_TEST_SUITE_P(Screens, DirectChatPictures,
                         ::testing::Values(QSize(1280, 720), QSize(540, 960)),
                         [](const auto& info) {
                             return info.param.width() > info.param.height()
                                        ? std::string("Desktop")
                                        : std::string("PhoneUpright");
                         });

}  // namespace
