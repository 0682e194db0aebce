// The whole game at every window shape from 640 x 400 to 21:9: the home and its chrome, the
// login card, a bot match and the premium hub keep each named control wholly inside the
// window with its caption whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "account/account_ui.h"
#include "hub/account_card.h"
#include "hub/desk_geometry.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "hub/pages_geometry.h"
#include "hub/profile_plate.h"
#include "kept_picture.h"
#include "monetization/club_home_entry.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "premium/premium_hub.h"
#include "ranked/board_skin.h"
#include "ranked/board_skin_regions.h"
#include "render_dump.h"
#include "stage_fixture.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/scaled_page.h"
#include "voice/voice_control.h"

namespace stage::testing {
namespace {

struct Shape {
    int w;
    int h;
    const char* name;
};

constexpr Shape SHAPES[] = {{640, 400, "640x400"},     {700, 1000, "700x1000"},
                            {1024, 768, "1024x768"},   {1360, 1105, "1360x1105"},
                            {1920, 1080, "1920x1080"}, {2560, 1080, "2560x1080"}};

// An account service set up with its servers, so the login card shows its sign-in page.
class ConfiguredAccount : public FakeAccount {
public:
    bool configured() const override { return true; }
};

class WindowShapes : public StageTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        stage.reset();
        StageOptions options;
        options.run_clock = false;
        options.home_ambience = living();
        options.threads = false;
        options.quit = [this] { ++quits; };
        options.make_account = [this](online::Session*) {
            fake = new ConfiguredAccount;
            return fake;
        };
        stage = std::make_unique<Stage>(options);
        stage->resize(GetParam().w, GetParam().h);
        stage->show();
        stage->start();
        frames(3);
        // A first start asks for the account; the player closes the card to the home.
        if (stage->account_ui->is_open()) stage->account_ui->close();
        frames(20);
    }
    // The living forest, as the game draws its home.
    virtual bool living() const { return false; }
    QRectF window() const { return QRectF(0, 0, GetParam().w, GetParam().h); }
    QRectF on_window(const QWidget* w) const
    {
        return QRectF(QRect(w->mapTo(stage.get(), QPoint(0, 0)), w->size()));
    }
    void expect_inside(const QString& name, const QRectF& r) const
    {
        EXPECT_TRUE(window().adjusted(-1, -1, 1, 1).contains(r))
            << qPrintable(name) << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
            << r.height() << " in " << GetParam().name;
    }
    // A HUD button's caption whole in the room its margins leave, at the size it is drawn
    // (one that may shrink goes down to 9 px at the least, then ends in "…").
    void expect_whole_caption(const QAbstractButton* b) const
    {
        auto* hud = qobject_cast<const ui_kit::HudButton*>(b);
        if (!hud || hud->text().isEmpty()) return;
        QFont f = hud->font();
        f.setPixelSize(std::max(1, int(std::lround(ui_kit::HudButton::CAPTION_SIZE * hud->caption_scale))));
        const double room = hud->width() - hud->margin_left() - hud->margin_right();
        double wide = QFontMetricsF(f).horizontalAdvance(hud->text());
        if (hud->caption_shrinks && wide > room && f.pixelSize() > 9) {
            f.setPixelSize(std::max(9, int(ui_kit::HudButton::CAPTION_SIZE * room / wide)));
            wide = QFontMetricsF(f).horizontalAdvance(hud->text());
        }
        EXPECT_LE(wide, room) << qPrintable(b->objectName() + QLatin1Char(' ') + b->text()) << " in "
                              << GetParam().name;
    }
    // The whole window as the screen shows it; the worst shapes keep theirs.
    void expect_picture(const QString& what, std::initializer_list<const char*> kept_at)
    {
        const QString name = what + QLatin1Char('_') + QString::fromLatin1(GetParam().name);
        const QImage shot = test_render::grab(stage.get(), name);
        if (std::none_of(kept_at.begin(), kept_at.end(),
                         [](const char* n) { return QLatin1String(n) == QLatin1String(GetParam().name); }))
            return;
        const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES)};
        EXPECT_TRUE(kept.matches(shot, name));
    }
};

TEST_P(WindowShapes, TheHomeAndItsChromeLieInside)
{
    ASSERT_EQ(stage->modes().mode(), "home");
    auto* canvas = static_cast<ui_kit::ScaledPage*>(stage->hub->canvas_widget());
    QStringList named;
    for (auto* b : canvas->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (!b->isVisible()) continue;
        named << b->objectName();
        expect_inside(b->objectName() + QLatin1Char(' ') + b->text(), on_window(b));
        expect_whole_caption(b);
    }
    for (const char* name : {"ClubHomeEntry", "SoundButton", "PassHomeCard", "PrivateRoomButton",
                             "CommunityButton"})
        EXPECT_TRUE(named.contains(QString::fromLatin1(name))) << name;
    auto* card = canvas->findChild<::hub::AccountCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->shown_title(), card->title());
    auto* club = canvas->findChild<monetization::ClubHomeEntry*>(QStringLiteral("ClubHomeEntry"));
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(QRectF(club->rect()).contains(club->caption_rect()));
    using G = ::hub::DeskGeometry;
    // The plaques painted into the art are seen whole, and the controls stand on them.
    const QPointF at = canvas->mapTo(stage.get(), QPoint(0, 0));
    for (const QRectF& plaque : {G::CLUB, G::ACCOUNT_PLAQUE})
        expect_inside(QStringLiteral("plaque"), canvas->to_screen(plaque).translated(at));
    EXPECT_TRUE(canvas->to_screen(G::CLUB).translated(at).adjusted(-1, -1, 1, 1).contains(on_window(club)));
    EXPECT_TRUE(canvas->to_screen(G::ACCOUNT_PLAQUE).translated(at).adjusted(-1, -1, 1, 1).contains(on_window(card)));
    // The plate by its painted frame (its soft under-plate may be cut).
    const QRectF plate = ui_kit::ScaledPage::placed_rect(stage->hub->profile_plate());
    const QRectF frame = G::PROFILE_FRAME.translated(G::PROFILE_BODY.topLeft());
    expect_inside(QStringLiteral("ProfilePlate"),
                  canvas->to_screen(frame.translated(plate.topLeft() -
                                                     ::hub::ProfilePlate::outer_rect().topLeft()))
                      .translated(canvas->mapTo(stage.get(), QPoint(0, 0))));
    expect_picture(QStringLiteral("shape_home"), {"640x400", "700x1000", "1024x768", "1360x1105"});
}

TEST_P(WindowShapes, TheLoginCardShowsWhole)
{
    emit stage->hub->account_requested();
    frames(20);
    account::AccountUi* ui = stage->account_ui;
    ASSERT_TRUE(ui->is_open());
    int seen = 0;
    for (auto* b : ui->panel()->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty()) continue;
        ++seen;
        expect_inside(b->objectName() + QLatin1Char(' ') + b->text(), on_window(b));
    }
    EXPECT_GE(seen, 3);
    bool guest = false;
    for (auto* b : ui->panel()->findChildren<QAbstractButton*>())
        guest = guest || (b->isVisible() && b->text() == QStringLiteral("Jogar como convidado"));
    EXPECT_TRUE(guest);
    expect_picture(QStringLiteral("shape_login"), {"640x400"});
}

TEST_P(WindowShapes, TheBotMatchVoiceToolsLieInside)
{
    emit stage->hub->play_bot_requested("easy", "w");
    frames(6);
    ASSERT_EQ(stage->modes().mode(), "bot");
    if (stage->board_skin->on) {
        // The painted microphone, ear and leave buttons stand whole in the window and are not
        // covered by another control.
        for (const QRectF& region : {ranked::PcRegions::MIC, ranked::PcRegions::EAR, ranked::PcRegions::OFF})
            expect_inside(QStringLiteral("voice tool"), stage->board_skin->map(region));
        // The microphone stands whole on its painted slot.
        voice::VoiceControl* v = stage->desk()->voice;
        ASSERT_NE(v, nullptr);
        if (v->isVisible() && v->mic->isVisible()) {
            const QRectF slot = stage->board_skin->map(ranked::PcRegions::MIC);
            EXPECT_TRUE(slot.adjusted(-1, -1, 1, 1).contains(on_window(v->mic)))
                << on_window(v->mic).x() << "," << on_window(v->mic).y() << " " << v->mic->width()
                << " in a slot of " << slot.width();
        }
    } else {
        voice::VoiceControl* v = stage->desk()->voice;
        ASSERT_NE(v, nullptr);
        for (QWidget* w : {static_cast<QWidget*>(v->mic), static_cast<QWidget*>(v->ear)})
            if (w && w->isVisible()) expect_inside(w->objectName(), on_window(w));
    }
    expect_picture(QStringLiteral("shape_bot"), {"1024x768"});
}

TEST_P(WindowShapes, ThePremiumHubBannerShowsWhole)
{
    stage->hub->open_premium();
    frames(20);
    ::premium::PremiumHub* hub = stage->hub->premium_hub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->isVisible());
    QWidget* showcase = hub->findChild<QWidget*>(QStringLiteral("FounderShowcase"));
    ASSERT_NE(showcase, nullptr);
    auto* hall = hub->findChild<QAbstractButton*>(QStringLiteral("OpenFoundersHall"));
    ASSERT_NE(hall, nullptr);
    // The hall's button stands inside its banner with its caption whole.
    EXPECT_TRUE(on_window(showcase).adjusted(-1, -1, 1, 1).contains(on_window(hall)))
        << qPrintable(hall->text());
    auto* cta = qobject_cast<monetization::Cta*>(hall);
    ASSERT_NE(cta, nullptr);
    const double room = cta->width() - 2 * cta->notch() - 12;
    EXPECT_LE(QFontMetricsF(monetization::PremiumArt::bold(cta->text_size())).horizontalAdvance(cta->text()),
              room);
    // The scroll bar stands beside the banner, not over it.
    QScrollBar* bar = hub->scroll()->verticalScrollBar();
    if (bar->isVisible()) {
        EXPECT_FALSE(on_window(bar).intersects(on_window(showcase).adjusted(1, 1, -1, -1)));
    }
    expect_inside(QStringLiteral("VOLTAR"), on_window(hub->findChild<QWidget*>(QStringLiteral("PremiumBack"))));
    expect_picture(QStringLiteral("shape_premium"), {"700x1000", "1024x768"});
}

// In the test payments' mode the hub's notice line above the pages reads whole.
TEST_P(WindowShapes, TheTestModeNoticeReadsWhole)
{
    struct Mode {
        Mode() { qputenv("VELDOR_PAYMENT_MODE", "mock"); }
        ~Mode() { qunsetenv("VELDOR_PAYMENT_MODE"); }
    } mode;
    stage->hub->open_premium();
    frames(20);
    ::premium::PremiumHub* hub = stage->hub->premium_hub();
    ASSERT_NE(hub, nullptr);
    auto* line = hub->findChild<QLabel*>(QStringLiteral("TestBannerText"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_LE(QFontMetricsF(line->font()).horizontalAdvance(line->text()), line->width() + 0.5)
        << qPrintable(line->text());
    expect_inside(QStringLiteral("TestBanner"), on_window(line));
}

class LivingHome : public WindowShapes {
protected:
    bool living() const override { return true; }
};

TEST_P(LivingHome, TheLeaguesPageCoversTheHome)
{
    QAbstractButton* entry = nullptr;
    for (::hub::MenuEntry* b : stage->hub->menu_buttons())
        if (b->title() == QStringLiteral("LIGAS E RANKING")) entry = b;
    ASSERT_NE(entry, nullptr);
    const QPoint at = entry->mapTo(stage.get(), entry->rect().center());
    QTest::mouseMove(stage->windowHandle(), at);
    QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at);
    frames(30);
    ASSERT_EQ(stage->hub->page, QStringLiteral("ranking"));
    QWidget* page = stage->hub->findChild<QWidget*>(QStringLiteral("RankingPage"));
    ASSERT_NE(page, nullptr);
    const auto named = [&](const char* name) {
        QWidget* w = page->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w ? on_window(w) : QRectF();
    };
    // Where the page shows, nothing of the home is drawn over it: its board-and-pieces button
    // and the home's corner buttons under it take the pointer as the page's own, also after
    // the window changed its shape under the open page.
    const auto covers = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const QRectF& r : {named("ClassicPieces"), named("BoardColorsTitle"), named("ClassicPiecesSub")}) {
            QWidget* under = stage->childAt(r.center().toPoint());
            EXPECT_TRUE(under && (under == page || page->isAncestorOf(under)))
                << (under ? qPrintable(under->objectName()) : "nothing");
        }
        for (const char* name : {"PrivateRoomButton", "CommunityButton"}) {
            auto* corner = stage->hub->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(corner, nullptr);
            if (!on_window(page).contains(on_window(corner).center())) continue;
            QWidget* under = stage->childAt(on_window(corner).center().toPoint());
            EXPECT_TRUE(under && (under == page || page->isAncestorOf(under))) << name;
        }
    };
    covers("opened");
    // Drawn, too: the page's button looks the same with the home's corner buttons gone.
    {
        const QRect button = named("ClassicPieces").toAlignedRect().intersected(stage->rect());
        const QImage with = test_render::grab(stage.get(), QStringLiteral("leagues_with_corners")).copy(button);
        QList<QWidget*> hidden;
        for (const char* name : {"PrivateRoomButton", "CommunityButton"})
            if (auto* w = stage->hub->findChild<QWidget*>(QString::fromLatin1(name)); w && w->isVisible()) {
                w->hide();
                hidden << w;
            }
        const QImage without = test_render::grab(stage.get(), QStringLiteral("leagues_without_corners")).copy(button);
        for (QWidget* w : hidden) w->show();
        EXPECT_EQ(with, without) << "a corner button shows through the page";
    }
    for (const Shape& other : SHAPES) {
        stage->resize(other.w, other.h);
        frames(3);
    }
    stage->resize(GetParam().w, GetParam().h);
    frames(3);
    covers("after the window changed its shape");
    // The rewards' dark box lies inside the painted well, under the caption, not across it.
    const QRectF sheet = on_window(page->findChild<QWidget*>(QStringLiteral("LeagueRewardsUnder"))->parentWidget());
    const double k = sheet.width() / ::hub::LeaguesGeometry::REF.width();
    const QRectF well(sheet.topLeft() + ::hub::LeaguesGeometry::REWARDS_WELL.topLeft() * k,
                      ::hub::LeaguesGeometry::REWARDS_WELL.size() * k);
    const QRectF under = named("LeagueRewardsUnder");
    EXPECT_TRUE(well.adjusted(2 * k, 2 * k, -2 * k, -2 * k).contains(under));
    EXPECT_FALSE(under.intersects(named("LeagueRewardsCaption").adjusted(0, 0, 0, -1)));
    // The frame's preview shows the league's frame around the avatar, and the board's preview
    // is a picture at least as sharp as it is shown.
    const QRectF frame = named("RewardFrame");
    const QRectF avatar = named("RewardAvatar");
    EXPECT_TRUE(frame.contains(avatar));
    EXPECT_GT(frame.width() - avatar.width(), 0.2 * frame.width()) << "the frame's ornament";
    auto* board = page->findChild<ui_kit::PictureNode*>(QStringLiteral("RewardBoard"));
    ASSERT_NE(board, nullptr);
    EXPECT_GE(board->image().width(), board->width());
    // The league's title reads whole in its box.
    auto* heading = page->findChild<ui_kit::OutlineLabel*>(QStringLiteral("LeagueDetailTitle"));
    ASSERT_NE(heading, nullptr);
    EXPECT_LE(QFontMetricsF(heading->font()).horizontalAdvance(heading->text()) + 2 * heading->outline_width(),
              heading->width() + 0.5)
        << qPrintable(heading->text());
    expect_picture(QStringLiteral("shape_leagues"), {"1920x1080", "1024x768"});
    QWidget* ferro = stage->hub->findChild<QWidget*>(QStringLiteral("League_ferro"));
    ASSERT_NE(ferro, nullptr);
    const QPoint tile = ferro->mapTo(stage.get(), ferro->rect().center());
    QTest::mouseMove(stage->windowHandle(), tile);
    QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, tile);
    frames(10);
    expect_picture(QStringLiteral("shape_leagues_ferro"), {});
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Shapes, LivingHome, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stage::testing
