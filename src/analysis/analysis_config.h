#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

// The fixed rules that turn an engine's judgement into what the player sees: a winning
// chance, a signed evaluation and its text, one of ten move classes, an accuracy per game,
// and the engine budgets. Plain C++ and pure: every function is class-level and stateless.
//
// Chances, losses and gaps are percentage points (0..100) of winning chance for the side
// that moved. `cp` and `mate` are an engine score from the side to move (mate > 0: it mates,
// mate < 0: it is mated, 0: no mate).
class AnalysisConfig {
public:
    inline static constexpr double K = 0.00368208;
    inline static constexpr double EXCELLENT = 2.0;
    inline static constexpr double GOOD = 5.0;
    inline static constexpr double INACCURACY = 10.0;
    inline static constexpr double MISTAKE = 20.0;
    inline static constexpr double MISSED_DROP = 15.0;
    inline static constexpr double DECISIVE = 85.0;
    inline static constexpr double BRILLIANT_GAP = 12.0;
    inline static constexpr double LEGENDARY_GAP = 20.0;
    inline static constexpr int SACRIFICE_CP = 200;
    inline static constexpr int MATE_CP = 10000;
    // A loss below this counts as playing the best move.
    inline static constexpr double SAME_AS_BEST = 0.05;
    // The best chance above which a unique best move is only "best" (no longer brilliant).
    inline static constexpr double BRILLIANT_CEILING = 90.0;
    inline static constexpr double LEGENDARY_CEILING = 97.0;

    struct MoveClass {
        std::string_view id;
        std::string_view label;
        std::string_view glyph;
        std::string_view color;  // RGB hex
    };
    // The ten classes in their fixed order.
    inline static constexpr std::array<MoveClass, 10> CLASSES{{
        {"legendary", "LENDÁRIO", "👑", "ffd76a"},
        {"brilliant", "EXTRAORDINÁRIO", "✨", "7fe0ff"},
        {"best", "MELHOR LANCE", "⚔", "9de5a0"},
        {"excellent", "EXCELENTE", "💎", "6fd6c8"},
        {"good", "BOM", "✓", "c9d8b0"},
        {"book", "TEÓRICO", "📖", "d8c9a0"},
        {"inaccuracy", "IMPRECISÃO", "⚠", "f2c56b"},
        {"mistake", "ERRO", "❌", "f2924f"},
        {"missed", "OPORTUNIDADE PERDIDA", "🎯", "e7a4ff"},
        {"blunder", "ERRO GRAVE", "💀", "ff6b5c"},
    }};
    // Classes a training exercise can come from, in priority order.
    inline static constexpr std::array<std::string_view, 4> TRAIN_CLASSES{
        "blunder", "missed", "mistake", "inaccuracy"};

    struct Profile {
        int depth = 0;
        int max_ms = 0;
        friend constexpr bool operator==(Profile, Profile) = default;
    };
    inline static constexpr Profile ANALYSIS_PROFILE{14, 1600};
    inline static constexpr Profile ANALYSIS_FALLBACK_PROFILE{7, 500};
    inline static constexpr Profile TRAINING_PROFILE{12, 1400};
    inline static constexpr Profile TRAINING_FALLBACK_PROFILE{7, 500};
    // The second-best search of a position: depth at most this, and this many milliseconds.
    inline static constexpr int SECOND_DEPTH_MAX = 12;
    inline static constexpr int SECOND_MS = 900;

    // Everything `classify` weighs about one move.
    struct MoveFacts {
        double best_win = 50.0;
        double played_win = 50.0;
        double second_win = -1.0;  // -1: no second-best chance known
        bool in_book = false;
        int sacrificed_cp = 0;
        bool played_is_best = false;
        bool played_mate_against = false;
        bool best_was_mate = false;
    };

    static double win_percent(int cp, int mate = 0);
    static double signed_pawns(int cp, int mate, char side_to_move);
    static std::string eval_text(int cp, int mate, char side_to_move);
    static std::string_view classify(const MoveFacts& facts);
    // One player's accuracy: the losses of their moves with the chances before each.
    static double accuracy(const std::vector<double>& losses, const std::vector<double>& before_wins);
    // The budget for an engine transport ("builtin" gets the fallback budget).
    static Profile engine_profile(std::string_view transport, bool training = false);

    // The class's entry, or null for an unknown id.
    static const MoveClass* find_class(std::string_view id);
    static bool is_train_class(std::string_view id);
};

}  // namespace analysis
