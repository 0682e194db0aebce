/*
 * Turns analysed moves, engine scores and quota state into the strings, lists and verdicts that
 * the screens show. The methods keep no state between calls, so their order is free. An engine
 * answer given for the opponent is turned round by mover_win or mover_text, and only a chance in
 * the mover's view fits the comparison in retry_verdict.
 */
#include "analysis/review_texts.h"

#include <algorithm>

#include "analysis/analysis_access.h"
#include "analysis/analysis_config.h"
#include "chess/notation.h"

namespace analysis {

int ReviewTexts::start_ply(const QList<AnalysedMove>& moves)
{
    if (moves.isEmpty()) return 0;
    const auto pos = chess::Notation::from_fen(moves.first().fen_before.toStdString());
    // Without a readable position only the colour is known: Black starts on an odd ply, so 1 keeps
    // its first move numbered as Black's.
    if (!pos) return moves.first().color == u"b" ? 1 : 0;
    // The first move's own index is taken off, as move_number adds it again: a position at ply 20
    // with first index 0 gives 20, and index 1 is then move (20 + 1) / 2 + 1 = 11.
    return std::max(0, pos->ply - moves.first().ply);
}

QString ReviewTexts::feed_line(int start, const AnalysedMove& m)
{
    const int n = move_number(start, m.ply);
    return QStringLiteral("%1%2%3").arg(n).arg(m.color == u"b" ? QStringLiteral("… ") : QStringLiteral(". "), m.san);
}

QString ReviewTexts::main_line(const QString& fen_before, const QStringList& pv)
{
    auto pos = chess::Notation::from_fen(fen_before.toStdString());
    if (!pos) return {};
    QStringList parts;
    for (qsizetype i = 0; i < std::min<qsizetype>(6, pv.size()); ++i) {
        const auto move = chess::Notation::uci_to_move(pv[i].toStdString());
        // A move from an empty square ends the line here, before san has to name a piece that is
        // not there.
        if (!move || pos->board.at(move->from).empty()) break;
        // The text is made before the move is played, since san, turn and ply must describe the
        // position the move starts from. At ply 40 White's move gets 40 / 2 + 1 = 21.
        QString text = QString::fromStdString(chess::Notation::san(*pos, *move));
        if (pos->turn == chess::WHITE) text = QStringLiteral("%1.").arg(pos->ply / 2 + 1) + text;
        if (!pos->play(*move)) break;
        parts << text;
    }
    return parts.join(u' ');
}

QList<int> ReviewTexts::trainable(const QList<AnalysedMove>& moves, const QString& human, int limit,
                                  bool by_ply)
{
    QList<int> out;
    // The classes form the outer loop, so when the limit cuts the list, the classes late in
    // TRAIN_CLASSES lose their moves first.
    for (const std::string_view cls : AnalysisConfig::TRAIN_CLASSES) {
        const QString id = QString::fromLatin1(cls.data(), qsizetype(cls.size()));
        for (const AnalysedMove& m : moves) {
            if (m.move_class != id) continue;
            if (!human.isEmpty() && m.color != human) continue;
            if (!out.contains(m.ply)) out << m.ply;
        }
    }
    // Cut before sorting: the other way round, the limit would keep the earliest plies instead of
    // the first classes. A negative limit gives an empty list.
    if (out.size() > limit) out = out.mid(0, std::max(0, limit));
    if (by_ply) std::sort(out.begin(), out.end());
    return out;
}

QString ReviewTexts::engine_line(const QString& name, int depth)
{
    if (name.isEmpty()) return QStringLiteral("Iniciando o motor de análise…");
    const QString head = name.startsWith(QStringLiteral("Motor")) ? name : QStringLiteral("Motor: ") + name;
    return head + QStringLiteral(" · profundidade %1").arg(depth);
}

QString ReviewTexts::quota_tag(const AnalysisAccess* access, bool* unlimited)
{
    const bool club = access && access->club_unlimited();
    if (unlimited) *unlimited = club;
    if (club) return QStringLiteral("CLUB · ILIMITADO");
    // Without a quota service the tag reads as an unused free quota, while the two training
    // counters below stay empty.
    return QStringLiteral("ANÁLISES GRATUITAS  ") +
           (access ? access->counter_text() : QStringLiteral("0 / %1").arg(AnalysisAccess::FREE_PER_DAY));
}

QString ReviewTexts::report_train_counter(const AnalysisAccess* access)
{
    if (!access) return {};
    if (access->club_unlimited()) return QStringLiteral("TREINOS: ILIMITADO (Club / Fundador)");
    return QStringLiteral("TREINOS GRÁTIS HOJE: %1 / %2").arg(access->used()).arg(access->limit());
}

QString ReviewTexts::training_counter(const AnalysisAccess* access)
{
    if (!access) return {};
    if (access->club_unlimited()) return QStringLiteral("TREINOS: ILIMITADO");
    return QStringLiteral("TREINOS GRÁTIS HOJE  %1 / %2").arg(access->used()).arg(access->limit());
}

ReviewTexts::Verdict ReviewTexts::retry_verdict(const AnalysedMove& m, const QString& uci, double w)
{
    // Tested from best to worst, so the first match wins. With win_after at 35 and w not within
    // EXCELLENT of win_before, 45 is much_better, 38 is good_idea and 37 is try_again.
    if (uci == m.best || w >= m.win_before - AnalysisConfig::EXCELLENT) return Verdict::excellent;
    if (w >= m.win_after + 10) return Verdict::much_better;
    if (w >= m.win_after + 3) return Verdict::good_idea;
    return Verdict::try_again;
}

QString ReviewTexts::verdict_text(Verdict v)
{
    switch (v) {
    case Verdict::excellent: return QStringLiteral("EXCELENTE!");
    case Verdict::much_better: return QStringLiteral("MUITO MELHOR!");
    case Verdict::good_idea: return QStringLiteral("BOA IDEIA, MAS EXISTIA UMA OPÇÃO MAIS FORTE.");
    case Verdict::try_again: break;
    }
    return QStringLiteral("TENTE NOVAMENTE.");
}

double ReviewTexts::mover_win(int cp, int mate)
{
    // After the move the opponent is to play and the score is given from that side, so both signs
    // are turned. A mate of 0 stays 0.
    return AnalysisConfig::win_percent(-cp, -mate);
}

QString ReviewTexts::mover_text(int cp, int mate, const QString& color)
{
    return shown_eval(QString::fromStdString(AnalysisConfig::eval_text(-cp, -mate, color == u"b" ? 'b' : 'w')));
}

QString ReviewTexts::shown_eval(QString text)
{
    return text.replace(u'.', u',');
}

QString ReviewTexts::class_colour(const QString& move_class)
{
    const auto* cls = AnalysisConfig::find_class(move_class.toStdString());
    if (!cls) return QStringLiteral("#ffffff");
    return QStringLiteral("#") + QString::fromLatin1(cls->color.data(), qsizetype(cls->color.size()));
}

}  // namespace analysis
