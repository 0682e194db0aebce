/*
 * Checks buttons that lead out of the program: which addresses may be opened, how the chat address
 * is built, what a click opens, when the download button shows and how a button is painted. Clicks
 * end in Qt's process-wide URL handlers, so a catcher has to be registered before the click. The
 * address and display rules run as tables with one named row to a test.
 */
#include "ui_kit/outbound_button.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include "ui_kit/app_download_button.h"
#include "ui_kit/link_opener.h"
#include "ui_kit/whatsapp_button.h"
#include "ui_kit/page_bridge.h"

namespace {

using ui_kit::AppDownloadButton;
using ui_kit::LinkOpener;
using ui_kit::OutboundButton;
using ui_kit::WhatsAppButton;

// Catches what would go to the system's URL opener.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // Two refused schemes are registered beside the allowed ones, so such an address slipping
    // through would be counted here instead of reaching the system. Qt calls the slot by its name,
    // which needs Q_OBJECT and the moc include at the end of the file.
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler("https", this, "catch_url");
        QDesktopServices::setUrlHandler("http", this, "catch_url");
        QDesktopServices::setUrlHandler("javascript", this, "catch_url");
        QDesktopServices::setUrlHandler("file", this, "catch_url");
    }
    ~UrlCatcher() override
    {
        // Registration is global to the process, so the same four schemes are released here; keep
        // this list equal to the constructor's.
        for (const char* scheme : {"https", "http", "javascript", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

public slots:
    void catch_url(const QUrl& url) { opened.append(url); }
};

struct UrlCase {
    const char* name;
    const char* url;
    bool safe;
    friend void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }
};

class LinkOpenerTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(LinkOpenerTest, OnlyCheckedAddressesAreOpened)
{
    UrlCatcher catcher;
    const QUrl url(QString::fromUtf8(GetParam().url));
    EXPECT_EQ(LinkOpener::is_safe(url), GetParam().safe);
    EXPECT_EQ(LinkOpener::open(url), GetParam().safe);
    // The return value alone would not prove a handoff: the catcher must hold exactly one address
    // for an accepted row and none for a refused one.
    EXPECT_EQ(catcher.opened.size(), GetParam().safe ? 1 : 0);
}

// Each name becomes part of a test's name, so names must be unique and made of letters and digits.
// QUrl lower-cases a scheme when parsing, hence the accepted upper-case row; the row with three
// slashes has a scheme but an empty host.
INSTANTIATE_TEST_SUITE_P(
    Addresses, LinkOpenerTest,
    ::testing::Values(UrlCase{"Https", "https://discord.gg/veldor", true},
                      UrlCase{"Http", "http://example.com/page?x=1", true},
                      UrlCase{"UpperCaseScheme", "HTTPS://example.com/", true},
                      UrlCase{"Script", "javascript:alert(1)", false},
                      UrlCase{"LocalFile", "file:///etc/passwd", false},
                      UrlCase{"OtherScheme", "ftp://example.com/", false},
                      UrlCase{"Relative", "/app/", false},
                      UrlCase{"NoHost", "https:///path", false},
                      UrlCase{"UserInfo", "https://user:pw@example.com/", false},
                      UrlCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return info.param.name; });

TEST(WhatsAppButtonTest, UrlCarriesThePresetMessagePercentEncoded)
{
    const QUrl url = WhatsAppButton::url();
    EXPECT_TRUE(LinkOpener::is_safe(url));
    const QString encoded = QString::fromLatin1(url.toEncoded());
    EXPECT_TRUE(encoded.startsWith(QStringLiteral("https://wa.me/") +
                                   QString::fromLatin1(WhatsAppButton::SUPPORT_NUMBER) +
                                   QStringLiteral("?text=")))
        << encoded.toStdString();
    EXPECT_TRUE(encoded.contains(QStringLiteral("Ol%C3%A1")));     // the accent
    EXPECT_TRUE(encoded.endsWith(QStringLiteral("sobre%3A%20")));  // the closing blank
    EXPECT_FALSE(encoded.contains(QLatin1Char(' ')));
    // Decoding has to give back the whole message, so nothing was cut or escaped twice.
    EXPECT_EQ(url.query(QUrl::FullyDecoded),
              QStringLiteral("text=") + QString::fromUtf8(WhatsAppButton::MESSAGE));
}

TEST(WhatsAppButtonTest, OnlyTheNumbersDigitsReachThePath)
{
    // Plus, blanks, brackets and dash drop out, leaving 13 digits.
    const QUrl written = WhatsAppButton::url(QStringLiteral("+55 (11) 98765-4321"),
                                             QStringLiteral("Oi"));
    EXPECT_EQ(written.toString(), QStringLiteral("https://wa.me/5511987654321?text=Oi"));
    // Dots, slashes and letters go too, so only 55 is left and the input can change neither the
    // host nor the path's depth.
    const QUrl climbing = WhatsAppButton::url(QStringLiteral("../../evil/55"), QString());
    EXPECT_EQ(climbing.host(), QStringLiteral("wa.me"));
    EXPECT_EQ(climbing.path(), QStringLiteral("/55"));
}

TEST(WhatsAppButtonTest, ClickOpensTheChat)
{
    UrlCatcher catcher;
    WhatsAppButton button;
    button.resize(314, 50);
    button.show();
    // Without a position mouseClick() hits the widget's centre, so the size set above decides
    // where the click lands.
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), WhatsAppButton::url());
    EXPECT_EQ(button.objectName(), QStringLiteral("WhatsAppButton"));
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
}

TEST(AppDownloadButtonTest, ClickOpensTheDownloadPage)
{
    UrlCatcher catcher;
    AppDownloadButton button;
    button.resize(314, 44);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first().path(), QStringLiteral("/app/"));
    EXPECT_EQ(button.objectName(), QStringLiteral("AppDownloadButton"));
}

class IosPage : public ui_kit::PageBridge {
public:
    explicit IosPage(QVariant answer) : _answer(std::move(answer)) {}
    QVariant ios_probe() override { return _answer; }

private:
    QVariant _answer;
};

struct ShowCase {
    const char* name;
    QStringList args;
    bool web;
    QVariant ios_answer;
    bool shown;
    friend void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }
};

class AppBannerShowTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(AppBannerShowTest, ShownInBrowsersNotOnIos)
{
    const ShowCase& c = GetParam();
    ui_kit::PlatformTags tags;
    tags.web = c.web;
    IosPage page(c.ios_answer);
    EXPECT_EQ(AppDownloadButton::should_show(c.args, tags, &page), c.shown);
}

// The test argument wins over both the native build and a positive iOS probe. In a browser, true
// or 1 hides the button and 0 shows it; an invalid answer, as from a failed probe, counts as not
// iOS and shows it too.
INSTANTIATE_TEST_SUITE_P(
    Builds, AppBannerShowTest,
    ::testing::Values(ShowCase{"NativeBuild", {}, false, {}, false},
                      ShowCase{"NativeWithBannerTest", {"--app-banner-test"}, false, {}, true},
                      ShowCase{"DesktopOrAndroidBrowser", {}, true, 0, true},
                      ShowCase{"IphoneBrowser", {}, true, true, false},
                      ShowCase{"IpadReportingAMacWithTouch", {}, true, 1, false},
                      ShowCase{"IosBrowserWithBannerTest", {"--app-banner-test"}, true, 1, true},
                      ShowCase{"ProbeFailed", {}, true, {}, true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

TEST(OutboundButtonTest, NarrowButtonShrinksItsTextsDownToEight)
{
    const QString family;  // the default family
    // The last two arguments are the wished size and the width to fit: 1000 keeps 17, 90 forces
    // something from 8 to 16, and 5 is too narrow even for the smallest size, so the floor of 8 is
    // returned although the text overflows.
    const int roomy = OutboundButton::fit_size("FALE NO WHATSAPP", family, QFont::Bold, 17, 1000);
    EXPECT_EQ(roomy, 17);
    const int tight = OutboundButton::fit_size("FALE NO WHATSAPP", family, QFont::Bold, 17, 90);
    EXPECT_LT(tight, 17);
    EXPECT_GE(tight, 8);
    EXPECT_EQ(OutboundButton::fit_size("FALE NO WHATSAPP", family, QFont::Bold, 17, 5), 8);
}

TEST(OutboundButtonTest, DrawsPlateBadgeAndChevron)
{
    WhatsAppButton button;
    button.resize(314, 50);
    const QImage image = button.grab().toImage();
    // h = 50: the badge is centred at (31, 25); the chevron's tip at (296, 25).
    EXPECT_EQ(image.pixelColor(31, 39), WhatsAppButton::GREEN);  // the badge below the bubble
    EXPECT_EQ(image.pixelColor(31, 28), WhatsAppButton::GREEN);  // inside the bubble
    EXPECT_EQ(image.pixelColor(31, 16), QColor(Qt::white));      // the bubble's rim
    // Read one pixel inside the tip, with lower bounds instead of an exact colour, as smoothed
    // edges mix with the plate.
    const QColor tip = image.pixelColor(295, 25);
    EXPECT_GT(tip.red(), 150);
    EXPECT_GT(tip.green(), 120);
    EXPECT_EQ(image.pixelColor(270, 10), OutboundButton::BODY);  // plain plate
}

}  // namespace

#include "outbound_button_test.moc"
