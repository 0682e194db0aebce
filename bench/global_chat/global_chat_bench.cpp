#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

#include "account/account_service.h"
#include "platform/frame_clock.h"
#include "social/global_chat_ui.h"

namespace {

QJsonObject line(int i)
{
    static const char* const names[] = {"Ana", "Beto", "Caio", "Dora", "Eli"};
    return {
        {"id", i},
        {"user_id", QStringLiteral("u%1").arg(i % 5)},
        {"nickname", QString::fromLatin1(names[i % 5])},
        {"title", ""},
        {"ts", "2027-01-01T12:00:00"},
        {"text",
         QStringLiteral("Mensagem %1: alguém pra uma partida rápida de 5 minutos agora?").arg(i)},
        {"channel", "geral"}};
}

QJsonObject history()
{
    QJsonArray lines;
    for (int i = 0; i < social::GlobalChatUi::CAP; ++i) lines.append(line(i));
    return {{"type", "gchat_history"}, {"messages", lines}, {"can_send", true}, {"online", 200}};
}

struct Window {
    explicit Window(QSize size) : frame(size, QImage::Format_ARGB32_Premultiplied)
    {
        root.resize(size);
        root.show();
        chat = new social::GlobalChatUi(&root);
        chat->setup(nullptr, &account, nullptr, &clock);
    }
    void draw()
    {
        QApplication::processEvents();
        root.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    QWidget root;
    platform::FrameClock clock;
    account::AccountService account;
    social::GlobalChatUi* chat = nullptr;
    QImage frame;
};

// Opening the kept chat as the server's 240-line history comes, to its first drawn frame.
// Goal: at most 100 ms.
void OpenWith240Lines(benchmark::State& state)
{
    Window w(QSize(int(state.range(0)), int(state.range(1))));
    const QJsonObject h = history();
    for (auto _ : state) {
        w.chat->show_chat();
        w.chat->receive(h);
        w.clock.step(1.0);
        w.draw();
        state.PauseTiming();
        w.chat->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenWith240Lines)->Args({1920, 1080})->Args({390, 844})->Unit(benchmark::kMillisecond);

// One frame of the window while a line arrives in the shown channel of a full chat: the line
// kept, its row added and the oldest dropped, the list scrolled and drawn. Goal: at most 4 ms.
void FrameWhileALineArrives(benchmark::State& state)
{
    Window w(QSize(int(state.range(0)), int(state.range(1))));
    w.chat->show_chat();
    w.chat->receive(history());
    w.clock.step(1.0);
    w.draw();
    int next = social::GlobalChatUi::CAP;
    for (auto _ : state) {
        QJsonObject m = line(next++);
        m.insert("type", "gchat_msg");
        w.chat->receive(m);
        w.clock.step(0.016);
        w.draw();
    }
}
BENCHMARK(FrameWhileALineArrives)
    ->Args({1920, 1080})
    ->Args({390, 844})
    ->Unit(benchmark::kMillisecond);

// For comparison: a frame of the full chat with nothing arriving.
void FrameAtRest(benchmark::State& state)
{
    Window w(QSize(1920, 1080));
    w.chat->show_chat();
    w.chat->receive(history());
    w.clock.step(1.0);
    w.draw();
    for (auto _ : state) {
        w.clock.step(0.016);
        w.draw();
    }
}
BENCHMARK(FrameAtRest)->Unit(benchmark::kMillisecond);

}  // namespace
