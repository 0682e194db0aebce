/*
 * Places fake overlays and buttons under a root widget and checks which screen label the tracker
 * computes, when it reports it and where the report goes. With a page set, records land in
 * FakePageTracker; without one, the tracker talks to the game server through FakeAccount. Screens
 * are matched by class name, so the fakes need Q_OBJECT and their namespace is part of the name
 * that make() registers. The tracker runs in manual mode: compute() answers at once, while
 * update() gathers time until a label is stable.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "../standin/standin_client.h"
#include "fake_page.h"
#include "platform/canvas_layer.h"
#include "telemetry/app_track.h"
#include "telemetry/screen_tracker.h"
#include "telemetry/web_track.h"

namespace fake {

// Screens as the tracker meets them: overlay layers with a body, known by class.
class Modal : public platform::CanvasLayer {
    Q_OBJECT
public:
    Modal(int layer, QWidget* parent, const QString& title = {}) : CanvasLayer(layer, parent)
    {
        // This one child serves twice: it is the visible body without which the layer does not
        // count as open, and its text is the title shown in the label.
        auto* body = new QLabel(title, this);
        body->setObjectName(QStringLiteral("ModalTitle"));
    }
};
class Login : public platform::CanvasLayer {
    Q_OBJECT
public:
    // The bare child is needed: a layer with no visible child is not taken for an open screen.
    Login(int layer, QWidget* parent) : CanvasLayer(layer, parent) { new QWidget(this); }
};
class Reward : public platform::CanvasLayer {
    Q_OBJECT
public:
    Reward(QWidget* parent) : CanvasLayer(50, parent) { new QWidget(this); }
};

}  // namespace fake

namespace stage {
// The stage's stand-in for the login overlay: a plain object that says it is open only
// through its own invokable.
class AccountScreen : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool open = false;
    // Being invokable makes it callable by name through the meta-object, so the tracker needs no
    // knowledge of this type.
    Q_INVOKABLE bool is_open() const { return open; }
};
}  // namespace stage

namespace {

using telemetry::ScreenTracker;
using telemetry::WebTrack;

class ScreenTrackerTest : public ::testing::Test {
protected:
    // Overlays and buttons are its children and are freed with it. TearDown() drops the tracker
    // first, while the widgets and the account it was given are still alive.
    QWidget root;
    QString mode = QStringLiteral("home");
    std::optional<QString> hub_page;
    std::shared_ptr<FakePageTracker> page = std::make_shared<FakePageTracker>();
    FakeAccount account;
    std::unique_ptr<ScreenTracker> tracker;

    void SetUp() override
    {
        // An empty platform name stands for the browser build here, so the facade hands its
        // records to the fake page. Both settings are static and must be put back in TearDown().
        telemetry::AppTrack::set_platform(QString());
        WebTrack::set_web(true, page);
    }
    void TearDown() override
    {
        tracker.reset();
        WebTrack::set_web(false);
        telemetry::AppTrack::reset_platform();
    }
    // Children created before this call become visible together with the root. Qt does not show a
    // child added to a visible parent by itself, so overlays made later need their own show().
    void make()
    {
        root.show();
        tracker = std::make_unique<ScreenTracker>();
        tracker->add_screen_class({"fake::Login", QStringLiteral("Entrada / Login"), {}, {}});
        tracker->add_screen_class({"fake::Reward", QStringLiteral("Prêmio do bot"), {}, {}});
        // A home modal without a label of its own: read by its title, as the base class.
        ScreenTracker::ScreenClass modal = ScreenTracker::default_classes().last();
        modal.class_name = "fake::Modal";
        tracker->add_screen_class(modal);
        ScreenTracker::StageView view;
        view.mode = [this] { return mode; };
        view.hub_page = [this] { return hub_page; };
        view.app_version = [] { return QStringLiteral("0.38"); };
        view.window_size = [] { return QSize(1280, 720); };
        view.root = &root;
        view.manual = true;
        view.platform_name = QStringLiteral("Linux");
        tracker->setup(view, &account);
    }
    QStringList screens() const
    {
        QStringList out;
        for (const QJsonObject& r : page->pushed)
            if (r["k"] == "screen") out << r["n"].toString();
        return out;
    }
    // The condition never holds, so the wait runs to its limit and gives queued events, such as
    // those for newly added widgets, time to be handled.
    void settle() { standin_test::spin_until([] { return false; }, 20); }
};

TEST_F(ScreenTrackerTest, TheHighestLayerWinsThenTheLastRegistered)
{
    // Layer 96 beats layer 60 although the login is created later. The second modal below ties at
    // 96, and there the newer one wins.
    new fake::Modal(96, &root, QStringLiteral("CONFIGURAÇÕES"));
    new fake::Login(60, &root);
    make();
    EXPECT_EQ(tracker->compute(), QStringLiteral("Janela: Configurações"));
    (new fake::Modal(96, &root, QStringLiteral("SOBRE_NOS")))->show();
    settle();
    EXPECT_EQ(tracker->compute(), QStringLiteral("Janela: Sobre Nos"));
}

TEST_F(ScreenTrackerTest, HiddenScreensAndEmptyLayersAreNotOpen)
{
    auto* modal = new fake::Modal(96, &root, QStringLiteral("LOJA"));
    auto* login = new fake::Login(60, &root);
    make();
    modal->hide();
    EXPECT_EQ(tracker->compute(), QStringLiteral("Entrada / Login"));
    // The login layer itself stays visible; only its body is hidden. That is enough to close it,
    // and the label falls back to the hub page.
    login->findChild<QWidget*>()->hide();
    hub_page = QStringLiteral("main");
    EXPECT_EQ(tracker->compute(), QStringLiteral("Home (Início)"));
    // No event loop runs between the deletion and compute(), so the tracker must cope at once with
    // a screen that has been freed.
    delete login;
    EXPECT_EQ(tracker->compute(), QStringLiteral("Home (Início)"));
}

TEST_F(ScreenTrackerTest, APlainObjectScreenCountsOnlyWhenItSaysItIsOpen)
{
    // make() does not register this class, so the label found below comes from the tracker's
    // built-in list.
    auto* login = new stage::AccountScreen(&root);
    make();
    EXPECT_EQ(tracker->compute(), QStringLiteral("Início"));
    login->open = true;
    EXPECT_EQ(tracker->compute(), QStringLiteral("Login / Conta"));
}

TEST_F(ScreenTrackerTest, MatchModesLeadTheLabel)
{
    make();
    mode = QStringLiteral("bot");
    EXPECT_EQ(tracker->compute(), QStringLiteral("Partida contra o computador"));
    (new fake::Modal(96, &root, QStringLiteral("NOVA ATUALIZAÇÃO")))->show();
    settle();
    mode = QStringLiteral("ranked");
    EXPECT_EQ(tracker->compute(), QStringLiteral("Partida Ranqueada · Janela: Nova Atualização"));
}

TEST_F(ScreenTrackerTest, LabelsWithoutAnOpenScreen)
{
    make();
    // A lobby mode wins over the hub page, as "casual_lobby" with "main" shows. In "home" the page
    // decides, and an empty page gives the same label as no page at all.
    const std::tuple<const char*, std::optional<QString>, const char*> rows[] = {
        {"online_menu", std::nullopt, "Jogar online (sala)"},
        {"casual_lobby", QStringLiteral("main"), "Casual (fila)"},
        {"home", QStringLiteral("bot_side"), "Escolher bot (lado)"},
        {"home", QStringLiteral("loja_premium"), "Loja Premium"},
        {"home", QString(), "Início"},
        {"home", std::nullopt, "Início"},
    };
    for (const auto& [m, p, want] : rows) {
        mode = QString::fromLatin1(m);
        hub_page = p;
        EXPECT_EQ(tracker->compute(), QString::fromUtf8(want)) << m;
    }
}

TEST_F(ScreenTrackerTest, InGameFollowsTheModeAndTheGameScreens)
{
    make();
    EXPECT_FALSE(tracker->in_game());
    (new fake::Reward(&root))->show();
    settle();
    EXPECT_TRUE(tracker->in_game());
    mode = QStringLiteral("ranked_lobby");
    EXPECT_TRUE(tracker->in_game());
}

TEST_F(ScreenTrackerTest, ALabelIsReportedAtItsThirdComputation)
{
    make();
    hub_page = QStringLiteral("main");
    tracker->update(0.4);  // candidate
    tracker->update(0.4);  // seen 0.4 s
    EXPECT_TRUE(screens().isEmpty());
    tracker->update(0.4);  // seen 0.8 s: stable
    EXPECT_EQ(screens(), QStringList{QStringLiteral("Home (Início)")});
    // Frames smaller than the period gather up to it.
    hub_page = QStringLiteral("settings");
    // 24 frames add up to about 0.4 s, but the first computation falls on frame 25.
    for (int i = 0; i < 24; ++i) tracker->update(1.0 / 60.0);
    EXPECT_EQ(screens().size(), 1);
    for (int i = 0; i < 50; ++i) tracker->update(1.0 / 60.0);
    EXPECT_EQ(screens().size(), 1);  // seen for 0.42 s
    // Computations fall on frames 25, 50 and 75. The 24 + 50 frames so far stop one short of the
    // third, and these 26 take it in: by then the label has been seen for 50 frames, about 0.83 s,
    // and is reported.
    for (int i = 0; i < 26; ++i) tracker->update(1.0 / 60.0);
    EXPECT_EQ(screens().size(), 2);
    EXPECT_EQ(tracker->current(), QStringLiteral("Configurações"));
}

TEST_F(ScreenTrackerTest, AFlickeringLabelNeverBecomesStable)
{
    make();
    for (int i = 0; i < 20; ++i) {
        // The label changes at every computation, so the time it has been seen starts over each
        // time and 8 s of updates report nothing.
        hub_page = i % 2 ? QStringLiteral("main") : QStringLiteral("about");
        tracker->update(0.4);
    }
    EXPECT_TRUE(screens().isEmpty());
}

TEST_F(ScreenTrackerTest, ButtonPressesCarryTheirLabelIdAndScreen)
{
    // Runs of spaces and line breaks become single spaces and the ends are trimmed, giving "JOGAR
    // AGORA".
    auto* play = new QPushButton(QStringLiteral("  JOGAR\nAGORA "), &root);
    play->setObjectName(QStringLiteral("PlayButton"));
    make();
    auto* icon = new QPushButton(&root);  // made after set-up
    // With no text the tooltip becomes the label; with no object name the id stays empty.
    icon->setToolTip(QStringLiteral("  Tela cheia "));
    auto* bare = new QPushButton(&root);
    // A name starting with "@" serves neither as id nor as label, so this press leaves no record
    // and only two are counted.
    bare->setObjectName(QStringLiteral("@QPushButton@12"));
    settle();
    play->click();
    icon->click();
    bare->click();
    ASSERT_EQ(page->pushed.size(), 2);
    EXPECT_EQ(page->pushed[0]["n"].toString(), QStringLiteral("JOGAR AGORA"));
    EXPECT_EQ(page->pushed[0]["id"].toString(), QStringLiteral("PlayButton"));
    EXPECT_EQ(page->pushed[0]["s"].toString(), QStringLiteral("Início"));  // computed on the spot
    EXPECT_EQ(page->pushed[1]["n"].toString(), QStringLiteral("Tela cheia"));
    EXPECT_EQ(page->pushed[1]["id"].toString(), QString());
    // A button freed before its press reaches nothing.
    EXPECT_EQ(ScreenTracker::button_label(nullptr), QString());
}

TEST_F(ScreenTrackerTest, WithoutATrackerTheGameServerIsGreetedPerLink)
{
    // Undoes the page from SetUp(). With no site tracker left, the label goes to the game server
    // instead.
    WebTrack::set_web(false);
    make();
    hub_page = QStringLiteral("main");
    for (int i = 0; i < 3; ++i) tracker->update(0.4);
    EXPECT_TRUE(account.sent.isEmpty());  // no link yet
    // A guest link is enough. The label became stable while there was no link, so a single update
    // now sends the greeting and then the screen.
    account.set_ready(false, true);
    tracker->update(0.4);
    EXPECT_EQ(account.types(), QStringList({"ui_hello", "ui_screen"}));
    const QJsonObject hello = account.sent[0];
    EXPECT_EQ(hello["platform"].toString(), QStringLiteral("Linux"));
    EXPECT_EQ(hello["device"].toString(), QStringLiteral("Linux"));
    EXPECT_EQ(hello["version"].toString(), QStringLiteral("0.38"));
    EXPECT_EQ(hello["w"].toInt(), 1280);
    EXPECT_EQ(hello["mobile"], QJsonValue(false));
    EXPECT_EQ(account.sent[1]["name"].toString(), QStringLiteral("Home (Início)"));
    tracker->update(0.4);
    EXPECT_EQ(account.sent.size(), 2);  // nothing new

    // A refused screen is tried again at the next computation.
    hub_page = QStringLiteral("history");
    account.accept = false;
    for (int i = 0; i < 3; ++i) tracker->update(0.4);
    account.accept = true;
    tracker->update(0.4);
    EXPECT_EQ(account.types(), QStringList({"ui_hello", "ui_screen", "ui_screen"}));

    // A new link is greeted again and told the screen again.
    account.set_ready(false);
    // This update lets the tracker notice that the link is gone. Without it, dropping and
    // restoring the link would look like one unbroken link and no new greeting would be due.
    tracker->update(0.4);
    account.set_ready(true);
    tracker->update(0.4);
    EXPECT_EQ(account.types(),
              QStringList({"ui_hello", "ui_screen", "ui_screen", "ui_hello", "ui_screen"}));
}

TEST(ScreenTrackerWords, TurnsIdsAndTitlesIntoWords)
{
    // Underscores, a step from small to capital letter and a step between letter and digit all
    // split words. A run of capitals gives its last letter to the next word, so "HTMLPage" becomes
    // "Html Page".
    const std::pair<const char*, const char*> rows[] = {
        {"bot_side", "Bot Side"},
        {"NOVA ATUALIZAÇÃO", "Nova Atualização"},
        {"botSide", "Bot Side"},
        {"HTMLPage", "Html Page"},
        {"page2x", "Page 2 X"},
        {"__a__", "A"},
        {"", ""},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(ScreenTracker::words(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

}  // namespace

#include "screen_tracker_test.moc"
