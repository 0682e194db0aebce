// The table queue screen's pictures: the choice and the search at the desktop size and on a
// phone, over a lit ground so the dimmer shows, against kept references.
#include <QEnterEvent>
#include <QPainter>
#include <functional>
#include <vector>

#include "kept_picture.h"
#include "party/choice_card.h"
#include "queue_fixture.h"

namespace party::testing {
namespace {

// A bright, patterned ground under the screen: the dimmer must darken all of it.
class Ground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (int y = 0; y < height(); y += 40)
            for (int x = 0; x < width(); x += 40)
                p.fillRect(x, y, 40, 40, ((x + y) / 40) % 2 ? QColor(0x3a7a4a) : QColor(0xc8b070));
    }
};

class QueueRenderTest : public QueueScreenTest {
public:
    void SetUp() override
    {
        platform::Fonts::apply();
    }
    void make_on_ground(QSize size)
    {
        make(size);
        ground = new Ground(window.get());
        ground->setGeometry(window->rect());
        ground->lower();
        ground->show();
        settle();
    }
    QImage grab()
    {
        settle();
        return window->grab().toImage();
    }

    Ground* ground = nullptr;
    test_render::KeptPicture kept{QStringLiteral(VELDOR_PARTY_REFERENCES)};
};

TEST_F(QueueRenderTest, ChoiceAndSearchPictures)
{
    struct Case {
        const char* name;
        QSize size;
        std::function<void(QueueRenderTest&)> show;
    };
    const std::vector<Case> cases{
        {"choice_xeque_desktop", {1280, 720},
         [](QueueRenderTest& t) { t.screen->open_choice("xeque"); }},
        {"choice_marcha_phone_error", {420, 800},
         [](QueueRenderTest& t) {
             t.account->profile = false;
             t.screen->open_choice("marcha");
             t.settle();
             t.press(PartyOnlineUi::CHOICE_ONLINE);
         }},
        {"search_pair_alone_desktop", {1280, 720},
         [](QueueRenderTest& t) {
             t.screen->on_message({{"type", "party_queued"}, {"game", "marcha"}, {"group", 2}});
             t.wait_s(75);
         }},
        {"search_others_phone", {420, 800},
         [](QueueRenderTest& t) {
             t.screen->on_message({{"type", "party_queued"}, {"game", "xeque"}, {"waiting", 3}});
             t.wait_s(7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_on_ground(c.size);
        c.show(*this);
        const QImage picture = grab();
        if (qEnvironmentVariableIsSet("VELDOR_DUMP_DIR"))
            picture.save(qEnvironmentVariable("VELDOR_DUMP_DIR") + "/" + c.name + ".png");
        // The corner is the ground under the dimmer: dark, but not black.
        const QColor corner = picture.pixelColor(4, 4);
        EXPECT_LT(corner.value(), 90);
        EXPECT_GT(corner.value(), 8);
        // Phone pictures are compared upright.
        kept.size = c.size.width() < c.size.height() ? QSize(270, 480) : QSize(480, 270);
        EXPECT_TRUE(kept.matches(picture, QString::fromLatin1(c.name)));
    }
}

TEST_F(QueueRenderTest, TheBotsMedallionShowsTheIronRewardAndTheOnlineOneItsFigures)
{
    make_on_ground({1280, 720});
    screen->open_choice("xeque");
    auto* bots_card = find<ChoiceCard>(PartyOnlineUi::CHOICE_BOTS);
    auto* online = find<ChoiceCard>(PartyOnlineUi::CHOICE_ONLINE);
    settle();
    const QImage b = bots_card->grab().toImage();
    const QImage o = online->grab().toImage();
    // The medallion's middle: the packaged portrait on one, the front figure's gold on the
    // other. Each differs from the plain frame fill next to the text.
    const auto middle = [](const ChoiceCard* card, const QImage& img) {
        const double s = 720.0 / 760;
        return img.pixelColor(int(8 * s + 26 * s + 48 * s), card->height() / 2);
    };
    const QColor face = middle(bots_card, b);
    const QColor figure = middle(online, o);
    EXPECT_NE(face, figure);
    EXPECT_GT(figure.red(), 150) << "the gold figure in front";
    // Hovered, a card is brighter.
    const QColor rest = o.pixelColor(o.width() - 40, o.height() - 30);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(online, &enter);
    ASSERT_TRUE(online->hovered());
    const QImage lit = online->grab().toImage();
    EXPECT_GT(lit.pixelColor(lit.width() - 40, lit.height() - 30).lightness(), rest.lightness());
}

}  // namespace
}  // namespace party::testing
