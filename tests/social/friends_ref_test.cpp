// The friends hub's referral page, drawn from the real referral channel fed the server's
// messages: the wait, the link and the counts, the rewarded invitations off, the three ways to
// pass the link on, a send that fails, and the pictures at the desktop and phone layouts.
#include <QJsonObject>
#include <QUrlQuery>
#include <memory>

#include "friends/referral_service.h"
#include "friends_hub_fixture.h"
#include "desk_and_phone.h"
#include "kept_picture.h"
#include "render_dump.h"
#include "social/friends_ref_screen.h"
#include "social/invite_link.h"

namespace friends_hub_test {
namespace {

using Page = social::FriendsRefScreen;

// The trailing slash is needed: the tests build the player's link by putting "?convite=" and the
// code straight after this text.
constexpr char SITE[] = "https://rivoru.exemplo.com/";
constexpr char CODE[] = "K7M2XQ9";

// Records what the page asks of its platform, so a test can read the clipboard, the opened
// addresses and the number of shares after a click. Nothing here leaves the process.
class FakePage : public social::InviteLinkPlatform {
public:
    // Off by default, so a click on the share button first meets a platform that can't share and
    // has to fall back to the clipboard.
    bool has_share = false;
    QString clipboard;
    QList<QUrl> opened;
    int shares = 0;

    // False is the answer that makes the page copy the link instead. A refused call returns before
    // the count, so shares counts accepted ones alone.
    bool share(const QString&, const QString&) override
    {
        if (!has_share) return false;
        ++shares;
        return true;
    }
    void set_clipboard(const QString& text) override { clipboard = text; }
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
};

// Builds a ref_info reply with fixed counts: 4 invited, 2 qualified, 1 rewarded this month. The
// stats lines expected below are worked out from these three numbers.
QJsonObject info(const QString& code, bool available = true, const QJsonObject& rules = {},
                 const QString& message = {})
{
    QJsonObject m{{"type", "ref_info"}, {"available", available}, {"code", code},
                  {"invited", 4},       {"qualified", 2},         {"rewarded_month", 1}};
    // An empty object means the usual rules (5 games, 7 days, 30 days, cap 10), so a reply with no
    // rules at all can't be made through this helper.
    m.insert("rules",
             rules.isEmpty()
                 ? QJsonObject{{"games", 5}, {"friend_days", 7}, {"purchase_days", 30}, {"cap", 10}}
                 : rules);
    // Without a message the key is left out rather than sent empty, which is how the "off without
    // a text" case gets the page's own wording.
    if (!message.isEmpty()) m.insert("message", message);
    return m;
}

class RefPageTest : public FriendsHubTest {
protected:
    void SetUp() override { page_on(QSize(1920, 1080), false); }

    // Builds the hub at the given size, hands it the referral service and a new invite link, then
    // signs in. It may run twice in one test, since SetUp has already made a desktop page when the
    // browser test asks for a web one.
    void page_on(QSize size, bool phone, bool web = false)
    {
        make(size, phone);
        // Made and set up on the first call alone; a second page_on hands the same service to the
        // hub.
        if (!referral) {
            referral = std::make_unique<friends::ReferralService>();
            referral->setup(session, &account);
        }
        social::InviteLink::Settings s;
        s.site = QString::fromLatin1(SITE);
        s.whatsapp = QStringLiteral("https://wa.exemplo.com/");
        s.web = web;
        // The hub gets a plain pointer to the service, which the fixture owns. The link is new on
        // each call because it carries the web setting, but all of them share one platform, so its
        // records can be read from the fixture.
        hub->set_referral(referral.get(), std::make_shared<social::InviteLink>(s, platform));
        signed_in();
    }
    // A missing label and an empty one both read as "". Where absence itself matters, the tests
    // look the label up with find and compare it with nullptr.
    QString label(const char* name) const
    {
        auto* l = find<QLabel>(QString::fromLatin1(name));
        return l ? l->text() : QString();
    }
    // Null when the button is not on the page, so a test that doubts it must assert before it
    // clicks.
    QAbstractButton* named(const char* name) const
    {
        return find<QAbstractButton>(QString::fromLatin1(name));
    }
    // Takes out zero width spaces (U+200B), so a link that carries them as break points still
    // compares equal to the plain address.
    QString shown_link() const { return label(Page::LINK_NAME).remove(QChar(0x200B)); }
    // The sentence expected for a set of rules: games fills %1, the friend's days %2 and the
    // purchase days %3, so the order of the arguments matters.
    static QString rules(int games, int days, int purchase)
    {
        return QStringLiteral(
                   "Mande o seu link. Quando o amigo criar a conta por ele e terminar "
                   "%1 partidas online, VOCÊS DOIS ganham %2 dias de Club VELDOR. Se "
                   "ele apoiar o jogo com uma compra, você ganha mais %3 dias.")
            .arg(games)
            .arg(days)
            .arg(purchase);
    }

    std::shared_ptr<FakePage> platform = std::make_shared<FakePage>();
    std::unique_ptr<friends::ReferralService> referral;
};

// Opens the page with the hub closed, so open_ref has to open the hub as well. No reply is
// delivered, and what shows is the state between the request and the answer.
TEST_F(RefPageTest, FromAClosedHubThePageOpensAsksAndWaitsWithTheDefaultRules)
{
    ASSERT_FALSE(hub->is_open());
    hub->open_ref();
    EXPECT_TRUE(hub->is_open());
    EXPECT_EQ(hub->screen(), QStringLiteral("ref"));
    // The hub asked for the list on the way, then the page for its link.
    EXPECT_EQ(types_sent(), (QStringList{"social_list", "ref_get"}));
    EXPECT_EQ(label(Page::TITLE_NAME), QStringLiteral("CONVIDE SEUS AMIGOS"));
    // These numbers can't come from the server, which has not answered yet: 5, 7 and 30 are the
    // page's own starting rules.
    EXPECT_EQ(label(Page::RULES_NAME), rules(5, 7, 30));
    EXPECT_EQ(label(Page::WAITING_NAME), QString::fromUtf8(Page::WAITING));
    // Before the reply: nothing more.
    EXPECT_EQ(find<QLabel>(Page::LINK_NAME), nullptr);
    EXPECT_EQ(named(Page::COPY_NAME), nullptr);
    EXPECT_EQ(find<QLabel>(Page::FINE_NAME), nullptr);
    EXPECT_EQ(hub->notice(), QString());
    // VOLTAR goes to the list.
    hub->esc_close();
    EXPECT_EQ(hub->screen(), QStringLiteral("list"));
}

// Runs replies with and without a usable code through one hub. The link is the player's own only
// when the reply is available and has a code; otherwise it is the bare site, with an explanation
// and no stats.
TEST_F(RefPageTest, WhatTheServerAnswersIsWhatThePageShows)
{
    const QString site = QString::fromLatin1(SITE);
    // Expected in two cases: a reply that is available but has an empty code, and one that is off
    // without a message.
    const QString off = QStringLiteral(
        "O convite com recompensa ainda não está ligado neste servidor. Você pode chamar os "
        "amigos pelo endereço do jogo.");
    const struct {
        const char* name;
        QJsonObject reply;
        QString rules;
        QString off_line;  // "" when the link is the player's own
        QString link;
        QString stats;
        int cap;
    } cases[] = {
        {"a code",
         info(CODE),
         rules(5, 7, 30),
         {},
         site + "?convite=" + CODE,
         QStringLiteral("Amigos que entraram pelo seu link: 4  ·  já completaram 5 partidas: 2  ·  "
                        "prêmios este mês: 1 de 10"),
         10},
        {"rules of the server's own",
         info(CODE, true, {{"games", 3}, {"friend_days", 14}, {"purchase_days", 45}, {"cap", 4}}),
         rules(3, 14, 45),
         {},
         site + "?convite=" + CODE,
         QStringLiteral("Amigos que entraram pelo seu link: 4  ·  já completaram 3 partidas: 2  ·  "
                        "prêmios este mês: 1 de 4"),
         4},
        {"available without a code", info(""), rules(5, 7, 30), off, site, {}, 10},
        {"off with the server's text",
         info(CODE, false, {}, "Convites pausados."),
         rules(5, 7, 30),
         QStringLiteral("Convites pausados."),
         site,
         {},
         10},
        {"off without a text", info("", false), rules(5, 7, 30), off, site, {}, 10},
    };
    // The hub is not rebuilt between cases, so stats or an off line left over from the case before
    // would fail the next one.
    for (const auto& c : cases) {
        hub->open_ref();
        deliver(c.reply);
        EXPECT_EQ(hub->screen(), QStringLiteral("ref")) << c.name;
        EXPECT_EQ(label(Page::RULES_NAME), c.rules) << c.name;
        EXPECT_EQ(find<QLabel>(Page::WAITING_NAME), nullptr) << c.name;
        EXPECT_EQ(label(Page::OFF_NAME), c.off_line) << c.name;
        // The case with the server's text does send a code, yet the bare site is expected: being
        // unavailable outweighs having a code.
        EXPECT_EQ(shown_link(), c.link) << c.name;
        EXPECT_EQ(label(Page::STATS_NAME), c.stats) << c.name;
        EXPECT_EQ(label(Page::FINE_NAME),
                  QStringLiteral("Vale para contas novas criadas pelo link. Partidas online "
                                 "contra outra pessoa (Casual, Ranqueada, XEQUE e Marcha com "
                                 "amigos); desistências logo no começo não contam. Até %1 amigos "
                                 "premiados por mês.")
                      .arg(c.cap))
            << c.name;
        ASSERT_NE(named(Page::WHATSAPP_NAME), nullptr) << c.name;
        ASSERT_NE(named(Page::COPY_NAME), nullptr) << c.name;
        EXPECT_EQ(named(Page::WHATSAPP_NAME)->text(), QStringLiteral("ENVIAR NO WHATSAPP"));
        EXPECT_EQ(named(Page::COPY_NAME)->text(), QStringLiteral("COPIAR LINK"));
        // Outside the browser there is no share button, code or not.
        EXPECT_EQ(named(Page::SHARE_NAME), nullptr) << c.name;
        // Another player's text is never read as markup.
        EXPECT_EQ(find<QLabel>(Page::OFF_NAME) ? find<QLabel>(Page::OFF_NAME)->textFormat()
                                               : Qt::PlainText,
                  Qt::PlainText);
    }
    // The list's button keeps its own seven days whatever the server's rules are, and leads
    // back to the page, which asks again.
    deliver(list({}));
    hub->show("list");
    QAbstractButton* invite = button(QStringLiteral("CONVIDAR AMIGOS · GANHE 7 DIAS DE CLUB"));
    ASSERT_NE(invite, nullptr);
    // Forgets the requests of the loop above, so the list checked below holds just what the click
    // sends.
    account.sent.clear();
    invite->click();
    EXPECT_EQ(hub->screen(), QStringLiteral("ref"));
    EXPECT_EQ(types_sent(), QStringList{"ref_get"});
    EXPECT_EQ(label(Page::WAITING_NAME), QString::fromUtf8(Page::WAITING));
}

// Clicks both buttons for a reply with a code and one without. The WhatsApp text differs in its
// wording as well as its link, while the clipboard gets the link alone.
TEST_F(RefPageTest, TheLinkGoesToWhatsAppAndTheClipboard)
{
    const QString site = QString::fromLatin1(SITE);
    const struct {
        const char* name;
        QJsonObject reply;
        QString copied;
        QString whatsapp_text;
    } cases[] = {
        {"with a code", info(CODE), site + "?convite=" + CODE,
         QString::fromUtf8("Bora jogar xadrez comigo no VELDOR? Tem Ranqueada, XEQUE e Marcha "
                           "Real, de graça no navegador. Entra pelo meu link: ") +
             site + "?convite=" + CODE},
        {"without a code", info("", false), site,
         QStringLiteral("Bora jogar xadrez comigo no VELDOR? ") + site},
    };
    for (const auto& c : cases) {
        hub->open_ref();
        deliver(c.reply);
        platform->opened.clear();
        named(Page::WHATSAPP_NAME)->click();
        ASSERT_EQ(platform->opened.size(), 1) << c.name;
        EXPECT_EQ(platform->opened[0].host(), QStringLiteral("wa.exemplo.com")) << c.name;
        // The text travels percent-encoded inside the address. Decoding it fully brings back the
        // accents, the spaces and the link's own "?" and "=" before the comparison.
        EXPECT_EQ(QUrlQuery(platform->opened[0]).queryItemValue("text", QUrl::FullyDecoded),
                  c.whatsapp_text)
            << c.name;
        // Emptied so that the text found after the click was put there by this case.
        platform->clipboard.clear();
        named(Page::COPY_NAME)->click();
        EXPECT_EQ(platform->clipboard, c.copied) << c.name;
        EXPECT_EQ(hub->notice(), QString::fromUtf8(Page::COPIED)) << c.name;
        EXPECT_EQ(
            find<QLabel>(social::SocialUi::NOTICE_NAME)->palette().color(QPalette::WindowText),
            QColor(social::FriendsStyle::SUCCESS))
            << c.name;
    }
    // Nothing of this asked the server anything more.
    EXPECT_EQ(types_sent().count("ref_get"), 2);
}

TEST_F(RefPageTest, InTheBrowserTheShareSheetOrElseTheClipboard)
{
    // Replaces the page made by SetUp with one whose link settings say web, the condition for a
    // share button.
    page_on(QSize(1920, 1080), false, true);
    hub->open_ref();
    deliver(info(""));
    EXPECT_EQ(named(Page::SHARE_NAME), nullptr);  // no code, no share
    hub->open_ref();
    deliver(info(CODE));
    ASSERT_NE(named(Page::SHARE_NAME), nullptr);
    EXPECT_EQ(named(Page::SHARE_NAME)->text(), QStringLiteral("COMPARTILHAR"));
    // No share facility: the link goes to the clipboard.
    named(Page::SHARE_NAME)->click();
    // The platform turned the share down before counting it, so zero here goes with the copied
    // link on the next line.
    EXPECT_EQ(platform->shares, 0);
    EXPECT_EQ(platform->clipboard, QString::fromLatin1(SITE) + "?convite=" + CODE);
    EXPECT_EQ(hub->notice(), QString::fromUtf8(Page::SHARED_BY_COPY));
    // With one, the sheet takes it and the page says nothing.
    platform->has_share = true;
    // Without this the link copied by the earlier click would hide whether the sheet or the
    // clipboard took the new one.
    platform->clipboard.clear();
    hub->open_ref();
    deliver(info(CODE));
    named(Page::SHARE_NAME)->click();
    EXPECT_EQ(platform->shares, 1);
    EXPECT_EQ(platform->clipboard, QString());
    EXPECT_EQ(hub->notice(), QString());
}

// Follows one service through reopening, an answer out of sight, a dead link, a refusal and a
// change of account. The steps build on each other, so their order matters.
TEST_F(RefPageTest, AReopenedPageWaitsForAFreshAnswerAndAFailedSendSaysSo)
{
    hub->open_ref();
    deliver(info(CODE));
    ASSERT_FALSE(shown_link().isEmpty());
    // Reopened: the kept answer is gone until the server answers again.
    hub->show("list");
    account.sent.clear();
    hub->open_ref();
    EXPECT_EQ(types_sent(), QStringList{"ref_get"});
    EXPECT_EQ(label(Page::WAITING_NAME), QString::fromUtf8(Page::WAITING));
    // The service itself has dropped the answer, so nothing stale is left for the page to draw.
    EXPECT_TRUE(referral->info().isEmpty());
    // An answer while another screen is on show is kept and drawn when the page is back.
    hub->show("list");
    deliver(info(CODE));
    EXPECT_EQ(hub->screen(), QStringLiteral("list"));
    EXPECT_EQ(referral->record().code, QString::fromLatin1(CODE));

    // The link is down: the page says so and stays at the wait.
    account.link = false;
    hub->open_ref();
    EXPECT_EQ(hub->notice(), QString::fromUtf8(Page::NO_LINK));
    // The service held a code just before this, from the answer that came while the list was
    // shown. Asking again puts the page back to waiting even when the request can't be sent.
    EXPECT_EQ(label(Page::WAITING_NAME), QString::fromUtf8(Page::WAITING));
    // The server's refusal is said on the page.
    account.link = true;
    hub->open_ref();
    deliver({{"type", "ref_error"}, {"code", "auth_required"}, {"message", "Entre na sua conta."}});
    // What is shown is the message for the player, not the "auth_required" code.
    EXPECT_EQ(hub->notice(), QStringLiteral("Entre na sua conta."));
    // Another account never sees this one's code.
    deliver(info(CODE));
    hub->show("list");
    account.sign_in_as("other");
    EXPECT_TRUE(referral->info().isEmpty());
}

// --- pictures ---

using RenderCase = social_render::LayoutCase;
const auto& RENDER_CASES = social_render::DESK_AND_PHONE;

const test_render::KeptPicture KEPT{QStringLiteral(VELDOR_SOCIAL_REFERENCES)};

class RefPageRender : public RefPageTest, public ::testing::WithParamInterface<RenderCase> {
protected:
    // Replaces the parent's SetUp without calling it, so one page is built, at the size of the
    // layout under test.
    void SetUp() override { page_on(GetParam().window, GetParam().phone); }
    ::testing::AssertionResult looks_as_kept(const char* what)
    {
        step(0.3);  // past the fade
        settle();
        // One name serves both the grabbed picture and the reference it is compared with, so
        // renaming a state or a layout needs its reference renamed too.
        const QString name = QStringLiteral("friends_ref_%1_%2")
                                 .arg(QLatin1String(what), QLatin1String(GetParam().name));
        return KEPT.matches(test_render::grab(window.get(), name), name);
    }
};

// Takes three pictures from one hub: waiting, code and off. A mismatch does not stop the test, so
// the later pictures are still taken.
TEST_P(RefPageRender, ThePageLooksAsKept)
{
    hub->open_ref();
    EXPECT_TRUE(looks_as_kept("waiting"));
    deliver(info(CODE));
    // Copies before the grab, so the kept picture includes the green notice as well as the link.
    named(Page::COPY_NAME)->click();
    EXPECT_TRUE(looks_as_kept("code"));
    hub->open_ref();
    deliver(info("", false));
    EXPECT_TRUE(looks_as_kept("off"));
}

// The layout's name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, RefPageRender, ::testing::ValuesIn(RENDER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace friends_hub_test
