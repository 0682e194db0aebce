// The premium hub page as the window draws it, wide, narrow and small, against kept pictures.
#include <QScrollArea>
#include <QScrollBar>

#include "kept_picture.h"
#include "payment_fixture.h"
#include "platform/fonts.h"
#include "protocol/payment.h"
#include "render_dump.h"

namespace {

using premium::testing::PaymentScreen;

class HubPictures : public PaymentScreen {
public:
    void SetUp() override
    {
        // Runs the font set-up once for this fixture, ahead of the base set-up.
        static const bool fonts = platform::Fonts::apply();
        Q_UNUSED(fonts);
        PaymentScreen::SetUp();
    }
};

TEST_F(HubPictures, TheHubPageLooksAsKept)
{
    // The offer arrives before the page is first shown, and its fixed end date keeps the pictures
    // the same from run to run.
    link.receive(protocol::payment::write(
        protocol::payment::Offer{true, QStringLiteral("2031-03-01T12:00:00Z"), 0, {}}));
    const struct {
        QSize window;
        QSize kept;
        const char* name;
        double scrolled;  // of the page's height
    } shots[] = {
        {{1920, 1080}, {480, 270}, "hub_wide", 0.0},
        {{1920, 1080}, {480, 270}, "hub_wide_club", 0.5},
        {{700, 900}, {350, 450}, "hub_narrow", 0.0},
        {{480, 800}, {240, 400}, "hub_compact", 0.0},
        {{480, 800}, {240, 400}, "hub_compact_plans", 0.25},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.name);
        window->resize(s.window);
        hub->setGeometry(window->rect());
        QCoreApplication::processEvents();
        hub->show_page(QStringLiteral("hub"));
        // The column's height is read just below, so the page must have been laid out at the new
        // width first.
        QCoreApplication::processEvents();
        QScrollBar* bar = hub->scroll()->verticalScrollBar();
        // The fraction is of the whole column, not of the scroll range: 0.25 of a 4000 pixel
        // column scrolls to 1000. The bar limits a value past its end to its maximum. Setting 0
        // also undoes the previous shot's scrolling.
        bar->setValue(static_cast<int>(hub->column()->height() * s.scrolled));
        const QString name = QString::fromLatin1(s.name);
        const QImage picture = test_render::grab(window.get(), name);
        test_render::KeptPicture kept{QStringLiteral(VELDOR_PREMIUM_REFERENCES), s.kept};
        EXPECT_TRUE(kept.matches(picture, name));
    }
}

}  // namespace
