/*
 * Checks the phone HUD in three layers: pure geometry, texts and tile states, and finally real
 * buttons. The layout functions take a view size and a safe area and return rectangles scaled by
 * one factor k from a reference drawing, so the tests recompute k and compare positions with it.
 * An empty rectangle means that an element is not shown. Texts are compared after their markup has
 * been resolved, and tile visibility and captions follow from a plain State value. The button test
 * alone builds widgets, with a host whose callback counts taps.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextDocument>

#include "ranked/mobile_hud_button.h"
#include "ranked/mobile_hud_layout.h"
#include "ranked/mobile_hud_texts.h"
#include "ranked/mobile_match_hud.h"
#include "ranked/skin_host.h"

namespace {

using ranked::MobileHudActions;
using ranked::MobileHudLayout;
using ranked::MobileHudTexts;

// Renders the markup as a reader would see it and collapses line breaks and repeated spaces, so
// the tests depend on neither tags nor spacing. Text that should have been escaped but was not
// would disappear here as a tag.
QString plain(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().simplified();
}

// The tighter side sets the scale. For 390 x 844 that is the width, 390 / 757 = 0.515, and for 480
// x 640 the height, 640 / 1195 = 0.536. Spare height goes to the header, the move line and taller
// plates, and the move line also needs a bot game.
TEST(MobileHudLayout, PortraitAtFixedSizes)
{
    const struct {
        QSizeF view;
        bool bot;
        bool header;    // shown
        bool moves;     // shown
        bool grown;     // plates grew by 4 px or more
    } cases[] = {
        {{390, 844}, true, true, true, true},     // a tall phone
        {{390, 844}, false, true, false, true},
        {{480, 640}, true, false, false, false},  // short: nothing to spare
    };
    for (const auto& c : cases) {
        const QRectF safe(QPointF(0, 0), c.view);
        const auto p = MobileHudLayout::portrait_layout(c.view, safe, c.bot, true);
        const double k = std::min(c.view.width() / 757.0, c.view.height() / 1195.0);
        EXPECT_NEAR(p.k, k, 1e-9);
        EXPECT_NEAR(p.nav_top, c.view.height() - 160 * k, 1e-9);
        EXPECT_EQ(!p.header.isEmpty(), c.header) << c.view.width() << "x" << c.view.height();
        EXPECT_EQ(!p.moves.isEmpty(), c.moves) << c.view.width() << "x" << c.view.height();
        EXPECT_EQ(p.card_grow >= 4, c.grown);
        // Growth is capped at 32 % of the 118-unit plate height: about 19 px at k = 0.515.
        EXPECT_LE(p.card_grow, 0.32 * 118 * k + 1e-9);
        // The board is the mapped reference board, centred across the screen.
        EXPECT_NEAR(p.board.width(), 687.5 * k, 1e-9);
        // The reference board is not exactly central: 123.5 + 343.75 - 470.5 is -3.25 units, which
        // puts it about 1.7 px left of the middle at k = 0.515.
        EXPECT_NEAR(p.board.center().x(), c.view.width() / 2 + (123.5 + 687.5 / 2 - 470.5) * k, 1e-6);
        // Plates stay inside the safe area and hold their avatar.
        for (const auto* plate : {&p.top, &p.bottom}) {
            EXPECT_GE(plate->card.left(), 4 - 1e-9);
            EXPECT_LE(plate->card.right(), c.view.width() - 4 + 1e-9);
            EXPECT_TRUE(plate->card.contains(plate->avatar.center()));
            EXPECT_NEAR(plate->avatar.width(), plate->avatar.height(), 1e-9);
        }
        // The top plate lies above the board and the bottom one below it.
        EXPECT_LE(p.top.card.bottom(), p.board.top() + 1);
        EXPECT_GE(p.bottom.card.top(), p.board.bottom() - 1);
    }
}

TEST(MobileHudLayout, ACardWiderThanTheSafeAreaIsClampedWithItsInsides)
{
    // 757 units of core fit the width; the bottom card (772) is wider than the screen.
    const QSizeF view(360, 900);
    const auto p = MobileHudLayout::portrait_layout(view, QRectF(QPointF(0, 0), view), false, true);
    // At k = 360 / 757 the card would take about 367 px, but only 352 remain between the 4 px
    // margins, so it is pinned to both.
    EXPECT_NEAR(p.bottom.card.left(), 4, 1e-9);
    EXPECT_NEAR(p.bottom.card.right(), 356, 1e-9);
    const auto wide = MobileHudLayout::portrait_layout({900, 2000}, QRectF(0, 0, 900, 2000), false, true);
    // Dividing by k turns the fonts into reference units, so the two screens can be compared. The
    // margins are fixed in pixels and cost the small screen more: about 740 units remain there
    // against 750 on the wide one.
    EXPECT_LT(p.bottom.name_font / p.k, wide.bottom.name_font / wide.k);  // shrunk with the clamp
}

// The height usually sets the scale, but the width has to leave 296 px for the sides. At 844 x 390
// k is 390 / 772 = 0.505, while at 600 x 600 the width wins with 304 / 750 = 0.405.
TEST(MobileHudLayout, LandscapeAndTheSquareScreen)
{
    EXPECT_FALSE(MobileHudLayout::portrait({600, 600}));  // a square screen is landscape
    const struct {
        QSizeF view;
    } cases[] = {{{844, 390}}, {{1280, 720}}, {{600, 600}}};
    for (const auto& c : cases) {
        const QRectF safe(QPointF(0, 0), c.view);
        const auto l = MobileHudLayout::landscape_layout(c.view, safe);
        const double k = std::min(c.view.height() / 772, std::max(0.2, (c.view.width() - 296) / 750));
        EXPECT_NEAR(l.k, k, 1e-9);
        EXPECT_NEAR(l.frame.center().x(), c.view.width() / 2, 1e-9);
        EXPECT_NEAR(l.board.width(), 687.5 * k, 1e-9);
        // 11.5 % of the height, held between 38 and 54: a height of 390 gives 44.85, while 600 and
        // 720 both reach the upper limit.
        EXPECT_NEAR(l.side, std::clamp(0.115 * c.view.height(), 38.0, 54.0), 1e-9);
        EXPECT_NEAR(l.tab.right(), c.view.width(), 1e-9);
        // The two plates share a column here, so they must keep at least 6 px between them.
        EXPECT_GE(l.bottom.card.top(), l.top.card.bottom() + 6 - 1e-9);
        EXPECT_GE(l.right_col.width(), 60 - 1e-9);
        // The art covers the screen.
        EXPECT_TRUE(l.art.contains(QRectF(QPointF(0, 0), c.view).adjusted(1, 1, -1, -1)));
    }
}

TEST(MobileHudTexts, HeaderMovesLineAndSheet)
{
    EXPECT_EQ(MobileHudTexts::header("ranked", ""), "RANKED");
    EXPECT_EQ(MobileHudTexts::header("ranked", "Rápida"), "RANKED  ·  RÁPIDA");
    EXPECT_EQ(MobileHudTexts::header("casual", ""), "CASUAL");
    // The bot header ignores the mode name given to it, and an unknown kind such as home yields no
    // header.
    EXPECT_EQ(MobileHudTexts::header("bot", "x"), "TREINO CONTRA O COMPUTADOR");
    EXPECT_EQ(MobileHudTexts::header("home", "x"), "");

    EXPECT_EQ(plain(MobileHudTexts::moves_line({}, 14)), "LANCES a partida começa com as BRANCAS");
    const QStringList seven{"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "O-O"};
    EXPECT_EQ(plain(MobileHudTexts::moves_line(seven, 14)),
              "LANCES 1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. O-O");
    QStringList eight = seven;
    // The eighth half-move pushes out the whole first move, not just one half, so the line still
    // starts with a White move under its true number.
    eight << "Nf6";
    EXPECT_EQ(plain(MobileHudTexts::moves_line(eight, 14)),
              "LANCES 2. Nf3 Nc6 3. Bb5 a6 4. O-O Nf6");
    // Move text is shown literally, so <i> must survive as characters. A closing square bracket
    // comes out as a round one.
    EXPECT_EQ(plain(MobileHudTexts::moves_line({"<i>", "e5]"}, 14)), "LANCES 1. <i> e5)");

    EXPECT_EQ(plain(MobileHudTexts::sheet({})),
              "LANCES (toque para fechar) A partida começa com as BRANCAS.");
    const QString sheet = plain(MobileHudTexts::sheet({"e4", "e5", "Nf3"}));
    EXPECT_TRUE(sheet.endsWith("2. Nf3")) << sheet.toStdString();  // White's move alone
}

TEST(MobileHudActions, TilesAndCaptionsByState)
{
    MobileHudActions::State bot;
    bot.mode = "bot";
    bot.restart_visible = true;
    bot.fullscreen_visible = true;
    const auto shown = [](const MobileHudActions::State& s) {
        QStringList out;
        // Walks ids() in order, so the comparison below fixes the sequence of the tiles as well as
        // their presence.
        for (const QString& id : MobileHudActions::ids())
            if (MobileHudActions::shown(id, s)) out << id;
        return out;
    };
    EXPECT_EQ(shown(bot), QStringList({"resign", "music", "fx", "full"}));
    EXPECT_EQ(MobileHudActions::caption("resign", bot), "Desistir");
    // The same tile changes its caption once the bot game is over; its id stays resign.
    bot.bot_over = true;
    EXPECT_EQ(MobileHudActions::caption("resign", bot), "Jogar de novo");

    MobileHudActions::State online;
    online.mode = "ranked";
    online.in_match = true;
    online.status = "playing";
    online.restart_visible = true;
    online.voice_visible = online.listen_visible = online.leave_visible = true;
    online.chat_active = true;
    online.mark_visible = true;
    online.analyze_visible = true;
    online.fullscreen_visible = true;
    EXPECT_EQ(shown(online).size(), 11);
    // The pair is columns, then rows, with at most four columns: 11 tiles need three rows and 5
    // need two. Zero tiles still give 1 by 1, so neither number is ever zero in these cases.
    EXPECT_EQ(MobileHudActions::grid(11), qMakePair(4, 3));
    EXPECT_EQ(MobileHudActions::grid(0), qMakePair(1, 1));
    EXPECT_EQ(MobileHudActions::grid(5), qMakePair(4, 2));

    // Each row changes one thing in the online state and names the caption that must follow. The
    // microphone tile has four captions, so it also tells the player what a press would do when
    // voice is down.
    const struct {
        const char* id;
        std::function<void(MobileHudActions::State&)> set;
        const char* caption;
    } captions[] = {
        {"draw", [](auto&) {}, "Oferecer\nempate"},
        {"draw", [](auto& s) { s.own_draw_offer = true; }, "Empate\noferecido"},
        {"music", [](auto& s) { s.music_muted = true; }, "Música: NÃO"},
        {"fx", [](auto&) {}, "Efeitos"},
        {"mic", [](auto& s) { s.voice_state = "CONNECTED"; }, "Microfone"},
        {"mic", [](auto& s) { s.voice_state = "MUTED"; }, "Microfone:\nmudo"},
        {"mic", [](auto& s) { s.voice_state = "ERROR"; }, "Voz: tentar\nde novo"},
        {"mic", [](auto& s) { s.voice_state = "DISCONNECTED"; }, "Entrar\nna voz"},
        {"ear", [](auto& s) { s.incoming_muted = true; }, "Ouvir voz: NÃO"},
        {"emotes", [](auto& s) { s.emotes_on = false; }, "Emotes: NÃO"},
        {"mark", [](auto&) {}, "Marcar /\nRevisar"},
    };
    for (const auto& c : captions) {
        // A fresh copy for each row keeps one change from leaking into the next.
        MobileHudActions::State s = online;
        c.set(s);
        EXPECT_EQ(MobileHudActions::caption(c.id, s), QString::fromUtf8(c.caption)) << c.id;
    }
    // No draw tile once the game is no longer being played.
    online.status = "finished";
    // in_match is still set, so the status alone takes the tile away.
    EXPECT_FALSE(MobileHudActions::shown("draw", online));
}

TEST(MobileHudLayout, NavigationButtonsKeepTheirTouchHeight)
{
    const QRectF ref(208, 23, 164, 125);
    const struct {
        double k;
        double height;  // expected
    } cases[] = {{1.0, 125}, {0.5, 62.5}, {0.3, 48}, {0.1, 48}};
    for (const auto& c : cases) {
        const QRectF g = MobileHudLayout::nav_button(ref, {10, 500}, c.k, 48);
        EXPECT_NEAR(g.height(), c.height, 1e-9) << c.k;
        // Grown about the same centre, never across.
        EXPECT_NEAR(g.center().y(), 500 + (23 + 62.5) * c.k, 1e-9) << c.k;
        EXPECT_NEAR(g.width(), 164 * c.k, 1e-9);
    }
}

TEST(MobileHudLayout, TheOpenChatPanelByOrientation)
{
    // Portrait: from the board's top to 4 pixels above the bar, across the safe width.
    const QRectF safe(0, 20, 390, 800);
    const auto p = MobileHudLayout::portrait_layout({390, 844}, safe, false, true);
    const QRectF pc = MobileHudLayout::portrait_chat(p, safe);
    EXPECT_NEAR(pc.top(), p.board.top(), 1e-9);
    EXPECT_NEAR(pc.bottom(), p.nav_top - 4, 1e-9);
    EXPECT_NEAR(pc.width(), 390, 1e-9);

    const struct {
        QSizeF view;
        bool column;  // the right column is wide enough to take it
    } cases[] = {{{1600, 720}, true}, {{844, 390}, true}, {{700, 390}, false}, {{700, 600}, false}};
    for (const auto& c : cases) {
        const QRectF s(QPointF(0, 0), c.view);
        const auto l = MobileHudLayout::landscape_layout(c.view, s);
        const QRectF r = MobileHudLayout::landscape_chat(l, s);
        // 150 px is the width at which the right column can hold the chat. This check confirms
        // that the row really exercises the branch it is meant for.
        EXPECT_EQ(l.right_col.width() >= 150, c.column) << c.view.width();
        if (c.column) {
            EXPECT_EQ(r, l.right_col);
            continue;
        }
        // Half the screen, at most 420 px. Both narrow views are 700 wide, so the box is 350.
        EXPECT_NEAR(r.width(), std::min(420.0, c.view.width() / 2), 1e-9) << c.view.width();
        EXPECT_NEAR(r.right(), l.tab.left() - 6, 1e-9);
        EXPECT_GE(r.height(), 120 - 1e-9);
        // The panel ends 6 px above the chat button unless that would make it shorter than 120 px;
        // then the minimum height wins and it may reach lower.
        EXPECT_LE(r.bottom(), std::max(r.top() + 120, l.chat.top() - 6) + 1e-9);
    }
}

// The box takes 82 % of the board's width and exactly the height it is given. For the first board
// it is 180.4 x 60 around (120, 207). The font size rises with the board, from 14 at 220 px wide
// to 22 at 700.
TEST(MobileHudLayout, TheLinkNoticeBoxIsCentredOnTheBoard)
{
    const struct {
        QRectF board;
        int font;
    } cases[] = {{{10, 100, 220, 214}, 14}, {{0, 0, 400, 390}, 18}, {{50, 50, 700, 680}, 22}};
    for (const auto& c : cases) {
        EXPECT_EQ(MobileHudLayout::link_font(c.board), c.font) << c.board.width();
        const QRectF r = MobileHudLayout::link_box(c.board, 60);
        EXPECT_NEAR(r.width(), 0.82 * c.board.width(), 1e-9);
        EXPECT_NEAR(r.height(), 60, 1e-9);
        EXPECT_NEAR(r.center().x(), c.board.center().x(), 1e-9);
        EXPECT_NEAR(r.center().y(), c.board.center().y(), 1e-9);
    }
}

// Red is multiplied by 1.25 and green by 1.18, each limited by the pixel's alpha, because a
// premultiplied channel may not exceed it. With alpha 110 both 125 and 118 stop at 110, and a
// fully transparent pixel stays empty.
TEST(MobileHudButton, TintBrightensWithinTheAlphaAndPlaysTheTap)
{
    const struct {
        QRgb in;
        QRgb out;
    } cases[] = {
        {qRgba(100, 100, 100, 255), qRgba(125, 118, 100, 255)},
        {qRgba(240, 240, 240, 255), qRgba(255, 255, 240, 255)},  // capped at full colour
        {qRgba(100, 100, 100, 110), qRgba(110, 110, 100, 110)},  // premultiplied: never past alpha
        {qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        // The pixel value is stored as it stands, already premultiplied, so the table's numbers
        // are exactly what multiply() works on.
        img.setPixel(0, 0, c.in);
        ranked::TintEffect::multiply(img, 1.25, 1.18, 1.0);
        const QRgb got = img.pixel(0, 0);
        EXPECT_NEAR(qRed(got), qRed(c.out), 1) << std::hex << c.in;
        EXPECT_NEAR(qGreen(got), qGreen(c.out), 1) << std::hex << c.in;
        // The blue factor is 1.0, so blue must match exactly, while red and green may be off by
        // one through rounding.
        EXPECT_EQ(qBlue(got), qBlue(c.out)) << std::hex << c.in;
        EXPECT_EQ(qAlpha(got), qAlpha(c.out));
    }

    // Every button of the HUD brightens while held and taps once per press.
    QWidget stage;
    stage.resize(390, 844);
    int taps = 0;
    ranked::SkinHost host;
    host.stage = &stage;
    // The counter is captured by reference. It is declared before the HUD, as is the stage, so
    // both outlive it when the test ends.
    host.ui_cue = [&taps] { ++taps; };
    ranked::MobileMatchHud hud;
    hud.setup(host);
    stage.show();
    // One button from each group: the navigation bar, the corner and the tile panel.
    for (QPushButton* b : {hud.nav_button("home"), hud.corner_button("chat"), hud.tile("resign")}) {
        ASSERT_NE(b, nullptr);
        auto* flat = qobject_cast<ranked::MobileHudButton*>(b);
        ASSERT_NE(flat, nullptr) << b->objectName().toStdString();
        // Without a focus policy a tap cannot take the keyboard focus away from another widget.
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        const int before = taps;
        // Press and release are sent separately, so the held state can be observed in between.
        QTest::mousePress(b, Qt::LeftButton);
        EXPECT_TRUE(flat->held_tint());
        EXPECT_DOUBLE_EQ(flat->tint()->r(), 1.25);
        QTest::mouseRelease(b, Qt::LeftButton);
        EXPECT_FALSE(flat->held_tint());
        // Counted after the release, so a cue on both press and release would fail here.
        EXPECT_EQ(taps, before + 1) << b->objectName().toStdString();
    }
}

}  // namespace
