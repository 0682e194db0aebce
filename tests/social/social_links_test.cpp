/*
 * Routes https links to an object of the test, so both social links can be opened and compared
 * without starting a browser.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include "social/community_link.h"
#include "social/instagram_link.h"
#include "ui_kit/link_opener.h"

namespace {

// Catches what would go to the system's URL opener.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // Qt calls the handler by its slot name, so the string must match `catch_url`.
    UrlCatcher() { QDesktopServices::setUrlHandler("https", this, "catch_url"); }
    // The handler must go with the catcher, or later https links would be sent to a destroyed
    // object.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("https"); }
    QList<QUrl> opened;

public slots:
    void catch_url(const QUrl& url) { opened.append(url); }
};

TEST(SocialLinks, EachOpensItsOwnCheckedAddressOnce)
{
    UrlCatcher catcher;
    ASSERT_TRUE(social::CommunityLink::open());
    ASSERT_TRUE(social::InstagramLink::open());
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], social::CommunityLink::url());
    EXPECT_EQ(catcher.opened[1], social::InstagramLink::url());
    EXPECT_NE(catcher.opened[0], catcher.opened[1]);
    for (const QUrl& url : catcher.opened) EXPECT_TRUE(ui_kit::LinkOpener::is_safe(url));
    EXPECT_STREQ(social::CommunityLink::TIP, "Comunidade VELDOR no Discord");
}

}  // namespace

#include "social_links_test.moc"
