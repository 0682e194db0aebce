#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>

#include "account/account_service.h"
#include "social/match_chat.h"

namespace {

class Account : public account::AccountService {
public:
    bool send_server(const QJsonObject&) override { return true; }
};

// A bound chat in its desktop panel beside a 1920 x 1080 window's board.
struct Chat {
    QWidget stage;
    Account account;
    social::MatchChat* chat = nullptr;
    QImage frame{1920, 1080, QImage::Format_ARGB32_Premultiplied};

    Chat()
    {
        stage.resize(1920, 1080);
        chat = new social::MatchChat(&stage);
        chat->setup(&account);
        stage.show();
        chat->bind(QStringLiteral("m1"), QStringLiteral("w"));
        chat->layout(QRectF(660, 100, 880, 880), false, QRectF(0, 0, 1920, 1080));
    }
    static QJsonObject line(int i)
    {
        return {{"type", "chat_msg"}, {"match_id", "m1"}, {"from_color", i % 2 ? "w" : "b"},
                {"nickname", "Rival"}, {"text", QStringLiteral("Mensagem número %1, boa partida!").arg(i)}};
    }
    void draw()
    {
        QCoreApplication::processEvents();
        if (!qEnvironmentVariableIsSet("NO_DRAW")) chat->panel->render(&frame, chat->panel->pos());
    }
};

// One line from the opponent, then the panel drawn (the list scrolled to its end).
void ChatLineArrives(benchmark::State& state)
{
    Chat c;
    QJsonArray history;
    for (int i = 0; i < 60; ++i) history.append(Chat::line(i));
    c.chat->receive({{"type", "chat_history"}, {"match_id", "m1"}, {"messages", history}});
    int i = 0;
    for (auto _ : state) {
        // The shown list grows until the next rebuild: keep it at its cap.
        if (c.chat->lines().size() > 80) {
            state.PauseTiming();
            c.chat->receive({{"type", "chat_history"}, {"match_id", "m1"}, {"messages", history}});
            state.ResumeTiming();
        }
        c.chat->receive(Chat::line(i++));
        c.draw();
        benchmark::DoNotOptimize(c.frame.constBits());
    }
}
BENCHMARK(ChatLineArrives)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The server's 80-line history replaces the list, and the panel is drawn.
void ChatHistoryRebuild(benchmark::State& state)
{
    Chat c;
    QJsonArray history;
    for (int i = 0; i < 80; ++i) history.append(Chat::line(i));
    for (auto _ : state) {
        c.chat->receive({{"type", "chat_history"}, {"match_id", "m1"}, {"messages", history}});
        c.draw();
        benchmark::DoNotOptimize(c.frame.constBits());
    }
    // A look at the panel measured (CHAT_SHOT names the picture file).
    if (qEnvironmentVariableIsSet("CHAT_SHOT")) c.frame.copy(c.chat->panel->geometry()).save(qEnvironmentVariable("CHAT_SHOT"));
}
BENCHMARK(ChatHistoryRebuild)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
