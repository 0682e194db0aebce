// The queue lobby's phone page: its bands and cards for each family and set of open rhythms,
// hits that press only the lobby's enabled buttons, the notice box, placement in the safe
// area, rebuilds that keep the reader's place, and the phone screen switch.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "account/account_service.h"
#include "account/login_frame.h"
#include "online/session.h"
#include "ranked/online_art_panel.h"
#include "ranked/search_art.h"
#include "hub/main_hub.h"
#include "hub/mobile_ref_page.h"
#include "ranked/mobile_ranked_art.h"
#include "ranked/online_art.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"

namespace {

using Ph = ranked::OnlineArt::Phone;

// An account without a server; the test hands it the server's messages itself.
class LobbyAccount : public account::AccountService {
public:
    LobbyAccount() { setup(Options{}); }
    void from_server(const QJsonObject& msg) { session().deliver(msg); }
    void open_modes(const QStringList& ranked, const QStringList& casual)
    {
        from_server({{"type", "ranked_modes"}, {"ranked_modes", QJsonArray::fromStringList(ranked)}});
        from_server({{"type", "casual_modes"}, {"casual_modes", QJsonArray::fromStringList(casual)}});
    }
    // The guest link comes up (and the account tells that it changed).
    void guest_link() { from_server({{"type", "guest_state"}, {"nickname", "Convidado"}}); }
};

class PhoneLobby : public ::testing::Test {
protected:
    QWidget stage;
    LobbyAccount account;
    ranked::RankedController controller;
    ranked::RankedUi* ui = nullptr;
    QRectF safe{0, 40, 390, 720};

    void make(const QString& kind, QSize size = {390, 800})
    {
        stage.resize(size);
        controller.kind = kind;
        ui = new ranked::RankedUi(&stage);
        ui->kind = kind;
        ui->stage.phone = [] { return true; };
        ui->stage.safe_rect = [this] { return safe; };
        ui->stage.mobile_tex = [](const QString& name) { return hub::MobileRefPage::tex(name); };
        ui->stage.scene_path = QString::fromLatin1(hub::MobileRefPage::SCENE_PATH);
        ui->setup(&account, &controller);
        stage.show();
        ui->resize(stage.size());
    }
    ranked::MobileRankedArt* page() const { return ui->mobile_art(); }
    QStringList bands() const
    {
        QStringList out;
        for (QObject* o : page()->panel()->children())
            if (o->objectName().startsWith("Band_")) out << o->objectName().mid(5);
        return out;
    }
    QStringList hits() const
    {
        QStringList out;
        for (auto* b : page()->panel()->findChildren<QPushButton*>())
            if (b->objectName().startsWith("Ref_")) out << b->text();
        return out;
    }
};

TEST_F(PhoneLobby, BandsCardsAndHitsFollowTheFamilyAndTheOpenRhythms)
{
    const QStringList all_ranked{"ranked_3min", "ranked_5min", "ranked_10min", "ranked_20min"};
    const struct {
        const char* kind;
        QStringList ranked, casual;
        QStringList bands, hits;
    } cases[] = {
        {"ranked", all_ranked, {},
         {"rk_top", "rk_card", "rk_card", "rk_card", "rk_card", "rk_end"},
         {"BUSCAR ranked_3min", "BUSCAR ranked_5min", "BUSCAR ranked_10min", "BUSCAR ranked_20min", "VOLTAR"}},
        {"casual", {}, {"casual_5min", "casual_10min"},
         {"rk_top_casual", "rk_card_casual", "rk_card_casual", "rk_card_casual", "rk_end"},
         {"BUSCAR casual_5min", "BUSCAR casual_10min", "CONVIDAR AMIGO", "VOLTAR"}},
        {"ranked", {}, {}, {"rk_top", "rk_card", "rk_end"}, {"VOLTAR"}},
        {"casual", {}, {}, {"rk_top_casual", "rk_card", "rk_end"}, {"VOLTAR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.ranked.size() + c.casual.size()));
        delete ui;
        account.open_modes(c.ranked, c.casual);
        make(c.kind);
        ui->open_modes();
        ASSERT_TRUE(page()->isVisible());
        EXPECT_EQ(bands(), c.bands);
        EXPECT_EQ(hits(), c.hits);
        // 390 wide: s = 390 / 900; the end band lies 395 below the last card's top.
        EXPECT_NEAR(page()->s(), 390.0 / 900, 1e-9);
        const int cards = int(c.bands.size()) - 2;
        const double end = Ph::TOP_H + Ph::CARD_H * (cards - 1) + Ph::END_AT;
        EXPECT_NEAR(page()->panel()->height(), (end + Ph::END_H) * page()->s(), 1.0);
        auto* end_band = page()->panel()->findChild<QWidget*>("Band_rk_end");
        ASSERT_TRUE(end_band);
        EXPECT_NEAR(end_band->y(), end * page()->s(), 1.0);
        // Every painted band was found: none is empty.
        for (auto* b : page()->panel()->findChildren<QWidget*>())
            if (b->objectName().startsWith("Band_")) {
                EXPECT_GT(b->height(), 10) << b->objectName().toStdString();
            }
        const bool none = c.ranked.isEmpty() && c.casual.isEmpty();
        auto* unavailable = page()->panel()->findChild<QLabel*>("RankedArtUnavailable");
        EXPECT_EQ(unavailable != nullptr, none);
        if (unavailable) { EXPECT_EQ(unavailable->text(), ui->unavailable_title()); }
        auto* title = page()->panel()->findChild<QLabel*>("RankedArtTitle");
        EXPECT_EQ(title != nullptr, QString(c.kind) == "casual");
        if (title) { EXPECT_EQ(title->text(), "JOGAR\nONLINE"); }
    }
}

TEST_F(PhoneLobby, RankedCardsShowTheStandingOfEachRhythm)
{
    const struct {
        const char* mode;
        QVariantMap stats;
        int crest;
        double fill;
        const char* record;
    } cases[] = {
        {"ranked_3min", {{"league", 2}, {"pl", -5}}, 2, 0.0, "0V · 0D · 0E · 0 partidas · 0%"},
        {"ranked_5min", {{"league", 14}, {"pl", 140}, {"matches", 10}, {"wins", 6}, {"losses", 3}, {"draws", 1}},
         10, 1.0, "6V · 3D · 1E · 10 partidas · 60%"},
        {"ranked_10min", {{"league", 4}, {"pl", 45}, {"matches", 3}, {"wins", 2}, {"losses", 1}}, 4, 0.45,
         "2V · 1D · 0E · 3 partidas · 67%"},
    };
    for (const auto& c : cases) account.set_ranked_entry(c.mode, c.stats);
    account.open_modes({"ranked_3min", "ranked_5min", "ranked_10min"}, {});
    make("ranked");
    ui->open_modes();
    const auto crests = page()->panel()->findChildren<QWidget*>("RankedArtCrest");
    const auto bars = page()->panel()->findChildren<QWidget*>("RankedArtBar");
    const auto records = page()->panel()->findChildren<QLabel*>("RankedArtRecord");
    ASSERT_EQ(crests.size(), 3);
    ASSERT_EQ(bars.size(), 3);
    ASSERT_EQ(records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].mode);
        EXPECT_EQ(crests[i]->property("league").toInt(), cases[i].crest);
        EXPECT_NEAR(bars[i]->property("fill").toDouble(), cases[i].fill, 1e-9);
        EXPECT_EQ(records[i]->text(), cases[i].record);
    }
    // Drawn: the first card's queue plate is the painted green lacquer, over the veiled scenery.
    QImage img(stage.size(), QImage::Format_ARGB32_Premultiplied);
    stage.render(&img);
    const double s = page()->s();
    const QPoint plate = page()->panel()->mapTo(
        &stage, QPointF((Ph::BUTTON.left() + 40) * s, (Ph::TOP_H + Ph::BUTTON.center().y()) * s).toPoint());
    const QColor c = img.pixelColor(plate);
    EXPECT_GT(c.green(), c.red() + 20) << c.name().toStdString();
    EXPECT_GT(c.green(), 50) << c.name().toStdString();
}

TEST_F(PhoneLobby, HitsPressOnlyTheLobbysEnabledButtons)
{
    account.open_modes({}, {"casual_5min"});
    make("casual");
    ui->open_modes();
    // No link yet: the queue button is disabled, and its hit does nothing.
    ASSERT_TRUE(ui->button("Queue_casual_5min"));
    EXPECT_FALSE(ui->button("Queue_casual_5min")->isEnabled());
    QSignalSpy problems(&controller, &ranked::RankedController::problem);
    page()->hit("BUSCAR casual_5min")->click();
    EXPECT_TRUE(ui->last_mode.isEmpty());
    EXPECT_EQ(problems.size(), 0);
    // The link comes: the lobby is built again, and the same tap reaches the controller.
    account.guest_link();
    page()->hit("BUSCAR casual_5min")->click();
    EXPECT_EQ(ui->last_mode, "casual_5min");
    QSignalSpy invites(ui, &ranked::RankedUi::invite_requested);
    page()->hit("CONVIDAR AMIGO")->click();
    EXPECT_EQ(invites.size(), 1);
    QSignalSpy back(ui, &ranked::RankedUi::back_requested);
    page()->hit("VOLTAR")->click();
    EXPECT_EQ(back.size(), 1);
    EXPECT_FALSE(page()->isVisible());
    EXPECT_FALSE(page()->scenery_loaded());
}

TEST_F(PhoneLobby, NoticesPlacementAndRebuildsInTheSafeArea)
{
    make("ranked");
    ui->open_modes();
    EXPECT_TRUE(page()->scenery_loaded());
    // A test server says so while nothing else is to be told.
    ASSERT_TRUE(page()->notice_box());
    EXPECT_TRUE(page()->notice_box()->isVisible());
    EXPECT_EQ(page()->notice_box()->text(), ranked::MobileRankedArt::TEST_SERVER);
    emit controller.problem("Fila cheia.");
    EXPECT_EQ(page()->notice_box()->text(), "Fila cheia.");
    const QRect box = page()->notice_box()->geometry();
    EXPECT_LE(box.width(), 420);
    EXPECT_EQ(box.bottom() + 1, int(safe.bottom() - 6));
    EXPECT_NEAR(box.center().x(), safe.center().x(), 1.5);
    // A tall panel starts at the top inset; the content ends the bottom inset below it.
    const double top_in = safe.top() - 8, bottom_in = 800 - safe.bottom() - 8;
    EXPECT_EQ(page()->panel()->y(), int(top_in));
    EXPECT_EQ(page()->panel()->x(), 0);
    EXPECT_EQ(page()->scroll_area()->widget()->height(), int(top_in + page()->panel()->height() + bottom_in));
    // The account changes: rebuilt in place, at the same scroll position, with the notice kept.
    page()->scroll_area()->verticalScrollBar()->setValue(300);
    QWidget* before = page()->panel();
    account.guest_link();
    EXPECT_NE(page()->panel(), before);
    EXPECT_EQ(page()->scroll_area()->verticalScrollBar()->value(), 300);
    EXPECT_EQ(ui->notice->text(), "Fila cheia.");
    EXPECT_EQ(page()->notice_box()->text(), "Fila cheia.");
    // A width change under half a unit builds nothing; a wide screen centres a 460 page.
    before = page()->panel();
    stage.resize(QSize(390, 801));
    ui->resize(stage.size());
    EXPECT_EQ(page()->panel(), before);
    stage.resize(1024, 800);
    ui->resize(stage.size());
    safe = QRectF(0, 0, 1024, 800);
    page()->layout();
    EXPECT_NE(page()->panel(), before);
    EXPECT_NEAR(page()->s(), 460.0 / 900, 1e-9);
    EXPECT_EQ(page()->panel()->x(), 282);
}

TEST_F(PhoneLobby, ThePageStandsForTheLobbyOnPhonesOnly)
{
    make("ranked");
    ui->open_modes();
    EXPECT_TRUE(page()->isVisible());
    EXPECT_FALSE(ui->panel()->isVisible());
    EXPECT_FALSE(ui->frame()->isVisible());
    EXPECT_FALSE(ui->veil()->isVisible());
    EXPECT_FALSE(ui->art_panel()->isVisible());
    EXPECT_TRUE(ui->panel_open());
    // Any other screen closes it; the lobby's return opens it again from the top.
    emit controller.queued({});
    EXPECT_FALSE(page()->isVisible());
    ui->search_art()->cancel()->click();
    EXPECT_TRUE(page()->isVisible());
    EXPECT_EQ(page()->scroll_area()->verticalScrollBar()->value(), 0);
    ui->close_panel();
    EXPECT_FALSE(page()->isVisible());
    EXPECT_FALSE(ui->panel_open());
    // The plain panel on the phone's other screens keeps to the safe area.
    controller.match_id = "m1";
    controller.status = "starting";
    controller.opponent = {{"nickname", "Ana"}};
    emit controller.found({});
    ASSERT_TRUE(ui->panel()->isVisible());
    EXPECT_GE(ui->panel()->y(), int(safe.top()));
    EXPECT_LE(ui->panel()->geometry().bottom(), int(safe.bottom()));
}

}  // namespace
