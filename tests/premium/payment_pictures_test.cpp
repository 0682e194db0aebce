// Every step of the payment modals drawn in a full-HD window and in a narrow phone-sized one,
// against kept pictures.
#include <QBuffer>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "kept_picture.h"
#include "monetization/monetization_state.h"
#include "payment_fixture.h"
#include "platform/fonts.h"
#include "protocol/payment.h"
#include "render_dump.h"

namespace {

namespace pay = protocol::payment;
using premium::testing::PaymentScreen;

// A small two-colour code picture, as a provider's QR would be, in base64 PNG.
QString code_png()
{
    // The drawing depends on nothing but x and y, so each run encodes the same pixels and the kept
    // pictures stay comparable. A 29 by 29 image leaves room for a 7 by 7 marker in three of its
    // corners.
    QImage img(29, 29, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 29; ++x) {
            const bool finder = (x < 7 && y < 7) || (x > 21 && y < 7) || (x < 7 && y > 21);
            // Taking x and y modulo 22 folds the far markers, which start at 22, onto the same 0
            // to 6 range as the near one, so a single test serves all three. Offsets 0 and 6 give
            // the outer frame and 2 to 4 the solid centre: x = 24, y = 3 folds to 2 and 3 and is
            // black, while x = 23, y = 3 folds to 1 and stays white.
            const bool ring =
                finder && (x % 22 == 0 || x % 22 == 6 || y % 22 == 0 || y % 22 == 6 ||
                           ((x % 22) > 1 && (x % 22) < 5 && (y % 22) > 1 && (y % 22) < 5));
            // A fixed arithmetic pattern stands in for data: x = 10, y = 0 gives 70 % 5 = 0,
            // black, and x = 8, y = 1 gives 77 % 5 = 2, white.
            const bool data = !finder && ((x * 7 + y * 13 + x * y) % 5 < 2);
            if (ring || data) img.setPixel(x, y, qRgb(0, 0, 0));
        }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// Builds a pending charge whose id is the same on every call, so a later update made from it
// refers to the charge already shown. Only "pix" gets the code, the copy text and an expiry;
// another method gets just a checkout address.
pay::Charge charge(const char* method, const char* product)
{
    pay::Charge c;
    c.id = QStringLiteral("c1");
    c.product_id = QString::fromLatin1(product);
    c.method = QString::fromLatin1(method);
    c.status = QStringLiteral("pending");
    if (c.method == u"pix") {
        c.qr_code_base64 = code_png();
        c.copy_paste = QStringLiteral(
            "00020126360014br.gov.bcb.pix0114+5511999999999520400005303986"
            "5406017.905802BR5906VELDOR6009SAO PAULO62070503***6304B14F");
        c.expires_at = QStringLiteral("2030-01-01T00:30:00Z");
        c.ticket_url = QStringLiteral("https://pagamento.example/pix/c1");
    } else {
        c.checkout_url = QStringLiteral("https://pagamento.example/checkout/c1");
    }
    return c;
}

// One picture to take: its name starts the kept file's name, product is what the modal is opened
// for, and reach drives the modal to the wanted step. An empty reach means the step shown on
// opening.
struct Shot {
    const char* name;
    const char* product;
    std::function<void(PaymentScreen*)> reach;
};

class PaymentPictures : public PaymentScreen {
public:
    void SetUp() override
    {
        // A function-local static runs the font set-up once per process however many tests use
        // this fixture, and before the base set-up does its work.
        static const bool fonts = platform::Fonts::apply();
        Q_UNUSED(fonts);
        PaymentScreen::SetUp();
    }
    QByteArray mode() const override { return picture_mode; }
    void resize_to(QSize s)
    {
        window->resize(s);
        // The hub is given the window's rectangle by hand after each resize, and the events are
        // then processed so the new size has taken effect before anything is opened or grabbed.
        hub->setGeometry(window->rect());
        QCoreApplication::processEvents();
    }
    // An ASSERT inside a helper returns from the helper alone, so after a missed click the shot
    // still runs on to its picture comparison; the streamed name tells which button was not
    // clicked.
    void press(const char* name) { ASSERT_TRUE(click(QString::fromLatin1(name))) << name; }
    // Takes a shot at both sizes, opening and closing the modal each time so the second size does
    // not start from the step the first one reached. Kept sizes hold the window's proportions:
    // 1920 by 1080 is divided by 4 and 480 by 900 by 2.
    void take(const Shot& shot)
    {
        const struct {
            QSize window;
            QSize kept;
            const char* suffix;
        } sizes[] = {{{1920, 1080}, {480, 270}, "wide"}, {{480, 900}, {240, 450}, "narrow"}};
        for (const auto& s : sizes) {
            SCOPED_TRACE(std::string(shot.name) + " " + s.suffix);
            resize_to(s.window);
            hub->open_payment(QString::fromLatin1(shot.product));
            QCoreApplication::processEvents();
            // The clock is replaced after opening and before reach runs, so steps driven by reach
            // already see the fixed time. Against the charge's expiry of 00:30:00, 00:12:05 leaves
            // 17 minutes 55 seconds. Where real() gives null there is no clock to fix.
            if (real())
                real()->now = [] {
                    return QDateTime::fromString(QStringLiteral("2030-01-01T00:12:05Z"),
                                                 Qt::ISODate);
                };
            if (shot.reach) shot.reach(this);
            const QString name = QStringLiteral("%1_%2").arg(QString::fromLatin1(shot.name),
                                                             QString::fromLatin1(s.suffix));
            const QImage picture = test_render::grab(window.get(), name);
            test_render::KeptPicture kept{QStringLiteral(VELDOR_PREMIUM_REFERENCES), s.kept};
            // EXPECT rather than ASSERT lets the narrow size be compared even when the wide one
            // differs.
            EXPECT_TRUE(kept.matches(picture, name));
            hub->close_modal();
            QCoreApplication::processEvents();
        }
    }
    // MockPictures changes this before calling the set-up here, so mode() already gives the new
    // value while the base set-up runs.
    QByteArray picture_mode = "real";
};

TEST_F(PaymentPictures, TheRealModalsStepsLookAsKept)
{
    // The casts from PaymentScreen hold because take() passes its own object, which is always a
    // PaymentPictures or a class derived from it. Where a step needs a server answer, the lambda
    // feeds one in through receive().
    const Shot shots[] = {
        {"real_choose_club", "club_monthly", {}},
        {"real_choose_founder", "founder", {}},
        {"real_creating", "founder",
         [](PaymentScreen* t) { static_cast<PaymentPictures*>(t)->press("ChoosePix"); }},
        {"real_pix", "club_yearly",
         [](PaymentScreen* t) {
             auto* p = static_cast<PaymentPictures*>(t);
             p->press("ChoosePix");
             p->receive(pay::write_charge(charge("pix", "club_yearly")));
             // The grab follows straight after reach, so the countdown is refreshed here by hand
             // under the fixed clock.
             p->real()->refresh_countdown();
         }},
        {"real_card", "founder",
         [](PaymentScreen* t) {
             auto* p = static_cast<PaymentPictures*>(t);
             p->press("ChooseCard");
             p->receive(pay::write_charge(charge("card", "founder")));
         }},
        {"real_error_open_order", "founder",
         [](PaymentScreen* t) {
             auto* p = static_cast<PaymentPictures*>(t);
             p->press("ChoosePix");
             // The order named in the error is c9, not the c1 that charge() uses, so it stands for
             // an earlier one.
             p->receive(pay::write_error("order_open", {}, {"c9", "founder", "pix"}));
         }},
        {"real_expired", "club_monthly",
         [](PaymentScreen* t) {
             auto* p = static_cast<PaymentPictures*>(t);
             p->press("ChoosePix");
             pay::Charge c = charge("pix", "club_monthly");
             p->receive(pay::write_charge(c));
             // The same charge is shown first and then changed, because the update must carry the
             // id the modal already holds.
             c.status = QStringLiteral("cancelled");
             p->receive(pay::write_update(c, QStringLiteral("expired")));
         }},
        {"real_cancelling", "club_monthly",
         [](PaymentScreen* t) {
             auto* p = static_cast<PaymentPictures*>(t);
             p->press("ChoosePix");
             p->receive(pay::write_charge(charge("pix", "club_monthly")));
             // No answer is fed in after going back, which leaves the modal at the step that waits
             // for one.
             p->press("PaymentBack");
         }},
    };
    for (const Shot& s : shots) take(s);
}

TEST_F(PaymentPictures, TheChoiceShowsTheGamesScrollBarOnlyWhenItOverflows)
{
    // Only the 560 pixel high window is too short for the choice; the other three must show no bar
    // at all.
    const struct {
        QSize window;
        const char* product;
        bool overflows;
    } cases[] = {
        {{1600, 900}, "club_monthly", false},
        {{1600, 900}, "founder", false},
        {{1920, 1080}, "club_yearly", false},
        {{1280, 560}, "club_monthly", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width()) + "x" + std::to_string(c.window.height()) +
                     " " + c.product);
        resize_to(c.window);
        hub->open_payment(QString::fromLatin1(c.product));
        const QImage picture = test_render::grab(
            window.get(), QStringLiteral("choose_scroll_%1_%2x%3")
                              .arg(QString::fromLatin1(c.product))
                              .arg(c.window.width())
                              .arg(c.window.height()));
        auto* area = hub->findChild<QScrollArea*>(QStringLiteral("PaymentScroll"));
        // The pointer is used on the next line, so a missing scroll area has to end the test here.
        ASSERT_NE(area, nullptr);
        QScrollBar* bar = area->verticalScrollBar();
        // Visibility and range are checked separately: a bar could be shown with nothing to
        // scroll, or hidden while content is cut off.
        EXPECT_EQ(bar->isVisibleTo(window.get()), c.overflows);
        EXPECT_EQ(bar->maximum() > 0, c.overflows);
        // The game's slim gold bar, not the platform's.
        EXPECT_LE(bar->sizeHint().width(), 10);
        if (c.overflows) {
            // With the content at its top the handle begins at the top of the bar, so a point a
            // quarter of the way down lands on it if it is longer than that. The point is mapped
            // to window coordinates because the picture is of the whole window.
            const QPoint at = bar->mapTo(window.get(), QPoint(bar->width() / 2, bar->height() / 4));
            const QColor handle = picture.pixelColor(at);
            EXPECT_GT(handle.red(), 150) << handle.name().toStdString();
            // Gold is taken as clearly more red than blue: red 200 with blue 139 passes, red 200
            // with blue 140 does not.
            EXPECT_GT(handle.red(), handle.blue() + 60) << handle.name().toStdString();
        }
        hub->close_modal();
        QCoreApplication::processEvents();
    }
}

TEST_F(PaymentPictures, TheWelcomeLooksAsKept)
{
    // The rights are granted before the welcome opens, with a fixed expiry date so that a date
    // drawn from it would not change between runs.
    home.rights.apply_server({{"club_active", true}, {"club_expires_at", "2031-03-05T12:00:00Z"}});
    for (const auto& [size, kept, suffix] :
         {std::tuple{QSize(1920, 1080), QSize(480, 270), "wide"},
          std::tuple{QSize(480, 900), QSize(240, 450), "narrow"}}) {
        resize_to(size);
        // The confirmation is called directly, so no charge or server message is needed to reach
        // the welcome.
        hub->payment_confirmed(QStringLiteral("club_monthly"));
        // The burst is random; the welcome under it is what is kept.
        for (QWidget* w : hub->findChildren<QWidget*>(QStringLiteral("Celebrate"))) w->hide();
        const QString name = QStringLiteral("welcome_club_%1").arg(QString::fromLatin1(suffix));
        test_render::KeptPicture keep{QStringLiteral(VELDOR_PREMIUM_REFERENCES), kept};
        EXPECT_TRUE(keep.matches(test_render::grab(window.get(), name), name));
        hub->close_modal();
    }
}

class MockPictures : public PaymentPictures {
public:
    void SetUp() override
    {
        // The mode and the test state must both be in place before the shared set-up runs.
        picture_mode = "mock";
        state = std::make_unique<monetization::MonetizationState>(dir.filePath("mock.cfg"));
        home.rights.set_test_state(state.get());
        PaymentPictures::SetUp();
    }
    void TearDown() override
    {
        PaymentPictures::TearDown();
        // The rights hold a bare pointer to state, and this class's members are destroyed before
        // those of its bases, so the pointer is cleared while state still exists.
        home.rights.set_test_state(nullptr);
    }
    // Declared before state so that it is destroyed after it, keeping the folder in place for as
    // long as the object using a file there.
    QTemporaryDir dir;
    std::unique_ptr<monetization::MonetizationState> state;
};

TEST_F(MockPictures, TheTestModalAndToolsLookAsKept)
{
    const Shot shots[] = {
        {"mock_choose", "founder", {}},
        {"mock_pix", "club_monthly",
         [](PaymentScreen* t) { static_cast<PaymentPictures*>(t)->press("ChoosePix"); }},
        {"mock_card", "club_yearly",
         [](PaymentScreen* t) { static_cast<PaymentPictures*>(t)->press("ChooseCard"); }},
        {"mock_tools", "founder",
         [](PaymentScreen* t) {
             auto* p = static_cast<PaymentPictures*>(t);
             // The tools are pictured on the page itself, so the modal goes first and the page is
             // scrolled to its end. take() closes the modal again afterwards, so close_modal() has
             // to accept having none open.
             p->hub->close_modal();
             p->hub->scroll()->verticalScrollBar()->setValue(
                 p->hub->scroll()->verticalScrollBar()->maximum());
         }},
    };
    for (const Shot& s : shots) take(s);
}

}  // namespace
