// The match chat inside the whole program's window: frames of a phone bot game while a speech
// bubble fades beside the computer's portrait, drawn as the window draws them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include <algorithm>

#include "hub/main_hub.h"
#include "social/chat_bubble.h"
#include "social/chat_reactions.h"
#include "social/emote_banner.h"
#include "social/match_chat.h"
#include "stage/client_root.h"

namespace {

// Counts the bubble's paints, to show the window really drew it each frame.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

stage::StageOptions options(bool phone = true)
{
    stage::StageOptions o;
    o.run_clock = false;
    o.quit = [] {};
    if (phone) o.user_args = {QStringLiteral("--mobile-test")};
    return o;
}

// A phone bot game with the chat's sheet closed and the computer's text bubble standing.
struct PhoneGame {
    stage::ClientRoot client{options()};
    stage::Stage& stage = *client.stage();
    social::ChatBubble* bubble = nullptr;

    PhoneGame()
    {
        stage.resize(390, 844);
        stage.show();
        client.start();
        emit stage.hub->play_bot_requested(QStringLiteral("easy"), QStringLiteral("w"));
        step(30);
        client.match_chat->show_text_bubble(QStringLiteral("Boa partida! Vamos ver quem leva essa."), false,
                                           QStringLiteral("Computador"));
        bubble = qobject_cast<social::ChatBubble*>(
            client.match_chat->reactions()->item(QStringLiteral("ChatBubble_opp")));
        // The fade is driven by hand, one frame's time at a time, and never reaches its end.
        if (bubble && bubble->fade()) bubble->fade()->pause();
        step(2);
    }
    void step(int n)
    {
        for (int i = 0; i < n; ++i) {
            stage.clock.step(1.0 / 60.0);
            QApplication::processEvents();
        }
    }
    // The fade's next frame: through its fade-in, then its fade-out, over and over.
    void advance(int& frame) const
    {
        const int in_ms = int(social::ChatBubble::FADE_IN_S * 1000);
        const int out_from = int((social::ChatBubble::FADE_IN_S + bubble->stay()) * 1000);
        const int out_ms = int(social::ChatBubble::FADE_OUT_S * 1000) - 20;
        const int ms = (frame * 16) % (in_ms + out_ms);
        bubble->fade()->setCurrentTime(ms < in_ms ? ms : out_from + (ms - in_ms));
        ++frame;
    }
};

// One frame as the window paints it: the fade steps, the frame clock steps, and the window's
// own repaint draws what changed (the bubble's area and anything else that moved), into its
// backing store. Goal: 2 ms.
void PhoneBubbleFadeWindowFrame(benchmark::State& state)
{
    PhoneGame g;
    if (!g.bubble) {
        state.SkipWithError("no bubble");
        return;
    }
    PaintCount count;
    g.bubble->installEventFilter(&count);
    int frame = 0;
    for (auto _ : state) {
        g.advance(frame);
        g.stage.clock.step(1.0 / 60.0);
        QApplication::processEvents();
    }
    state.counters["phone"] = g.client.match_chat->phone();
    state.counters["bubble_paints_per_frame"] = double(count.paints) / double(std::max(1, frame));
    // A look at the window measured (CHAT_SHOT names the picture file).
    if (qEnvironmentVariableIsSet("CHAT_SHOT")) g.stage.grab().save(qEnvironmentVariable("CHAT_SHOT"));
}
BENCHMARK(PhoneBubbleFadeWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frame with the top-level window rendered over the bubble's area (every layer
// under and over it), as a grab of the window would draw it. Goal: 2 ms.
void PhoneBubbleFadeRenderedArea(benchmark::State& state)
{
    PhoneGame g;
    if (!g.bubble) {
        state.SkipWithError("no bubble");
        return;
    }
    QImage frame(g.stage.size(), QImage::Format_ARGB32_Premultiplied);
    const QRect area(g.bubble->mapTo(&g.stage, QPoint(0, 0)), g.bubble->size());
    int n = 0;
    for (auto _ : state) {
        g.advance(n);
        g.stage.clock.step(1.0 / 60.0);
        g.stage.render(&frame, area.topLeft(), QRegion(area),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(PhoneBubbleFadeRenderedArea)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// For scale: the whole phone window rendered with the bubble fading.
void PhoneBubbleFadeWholeWindow(benchmark::State& state)
{
    PhoneGame g;
    if (!g.bubble) {
        state.SkipWithError("no bubble");
        return;
    }
    QImage frame(g.stage.size(), QImage::Format_ARGB32_Premultiplied);
    int n = 0;
    for (auto _ : state) {
        g.advance(n);
        g.stage.clock.step(1.0 / 60.0);
        g.stage.render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(PhoneBubbleFadeWholeWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// On the desktop's wood table: the player's emote banner beside its card, its icon moving with
// the frame clock while the banner fades, painted by the window as it paints. Goal: 2 ms.
void TableBannerFadeWindowFrame(benchmark::State& state)
{
    stage::ClientRoot client{options(false)};
    stage::Stage& stage = *client.stage();
    stage.resize(1920, 1080);
    stage.show();
    client.start();
    emit stage.hub->play_bot_requested(QStringLiteral("easy"), QStringLiteral("w"));
    for (int i = 0; i < 30; ++i) {
        stage.clock.step(1.0 / 60.0);
        QApplication::processEvents();
    }
    client.match_chat->send_emote(QStringLiteral("emote_boa_jogada"));
    auto* banner = qobject_cast<social::EmoteBanner*>(
        client.match_chat->reactions()->item(QStringLiteral("EmoteBubble_me")));
    if (!banner) {
        state.SkipWithError("no banner");
        return;
    }
    // Its own timing is held; the fade is stepped by hand and never ends.
    for (auto* group : banner->findChildren<QSequentialAnimationGroup*>()) group->pause();
    banner->set_scale(1.0);
    PaintCount count;
    banner->installEventFilter(&count);
    int frame = 0;
    for (auto _ : state) {
        banner->set_opacity(0.3 + 0.7 * double(frame % 25) / 24.0);
        ++frame;
        stage.clock.step(1.0 / 60.0);
        QApplication::processEvents();
    }
    state.counters["banner_paints_per_frame"] = double(count.paints) / double(std::max(1, frame));
    if (qEnvironmentVariableIsSet("TABLE_SHOT")) stage.grab().save(qEnvironmentVariable("TABLE_SHOT"));
}
BENCHMARK(TableBannerFadeWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
