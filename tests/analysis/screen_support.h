#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTest>

#include "analysis/analysis_report.h"
#include "analysis/match_record.h"
#include "chess/notation.h"

namespace analysis::test {

// The analysed moves of a game played from `start` (empty: the ordinary start), with their
// positions, notation and colours filled in and everything else at its default: even
// chances, class "good", no best move.
inline QList<AnalysedMove> moves_of(const QString& start, const QStringList& ucis)
{
    MatchRecord r;
    r.start_fen = start;
    auto pos = r.start_position();
    QList<AnalysedMove> out;
    for (int i = 0; i < ucis.size() && pos; ++i) {
        AnalysedMove m;
        m.ply = i;
        m.uci = ucis[i];
        m.color = pos->turn == chess::WHITE ? QStringLiteral("w") : QStringLiteral("b");
        m.fen_before = QString::fromStdString(chess::Notation::fen(*pos));
        const auto mv = chess::Notation::uci_to_move(ucis[i].toStdString());
        m.san = QString::fromStdString(chess::Notation::san(*pos, *mv));
        pos->play(*mv);
        m.fen_after = QString::fromStdString(chess::Notation::fen(*pos));
        m.move_class = QStringLiteral("good");
        m.text_before = QStringLiteral("+0.2");
        m.text_after = QStringLiteral("+0.1");
        out << m;
    }
    return out;
}

inline MatchRecord record_of(const QString& start, const QStringList& ucis, const QString& human = QStringLiteral("w"))
{
    MatchRecord r;
    r.mode = QStringLiteral("bot");
    r.human_color = human;
    r.player_name = QStringLiteral("Ana");
    r.opponent_name = QStringLiteral("BOT MADEIRA");
    r.start_fen = start;
    r.moves = ucis;
    r.result = QStringLiteral("win");
    r.finished = true;
    r.started_at = 1767000000;
    r.finished_at = 1767000600;
    return r;
}

// Lets queued calls, deferred deletes and one paint run.
inline void settle(int rounds = 3)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

}  // namespace analysis::test
