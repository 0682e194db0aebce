#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "analysis/analysis_ui.h"
#include "analysis/review_board.h"
#include "chess/notation.h"
#include "cosmetics/board_colors.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"

namespace {

// An 80-ply game: a knight dance that never repeats its way to a draw claim, with every
// move analysed as "good" and a few weak ones for the dots, moments and training.
analysis::AnalysisReport game(int plies, analysis::MatchRecord* record)
{
    const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8", "b1c3", "b8c6", "c3b1", "c6b8"};
    auto pos = chess::Notation::from_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    analysis::AnalysisReport r;
    r.human_color = QStringLiteral("w");
    r.result = QStringLiteral("draw");
    record->mode = QStringLiteral("bot");
    record->player_name = QStringLiteral("Ana");
    record->opponent_name = QStringLiteral("BOT MADEIRA");
    record->finished = true;
    for (int i = 0; i < plies; ++i) {
        analysis::AnalysedMove m;
        m.ply = i;
        m.uci = QString::fromLatin1(cycle[i % 8]);
        m.color = pos->turn == chess::WHITE ? QStringLiteral("w") : QStringLiteral("b");
        m.fen_before = QString::fromStdString(chess::Notation::fen(*pos));
        const auto mv = chess::Notation::uci_to_move(m.uci.toStdString());
        m.san = QString::fromStdString(chess::Notation::san(*pos, *mv));
        pos->apply_unchecked(*mv, false);
        m.fen_after = QString::fromStdString(chess::Notation::fen(*pos));
        m.move_class = i % 9 == 4 ? QStringLiteral("mistake") : QStringLiteral("good");
        m.best = QStringLiteral("e2e4");
        m.best_san = QStringLiteral("e4");
        m.pv = QStringList{"e2e4", "e7e5", "g1f3"};
        m.signed_after = 0.3 * ((i % 7) - 3);
        m.text_before = QStringLiteral("+0.3");
        m.text_after = QStringLiteral("-0.2");
        record->moves << m.uci;
        r.moves << m;
    }
    r.white = analysis::AnalysisReport::summarize(r.moves, QStringLiteral("w"));
    r.black = analysis::AnalysisReport::summarize(r.moves, QStringLiteral("b"));
    return r;
}

// From the call to the page drawn at 1920 x 1080: the page built, laid out and painted (the
// screen itself is made once per run and reused, as the stage does). Goal: at most 150 ms.
void ReportPageOpens80Plies(benchmark::State& state)
{
    QWidget host;
    host.resize(1920, 1080);
    host.show();
    platform::FrameClock clock;
    analysis::MatchRecord record;
    const analysis::AnalysisReport report = game(80, &record);
    auto* ui = new analysis::AnalysisUi(nullptr, nullptr, nullptr, &host);
    ui->set_clock(&clock);
    for (auto _ : state) {
        ui->open_report(record, report);
        // Layout and the window's paint.
        QCoreApplication::processEvents();
        state.PauseTiming();
        ui->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    delete ui;
    state.counters["plies"] = double(report.moves.size());
}
BENCHMARK(ReportPageOpens80Plies)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of the review board while pieces slide, at the size it takes on a 1920 x 1080
// screen (520 px) and as large as that screen allows (1080 px). Goal: at most 4 ms.
void ReviewBoardSlideFrame(benchmark::State& state)
{
    const int side = int(state.range(0));
    analysis::ReviewBoard board;
    board.resize(side, side);
    board.show();
    const QString a = QStringLiteral("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
    const QString b = QStringLiteral("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4");
    board.show_fen(a, false);
    board.show_fen(b, true, chess::Notation::parse_square("e1"), chess::Notation::parse_square("g1"));
    board.set_arrows({{chess::Notation::parse_square("d2"), chess::Notation::parse_square("d4")}});
    QImage frame(side, side, QImage::Format_ARGB32_Premultiplied);
    board.render(&frame);  // the still picture is made once
    for (auto _ : state) {
        board.progress = 0.5;
        board.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(ReviewBoardSlideFrame)->Arg(520)->Arg(1080)->Unit(benchmark::kMillisecond);

// One frame of the good-try flash: the whole board drawn aside and its colours multiplied.
// Goal: within the same 4 ms frame budget.
void ReviewBoardFlashFrame(benchmark::State& state)
{
    const int side = int(state.range(0));
    analysis::ReviewBoard board;
    board.resize(side, side);
    board.show();
    board.show_fen(QStringLiteral("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"), false);
    QImage frame(side, side, QImage::Format_ARGB32_Premultiplied);
    board.render(&frame);
    board.modulate = {1.15, 1.12, 1.0};
    for (auto _ : state) {
        board.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(ReviewBoardFlashFrame)->Arg(520)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Fonts::apply();
    cosmetics::BoardColors::current_board = QStringLiteral("madeira");
    cosmetics::BoardColors::current_pieces = QStringLiteral("original");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
