// The phone art page host and the six pages: widths and scale, placement between the insets,
// the growing parchment, rebuilds, the pages' contents and one offscreen render per page
// probed at its back button.
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <cmath>

#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"
#include "hub/mobile_hotspot.h"
#include "hub/mobile_page_geometry.h"
#include "hub/mobile_ref_contents.h"
#include "hub/mobile_ref_page.h"
#include "mobile_fixture.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"

namespace hub::testing {
namespace {

using G = MobilePageGeometry;

// One row of the width table. The name becomes the suffix of the test's name, so it must be unique
// within the table and made of letters and digits.
struct WidthCase {
    const char* name;
    double screen;
    const char* page;
    double width;
};

class PageWidth : public ::testing::TestWithParam<WidthCase> {};

// The 460 cap comes before the ninety percent: on a 1024 screen "mais" is 460 * 0.9 = 414, while
// taking ninety percent first would give 921.6 and end at 460. On a 390 screen it is 351.
TEST_P(PageWidth, ThePageIsAtMost460WideAndMaisNinetyPercent)
{
    const WidthCase& c = GetParam();
    const double w = MobileRefPage::page_width_for(c.screen, QString::fromLatin1(c.page));
    EXPECT_NEAR(w, c.width, 1e-9);
    // The scale is the page width over the 900 units of the reference art, so a 390 page has s =
    // 0.4333 and the 351 wide "mais" has s = 0.39.
    EXPECT_NEAR(w / MobileRefPage::REF_W, c.width / 900.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Screens, PageWidth,
                         ::testing::Values(WidthCase{"Phone", 390, "bot", 390},
                                           WidthCase{"PhoneMais", 390, "mais", 351},
                                           WidthCase{"Tablet", 1024, "ranking", 460},
                                           WidthCase{"TabletMais", 1024, "mais", 414}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MobileRefPageIds, TheHostHandlesExactlyTheSixPages)
{
    for (const char* id : {"mais", "about", "history", "ranking", "bot", "profile"})
        EXPECT_TRUE(MobileRefPage::handles(QString::fromLatin1(id))) << id;
    for (const char* id : {"main", "settings", "bot_side", ""})
        EXPECT_FALSE(MobileRefPage::handles(QString::fromLatin1(id))) << id;
    EXPECT_STREQ(MobileRefPage::SCENE_PATH, "ui_v022/assets/r86/paginas_cenario.png");
    EXPECT_FALSE(MobileRefPage::tex(QStringLiteral("bots_card")).isNull());
    // An unknown piece gives a null picture, which a caller can test for. The next check shows
    // that a name may also hold a relative path to a neighbouring folder.
    EXPECT_TRUE(MobileRefPage::tex(QStringLiteral("no_such_piece")).isNull());
    EXPECT_FALSE(MobileRefPage::tex(QStringLiteral("../pages/ico_check")).isNull());
}

class RefPageTest : public PhoneHubTest {
protected:
    // Shows the page and lets pending layout work finish, so that sizes and positions can be read
    // from the returned host straight away.
    MobileRefPage* open(const QString& id)
    {
        hub->show_page(id);
        settle();
        return mobile()->ref_page();
    }
    QWidget* panel(MobileRefPage* page) { return page->panel(); }
};

TEST_F(RefPageTest, ABarelyWiderScreenDoesNotRebuild)
{
    MobileRefPage* page = open(QStringLiteral("bot"));
    QWidget* before = page->panel();
    // A change of 0.4 px must keep the very same panel object, while 10 px must replace it. The
    // old pointer is compared by address and not read again, since a rebuild may have destroyed
    // what it points to.
    page->layout(QRectF(0, 0, 390.4, 844));
    EXPECT_EQ(page->panel(), before);
    page->layout(QRectF(0, 0, 400, 844));
    EXPECT_NE(page->panel(), before);
    EXPECT_NEAR(page->s(), 400.0 / 900.0, 1e-9);
}

TEST_F(RefPageTest, AShortPanelIsCentredBetweenTheInsetsAndATallOneScrolls)
{
    MobileRefPage* page = open(QStringLiteral("mais"));
    // The mais panel at s = 0.39 is shorter than the room.
    const double top_in = std::max(0.0, layout.insets().top() - 8.0);
    // Each inset gives up 8 px to the page but stops at zero: an inset of 20 leaves 12, one of 5
    // leaves 0.
    const double bottom_in = std::max(0.0, layout.insets().bottom() - 8.0);
    const double room = 844 - top_in - bottom_in;
    const int h = page->panel()->height();
    ASSERT_LT(h, room);
    EXPECT_NEAR(page->panel()->y(), top_in + (room - h) / 2.0, 1.0);
    // The side margin is (390 - 351) / 2 = 19.5, which lround takes to 20.
    EXPECT_EQ(page->panel()->x(), int(std::lround((390 - 351) / 2.0)));
    // The bot panel is taller than the room, so centring would push its top above the inset. It
    // starts at the top inset instead, and the body must reach the panel's bottom or the last rows
    // could not be scrolled to.
    page = open(QStringLiteral("bot"));
    EXPECT_NEAR(page->panel()->y(), top_in, 1.0);
    EXPECT_GE(page->body()->height(), page->panel()->y() + page->panel()->height());
    EXPECT_GT(page->scroll_area()->verticalScrollBar()->maximum(), 0);
}

TEST_F(RefPageTest, TheLeaguesPageHasElevenLeaguesAndTheBoardRow)
{
    MobileRefPage* page = open(QStringLiteral("ranking"));
    EXPECT_EQ(page->panel()->objectName(), "RefPanel_ranking");
    // Eleven leagues plus the board row make 12 rows of 104 units between a 404 top and a 149 end:
    // 1801 units, about 780 px at s = 0.4333.
    EXPECT_NEAR(page->panel()->height(), (404 + 12 * 104 + 149) * page->s(), 1.0);
    QStringList rows;
    // The number in a band's name is not its position: the eleventh band is row4 and the twelfth
    // row5. The checks by index therefore need findChildren to return the bands from top to
    // bottom.
    for (auto* band : page->panel()->findChildren<ui_kit::PictureNode*>())
        if (band->objectName().startsWith(QLatin1String("Band_ligas_row"))) rows.append(band->objectName());
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows.at(10), "Band_ligas_row4");
    EXPECT_EQ(rows.at(11), "Band_ligas_row5");
    EXPECT_NE(page->panel()->findChild<QWidget*>(QStringLiteral("Ref_TABULEIRO_E_PEÇAS")), nullptr);
    EXPECT_NE(page->panel()->findChild<QWidget*>(QStringLiteral("Ref_LIGA_GRANDE_MESTRE")), nullptr);
    auto* header = page->panel()->findChild<QLabel*>(QStringLiteral("LigasHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->text().startsWith(hub->player_name));
}

TEST(MobileLeagueNames, ATwoWordNameTooWideGoesOnTwoLines)
{
    // No hub fixture runs in this test, so the fonts are set here before any text is fitted.
    platform::Fonts::apply();
    int px = 0;
    // The pixel size comes back through the pointer. A name that fits on one line keeps 40, and
    // one broken in two gets a smaller size, here between 28 and 36.
    const QString lines = MobileRefContents::league_name_lines(QStringLiteral("Grande Mestre"), &px);
    EXPECT_EQ(lines, "GRANDE\nMESTRE");
    EXPECT_LE(px, 36);
    EXPECT_GE(px, 28);
    const QString one = MobileRefContents::league_name_lines(QStringLiteral("Ouro"), &px);
    EXPECT_EQ(one, "OURO");
    EXPECT_EQ(px, 40);
}

TEST_F(RefPageTest, BotCardsFollowTheProgress)
{
    const QStringList ids = bot::BotLadder::ids();
    // The checks below use the first four bots: 0 is open, 1 opens after the win, 2 is named as
    // the one to beat, and 3 is locked.
    ASSERT_GE(ids.size(), 4);
    MobileRefPage* page = open(QStringLiteral("bot"));
    EXPECT_NEAR(page->panel()->height(), (400 + ids.size() * 346 + 174) * page->s(), 1.0);
    // Looks the label up in the current panel at each call. A label kept from before the win could
    // belong to a panel that the rebuild has thrown away.
    const auto label = [&](const QString& name) {
        return page->panel()->findChild<QLabel*>(name);
    };
    EXPECT_EQ(label(QStringLiteral("BotState_") + ids.at(0))->text(), "DISPONÍVEL");
    EXPECT_EQ(label(QStringLiteral("BotState_") + ids.at(3))->text(), "BLOQUEADO");
    EXPECT_EQ(label(QStringLiteral("BotDesc_") + ids.at(3))->text(),
              QStringLiteral("Vença o ") +
                  bot::BotLadder::bot(ids.at(2)).value(QStringLiteral("name")).toString());
    // A locked card has no challenge hotspot at all, so there is nothing to press, not even a
    // disabled button.
    EXPECT_EQ(page->panel()->findChild<QWidget*>(QStringLiteral("Ref_DESAFIAR_") + ids.at(3)), nullptr);
    // A win rebuilds the page: the first bot shows as defeated and can be played again.
    hub->bot_progress()->report_victory(ids.at(0), QStringLiteral("w"),
                                      {"e2e4", "e7e5", "d1h5", "b8c6", "f1c4", "g8f6", "h5f7"});
    // The moves above are a whole game that ends with White's queen mating on f7, in line with the
    // "w" reported. The rebuilt cards are read after the page has settled.
    settle();
    EXPECT_EQ(label(QStringLiteral("BotState_") + ids.at(0))->text(), "DERROTADO");
    EXPECT_EQ(label(QStringLiteral("BotButton_") + ids.at(0))->text(), "JOGAR DE NOVO");
    EXPECT_TRUE(label(QStringLiteral("BotReward_") + ids.at(0))->text().endsWith(QStringLiteral(" ✓")));
    EXPECT_EQ(label(QStringLiteral("BotState_") + ids.at(1))->text(), "DISPONÍVEL");
    auto* challenge = page->panel()->findChild<QPushButton*>(QStringLiteral("Ref_DESAFIAR_") + ids.at(0));
    ASSERT_NE(challenge, nullptr);
    challenge->click();
    settle();
    // The challenge leads to the side choice with the bot already selected, not straight into a
    // game.
    EXPECT_EQ(hub->page, "bot_side");
    EXPECT_EQ(hub->selected_difficulty, ids.at(0));
}

TEST_F(RefPageTest, RefreshKeepsTheScrollOffset)
{
    MobileRefPage* page = open(QStringLiteral("bot"));
    QScrollBar* bar = page->scroll_area()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int at = bar->value();
    // At offset zero the comparison after the refresh would pass even if the offset were lost.
    ASSERT_GT(at, 0);
    page->refresh();
    settle();
    // The same bar is read before and after, so a refresh must keep the scroll area and replace no
    // more than what is inside it.
    EXPECT_EQ(bar->value(), at);
    // Closing and opening another page starts at its top.
    page = open(QStringLiteral("ranking"));
    EXPECT_EQ(page->scroll_area()->verticalScrollBar()->value(), 0);
}

TEST_F(RefPageTest, TheParchmentGrowsByWholeTiles)
{
    MobileRefPage* page = open(QStringLiteral("history"));
    QWidget* content = page->panel()->findChild<QWidget*>(QStringLiteral("RefContent"));
    ASSERT_NE(content, nullptr);
    const double s = page->s();
    const int tiles = page->tile_count();
    auto* filler = new QWidget(content);
    // The filler is 2 px taller than one scaled tile, so the slack in the last tile cannot absorb
    // it and the count must rise.
    filler->setFixedHeight(int(std::lround(G::HIST_TILE.height() * s)) + 2);
    content->layout()->addWidget(filler);
    settle();
    EXPECT_EQ(page->tile_count(), tiles + 1);
    auto* end = page->panel()->findChild<QWidget*>(QStringLiteral("Band_hist_end"));
    ASSERT_NE(end, nullptr);
    // The panel ends where the closing band ends. The tolerance covers the rounding of scaled
    // heights to whole pixels.
    EXPECT_NEAR(page->panel()->height(), end->y() + G::HIST_END.height() * s, 1.5);
    // Deleting the widget also takes it out of its layout, so the content shrinks and the added
    // tile must go away again.
    delete filler;
    settle();
    EXPECT_EQ(page->tile_count(), tiles);
}

struct AboutCase {
    const char* name;
    const char* text;
    const char* bbcode;
};

class AboutText : public ::testing::TestWithParam<AboutCase> {};

TEST_P(AboutText, TopicTextsBecomeRichText)
{
    EXPECT_EQ(MobileRefContents::_about_bbcode(QString::fromUtf8(GetParam().text)),
              QString::fromUtf8(GetParam().bbcode));
}

// A lead of sixty characters or fewer before a blank line is dropped, as with "Curto.". An opening
// bracket in the text turns into [lb], so it cannot start a tag, while headings and the leading
// name get tags of their own.
INSTANTIATE_TEST_SUITE_P(
    Topics, AboutText,
    ::testing::Values(
        AboutCase{"ShortLeadDropped", "Curto.\n\nO resto do texto.", "O resto do texto."},
        AboutCase{"LongLeadKept",
                  "Um primeiro parágrafo que passa com folga dos sessenta caracteres de limite.\n\nMais.",
                  "Um primeiro parágrafo que passa com folga dos sessenta caracteres de limite.\n\nMais."},
        AboutCase{"Bracket", "a [b] c", "a [lb]b] c"},
        AboutCase{"Heading", "## TÍTULO\nlinha", "[color=#f3c55a][b]TÍTULO[/b][/color]\nlinha"},
        AboutCase{"NameAndBullet", "VELDOR Rivoru · xadrez",
                  "[color=#f3c55a][b]VELDOR Rivoru[/b][/color]  •  xadrez"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AboutHtml, OutsideMarkupStaysText)
{
    // Angle brackets are escaped and a colour tag typed in the source stays visible as plain
    // characters, so topic text cannot bring in its own formatting.
    const QString html = MobileRefContents::about_html(QStringLiteral("<b>x</b> [color=#fff]y"));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("[color=#fff]y")));
}

struct RenderCase {
    const char* page;
    const char* back;  // the back hotspot's caption
};

// RefPageTest already derives from the gtest base class, so the parameter comes through
// WithParamInterface. TestWithParam would bring in that base a second time.
class ArtPageRender : public RefPageTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(ArtPageRender, TheBackButtonIsPaintedUnderItsHotspotAndLeadsHome)
{
    MobileRefPage* page = open(QString::fromLatin1(GetParam().page));
    auto* hot = page->panel()->findChild<MobileHotspot*>(
        MobileHotspot::name_for(QString::fromLatin1(GetParam().back)));
    ASSERT_NE(hot, nullptr);
    EXPECT_TRUE(hot->has_glow_art());
    const QImage shot = grab(QStringLiteral("phone_page_") + QString::fromLatin1(GetParam().page));
    const QPoint at = hot->mapTo(window.get(), hot->rect().center());
    // Widget positions are in logical pixels and the picture is in device pixels: at a ratio of 2,
    // the point (100, 50) is read at (200, 100).
    const QColor c = shot.pixelColor(at * shot.devicePixelRatio());
    // The painted back buttons are wine lacquer: red well above blue.
    EXPECT_GT(c.red(), c.blue() + 20) << c.name().toStdString();
    hot->click();
    settle();
    EXPECT_EQ(hub->page, "main");
}

INSTANTIATE_TEST_SUITE_P(Pages, ArtPageRender,
                         ::testing::Values(RenderCase{"mais", "VOLTAR"}, RenderCase{"about", "VOLTAR"},
                                           RenderCase{"history", "VOLTAR"},
                                           RenderCase{"ranking", "VOLTAR"}, RenderCase{"bot", "VOLTAR"},
                                           RenderCase{"profile", "VOLTAR"}),
                         [](const auto& info) { return std::string(info.param.page); });

TEST_F(RefPageTest, MaisRowsPressTheDeskEntries)
{
    MobileRefPage* page = open(QStringLiteral("mais"));
    auto* settings = page->panel()->findChild<QPushButton*>(QStringLiteral("Ref_CONFIGURAÇÕES"));
    ASSERT_NE(settings, nullptr);
    settings->click();
    settle();
    EXPECT_EQ(hub->page, "settings");
    // The settings click left this page, so it is opened again and the next row is looked up in
    // the current panel.
    page = open(QStringLiteral("mais"));
    // The spy must exist before the click, because it records just the signals sent after it is
    // made.
    QSignalSpy quit(hub, &MainHub::quit_requested);
    page->panel()->findChild<QPushButton*>(QStringLiteral("Ref_SAIR"))->click();
    EXPECT_EQ(quit.count(), 1);
}

TEST_F(RefPageTest, TheProfileLocalNameFallsBackToJogadorAndIsSaved)
{
    MobileRefPage* page = open(QStringLiteral("profile"));
    auto* field = page->panel()->findChild<QLineEdit*>(QStringLiteral("LocalNameMobile"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->maxLength(), 20);
    // With the old text selected, the first key replaces it. The typed spaces stay out of the
    // player name, which becomes "Ana".
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("  Ana  "));
    EXPECT_EQ(hub->player_name, "Ana");
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(hub->player_name, "Jogador");
    // Nothing settles between the key press and this read, so the name must already be in the file
    // when the edit has been handled.
    QFile saved(dir.filePath(QStringLiteral("home_preferences.cfg")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Jogador"));
    EXPECT_NE(page->panel()->findChild<QWidget*>(QStringLiteral("ProfileBackEnd")), nullptr);
}

TEST_F(RefPageTest, AskOnceAsksAtMostOnceIn600Ms)
{
    qint64 now = 10000;
    // The clock reads the local variable by reference, so raising it moves time on without any
    // waiting.
    mobile()->set_ask_clock_for_tests([&now] { return now; });
    QPushButton apply;
    QSignalSpy pressed(&apply, &QPushButton::clicked);
    mobile()->_ask_once(&apply);
    EXPECT_EQ(pressed.count(), 1);
    // At 10599 the press is refused and at 10600 it goes through. The refused press must not
    // restart the wait, or the last one would come just 1 ms into a new one.
    now += 599;
    mobile()->_ask_once(&apply);
    EXPECT_EQ(pressed.count(), 1);
    now += 1;
    mobile()->_ask_once(&apply);
    EXPECT_EQ(pressed.count(), 2);
}

}  // namespace
}  // namespace hub::testing
