// The community buttons lead out of the game: the home's COMUNIDADE question and the about
// page's INSTAGRAM open the addresses of the product's settings through the checked opener;
// an empty or refused address says that the link is not there yet.
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

#include "hub/about_page.h"
#include "hub/notice_modal.h"
#include "hub_fixture.h"
#include "social/community_link.h"
#include "social/instagram_link.h"
#include "window_tap.h"

namespace hub::testing {
namespace {

// Stands in for the system's opener: catches every web address handed to it.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    UrlCatcher()
    {
        for (const char* scheme : {"https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "catch_url");
    }
    ~UrlCatcher() override
    {
        for (const char* scheme : {"https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public slots:
    void catch_url(const QUrl& url) { opened.append(url); }
};

class CommunityLinks : public HubTest {
protected:
    // The COMUNIDADE question, then its DISCORD (yes) or INSTAGRAM (alternative) button.
    void choose(bool discord)
    {
        tap(window.get(), hub->button(QStringLiteral("CommunityButton")));
        ASSERT_EQ(hub->notice_title(), "COMUNIDADE");
        NoticeModal* notice = hub->notice_modal();
        QPushButton* b = discord ? notice->yes_button() : notice->alt_button();
        ASSERT_EQ(b->text(), discord ? "DISCORD" : "INSTAGRAM");
        tap(window.get(), b);
    }
    UrlCatcher catcher;
};

TEST_F(CommunityLinks, EachButtonOpensTheAddressOfTheSettings)
{
    struct Case {
        const char* what;
        QString discord;
        QString instagram;
    };
    const Case cases[] = {
        {"defaults", QString::fromLatin1(social::CommunityLink::ADDRESS),
         QString::fromLatin1(social::InstagramLink::ADDRESS)},
        {"set", QStringLiteral("https://discord.gg/outro-convite"),
         QStringLiteral("https://www.instagram.com/outra.pagina/")},
    };
    for (const Case& c : cases) {
        if (QLatin1String(c.what) == QLatin1String("set")) {
            hub->product.discord_url = c.discord;
            hub->product.instagram_url = c.instagram;
        }
        catcher.opened.clear();
        choose(true);
        choose(false);
        ASSERT_EQ(catcher.opened.size(), 2) << c.what;
        EXPECT_EQ(catcher.opened[0], QUrl(c.discord)) << c.what;
        EXPECT_EQ(catcher.opened[1], QUrl(c.instagram)) << c.what;
        // The question closed and no placeholder took its place.
        EXPECT_EQ(hub->notice_title(), "") << c.what;
    }
}

TEST_F(CommunityLinks, AnEmptyOrRefusedAddressOpensNothingAndSaysSo)
{
    const QString bad[] = {QString(), QStringLiteral("javascript:alert(1)"),
                           QStringLiteral("ftp://veldor.com.br/")};
    for (const QString& address : bad) {
        hub->product.discord_url = address;
        hub->product.instagram_url = address;
        choose(true);
        EXPECT_EQ(hub->notice_title(), "DISCORD") << address.toStdString();
        hub->notice_modal()->close();
        choose(false);
        EXPECT_EQ(hub->notice_title(), "INSTAGRAM") << address.toStdString();
        hub->notice_modal()->close();
    }
    EXPECT_TRUE(catcher.opened.isEmpty());
}

TEST_F(CommunityLinks, TheAboutPagesInstagramOpensTheSameSetting)
{
    hub->product.instagram_url = QStringLiteral("https://www.instagram.com/outra.pagina/");
    hub->show_page(QStringLiteral("about"));
    step(0.3);
    // The community topic holds the link buttons.
    tap(window.get(), hub->findChild<QPushButton*>(QStringLiteral("AboutTopic5")));
    tap(window.get(), hub->about_page()->instagram());
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl(hub->product.instagram_url));
}

}  // namespace
}  // namespace hub::testing

#include "community_links_test.moc"
