// The invitation and creator codes of the page address, kept 30 days in their two files, and
// the player's own link passed on: on a page played by the test (query, address, share sheet,
// clipboard, browser, clock) and on the desktop build, where nothing is read from a page.
#include "social/invite_link.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <memory>

#include "platform/ini_settings.h"

namespace {

using social::InviteLink;

// A fixed time in seconds, so the tests can state ages exactly.
constexpr qint64 NOW = 1'800'000'000;

// Answers the page's questions from plain fields and records what is passed on, so a test can set
// up one side and check the other.
class FakePage : public social::InviteLinkPlatform {
public:
    QMap<QString, QString> query;
    QString address = QStringLiteral("https://jogo.exemplo.com/rivoru/");
    bool has_share = false;
    qint64 now = NOW;
    QString clipboard;
    QList<QUrl> opened;
    QList<QPair<QString, QString>> shared;

    // A key not in the map gives an empty string, which stands for a parameter missing from the
    // address.
    QString page_query(const QString& key) const override { return query.value(key); }
    QString page_address() const override { return address; }
    bool share(const QString& title, const QString& text) override
    {
        // Refused before recording, so `shared` lists only the texts that a sheet took.
        if (!has_share) return false;
        shared.append({title, text});
        return true;
    }
    void set_clipboard(const QString& text) override { clipboard = text; }
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    qint64 now_s() const override { return now; }
};

class InviteLinkTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Handed to each InviteLink as a shared pointer, so changes to the clock or the query reach
    // objects made earlier.
    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();

    // Makes a new object on each call, so a code captured by one and read by the next has gone
    // through the files in `dir`.
    InviteLink links(bool web = true) const
    {
        InviteLink::Settings s;
        s.folder = dir.path();
        s.site = QStringLiteral("https://rivoru.exemplo.com/");
        s.whatsapp = QStringLiteral("https://wa.exemplo.com/");
        s.web = web;
        return InviteLink(s, page);
    }
    QString file(const char* name) const { return QDir(dir.path()).filePath(name); }
    // Opens the same file from outside the class, to check what was written or to plant values.
    platform::IniSettings settings(const char* name) const
    {
        return platform::IniSettings(file(name));
    }
};

TEST_F(InviteLinkTest, AReferralCodeIsTakenOnlyInItsFormAndAnOlderOneStays)
{
    // A code has seven characters. Spaces at the ends are trimmed and letters raised before the
    // check, but "ABC DEF" keeps its inner space and is refused.
    const struct {
        const char* value;
        const char* captured;  // "" when refused
    } cases[] = {
        {"abcdefg", "ABCDEFG"}, {"  HJKMNPQ \n", "HJKMNPQ"},
        {"ABCDEF", ""},    // six
        {"ABCDEFGH", ""},  // eight
        {"ABCDEFI", ""},   // I
        {"ABCDEFO", ""},   // O
        {"ABCDEF0", ""},   // zero
        {"ABCDEF1", ""},   // one
        {"ABC DEF", ""},        {"", ""},
        {"RSTUV29", "RSTUV29"},
    };
    // The last code that was accepted. The refused rows after "HJKMNPQ" must all still read
    // "HJKMNPQ", until "RSTUV29" replaces it.
    QString kept;
    for (const auto& c : cases) {
        page->query.insert("convite", QString::fromUtf8(c.value));
        // Eleven rows move the clock 110 s in all, far below the age limit, so no code is lost to
        // age here.
        page->now += 10;
        EXPECT_EQ(links().capture(), QString::fromLatin1(c.captured)) << c.value;
        if (*c.captured) kept = QString::fromLatin1(c.captured);
        EXPECT_EQ(links().stored_code(), kept) << c.value;
    }
    // A missing key leaves the file alone.
    page->query.clear();
    EXPECT_EQ(links().capture(), QString());
    EXPECT_EQ(links().stored_code(), QStringLiteral("RSTUV29"));
}

// A second code replaces the whole record: the code, its time and any mark added since the first.
TEST_F(InviteLinkTest, ANewCaptureRewritesTheFileAndDropsTheWelcomeMark)
{
    page->query.insert("convite", "ABCDEFG");
    ASSERT_EQ(links().capture(), QStringLiteral("ABCDEFG"));
    {
        // The inner scope ends this object before the next capture writes the same file; the
        // checks afterwards open it again.
        platform::IniSettings f = settings(InviteLink::REFERRAL_FILE);
        EXPECT_EQ(f.value("convite", "at").toLongLong(), NOW);
        ASSERT_TRUE(f.set_value("convite", "welcomed", true));
    }
    page->now = NOW + 100;
    page->query.insert("convite", "ZZZZZZ2");
    ASSERT_EQ(links().capture(), QStringLiteral("ZZZZZZ2"));
    const platform::IniSettings f = settings(InviteLink::REFERRAL_FILE);
    EXPECT_EQ(f.string_value("convite", "code"), QStringLiteral("ZZZZZZ2"));
    EXPECT_EQ(f.value("convite", "at").toLongLong(), NOW + 100);
    // The mark belonged to the earlier code, so the new one starts without it.
    EXPECT_FALSE(f.has("convite", "welcomed"));
}

// Both kinds of code share one age limit, which is tested when a code is read and not by deleting
// anything.
TEST_F(InviteLinkTest, CodesLiveThirtyDaysToTheSecondAndTheFileOutlivesThem)
{
    page->query.insert("convite", "ABCDEFG");
    page->query.insert("criador", "canal");
    ASSERT_FALSE(links().capture().isEmpty());
    ASSERT_FALSE(links().capture_creator().isEmpty());
    const struct {
        qint64 age;
        bool kept;
    } cases[] = {{0, true},
                 {InviteLink::MAX_AGE_S - 1, true},
                 {InviteLink::MAX_AGE_S, true},
                 {InviteLink::MAX_AGE_S + 1, false},
                 {InviteLink::MAX_AGE_S * 3, false}};
    for (const auto& c : cases) {
        page->now = NOW + c.age;
        EXPECT_EQ(links().stored_code(), c.kept ? QStringLiteral("ABCDEFG") : QString()) << c.age;
        EXPECT_EQ(links().stored_creator(), c.kept ? QStringLiteral("CANAL") : QString()) << c.age;
    }
    // Even at three times the limit the files are still there: reading an old code hides it but
    // removes nothing.
    EXPECT_TRUE(QFile::exists(file(InviteLink::REFERRAL_FILE)));
    EXPECT_TRUE(QFile::exists(file(InviteLink::CREATOR_FILE)));
}

TEST_F(InviteLinkTest, CreatorCodesAreCleanedAndKeptOnlyAtThreeToTwentyCharacters)
{
    // The length is counted after cleaning. "a-b" has three characters but cleans to two and is
    // refused, while "  joão_99  " loses its spaces, the ã and the underscore and passes as the
    // five of "JOO99".
    const struct {
        const char* raw;
        const char* clean;
    } cases[] = {
        {"  joão_99  ", "JOO99"},
        {"ab", ""},
        {"a-b", ""},
        {"abc", "ABC"},
        {"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQRST"},
        {"abcdefghijklmnopqrstu", ""},  // 21: refused, not cut
        {"Canal Do Zé", "CANALDOZ"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InviteLink::creator_clean(QString::fromUtf8(c.raw)), QString::fromUtf8(c.clean))
            << c.raw;
    // Through the page: a refused value writes nothing, a good one is stored cleaned.
    page->query.insert("criador", "ab");
    // Refused by length, and the check below shows that no file was made for it.
    EXPECT_EQ(links().capture_creator(), QString());
    EXPECT_FALSE(QFile::exists(file(InviteLink::CREATOR_FILE)));
    page->query.insert("criador", QString::fromUtf8("  joão_99 "));
    EXPECT_EQ(links().capture_creator(), QStringLiteral("JOO99"));
    EXPECT_EQ(links().stored_creator(), QStringLiteral("JOO99"));
    // A stored code is cleaned again when read.
    platform::IniSettings f = settings(InviteLink::CREATOR_FILE);
    // Only the code is replaced; the time written by the capture stays, so the age check still
    // passes. The dashes go on reading, leaving four characters.
    ASSERT_TRUE(f.set_value("criador", "code", "x-y-z-w"));
    EXPECT_EQ(links().stored_creator(), QStringLiteral("XYZW"));
    links().clear_creator();
    // Clearing removes the file itself, not just the code in it.
    EXPECT_FALSE(QFile::exists(file(InviteLink::CREATOR_FILE)));
    EXPECT_EQ(links().stored_creator(), QString());
}

// With `web` off the page is never asked, even though everything it could offer is filled in.
TEST_F(InviteLinkTest, TheDesktopBuildReadsNoPageAndSharesNothing)
{
    page->query.insert("convite", "ABCDEFG");
    page->query.insert("criador", "canal");
    // A sheet is on offer, so the refusal below comes from the desktop setting and not from the
    // page.
    page->has_share = true;
    // One object serves the whole test and still sees the code planted later, so the file is read
    // at the time of the call.
    const InviteLink desktop = links(false);
    EXPECT_EQ(desktop.capture(), QString());
    EXPECT_EQ(desktop.capture_creator(), QString());
    EXPECT_FALSE(QFile::exists(file(InviteLink::REFERRAL_FILE)));
    EXPECT_FALSE(QFile::exists(file(InviteLink::CREATOR_FILE)));
    EXPECT_EQ(desktop.base_url(), QStringLiteral("https://rivoru.exemplo.com/"));
    EXPECT_FALSE(desktop.native_share("ABCDEFG"));
    EXPECT_TRUE(page->shared.isEmpty());
    // A code stored by other means is still read, and cleared.
    platform::IniSettings f = settings(InviteLink::REFERRAL_FILE);
    ASSERT_TRUE(f.set_value("convite", "code", "ABCDEFG"));
    // Stamped with the fake clock's present time, so the code's age is zero.
    ASSERT_TRUE(f.set_value("convite", "at", NOW));
    EXPECT_EQ(desktop.stored_code(), QStringLiteral("ABCDEFG"));
    desktop.clear();
    EXPECT_FALSE(QFile::exists(file(InviteLink::REFERRAL_FILE)));
    EXPECT_EQ(desktop.stored_code(), QString());
}

// Every way out carries the same link, built on the base address: WhatsApp and the share sheet
// send the whole message, the clipboard gets the link alone.
TEST_F(InviteLinkTest, TheLinkTheMessageAndTheThreeWaysToPassThemOn)
{
    // The page's own address is used only on the web and only over https. Plain http, an empty
    // address and the desktop all fall back to the site from the settings.
    const struct {
        const char* name;
        bool web;
        const char* page;
        const char* base;
    } cases[] = {
        {"desktop", false, "https://jogo.exemplo.com/rivoru/", "https://rivoru.exemplo.com/"},
        {"web page", true, "https://jogo.exemplo.com/rivoru/", "https://jogo.exemplo.com/rivoru/"},
        {"plain http page", true, "http://jogo.exemplo.com/", "https://rivoru.exemplo.com/"},
        {"no page address", true, "", "https://rivoru.exemplo.com/"},
    };
    for (const auto& c : cases) {
        page->address = QString::fromLatin1(c.page);
        const InviteLink l = links(c.web);
        const QString base = QString::fromLatin1(c.base);
        EXPECT_EQ(l.base_url(), base) << c.name;
        EXPECT_EQ(l.link("ABCDEFG"), base + "?convite=ABCDEFG") << c.name;
        const QString message = QString::fromUtf8(
                                    "Bora jogar xadrez comigo no VELDOR? Tem Ranqueada, XEQUE e "
                                    "Marcha Real, de graça no navegador. Entra pelo meu link: ") +
                                base + "?convite=ABCDEFG";
        EXPECT_EQ(l.message("ABCDEFG"), message) << c.name;
        // WhatsApp without a number: the message is the whole text, encoded.
        const QUrl wa(l.whatsapp_url("ABCDEFG"));
        // With the query taken off, the bare address must remain, with nothing added to its path.
        EXPECT_EQ(wa.toString(QUrl::RemoveQuery), QStringLiteral("https://wa.exemplo.com/"));
        // Decoding the parameter must give back the message exactly, including the accents and the
        // link's own "?" and "=".
        EXPECT_EQ(QUrlQuery(wa).queryItemValue("text", QUrl::FullyDecoded), message) << c.name;
        EXPECT_FALSE(l.whatsapp_url("ABCDEFG").contains(' '));
        // The page is shared by all the rows, so the list is emptied to count this row's opening
        // alone.
        page->opened.clear();
        EXPECT_TRUE(l.open_whatsapp("ABCDEFG"));
        ASSERT_EQ(page->opened.size(), 1);
        EXPECT_EQ(QUrlQuery(page->opened[0]).queryItemValue("text", QUrl::FullyDecoded), message);
        l.copy("ABCDEFG");
        EXPECT_EQ(page->clipboard, base + "?convite=ABCDEFG") << c.name;
    }
    // Without a code: the game's address in WhatsApp's text.
    const QUrl site(links(false).whatsapp_site_url());
    EXPECT_EQ(QUrlQuery(site).queryItemValue("text", QUrl::FullyDecoded),
              QStringLiteral("Bora jogar xadrez comigo no VELDOR? https://rivoru.exemplo.com/"));
    // The share sheet: false without one; with one, the title and the message.
    page->address = QStringLiteral("https://jogo.exemplo.com/");
    EXPECT_FALSE(links(true).native_share("ABCDEFG"));
    page->has_share = true;
    EXPECT_TRUE(links(true).native_share("ABCDEFG"));
    // The earlier try without a sheet must have recorded nothing, so one entry is the whole list.
    ASSERT_EQ(page->shared.size(), 1);
    EXPECT_EQ(page->shared[0].first, QStringLiteral("VELDOR Rivoru"));
    EXPECT_EQ(page->shared[0].second, links(true).message("ABCDEFG"));
}

// The hooks are called in the order an account would need: capture from the page, read back, then
// clear.
TEST_F(InviteLinkTest, TheAccountServiceHooksAreTheSameOperations)
{
    page->query.insert("convite", "abcdefg");
    page->query.insert("criador", "canal_1");
    // The InviteLink that made the hooks is a temporary and ends with this line, so they must work
    // without it.
    const auto hooks = links().hooks();
    // Stops the test if a hook is unset, before any of them is called.
    ASSERT_TRUE(hooks.capture && hooks.capture_creator && hooks.stored_code &&
                hooks.stored_creator && hooks.clear && hooks.clear_creator);
    EXPECT_EQ(hooks.capture(), QStringLiteral("ABCDEFG"));
    EXPECT_EQ(hooks.capture_creator(), QStringLiteral("CANAL1"));
    EXPECT_EQ(hooks.stored_code(), QStringLiteral("ABCDEFG"));
    EXPECT_EQ(hooks.stored_creator(), QStringLiteral("CANAL1"));
    // The two codes live in separate files: clearing the creator's must leave the referral code
    // readable.
    hooks.clear_creator();
    EXPECT_EQ(hooks.stored_creator(), QString());
    EXPECT_EQ(hooks.stored_code(), QStringLiteral("ABCDEFG"));
    hooks.clear();
    EXPECT_EQ(hooks.stored_code(), QString());
}

}  // namespace
