// Plays each pair of neighbouring ladder rungs against each other with the real UCI engine,
// configured by the packaged catalog exactly as a ladder match is: the bot's options, its go
// line and the catalog's final choice (random move, weaker line or the engine's move) with a
// seeded generator. Every pair plays the same short openings with both colours; a game that
// reaches the ply cap is judged by material. Prints the stronger rung's score for each pair
// and, on the last line, the smallest of them as "ladder_min_score=<0..1>".
//
//   bench_ladder [--games N] [--cap PLIES] [--pair I] [--assets DIR]
//
// --games: openings per pair (each played with both colours); --pair: only the pair of rungs
// I-1 and I; --assets: a folder holding bot/bot_ladder.json to use instead of the packaged one.
// The engine is $VELDOR_STOCKFISH, else "stockfish" on the PATH or in the games folder.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "chess/notation.h"
#include "bot/bot_ladder.h"
#include "chess/rules.h"
#include "platform/asset_locator.h"
#include "uci_player.h"

namespace {

using bot::BotLadder;

// Short, common openings, so that the games of a pair differ from the first move.
const std::vector<std::vector<const char*>> OPENINGS{
    {"e2e4", "e7e5", "g1f3", "b8c6"}, {"d2d4", "d7d5", "c2c4", "e7e6"},
    {"e2e4", "c7c5", "g1f3", "d7d6"}, {"c2c4", "e7e5", "b1c3", "g8f6"},
    {"e2e4", "e7e6", "d2d4", "d7d5"}, {"d2d4", "g8f6", "c2c4", "g7g6"},
    {"e2e4", "c7c6", "d2d4", "d7d5"}, {"g1f3", "d7d5", "g2g3", "c8g4"},
    {"e2e4", "d7d5", "e4d5", "d8d5"}, {"d2d4", "f7f5", "g2g3", "g8f6"},
    {"b1c3", "e7e5", "e2e4", "g8f6"}, {"e2e4", "g7g6", "d2d4", "f8g7"},
};

inline constexpr int DEFAULT_GAMES = 8;  // openings per pair
inline constexpr int DEFAULT_CAP = 100;  // plies before judging by material

struct Options {
    int games = DEFAULT_GAMES;
    int cap = DEFAULT_CAP;
    int pair = -1;
    QString assets;
};

struct PairResult {
    QString lower;
    QString upper;
    double upper_points = 0.0;
    int games = 0;
    int decided_by_material = 0;
    int engine_misses = 0;
    qint64 ms = 0;
};

int material(const chess::Rules& position, char color)
{
    int total = 0;
    position.board.for_each([&](chess::Cell, chess::Piece p) {
        if (p.color != color) return;
        switch (p.kind) {
            case 'P':
                total += 1;
                break;
            case 'N':
            case 'B':
                total += 3;
                break;
            case 'R':
                total += 5;
                break;
            case 'Q':
                total += 9;
                break;
            default:
                break;
        }
    });
    return total;
}

QStringList legal_uci(const chess::Rules& position)
{
    QStringList moves;
    for (const chess::Move& m : position.legal_moves())
        moves.append(QString::fromStdString(chess::Notation::uci_of(position, m)));
    return moves;
}

// One game; answers White's points (1, 0.5 or 0).
double play_game(UciPlayer& white, const QString& white_id, UciPlayer& black,
                 const QString& black_id, const std::vector<const char*>& opening, int cap,
                 std::mt19937& rng, PairResult& stats)
{
    chess::Rules position;
    position.reset();
    for (const char* uci : opening) {
        const auto move = chess::Notation::uci_to_move(uci);
        if (!move || !position.play(*move)) break;
    }
    white.new_game();
    black.new_game();
    while (position.ply < cap) {
        const std::string outcome = position.outcome();
        if (outcome == "mate") return position.turn == chess::WHITE ? 0.0 : 1.0;
        if (!outcome.empty()) return 0.5;

        const bool white_moves = position.turn == chess::WHITE;
        UciPlayer& side = white_moves ? white : black;
        const QString& id = white_moves ? white_id : black_id;
        const QString fen = QString::fromStdString(chess::Notation::fen(position));
        const QStringList legal = legal_uci(position);
        QString chosen;
        if (const auto answer = side.search(fen, BotLadder::go_command(id)))
            chosen = BotLadder::pick(id, *answer, legal, rng).move;
        if (!legal.contains(chosen)) {
            // The controller would fall back to the built-in search; here the first legal
            // move keeps the game going, and the miss is counted.
            ++stats.engine_misses;
            chosen = legal.first();
        }
        for (const chess::Move& m : position.legal_moves()) {
            if (chess::Notation::uci_of(position, m) == chosen.toStdString()) {
                position.play(m);
                break;
            }
        }
    }
    const std::string outcome = position.outcome();
    if (outcome == "mate") return position.turn == chess::WHITE ? 0.0 : 1.0;
    if (!outcome.empty()) return 0.5;
    ++stats.decided_by_material;
    const int lead = material(position, chess::WHITE) - material(position, chess::BLACK);
    return lead > 0 ? 1.0 : lead < 0 ? 0.0 : 0.5;
}

PairResult play_pair(const QString& engine, const QString& lower, const QString& upper,
                     int pair_index, const Options& options)
{
    PairResult result{lower, upper};
    QElapsedTimer clock;
    clock.start();
    UciPlayer low;
    UciPlayer high;
    if (!low.start(engine, BotLadder::uci_options(lower)) ||
        !high.start(engine, BotLadder::uci_options(upper))) {
        std::fprintf(stderr, "engine did not start for %s / %s\n", qPrintable(lower),
                     qPrintable(upper));
        return result;
    }
    for (int g = 0; g < options.games; ++g) {
        const auto& opening = OPENINGS[std::size_t(g) % OPENINGS.size()];
        for (int upper_white = 0; upper_white < 2; ++upper_white) {
            std::mt19937 rng(std::uint32_t(1000 * pair_index + 10 * g + upper_white));
            const double white_points =
                upper_white ? play_game(high, upper, low, lower, opening, options.cap, rng, result)
                            : play_game(low, lower, high, upper, opening, options.cap, rng, result);
            result.upper_points += upper_white ? white_points : 1.0 - white_points;
            ++result.games;
        }
    }
    result.ms = clock.elapsed();
    return result;
}

QString find_engine()
{
    const QString env = qEnvironmentVariable("VELDOR_STOCKFISH");
    if (!env.isEmpty() && QFileInfo(env).isExecutable()) return env;
    QString found = QStandardPaths::findExecutable(QStringLiteral("stockfish"));
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QStringLiteral("stockfish"),
                                               {QStringLiteral("/usr/games")});
    return found;
}

Options parse_options(const QStringList& args)
{
    Options o;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString& flag = args[i];
        const QString& value = args[i + 1];
        if (flag == u"--games") o.games = std::max(1, value.toInt());
        if (flag == u"--cap") o.cap = std::max(10, value.toInt());
        if (flag == u"--pair") o.pair = value.toInt();
        if (flag == u"--assets") o.assets = value;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options options = parse_options(app.arguments());
    if (!options.assets.isEmpty()) BotLadder::reload(platform::AssetLocator({options.assets}));

    const QString engine = find_engine();
    if (engine.isEmpty()) {
        std::fprintf(stderr, "no UCI engine: set VELDOR_STOCKFISH\n");
        return 2;
    }
    const QStringList ids = BotLadder::ids();
    if (ids.size() < 2) {
        std::fprintf(stderr, "the ladder catalog has fewer than two bots\n");
        return 2;
    }

    // Every pair on its own thread with its own two engines.
    std::vector<PairResult> results(std::size_t(ids.size() - 1));
    std::vector<std::unique_ptr<QThread>> threads;
    std::mutex print;
    for (qsizetype i = 1; i < ids.size(); ++i) {
        if (options.pair >= 0 && options.pair != i) continue;
        threads.emplace_back(QThread::create([&, i] {
            results[std::size_t(i - 1)] = play_pair(engine, ids[i - 1], ids[i], int(i), options);
            const PairResult& r = results[std::size_t(i - 1)];
            const std::lock_guard lock(print);
            std::fprintf(stderr, "  done %s vs %s in %.1f s\n", qPrintable(r.upper),
                         qPrintable(r.lower), double(r.ms) / 1000.0);
        }));
        threads.back()->start();
    }
    for (auto& t : threads) t->wait();

    double min_score = 1.0;
    std::printf("engine: %s; %d openings x 2 colours per pair, cap %d plies\n", qPrintable(engine),
                options.games, options.cap);
    for (qsizetype i = 1; i < ids.size(); ++i) {
        if (options.pair >= 0 && options.pair != i) continue;
        const PairResult& r = results[std::size_t(i - 1)];
        const double score = r.games ? r.upper_points / r.games : 0.0;
        min_score = std::min(min_score, score);
        std::printf("%-14s vs %-14s score=%.3f (%.1f/%d, %d by material, %d engine misses)\n",
                    qPrintable(r.upper), qPrintable(r.lower), score, r.upper_points, r.games,
                    r.decided_by_material, r.engine_misses);
    }
    std::printf("ladder_min_score=%.3f\n", min_score);
    return 0;
}
