#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace analysis {

// One analysed move. Evaluations are from the mover's side unless named "signed" (White's).
struct AnalysedMove {
    struct Score {
        int cp = 0;
        int mate = 0;
        friend bool operator==(const Score&, const Score&) = default;
    };

    int ply = 0;
    QString uci;
    QString san;
    QString color;  // "w" or "b"
    QString fen_before;
    QString fen_after;
    QString best;  // the engine's best move before, UCI; empty when it gave none
    QString best_san;
    QStringList pv;  // the first moves of the engine's main line before the move
    Score eval_before;
    Score eval_after;
    double win_before = 50.0;
    double win_after = 50.0;
    double loss = 0.0;
    QString move_class;  // `class` in the dictionary form
    int mate_in = 0;
    bool marked = false;
    bool in_book = false;
    double signed_before = 0.0;
    double signed_after = 0.0;
    QString text_before;
    QString text_after;

    QJsonObject to_dict() const;
    static AnalysedMove from_dict(const QJsonObject& dict);
    friend bool operator==(const AnalysedMove&, const AnalysedMove&) = default;
};

// One colour's summary of a report.
struct PlayerSummary {
    double accuracy = 100.0;
    QMap<QString, int> counts;  // every class, 0 included
    int best_moment = -1;
    int critical = -1;
    int moves = 0;

    QJsonObject to_dict() const;
    static PlayerSummary from_dict(const QJsonObject& dict);
    friend bool operator==(const PlayerSummary&, const PlayerSummary&) = default;
};

// The analysis of one match record.
struct AnalysisReport {
    QList<AnalysedMove> moves;
    PlayerSummary white;
    PlayerSummary black;
    QString mode;
    QString human_color;
    QString result;
    QString engine;
    int depth = 0;
    int total = 0;  // the record's move count, also when the analysis stopped early
    bool partial = false;
    bool start_fen_approx = false;

    const PlayerSummary& player(const QString& color) const { return color == u"b" ? black : white; }
    QJsonObject to_dict() const;
    static AnalysisReport from_dict(const QJsonObject& dict);

    // A colour's summary over these moves: accuracy, counts per class, best and critical moments.
    static PlayerSummary summarize(const QList<AnalysedMove>& moves, const QString& color);
};

}  // namespace analysis
