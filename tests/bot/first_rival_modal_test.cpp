/*
 * Checks the modal that offers a first rival: its geometry, computed from the screen size alone,
 * then its behaviour in a real window. The fixture stacks the modal over a plain canvas layer that
 * is also registered for Escape, so a test can tell which of the two took the key. The window
 * tests open the modal with a bot id, an avatar lookup and a crown count, then read back its
 * texts, buttons and signals.
 */
#include "bot/first_rival_modal.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "platform/asset_locator.h"
#include "platform/canvas_layer.h"
#include "platform/fonts.h"
#include "render_dump.h"
#include "ui_kit/esc_stack.h"

namespace {

using bot::FirstRivalModal;

TEST(FirstRivalLayout, PhoneOf540By1200)
{
    const FirstRivalModal::Layout l = FirstRivalModal::layout_for(QSizeF(540, 1200));
    EXPECT_DOUBLE_EQ(l.button_h, 90);
    EXPECT_DOUBLE_EQ(l.art_space, 960);
    EXPECT_DOUBLE_EQ(l.frame_w, 524);
    // The scale is the frame width over the art width, 524 / 842 = 0.622, and the art height 1052
    // times that gives the 655 below.
    EXPECT_NEAR(l.k, 0.622, 0.001);
    EXPECT_NEAR(l.frame_h, 655, 0.5);
    EXPECT_NEAR(l.frame.top(), 166, 0.5);
    EXPECT_NEAR(l.accept.width(), 493, 0.5);
    // QRectF::bottom() is top plus height, without the one-pixel offset of QRect, so the gaps of
    // 12 and 10 hold to 1e-9.
    EXPECT_NEAR(l.accept.top(), l.frame.bottom() + 12, 1e-9);
    EXPECT_NEAR(l.skip.width(), 345, 0.5);
    EXPECT_NEAR(l.skip.height(), 70, 0.5);
    EXPECT_NEAR(l.skip.top(), l.accept.bottom() + 10, 1e-9);
    // No screen yet: laid out for 540 × 1200.
    EXPECT_EQ(FirstRivalModal::layout_for(QSizeF()).frame, l.frame);
    // Buttons never thinner than 52 or taller than 96.
    EXPECT_DOUBLE_EQ(FirstRivalModal::layout_for(QSizeF(390, 600)).button_h, 52);
    EXPECT_DOUBLE_EQ(FirstRivalModal::layout_for(QSizeF(1000, 2000)).button_h, 96);
}

struct RivalFixture : ::testing::Test {
    QWidget window;
    platform::CanvasLayer* below = nullptr;
    FirstRivalModal* modal = nullptr;
    bool below_closed = false;

    void SetUp() override
    {
        platform::Fonts::apply();
        window.resize(540, 1200);
        below = new platform::CanvasLayer(60, &window);
        // This layer reports itself open at all times, so an Escape that the modal lets through
        // must set below_closed.
        ui_kit::EscStack::register_member(below, {.esc_open = [] { return true; },
                                                   .esc_close = [this] { below_closed = true; }});
        modal = new FirstRivalModal(&window);
        window.show();
        QCoreApplication::processEvents();
    }
};

TEST_F(RivalFixture, OffersTheFirstBotWithItsAvatarAndCrowns)
{
    QImage avatar(128, 128, QImage::Format_ARGB32);
    avatar.fill(QColor(0xb0, 0x7a, 0x3a));
    modal->open("madeira", [&](const QString& id) { return id == "madeira_reward" ? avatar : QImage(); },
                50);
    ASSERT_TRUE(modal->is_open());
    const QStringList t = modal->texts();
    EXPECT_TRUE(t.contains("SEU PRIMEIRO"));
    EXPECT_TRUE(t.contains("RIVAL"));
    EXPECT_TRUE(t.contains("BOT MADEIRA"));
    EXPECT_TRUE(t.contains("Vença e ganhe o avatar Rei de Madeira"));
    EXPECT_TRUE(t.contains("+ 50 COROAS"));
    EXPECT_EQ(modal->buttons["accept"]->text(), "DESAFIAR O BOT MADEIRA");
    EXPECT_EQ(modal->buttons["skip"]->text(), "AGORA NÃO");
    // The entrance: from 0.86 and transparent to full size in 0.42 s.
    modal->advance(0);
    EXPECT_NEAR(modal->frame_scale(), 0.86, 1e-9);
    EXPECT_DOUBLE_EQ(modal->frame_alpha(), 0.0);
    // Thirty steps of 1/60 s make 0.5 s, past the 0.42 s entrance, so both values must have
    // stopped at 1 without overshooting.
    for (int i = 0; i < 30; ++i) modal->advance(1.0 / 60);
    EXPECT_NEAR(modal->frame_scale(), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(modal->frame_alpha(), 1.0);
    EXPECT_EQ(modal->frame()->geometry(), modal->layout().frame.toRect());
    test_render::grab(&window, "first_rival");

    QSignalSpy accepted(modal, &FirstRivalModal::accepted);
    QTest::mouseClick(modal->buttons["accept"], Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(modal->is_open());
}

TEST_F(RivalFixture, WithoutCrownsOrRewardTheLinesStayAway)
{
    modal->open("madeira", {}, 0);
    for (const QString& s : modal->texts()) EXPECT_FALSE(s.contains("COROAS"));
    // Opening again without closing replaces the texts. An id with no bot behind it gets wording
    // without a name instead of a refusal.
    modal->open("nobody", {}, 0);
    EXPECT_TRUE(modal->texts().contains("Vença seu primeiro desafio!"));
    EXPECT_EQ(modal->buttons["accept"]->text(), "DESAFIAR O BOT");
    QSignalSpy skipped(modal, &FirstRivalModal::skipped);
    QTest::mouseClick(modal->buttons["skip"], Qt::LeftButton);
    EXPECT_EQ(skipped.count(), 1);
    EXPECT_FALSE(modal->is_open());
}

TEST_F(RivalFixture, EscapeSkipsOnceThenReachesTheLayerBelow)
{
    QSignalSpy skipped(modal, &FirstRivalModal::skipped);
    modal->open("madeira", {}, 50);
    EXPECT_TRUE(ui_kit::EscStack::handle(&window));
    EXPECT_EQ(skipped.count(), 1);
    EXPECT_FALSE(below_closed);
    // The modal closed on the first Escape, so the second one passes it by: skipped stays at 1 and
    // the layer below answers.
    EXPECT_TRUE(ui_kit::EscStack::handle(&window));
    EXPECT_EQ(skipped.count(), 1);
    EXPECT_TRUE(below_closed);
    EXPECT_FALSE(modal->esc_close());
}

}  // namespace

namespace {

TEST(FirstRivalArt, PaintedAtItsReferenceSize)
{
    // The layout derives its scale from this width, so art of another size would no longer fit the
    // computed frame.
    const QImage art(platform::AssetLocator().path(FirstRivalModal::ART_PATH));
    EXPECT_EQ(art.size(), QSize(842, 1052));
}

}  // namespace
