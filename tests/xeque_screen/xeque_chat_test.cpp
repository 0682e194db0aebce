// The table with the real table chat over it, in one window as the screen shows them: the open
// panel beside the table's action buttons, its quick phrases whole, and the chat's button out
// of the way while the deck intro and the announcements take the screen.
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "kept_picture.h"
#include "social/party_chat.h"
#include "stage/table_chat_adapter.h"
#include "xeque_screen_fixture.h"

namespace xeque_test {
namespace {

// The program around the screen with the stage's own table chat.
struct ChatHost : FakeHost {
    social::PartyChat* party_chat = nullptr;
    std::unique_ptr<stage::TableChatAdapter> adapter;
    party::TableChat& table_chat() override { return *adapter; }
};

class WithChat : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VELDOR_COUNTDOWN", "0");
        QFile::remove(platform::DataDir::file(QStringLiteral("xeque_dica.cfg")));
    }
    void TearDown() override
    {
        window.reset();
        qunsetenv("VELDOR_COUNTDOWN");
    }
    void make(QSize size, bool phone)
    {
        host.phone = phone;
        window = std::make_unique<QWidget>();
        window->resize(size);
        ui = new xeque::XequeUi(window.get());
        ui->setup(&host);
        chat = new social::PartyChat(window.get());
        chat->phone = [phone] { return phone; };
        chat->emotes_on = [] { return false; };
        chat->setup(nullptr);
        chat->setGeometry(window->rect());
        host.party_chat = chat;
        host.adapter = std::make_unique<stage::TableChatAdapter>(chat);
        window->show();
        ui->open();
        // Frames here outrun the art's workers: they start with its pictures in.
        ui->art.wait_idle();
    }
    void step(double seconds, double dt = 0.01)
    {
        while (seconds > 1e-9) {
            const double d = std::min(dt, seconds);
            host.clock.step(d);
            seconds -= d;
        }
    }
    bool player_may_act() const
    {
        return ui->match_shown() && ui->phase.isEmpty() && ui->deal_anim < 0 && ui->mesa_anim < 0 &&
               ui->intro_anim < 0 && !ui->input_locked &&
               ui->g->state() == xeque::State::TURN_WAITING && ui->g->turn() == 0;
    }
    // A bot match on the player's turn with a play to challenge, drawn.
    void to_turn()
    {
        for (std::uint64_t seed = 1; seed < 80; ++seed) {
            ui->seed_override = seed;
            ui->start_game();
            for (double t = 0; t < 120 && !player_may_act(); t += 0.02) step(0.02);
            if (player_may_act() && ui->can_human_challenge() && !ui->g->last_holder(0)) break;
            ui->quit_match();
            ui->open();
            ui->art.wait_idle();
        }
        ASSERT_TRUE(player_may_act() && ui->can_human_challenge());
        shown();
    }
    // The whole window as the screen shows it.
    QImage shown(const QString& name = {})
    {
        ui->view->grab();  // the hits and the dock of this drawing
        QCoreApplication::processEvents();
        const QImage img = window->grab().toImage();
        if (!name.isEmpty())
            img.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + QStringLiteral(".png")));
        return img;
    }
    QPoint on_window(const QString& id) const { return ui->hit_screen_rect(id).center(); }
    test_render::KeptPicture kept() const
    {
        test_render::KeptPicture k{QStringLiteral(VELDOR_XEQUE_REFERENCES)};
        const QSize w = window->size();
        k.size = w.width() > w.height() ? QSize(480, int(480.0 * w.height() / w.width()))
                                        : QSize(int(480.0 * w.width() / w.height()), 480);
        return k;
    }

    ChatHost host;
    std::unique_ptr<QWidget> window;
    xeque::XequeUi* ui = nullptr;
    social::PartyChat* chat = nullptr;
};

struct Shape {
    const char* name;
    QSize window;
    bool phone;
};

class OpenChat : public WithChat, public ::testing::WithParamInterface<Shape> {};

// The open panel leaves XEQUE and JOGAR CARTAS to the pointer, and shows every quick phrase
// whole; a quick click on JOGAR CARTAS with the panel open plays the chosen card.
TEST_P(OpenChat, LeavesTheActionButtonsFreeAndItsPhrasesWhole)
{
    const Shape c = GetParam();
    make(c.window, c.phone);
    to_turn();
    ASSERT_TRUE(chat->toggle->isVisible());
    QTest::mouseClick(chat->toggle, Qt::LeftButton);
    ASSERT_TRUE(chat->opened);
    ASSERT_TRUE(chat->panel->isVisible());
    // The hint balloon of the first matches keeps clear of the chat's button.
    ASSERT_TRUE(ui->hint_on);
    const QRectF balloon = ui->view->hint_balloon();
    ASSERT_FALSE(balloon.isEmpty());
    const QRectF on_screen(ui->layout.origin + balloon.topLeft() * ui->layout.k, balloon.size() * ui->layout.k);
    EXPECT_FALSE(on_screen.intersects(QRectF(chat->toggle->geometry()))) << "under the chat's button";
    const QImage img = shown(QStringLiteral("xeque_chat_open_%1").arg(c.name));
    EXPECT_TRUE(kept().matches(img, QStringLiteral("chat_open_%1").arg(c.name)));
    for (const char* id : {"xeque", "card_0"}) {
        SCOPED_TRACE(id);
        const QPoint at = on_window(QString::fromLatin1(id));
        ASSERT_FALSE(at.isNull());
        EXPECT_EQ(window->childAt(at), ui->view) << "the panel covers it";
    }
    // Each phrase lies whole inside the row's view.
    const QRect row = chat->emote_row->viewport()->rect();
    const auto chips = chat->emote_row->widget()->findChildren<QPushButton*>();
    ASSERT_GE(chips.size(), 7);
    for (const QPushButton* b : chips) {
        SCOPED_TRACE(b->text().toStdString());
        const QRect r(b->mapTo(chat->emote_row->viewport(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(row.contains(r)) << "cut: " << r.x() << "," << r.y() << " " << r.width() << "x"
                                     << r.height();
        EXPECT_GE(b->width(), b->sizeHint().width());
    }
    // The card and the play, clicked as a quick click comes: the move and the press together.
    for (const char* id : {"card_0", "play"}) {
        const QPoint at = on_window(QString::fromLatin1(id));
        QWidget* under = window->childAt(at);
        ASSERT_NE(under, nullptr);
        const QPoint local = under->mapFrom(window.get(), at);
        QTest::mouseMove(under, local);
        QTest::mouseClick(under, Qt::LeftButton, {}, local);
        ui->view->grab();
    }
    EXPECT_NE(ui->g->turn(), 0) << "the card was played";
}

INSTANTIATE_TEST_SUITE_P(Shapes, OpenChat,
                         ::testing::Values(Shape{"desktop", {1920, 1080}, false},
                                           Shape{"desktop_small", {1280, 720}, false},
                                           Shape{"landscape", {1950, 900}, true},
                                           Shape{"portrait", {1080, 1920}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the deck intro and an announcement take the screen under their shade, the chat's
// button goes, and nothing of the table stands bright over the shade.
TEST_P(OpenChat, TheIntroAndTheAnnouncementsHideTheChatsButton)
{
    const Shape c = GetParam();
    make(c.window, c.phone);
    ui->seed_override = 3;
    ui->start_game();
    step(1.6);
    ASSERT_GE(ui->intro_anim, 0);
    QImage img = shown(QStringLiteral("xeque_chat_intro_%1").arg(c.name));
    EXPECT_FALSE(chat->toggle->isVisible()) << "over the intro";
    EXPECT_TRUE(kept().matches(img, QStringLiteral("chat_intro_%1").arg(c.name)));
    for (double t = 0; t < 120 && !player_may_act(); t += 0.02) step(0.02);
    ASSERT_TRUE(player_may_act());
    shown();
    EXPECT_TRUE(chat->toggle->isVisible()) << "back on the table";
    ui->slam = {QStringLiteral("ACEITOU"), QStringLiteral("JOGADA ACEITA"), QColor(0xff, 0xd8, 0x3a), 0.5};
    step(0.01);
    img = shown(QStringLiteral("xeque_chat_slam_%1").arg(c.name));
    EXPECT_FALSE(chat->toggle->isVisible()) << "over the announcement";
    EXPECT_TRUE(kept().matches(img, QStringLiteral("chat_slam_%1").arg(c.name)));
}

}  // namespace
}  // namespace xeque_test
