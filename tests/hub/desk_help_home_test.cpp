// The desk home's help column: the WhatsApp button under the pass card, and the app
// download button 6 units under it only in a run started with "--app-banner-test". Both open
// their addresses through the checked opener. The home with both is kept as a picture.
#include <QAbstractButton>
#include <QDesktopServices>
#include <QUrl>

#include "desk_help/desk_help_column.h"
#include "hub/presentation_frame.h"
#include "hub_fixture.h"
#include "ui_kit/app_download_button.h"
#include "ui_kit/whatsapp_button.h"
#include "window_tap.h"
#include "../support/kept_picture.h"

namespace hub::testing {
namespace {

// Stands in for the system's opener: catches every web address handed to it.
class HelpUrlCatcher : public QObject {
    Q_OBJECT

public:
    HelpUrlCatcher()
    {
        for (const char* scheme : {"https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "catch_url");
    }
    ~HelpUrlCatcher() override
    {
        for (const char* scheme : {"https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public slots:
    void catch_url(const QUrl& url) { opened.append(url); }
};

// A desk hub started with the given user arguments, in a 1672 x 941 window of its own.
struct ArgsHub {
    explicit ArgsHub(const QStringList& args)
    {
        window.resize(1672, 941);
        player = std::make_unique<test_support::PlayerServices>(
            dir.filePath(QStringLiteral("cosmetics_sync.cfg")), &clock);
        hub = new MainHub(&window);
        hub->user_args = args;
        hub->setGeometry(window.rect());
        hub->start(&buses, player->services(), dir.filePath(QStringLiteral("prefs.cfg")), &clock);
        window.show();
        hub->show();
        QApplication::processEvents();
    }
    QAbstractButton* button(const char* name) const
    {
        return hub->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }
    // Where a desk design rectangle lies in the window.
    QRectF on_window(const QRectF& design) const
    {
        const DeskFit fit = DeskFit::of(QSizeF(window.size()));
        return QRectF(fit.offset + design.topLeft() * fit.scale, design.size() * fit.scale);
    }

    QTemporaryDir dir;
    platform::FrameClock clock;
    audio::AudioBuses buses;
    std::unique_ptr<test_support::PlayerServices> player;
    QWidget window;
    MainHub* hub = nullptr;
};

QRect on(const QWidget* window, const QWidget* w)
{
    return QRect(w->mapTo(window, QPoint()), w->size());
}

TEST(DeskHelpHome, TheBannerTestAddsTheAppButtonUnderWhatsAppAndBothOpenTheirPages)
{
    static const bool fonts = platform::Fonts::apply();
    Q_UNUSED(fonts);
    ArgsHub desk({QStringLiteral("--app-banner-test")});
    QAbstractButton* whatsapp = desk.button(ui_kit::WhatsAppButton::NODE_NAME);
    QAbstractButton* app = desk.button(ui_kit::AppDownloadButton::NODE_NAME);
    ASSERT_NE(whatsapp, nullptr);
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(whatsapp->isVisible());
    EXPECT_TRUE(app->isVisible());
    const QRect wa = on(&desk.window, whatsapp);
    const QRect dl = on(&desk.window, app);
    const QRectF want_wa = desk.on_window(desk_help::DeskHelpColumn::WHATSAPP);
    EXPECT_NEAR(wa.x(), want_wa.x(), 1.5);
    EXPECT_NEAR(wa.y(), want_wa.y(), 1.5);
    EXPECT_NEAR(wa.width(), want_wa.width(), 1.5);
    EXPECT_NEAR(wa.height(), want_wa.height(), 1.5);
    // Same width and left edge, 6 units under it, 44 high.
    const double k = DeskFit::of(QSizeF(desk.window.size())).scale;
    EXPECT_EQ(dl.x(), wa.x());
    EXPECT_EQ(dl.width(), wa.width());
    EXPECT_NEAR(dl.top() - (wa.top() + wa.height()), 6 * k, 1.5);
    EXPECT_NEAR(dl.height(), 44 * k, 1.5);
    // Nothing lies over them: a press reaches each one.
    for (QAbstractButton* b : {whatsapp, app}) {
        QWidget* at = desk.window.childAt(on(&desk.window, b).center());
        EXPECT_TRUE(at == b || b->isAncestorOf(at)) << b->objectName().toStdString();
    }

    const QImage shot = test_render::grab(&desk.window, "desk_home_help");
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES), QSize(520, 400)};
    EXPECT_TRUE(kept.matches(shot.copy(desk.on_window({0, 0, 520, 400}).toAlignedRect()),
                             QStringLiteral("desk_home_help_column")));

    HelpUrlCatcher catcher;
    tap(&desk.window, whatsapp);
    tap(&desk.window, app);
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], ui_kit::WhatsAppButton::url());
    EXPECT_EQ(catcher.opened[1].toString(), QString::fromLatin1(ui_kit::AppDownloadButton::DOWNLOAD_URL));
}

// The settings are handed in after the home is built, as the stage does; the buttons read
// them when pressed.
TEST(DeskHelpHome, TheButtonsLeadWhereTheProductSettingsSay)
{
    ArgsHub desk(QStringList{QString::fromLatin1(ui_kit::AppDownloadButton::BANNER_TEST_ARG)});
    desk.hub->product.whatsapp_number = QStringLiteral("5511987654321");
    desk.hub->product.whatsapp_message = QStringLiteral("Oi, VELDOR");
    desk.hub->product.app_download_url = QStringLiteral("https://example.com/baixar/");
    QAbstractButton* whatsapp = desk.button(ui_kit::WhatsAppButton::NODE_NAME);
    QAbstractButton* app = desk.button(ui_kit::AppDownloadButton::NODE_NAME);
    ASSERT_NE(whatsapp, nullptr);
    ASSERT_NE(app, nullptr);

    HelpUrlCatcher catcher;
    tap(&desk.window, whatsapp);
    tap(&desk.window, app);
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("https://wa.me/5511987654321?text=Oi%2C%20VELDOR"));
    EXPECT_EQ(catcher.opened[1].toString(), QStringLiteral("https://example.com/baixar/"));

    // An address the checked opener refuses opens nothing.
    desk.hub->product.app_download_url = QStringLiteral("javascript:alert(1)");
    tap(&desk.window, app);
    EXPECT_EQ(catcher.opened.size(), 2);
}

TEST(DeskHelpHome, WithoutTheBannerTestTheDesktopShowsWhatsAppAlone)
{
    ArgsHub desk(QStringList{});
    EXPECT_NE(desk.button(ui_kit::WhatsAppButton::NODE_NAME), nullptr);
    EXPECT_EQ(desk.button(ui_kit::AppDownloadButton::NODE_NAME), nullptr);
}

}  // namespace
}  // namespace hub::testing

#include "desk_help_home_test.moc"
