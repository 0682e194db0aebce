#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "analysis/analysis_report.h"

namespace analysis {

class AnalysisAccess;

// The words of the analysis and training screens that follow from the data alone: move
// numbers counted from the game's real start, the main line in Portuguese notation, the
// trainable positions, the engine line, the quota counters and the retry verdict.
class ReviewTexts {
public:
    // The ply (from the game's real start) of the first move of these moves: read off the
    // first move's position before it, 0 when there is none or it does not parse.
    static int start_ply(const QList<AnalysedMove>& moves);
    // The move number of move `index` of a game whose first move is at `start_ply`.
    static int move_number(int start_ply, int index) { return (start_ply + index) / 2 + 1; }
    // "12. Cf3" for White, "12… Cc6" for Black.
    static QString feed_line(int start_ply, const AnalysedMove& move);
    // The main line from `fen_before` over at most six entries of the line: White's moves
    // carry their real move number ("21.Cf3"), Black's stand bare. Empty when the position
    // does not parse; stops at the first entry that cannot be read or played.
    static QString main_line(const QString& fen_before, const QStringList& pv);
    // The plies of the training classes, class by class in game order, each once, the first
    // `limit`; every side's when `human_color` is empty. Sorted by ply when `by_ply`.
    static QList<int> trainable(const QList<AnalysedMove>& moves, const QString& human_color,
                                int limit = 8, bool by_ply = false);
    // "Motor: <name> · profundidade <d>", the name alone before it when it begins with "Motor",
    // and "Iniciando o motor de análise…" while there is no name.
    static QString engine_line(const QString& name, int depth);
    // The quota tag text and whether it is the Club's.
    static QString quota_tag(const AnalysisAccess* access, bool* unlimited = nullptr);
    // The report page's training counter; empty without a quota service.
    static QString report_train_counter(const AnalysisAccess* access);
    // The training screen's header counter; empty without a quota service.
    static QString training_counter(const AnalysisAccess* access);

    enum class Verdict { excellent, much_better, good_idea, try_again };
    // The retry exercise's verdict for a new move with this winning chance.
    static Verdict retry_verdict(const AnalysedMove& move, const QString& uci, double new_win);
    static QString verdict_text(Verdict v);
    static bool verdict_ok(Verdict v) { return v != Verdict::try_again; }
    // The mover's winning chance after a move, from the engine's answer for the opponent.
    static double mover_win(int cp, int mate);
    // The evaluation text of that answer for the mover's colour.
    static QString mover_text(int cp, int mate, const QString& mover_color);
    // An evaluation as the player reads it: the decimal comma, as beside the percentages
    // (the stored texts keep the point).
    static QString shown_eval(QString text);
    // The class colour as "#rrggbb"; white for an unknown class.
    static QString class_colour(const QString& move_class);
};

}  // namespace analysis
