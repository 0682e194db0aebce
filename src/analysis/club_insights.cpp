/*
 * Turns a list of analysed-game summaries into the figures of a progress page: totals and
 * averages, a comparison of two weeks, and weekly goals. It reads loose JSON, where missing scores
 * and counts become zero, so a partial summary still counts as a game. The weekly figures first
 * select games by timestamp and then run the overall statistics on that selection. A timestamp is
 * mapped to a numbered week, and the same number is the key under which solved training positions
 * are stored.
 */
#include "analysis/club_insights.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "platform/data_dir.h"
#include "platform/ini_settings.h"
#include "analysis/match_record.h"

namespace analysis {

namespace {

QString key(const char* k)
{
    return QString::fromLatin1(k);
}

const QStringList& mistake_classes()
{
    static const QStringList c{key("blunder"), key("missed"), key("mistake"), key("inaccuracy")};
    return c;
}

// The order matters: `stats` walks this list and settles ties in favour of the earlier phase.
const QStringList& phases()
{
    static const QStringList p{key("opening"), key("middle"), key("end")};
    return p;
}

// Rounds a JSON number down to whole seconds, so 1700.9 gives 1700, and a missing or non-numeric
// value gives 0. The finite check comes before the cast because converting infinity or NaN to an
// integer is undefined.
qint64 whole(const QJsonValue& v)
{
    const double d = v.toDouble();
    return std::isfinite(d) ? qint64(std::floor(d)) : 0;
}

// Division that rounds towards minus infinity, for b above zero. Plain C++ division rounds towards
// zero and would put the moments just before MONDAY0 into week 0: for a = -1 and b = 604800 it
// gives 0, while this gives -((1 + 604799) / 604800) = -1.
qint64 floor_div(qint64 a, qint64 b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// An empty list gives 0.0 instead of a division by zero, so a reader needs the game count beside
// it to tell "no games" from "zero accuracy".
double mean(const QList<double>& values)
{
    if (values.isEmpty()) return 0.0;
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum / double(values.size());
}

}  // namespace

const QMap<QString, QString>& ClubInsights::PHASE_NAMES()
{
    static const QMap<QString, QString> names{{key("opening"), QStringLiteral("Abertura")},
                                              {key("middle"), QStringLiteral("Meio-jogo")},
                                              {key("end"), QStringLiteral("Final")}};
    return names;
}

const QMap<QString, QString>& ClubInsights::MODE_NAMES()
{
    static const QMap<QString, QString> names{
        {key("bot"), QStringLiteral("Contra o computador")}, {key("casual"), QStringLiteral("Online casual")},
        {key("ranked"), QStringLiteral("Ranqueado")},        {key("local"), QStringLiteral("Local")},
        {key("friend"), QStringLiteral("Contra amigo")},    {key(MatchRecord::ROOM_MODE), QStringLiteral("Sala privada")}};
    return names;
}

// The time played wins when it is positive, else the time analysed stands in. With neither, the
// result is 0, which lies in week -1 and so falls outside a present-day week.
qint64 ClubInsights::when(const QJsonObject& s)
{
    const qint64 played = whole(s.value(key("played_at")));
    return played > 0 ? played : whole(s.value(key("analyzed_at")));
}

qint64 ClubInsights::week_key(qint64 t)
{
    return floor_div(t - MONDAY0, WEEK);
}

// The first second of the week holding t: 345600 maps to itself, and 345599 to 345600 - 604800 =
// -259200.
qint64 ClubInsights::week_start(qint64 t)
{
    return MONDAY0 + week_key(t) * WEEK;
}

// Sums the four mistake classes. A class that is absent, or whose count is not a whole number,
// adds 0.
int ClubInsights::mistakes_of(const QJsonObject& s)
{
    const QJsonObject counts = s.value(key("counts")).toObject();
    int n = 0;
    for (const QString& c : mistake_classes()) n += counts.value(c).toInt();
    return n;
}

QJsonObject ClubInsights::stats(const QJsonArray& summaries)
{
    int wins = 0, losses = 0, draws = 0, streak = 0;
    bool streak_open = true;
    double best = 0.0;
    QList<double> all;
    QMap<QString, QList<double>> mode_acc;
    QMap<QString, int> mode_wins;
    QMap<QString, QList<double>> color_acc;
    QMap<QString, int> phase_sum{{key("opening"), 0}, {key("middle"), 0}, {key("end"), 0}};
    QMap<QString, int> class_sum;
    for (const QJsonValue& v : summaries) {
        const QJsonObject s = v.toObject();
        const QString result = s.value(key("result")).toString();
        const double acc = s.value(key("accuracy")).toDouble();
        wins += result == u"win";
        losses += result == u"loss";
        draws += result == u"draw";
        // The streak is the run of wins at the head of the list, so it relies on the newest game
        // coming first. The first loss, draw or unknown result closes it for good: win, win, loss,
        // win gives 2.
        if (streak_open && result == u"win") {
            ++streak;
        } else {
            streak_open = false;
        }
        best = all.isEmpty() ? acc : std::max(best, acc);
        all << acc;
        const QString mode = s.value(key("mode")).toString();
        mode_acc[mode] << acc;
        mode_wins[mode] += result == u"win";
        const QString color = s.value(key("color")).toString();
        // A game with another colour, or none, still counts in the totals but in neither colour
        // entry.
        if (color == u"w" || color == u"b") color_acc[color] << acc;
        const QJsonObject ph = s.value(key("phases")).toObject();
        for (const QString& p : phases()) phase_sum[p] += ph.value(p).toInt();
        const QJsonObject counts = s.value(key("counts")).toObject();
        for (auto it = counts.begin(); it != counts.end(); ++it) class_sum[it.key()] += it.value().toInt();
    }
    const int games = int(summaries.size());
    QJsonObject by_mode;
    for (auto it = mode_acc.begin(); it != mode_acc.end(); ++it) {
        by_mode.insert(it.key(), QJsonObject{{key("games"), int(it.value().size())},
                                             {key("accuracy"), mean(it.value())},
                                             {key("wins"), mode_wins.value(it.key())}});
    }
    QJsonObject by_color;
    for (const char* c : {"w", "b"}) {
        const QList<double> list = color_acc.value(key(c));
        by_color.insert(key(c), QJsonObject{{key("games"), int(list.size())}, {key("accuracy"), mean(list)}});
    }
    QJsonObject per_game;
    if (games > 0) {
        for (const char* c : {"blunder", "missed", "mistake", "inaccuracy", "best", "brilliant"}) {
            int total = class_sum.value(key(c));
            // Legendary moves are folded into the brilliant figure: 3 brilliant and 1 legendary
            // over 8 games give 0.5 per game.
            if (QByteArray(c) == "brilliant") total += class_sum.value(key("legendary"));
            per_game.insert(key(c), double(total) / double(games));
        }
    }
    double trend = 0.0;
    if (games >= 4) {
        // Compares the newest games with those just before them, at most five a side, so a
        // positive trend means rising accuracy. Four games compare 2 with 2; thirteen compare the
        // newest 5 with the next 5 and ignore the rest. Below four games it stays 0.
        const int half = std::min(5, games / 2);
        trend = mean(all.mid(0, half)) - mean(all.mid(half, half));
    }
    QString weakest, strongest;
    // Without a single counted mistake both names stay empty. The strict comparisons keep the
    // earlier phase on a tie: opening 2, middle 2, end 0 gives opening as weakest and end as
    // strongest.
    if (std::any_of(phase_sum.begin(), phase_sum.end(), [](int n) { return n > 0; })) {
        for (const QString& p : phases()) {
            if (weakest.isEmpty() || phase_sum[p] > phase_sum[weakest]) weakest = p;
            if (strongest.isEmpty() || phase_sum[p] < phase_sum[strongest]) strongest = p;
        }
    }
    QJsonObject phase_obj;
    for (const QString& p : phases()) phase_obj.insert(p, phase_sum[p]);
    return {
        {key("games"), games},          {key("wins"), wins},
        {key("losses"), losses},        {key("draws"), draws},
        {key("accuracy"), mean(all)},   {key("best_accuracy"), best},
        {key("by_mode"), by_mode},      {key("by_color"), by_color},
        {key("phases"), phase_obj},     {key("per_game"), per_game},
        {key("trend"), trend},          {key("streak"), streak},
        {key("weakest_phase"), weakest}, {key("strongest_phase"), strongest},
    };
}

QJsonObject ClubInsights::weekly(const QJsonArray& summaries, qint64 now)
{
    const qint64 start = week_start(now);
    QJsonArray this_week, last_week;
    QList<int> days(7, 0);
    for (const QJsonValue& v : summaries) {
        const qint64 t = when(v.toObject());
        // Both weeks are half-open, so a game at exactly `start` belongs to this week and not to
        // the last one too. The day index counts from Monday: 90000 seconds after `start` is day
        // 1.
        if (t >= start && t < start + WEEK) {
            this_week.append(v);
            days[std::clamp(int((t - start) / 86400), 0, 6)] += 1;
        } else if (t >= start - WEEK && t < start) {
            last_week.append(v);
        }
    }
    const QJsonObject now_stats = stats(this_week);
    const QJsonObject prev = stats(last_week);
    int mistakes = 0;
    for (const QJsonValue& v : this_week) mistakes += mistakes_of(v.toObject());
    QJsonArray day_list;
    for (int d : days) day_list.append(d);
    return {
        {key("start"), start},
        {key("games"), now_stats.value(key("games"))},
        {key("wins"), now_stats.value(key("wins"))},
        {key("losses"), now_stats.value(key("losses"))},
        {key("draws"), now_stats.value(key("draws"))},
        {key("accuracy"), now_stats.value(key("accuracy"))},
        {key("prev_accuracy"), prev.value(key("accuracy"))},
        {key("prev_games"), prev.value(key("games"))},
        {key("days"), day_list},
        {key("mistakes"), mistakes},
        {key("focus_phase"), now_stats.value(key("weakest_phase"))},
        {key("training"), std::min(10, mistakes)},
    };
}

QJsonArray ClubInsights::challenges(const QJsonArray& summaries, qint64 now, int trained,
                                    const QString& path)
{
    const qint64 start = week_start(now);
    int analysed = 0, precise = 0, clean = 0, won = 0;
    for (const QJsonValue& v : summaries) {
        const QJsonObject s = v.toObject();
        const qint64 t = when(s);
        if (t < start || t >= start + WEEK) continue;
        ++analysed;
        precise += s.value(key("accuracy")).toDouble() >= 80.0;
        // A summary without a ply count is taken as 30 plies, so it passes the 20-ply test below
        // instead of being shut out.
        const int plies = s.contains(key("plies")) ? s.value(key("plies")).toInt() : 30;
        clean += s.value(key("counts")).toObject().value(key("blunder")).toInt() == 0 && plies >= 20;
        won += s.value(key("result")).toString() == u"win";
    }
    // A negative `trained` means "read the file"; the stored count comes back as at least 0.
    if (trained < 0) trained = trained_this_week(now, path);
    struct Row {
        const char* id;
        const char* title;
        const char* desc;
        int progress;
        int goal;
    };
    const Row rows[] = {
        {"analyst", "ANALISTA DA SEMANA", "Analise 3 partidas.", analysed, 3},
        {"precision", "PRECISÃO DE MESTRE", "Termine uma partida analisada com 80% de precisão ou mais.", precise, 1},
        {"clean", "SEM ERROS GRAVES", "Uma partida (20+ lances) sem nenhum erro grave.", clean, 1},
        {"win", "VITÓRIA ESTUDADA", "Analise 2 vitórias suas.", won, 2},
        {"training", "TREINO EM DIA", "Resolva 5 posições no Treine Meus Erros.", trained, 5},
    };
    QJsonArray out;
    for (const Row& r : rows) {
        // Progress is capped at the goal, so 7 analysed games show as 3 of 3.
        const int progress = std::min(r.progress, r.goal);
        out.append(QJsonObject{{key("id"), key(r.id)},
                               {key("title"), QString::fromUtf8(r.title)},
                               {key("desc"), QString::fromUtf8(r.desc)},
                               {key("progress"), progress},
                               {key("goal"), r.goal},
                               {key("done"), progress >= r.goal}});
    }
    return out;
}

QString ClubInsights::_path(const QString& path)
{
    return path.isEmpty() ? platform::DataDir::file(QString::fromLatin1(PROGRESS_FILE)) : path;
}

int ClubInsights::trained_this_week(qint64 now, const QString& path)
{
    const platform::IniSettings file(_path(path));
    return std::max(0, file.int_value(key("training"), QString::number(week_key(now))));
}

// Adds n to the count stored under the week of `now`, so a new week gets its own entry and older
// ones stay as they were. A negative `now` means the system clock; the result is that of the
// write.
bool ClubInsights::add_training_solved(int n, qint64 now, const QString& path)
{
    if (now < 0) now = QDateTime::currentSecsSinceEpoch();
    platform::IniSettings file(_path(path));
    const QString week = QString::number(week_key(now));
    return file.set_value(key("training"), week, file.int_value(key("training"), week) + n);
}

}  // namespace analysis
