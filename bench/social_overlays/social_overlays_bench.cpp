#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "emote/emote_fx.h"
#include "platform/frame_clock.h"
#include "social/chat_bubble.h"
#include "social/emote_banner.h"

namespace {

const char* const PHRASES[] = {"Olá!", "Boa jogada!", "Interessantíssima partida", "O rei chegou!",
                               "Sensacional inacreditável", "Obrigado!"};

// An emote arrives: the banner is made at a portrait's height, its phrase fitted to the plate,
// and drawn for the first time. Goal: well inside one frame, 2 ms.
void MakeBanner(benchmark::State& state)
{
    QWidget window;
    window.resize(1920, 1080);
    window.show();
    QImage frame(QSize(700, 100), QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        const double h = 44 + (i % 5) * 10;  // the banner's height follows the portrait's
        std::unique_ptr<social::EmoteBanner> b(social::EmoteBanner::make(
            QString::fromUtf8(PHRASES[i % 6]), QStringLiteral("emote_boa_jogada"), h, &window));
        b->show();
        b->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        ++i;
    }
}
BENCHMARK(MakeBanner)->Unit(benchmark::kMillisecond);

// One frame while a banner shows: its icon moves, so the banner's area is drawn again.
// Goal: 0.5 ms.
void BannerFrame(benchmark::State& state)
{
    QWidget window;
    window.resize(1920, 1080);
    platform::FrameClock clock;
    social::EmoteBanner* b =
        social::EmoteBanner::make(QStringLiteral("Boa jogada!"), QStringLiteral("emote_boa_jogada"), 84, &window);
    b->bind_clock(&clock);
    b->move(1500, 700);
    window.show();
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    window.render(&frame);
    const QRect area = b->geometry();
    for (auto _ : state) {
        clock.step(0.016);
        window.render(&frame, area.topLeft(), QRegion(area));
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BannerFrame)->Unit(benchmark::kMicrosecond);

// A text message on a phone: the bubble is made (name and text cut, text wrapped) and drawn
// for the first time. Goal: 2 ms.
void MakeBubble(benchmark::State& state)
{
    QWidget window;
    window.resize(412, 915);
    window.show();
    QImage frame(QSize(420, 200), QImage::Format_ARGB32_Premultiplied);
    const QString texts[] = {QStringLiteral("oi"), QStringLiteral("essa foi por pouco, quase perdi a dama"),
                             QString(QStringLiteral("palavra ")).repeated(30)};
    int i = 0;
    for (auto _ : state) {
        std::unique_ptr<social::ChatBubble> b(
            social::ChatBubble::make(QStringLiteral("rival"), texts[i % 3], 296, i % 2 == 0, &window));
        b->show();
        b->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        ++i;
    }
}
BENCHMARK(MakeBubble)->Unit(benchmark::kMillisecond);

// One frame of a bubble fading: only its picture is copied at a new opacity. Goal: 0.3 ms.
void BubbleFadeFrame(benchmark::State& state)
{
    QWidget window;
    window.resize(412, 915);
    social::ChatBubble* b = social::ChatBubble::make(
        QStringLiteral("rival"), QStringLiteral("boa partida, até a próxima!"), 296, false, &window);
    b->move(12, 600);
    window.show();
    QImage frame(QSize(412, 915), QImage::Format_ARGB32_Premultiplied);
    window.render(&frame);
    const QRect area = b->geometry();
    double t = 0;
    for (auto _ : state) {
        t += 0.016;
        if (t > 0.55) t = 0;
        b->set_opacity(t / 0.55);
        window.render(&frame, area.topLeft(), QRegion(area));
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BubbleFadeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
