/*
 * Maps engine scores to winning chances along a logistic curve and judges moves by the chance they
 * lose. `classify` and `accuracy` expect those chances, not centipawns, so scores go through
 * `win_percent` first.
 */
#include "analysis/analysis_config.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace analysis {

double AnalysisConfig::win_percent(int cp, int mate)
{
    if (mate > 0) return 100.0;
    if (mate < 0) return 0.0;
    const double c = std::clamp(cp, -MATE_CP, MATE_CP);
    // An even score gives 50, +100 gives about 59.1 and -100 about 40.9.
    return 50.0 + 50.0 * (2.0 / (1.0 + std::exp(-K * c)) - 1.0);
}

double AnalysisConfig::signed_pawns(int cp, int mate, char side_to_move)
{
    double pawns = cp / 100.0;
    if (mate != 0) pawns = mate > 0 ? 100.0 : -100.0;
    return side_to_move == 'b' ? -pawns : pawns;
}

std::string AnalysisConfig::eval_text(int cp, int mate, char side_to_move)
{
    char buffer[32];
    if (mate != 0) {
        // Turned to White's view: a mate in 3 for Black, with Black to move, reads "-M3".
        const int m = side_to_move == 'b' ? -mate : mate;
        std::snprintf(buffer, sizeof buffer, m > 0 ? "M%d" : "-M%d", std::abs(m));
        return buffer;
    }
    const double pawns = (side_to_move == 'b' ? -cp : cp) / 100.0;
    if (std::abs(pawns) >= 100.0) return pawns > 0 ? "+99" : "-99";
    std::snprintf(buffer, sizeof buffer, "%+.1f", pawns);
    return buffer;
}

// The order of the tests decides the class, as a move can meet several of them.
std::string_view AnalysisConfig::classify(const MoveFacts& f)
{
    const double loss = std::max(0.0, f.best_win - f.played_win);
    if (f.in_book) return "book";
    if (f.played_mate_against && loss >= INACCURACY) return "blunder";
    if (f.played_is_best || loss < SAME_AS_BEST) {
        const double gap = f.best_win - f.second_win;
        // An unknown second chance (-1) never makes a move unique. With best 80 and second 58 the
        // gap is 22: legendary with a 300 cp sacrifice, brilliant without.
        const bool unique = f.second_win >= 0.0 && gap >= BRILLIANT_GAP;
        if (unique && f.sacrificed_cp >= SACRIFICE_CP && f.best_win <= LEGENDARY_CEILING &&
            gap >= LEGENDARY_GAP) {
            return "legendary";
        }
        if (unique && f.best_win <= BRILLIANT_CEILING) return "brilliant";
        return "best";
    }
    if (loss < EXCELLENT) return "excellent";
    if (loss < GOOD) return "good";
    if (loss < INACCURACY) return "inaccuracy";
    // Comes before the mistake test: best 90 and played 72 lose 18 points, yet count as missed
    // because the mover still stands at 50 or better.
    if ((f.best_was_mate || f.best_win >= DECISIVE) && loss >= MISSED_DROP && f.played_win >= 50.0)
        return "missed";
    if (loss < MISTAKE) return "mistake";
    return "blunder";
}

double AnalysisConfig::accuracy(const std::vector<double>& losses,
                                const std::vector<double>& before_wins)
{
    if (losses.empty()) return 100.0;
    double sum = 0.0;
    double weights = 0.0;
    for (std::size_t i = 0; i < losses.size(); ++i) {
        const double before = i < before_wins.size() ? before_wins[i] : 50.0;
        // Moves from nearly decided positions, at most 5 or at least 95, weigh half.
        const double weight = std::abs(before - 50.0) < 45.0 ? 1.0 : 0.5;
        // A loss of 10 scores 78; from about 45.5 upwards it scores 0.
        sum += weight * std::clamp(100.0 - 2.2 * losses[i], 0.0, 100.0);
        weights += weight;
    }
    return std::clamp(sum / std::max(weights, 0.001), 0.0, 100.0);
}

AnalysisConfig::Profile AnalysisConfig::engine_profile(std::string_view transport, bool training)
{
    const bool builtin = transport == "builtin";
    if (training) return builtin ? TRAINING_FALLBACK_PROFILE : TRAINING_PROFILE;
    return builtin ? ANALYSIS_FALLBACK_PROFILE : ANALYSIS_PROFILE;
}

const AnalysisConfig::MoveClass* AnalysisConfig::find_class(std::string_view id)
{
    for (const MoveClass& c : CLASSES) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

bool AnalysisConfig::is_train_class(std::string_view id)
{
    return std::find(TRAIN_CLASSES.begin(), TRAIN_CLASSES.end(), id) != TRAIN_CLASSES.end();
}

}  // namespace analysis
