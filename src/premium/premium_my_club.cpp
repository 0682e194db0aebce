/*
 * Builds the player's Club page and its weekly report from the analysed games on record. facts_of
 * takes one snapshot of the time, the entries and a few callbacks; ClubInsights turns the entries
 * into JSON summaries, and small text functions turn those into the values the widgets show. The
 * sections are then stacked into the parent's layout, with report_body arranging the weekly
 * figures, chart and tips. Entries are expected newest first, since the history lists them from
 * the front. A player without the Club gets just the head and a button to the Club page.
 */
#include "premium/premium_my_club.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/analysis_history.h"
#include "analysis/club_insights.h"
#include "monetization/entitlements.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_stamp.h"
#include "premium/page_end_stretch.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium/premium_week_chart.h"

namespace premium {

using analysis::ClubInsights;
using monetization::PremiumArt;

namespace {

// Marks the weakest phase in the statistics; the other phases use the cream ink.
constexpr QRgb ORANGE = 0xf2a070;
// Dark ink for text on parchment. The weekly section title repeats this value as text in its style
// sheet, so the two have to change together.
constexpr QRgb INK_TEXT = 0x3a2a12;

QString key(const char* k)
{
    return QString::fromLatin1(k);
}

// The day is cut in UTC, not in the player's time zone: a game at 22:00 in UTC-3 is 01:00 UTC and
// carries the next day's date. The week stamp and the history rows share this, so their days
// agree.
QDate utc_date(qint64 t)
{
    return QDateTime::fromSecsSinceEpoch(t, QTimeZone::utc()).date();
}

// An id without a name in the table is shown as it is, so a new mode still gets a readable label
// instead of a blank.
QString mode_name(const QString& mode)
{
    return ClubInsights::MODE_NAMES().value(mode, mode);
}

// A bar from 0 to the goal filled to the progress.
class ProgressBar : public QWidget {
public:
    // The goal is raised to at least 1, which keeps the division in paintEvent away from zero. The
    // progress is stored unchanged and limited when drawn.
    ProgressBar(int progress, int goal, QWidget* parent)
        : QWidget(parent), _progress(progress), _goal(std::max(1, goal))
    {
        setFixedHeight(12);
        // Clicks and hovers go through the bar to the card under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the 1-pixel border on whole pixels; drawn on the bare edge,
        // half of it would fall outside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(PremiumArt::GOLD_MID), 1));
        p.setBrush(QColor(20, 18, 14));
        p.drawRoundedRect(r, 5, 5);
        // The cast comes before the division, which would otherwise drop the fraction. Progress 3
        // of 4 gives 0.75, 6 of 4 stops at 1.0, and a negative progress gives 0 and draws no fill.
        const double f = std::clamp(double(_progress) / _goal, 0.0, 1.0);
        if (f > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(PremiumArt::GOLD));
            // The fill stays one pixel inside the border. In a widget 102 wide the frame is 101
            // and a full bar 99, so 0.75 fills 74.25.
            p.drawRoundedRect(QRectF(r.x() + 1, r.y() + 1, (r.width() - 2) * f, r.height() - 2), 4, 4);
        }
    }

private:
    int _progress, _goal;
};

// The caller picks the ink because the cell has no background of its own and must read on whatever
// it is placed on.
QWidget* figure_cell(PremiumHub* hub, QWidget* parent, const MyClubPage::Figure& fig, QRgb ink)
{
    auto* cell = new QWidget(parent);
    auto* l = new QVBoxLayout(cell);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    QLabel* v = hub->label(fig.value, hub->fs(40), ink, true, cell);
    v->setObjectName(QStringLiteral("FigureValue"));
    v->setAlignment(Qt::AlignCenter);
    QLabel* c = hub->label(fig.caption, hub->fs(15), ink, false, cell);
    c->setAlignment(Qt::AlignCenter);
    l->addWidget(v);
    l->addWidget(c);
    return cell;
}

}  // namespace

QString MyClubPage::pct(double value)
{
    return QString::number(std::lround(value)) + QLatin1Char('%');
}

// Zero and gains get a plus, and a loss brings its own minus from the number. The sign is chosen
// before rounding: 2.6 gives "+3", 0 gives "+0", and -0.4 gives a plain "0".
QString MyClubPage::signed_points(double value, const QString& unit)
{
    return (value >= 0 ? QStringLiteral("+") : QString()) + QString::number(std::lround(value)) + unit;
}

// Just 1 takes the singular; 0 reads "0 partidas analisadas", as Portuguese usage allows for a
// count.
QString MyClubPage::analysed_games(int games)
{
    return games == 1 ? QStringLiteral("1 partida analisada") : QStringLiteral("%1 partidas analisadas").arg(games);
}

// With nothing analysed, the line tells the player how to get the first numbers instead of showing
// a zero.
QString MyClubPage::head_line(int analysed)
{
    if (analysed <= 0)
        return QStringLiteral("Ainda não há partidas analisadas. Ao fim de uma partida, toque em "
                              "ANALISAR: seus números aparecem aqui.");
    return analysed_games(analysed) + QStringLiteral(" · análises ilimitadas no Club.");
}

// Takes the week's start in seconds since the epoch. Day and month are padded to two digits, so
// day 3 of month 2 reads "03/02".
QString MyClubPage::week_stamp(qint64 start)
{
    const QDate d = utc_date(start);
    return QStringLiteral("SEMANA DE %1/%2 · DADOS REAIS")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'));
}

// Absent keys read as 0, so an empty summary still gives three figures. The average of no games is
// shown as a dash, because "0%" would look like a real score.
QList<MyClubPage::Figure> MyClubPage::week_figures(const QJsonObject& w)
{
    const int games = w.value(key("games")).toInt();
    return {{QString::number(games), games == 1 ? QStringLiteral("partida analisada") : QStringLiteral("partidas analisadas")},
            {QString::number(w.value(key("wins")).toInt()), QStringLiteral("vitórias")},
            {games > 0 ? pct(w.value(key("accuracy")).toDouble()) : QStringLiteral("—"),
             QStringLiteral("precisão média")}};
}

// Gives three tips in a fixed order, each with its own fallback text, so the row keeps its shape
// in a week without games.
QList<MyClubPage::Tip> MyClubPage::week_tips(const QJsonObject& w)
{
    const QString focus = w.value(key("focus_phase")).toString();
    const int training = w.value(key("training")).toInt();
    const int games = w.value(key("games")).toInt();
    const int prev = w.value(key("prev_games")).toInt();
    // The change is shown when both weeks have games; against an empty week the difference would
    // be the whole accuracy. For example, 82 now and 79.4 before give 2.6, shown as "+3 pts".
    return {
        {QStringLiteral("target"), QStringLiteral("Ponto para melhorar"),
         focus.isEmpty() ? QStringLiteral("Jogue e analise partidas") : phase_name(focus)},
        {QStringLiteral("sword"), QStringLiteral("Treino recomendado"),
         training > 0 ? QStringLiteral("%1 exercícios").arg(training)
                      : QStringLiteral("Sem erros para treinar")},
        {QStringLiteral("chart"), QStringLiteral("Evolução"),
         games > 0 && prev > 0
             ? signed_points(w.value(key("accuracy")).toDouble() -
                                 w.value(key("prev_accuracy")).toDouble(),
                             QStringLiteral(" pts vs. semana passada"))
             : QStringLiteral("Compare na próxima semana")},
    };
}

// Turns the overall summary into the cards in the order they are laid out. build calls it when
// there is at least one entry, so the plain averages here have no dash for an empty record.
QList<MyClubPage::Card> MyClubPage::stat_cards(const QJsonObject& s)
{
    const int games = s.value(key("games")).toInt();
    const int streak = s.value(key("streak")).toInt();
    const QJsonObject colours = s.value(key("by_color")).toObject();
    const QJsonObject per_game = s.value(key("per_game")).toObject();
    // Returns the big value and the small line of one colour. A colour not played yet shows a dash
    // over "0 partidas", even when the other one has games.
    auto colour = [&](const char* c) {
        const QJsonObject o = colours.value(key(c)).toObject();
        const int n = o.value(key("games")).toInt();
        return std::pair{n > 0 ? pct(o.value(key("accuracy")).toDouble()) : QStringLiteral("—"),
                         QStringLiteral("%1 partidas").arg(n)};
    };
    const auto [white, white_n] = colour("w");
    const auto [black, black_n] = colour("b");
    // QString::number writes a point whatever the locale, so it is swapped for the comma
    // Portuguese uses: 1.3 becomes "1,3". The streak takes its plural "s" for any count but 1, so
    // 0 reads "0 vitórias".
    return {
        {QStringLiteral("PRECISÃO MÉDIA"), pct(s.value(key("accuracy")).toDouble()),
         QStringLiteral("melhor: ") + pct(s.value(key("best_accuracy")).toDouble())},
        {QStringLiteral("RESULTADOS"),
         QStringLiteral("%1V %2E %3D")
             .arg(s.value(key("wins")).toInt())
             .arg(s.value(key("draws")).toInt())
             .arg(s.value(key("losses")).toInt()),
         analysed_games(games)},
        {QStringLiteral("TENDÊNCIA"), signed_points(s.value(key("trend")).toDouble(), QStringLiteral(" pts")),
         QStringLiteral("últimas partidas vs. anteriores")},
        {QStringLiteral("SEQUÊNCIA"),
         QStringLiteral("%1 vitória%2").arg(streak).arg(streak == 1 ? QString() : QStringLiteral("s")),
         QStringLiteral("seguidas (mais recentes)")},
        {QStringLiteral("DE BRANCAS"), white, white_n},
        {QStringLiteral("DE PRETAS"), black, black_n},
        {QStringLiteral("ERROS GRAVES"),
         QString::number(per_game.value(key("blunder")).toDouble(), 'f', 1).replace(u'.', u','), QStringLiteral("por partida")},
        {QStringLiteral("MELHORES LANCES"),
         QString::number(per_game.value(key("best")).toDouble(), 'f', 1).replace(u'.', u','), QStringLiteral("por partida")},
    };
}

// Gives one stamp per mode, in the order the modes first turn up in the entries, so the mode
// played most recently leads. Looping over by_mode would give key order instead, since QJsonObject
// keeps its keys sorted.
QStringList MyClubPage::mode_stamps(const QJsonArray& entries, const QJsonObject& s)
{
    QStringList seen, out;
    const QJsonObject by_mode = s.value(key("by_mode")).toObject();
    for (const QJsonValue& v : entries) {
        const QString mode = v.toObject().value(key("mode")).toString();
        if (seen.contains(mode)) continue;
        seen << mode;
        const QJsonObject m = by_mode.value(mode).toObject();
        // A mode with 12 games at 81.6 reads as its name in capitals, then "12" and "82%".
        out << QStringLiteral("%1 · %2 · %3")
                   .arg(mode_name(mode).toUpper())
                   .arg(m.value(key("games")).toInt())
                   .arg(pct(m.value(key("accuracy")).toDouble()));
    }
    return out;
}

// Falls back to the raw id in the same way as mode_name.
QString MyClubPage::phase_name(const QString& phase)
{
    return ClubInsights::PHASE_NAMES().value(phase, phase);
}

// An empty weakest phase means there is nothing to compare. The result is then empty, and build
// leaves the line out.
QString MyClubPage::strong_weak_line(const QJsonObject& s)
{
    const QString weak = s.value(key("weakest_phase")).toString();
    if (weak.isEmpty()) return {};
    return QStringLiteral("Ponto forte: %1  ·  Ponto fraco: %2")
        .arg(phase_name(s.value(key("strongest_phase")).toString()), phase_name(weak));
}

// Gives the headline first and the detail second. build reads both by index without checking the
// size, so the two strings and their order must stay.
QStringList MyClubPage::history_lines(const QJsonObject& e)
{
    const QString result = e.value(key("result")).toString();
    // A result outside the three known words is labelled with the neutral "PARTIDA".
    const QString word = result == u"win"    ? QStringLiteral("VITÓRIA")
                         : result == u"loss" ? QStringLiteral("DERROTA")
                         : result == u"draw" ? QStringLiteral("EMPATE")
                                             : QStringLiteral("PARTIDA");
    const QString opponent = e.value(key("opponent")).toString();
    // The three texts go in through a single arg call, which fills all the places at once. With
    // chained calls, an opponent's name containing something like "%3" would itself be taken for a
    // place to fill.
    const QString gold = QStringLiteral("%1  ·  %2%3").arg(
        word, mode_name(e.value(key("mode")).toString()),
        opponent.isEmpty() ? QString() : QStringLiteral("  ·  vs ") + opponent);
    const QDate d = utc_date(ClubInsights::when(e));
    const QJsonObject counts = e.value(key("counts")).toObject();
    // The calls are chained here, which works because the inserted values are numbers, apart from
    // the accuracy and the colour. The accuracy ends in "%" but a space follows it, so it cannot
    // form a new place marker. Any colour other than "w" is shown as black.
    const QString detail =
        QStringLiteral("%1/%2/%3  ·  precisão %4  ·  %5 erros graves · %6 erros · %7 imprecisões  ·  %8")
            .arg(d.day(), 2, 10, QLatin1Char('0'))
            .arg(d.month(), 2, 10, QLatin1Char('0'))
            .arg(d.year())
            .arg(pct(e.value(key("accuracy")).toDouble()))
            .arg(counts.value(key("blunder")).toInt())
            .arg(counts.value(key("mistake")).toInt())
            .arg(counts.value(key("inaccuracy")).toInt())
            .arg(e.value(key("color")).toString() == u"w" ? QStringLiteral("Brancas")
                                                           : QStringLiteral("Pretas"));
    return {gold, detail};
}

// The count is the length of the list that build fetched with a limit of 10, not the number of
// mistakes on record.
QString MyClubPage::mistakes_text(int count)
{
    return count > 0 ? QStringLiteral("%1 posições das suas últimas análises viram exercícios.").arg(count)
                     : QStringLiteral("Nenhum erro guardado ainda: analise partidas para treinar.");
}

// An empty phase means no weakest phase was found; the text then says when one will appear.
QString MyClubPage::focus_text(const QString& phase)
{
    return phase.isEmpty() ? QStringLiteral("Aparece quando houver erros analisados.")
                           : QStringLiteral("Foco: %1 — onde você mais erra.").arg(phase_name(phase));
}

// Uses the same empty test as focus_text, so card text and button always speak of the same phase.
QString MyClubPage::focus_button(const QString& phase)
{
    return QStringLiteral("TREINAR ") +
           (phase.isEmpty() ? QStringLiteral("FOCO") : phase_name(phase).toUpper());
}

// Collects what the page needs in one place, so the drawing code does not reach into the history
// itself. With no home or no history the entries stay empty and the callbacks unset, which is why
// build tests each callback before use.
MyClubFacts MyClubPage::facts_of(const PremiumHub* hub)
{
    MyClubFacts f;
    // Read once and passed on, so that the week's figures, the challenges and the training count
    // all refer to the same week, even if a new one begins while the page is being built.
    f.now = QDateTime::currentSecsSinceEpoch();
    PremiumHome* home = hub->home;
    f.club_owned = hub->club_owned();
    analysis::AnalysisHistory* history = home ? home->analysis_history() : nullptr;
    if (history) {
        f.entries = history->entries;
        // This callback and the next hold the plain history pointer. build calls them while it
        // lays out the page and stores neither in a click handler; one kept for later would need a
        // guard like those below.
        f.has_report = [history](const QJsonObject& s) { return history->has_report(s); };
        f.mistakes = [history](int limit, const QString& phase) {
            return history->mistakes(limit, phase);
        };
    }
    f.trained = ClubInsights::trained_this_week(f.now);
    if (home) {
        // The two open callbacks are copied into buttons and run long after this call, so they
        // hold a guarded pointer and return false once the home is gone.
        QPointer<PremiumHome> h(home);
        f.open_training = [h](const QJsonArray& moves) { return h && h->open_training_moves(moves); };
        f.open_report = [h](const QJsonObject& s) { return h && h->open_history_report(s); };
    }
    return f;
}

void MyClubPage::build(PremiumHub* hub, QWidget* parent)
{
    // The facts are a snapshot: games analysed later do not show until the page is built again.
    build(hub, parent, facts_of(hub));
}

void MyClubPage::weekly(PremiumHub* hub, QWidget* parent)
{
    weekly(hub, parent, facts_of(hub));
}

// Puts the figures beside the chart and the tips in a row under them. The figures, days and tips
// come in ready made, and chart_name lets the caller tell its chart apart from another one.
void MyClubPage::report_body(PremiumHub* hub, QWidget* frame, QVBoxLayout* col,
                             const QList<Figure>& figures, const QList<int>& days, int scale,
                             const QList<Tip>& tips, const QString& chart_name)
{
    // A view under 1100 wide stacks the parts even when the hub does not count as narrow, because
    // figures and chart side by side each get half the width.
    const bool stack = hub->narrow || hub->view.width() < 1100;
    // The casts are needed because the two layout classes are siblings, and ?: cannot find a
    // common type for their pointers without help.
    auto* top = stack ? static_cast<QBoxLayout*>(new QVBoxLayout) : static_cast<QBoxLayout*>(new QHBoxLayout);
    top->setSpacing(hub->px(18));
    auto* numbers = new QWidget(frame);
    numbers->setObjectName(QStringLiteral("WeeklyNumbers"));
    auto* nl = new QGridLayout(numbers);
    nl->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < figures.size(); ++i) {
        // The same stretch in each column shares the spare width equally between the figures.
        nl->setColumnStretch(i, 1);
        nl->addWidget(figure_cell(hub, numbers, figures[i], INK_TEXT), 0, i);
    }
    top->addWidget(numbers, 1);
    auto* chart = new WeekChart(days, scale, frame);
    chart->setObjectName(chart_name);
    chart->setMinimumHeight(hub->px(160));
    top->addWidget(chart, 1);
    col->addLayout(top);

    auto* tip_row = stack ? static_cast<QBoxLayout*>(new QVBoxLayout) : static_cast<QBoxLayout*>(new QHBoxLayout);
    tip_row->setSpacing(hub->px(18));
    // Each tip gets the same stretch, so the row divides evenly whatever the length of the texts.
    for (const Tip& t : tips) {
        auto* cell = new QWidget(frame);
        cell->setObjectName(QStringLiteral("WeeklyTip"));
        auto* cl = new QHBoxLayout(cell);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(10);
        cl->addWidget(new monetization::Glyph(t.icon, hub->px(40), QColor(INK_TEXT), false, cell));
        auto* tl = new QVBoxLayout;
        tl->setSpacing(0);
        tl->addWidget(hub->label(t.caption, hub->fs(14), INK_TEXT, false, cell));
        QLabel* v = hub->label(t.value, hub->fs(18), INK_TEXT, true, cell);
        v->setObjectName(QStringLiteral("TipValue"));
        tl->addWidget(v);
        cl->addLayout(tl, 1);
        tip_row->addWidget(cell, 1);
    }
    col->addLayout(tip_row);
}

// Draws the report for the week that f.now falls in. It also works with no entries, when the
// figures and tips use their fallbacks.
void MyClubPage::weekly(PremiumHub* hub, QWidget* parent, const MyClubFacts& f)
{
    const QJsonObject w = ClubInsights::weekly(f.entries, f.now);
    QVBoxLayout* col = hub->section(parent, QStringLiteral("SUA SEMANA"), QStringLiteral("scroll"),
                                    QStringLiteral("parchment"));
    // section returns the layout inside its frame, so the frame itself is reached through the
    // layout's parent widget. The other sections do the same.
    QWidget* frame = col->parentWidget();
    frame->setObjectName(QStringLiteral("WeeklyReport"));
    // Gold does not read on parchment.
    if (auto* t = frame->findChild<QLabel*>(QStringLiteral("SectionTitle")))
        t->setStyleSheet(QStringLiteral("color:#3a2a12;background:transparent;"));
    // Read with toInteger because it returns 64 bits; toInt would fall back to 0 for a time beyond
    // the int range.
    auto* stamp = new monetization::Stamp(week_stamp(w.value(key("start")).toInteger()),
                                          QStringLiteral("ok"), hub->fs(13), frame);
    stamp->setObjectName(QStringLiteral("WeekStamp"));
    col->addWidget(stamp, 0, Qt::AlignLeft);
    QList<int> days;
    // The order in the JSON array is kept, and it becomes the order of the chart's days.
    for (const QJsonValue& v : w.value(key("days")).toArray()) days << v.toInt();
    report_body(hub, frame, col, week_figures(w), days, 0, week_tips(w), QStringLiteral("WeeklyChart"));
}

// Adds the head, then for Club owners the week, statistics, challenges, training and history, and
// the fair-play note last. The parent must already have a layout, since the sections are placed in
// it.
void MyClubPage::build(PremiumHub* hub, QWidget* parent, const MyClubFacts& f)
{
    QLayout* column = parent->layout();
    // Not used again by name, but it must be a named object: it lives until the function ends, by
    // the early return or the last line. An unnamed one would be destroyed on this very line.
    const PageEndStretch end_stretch{column};
    auto* head = new monetization::Frame(QStringLiteral("club"), hub->px(28), parent);
    head->setObjectName(QStringLiteral("MyClubHero"));
    head->glow = f.club_owned;
    if (hub->home) head->bind_clock(hub->home->frame_clock());
    QVBoxLayout* hl = head->body();
    hl->setSpacing(hub->px(10));
    QLabel* title = hub->label(QStringLiteral("MEU CLUB"), hub->fs(hub->narrow ? 34 : 46),
                               PremiumArt::GOLD, true, head);
    title->setObjectName(QStringLiteral("MyClubTitle"));
    hl->addWidget(title);
    hl->addWidget(hub->label(QStringLiteral("JOGUE.  ENTENDA.  EVOLUA."), hub->fs(20),
                             PremiumArt::CREAM, true, head));
    column->addWidget(head);
    // Without the Club the page ends here, before any statistics are worked out, so the entries in
    // f play no part.
    if (!f.club_owned) {
        hl->addWidget(hub->label(QStringLiteral("Estatísticas avançadas, relatório semanal, histórico "
                                                "detalhado, treinos e desafios são exclusivos do "
                                                "Club VELDOR."),
                                 hub->fs(17), PremiumArt::CREAM, false, head));
        QPushButton* go = hub->cta(QStringLiteral("CONHECER CLUB VELDOR"), QStringLiteral("green"),
                                   hub->px(56), hub->fs(18), head);
        go->setObjectName(QStringLiteral("MyClubLocked"));
        if (auto* c = qobject_cast<monetization::Cta*>(go)) c->hug_caption = true;
        // The hub is the context object, so the connection ends with the hub that the lambda
        // points to.
        QObject::connect(go, &QPushButton::clicked, hub, [hub] { hub->show_page(QStringLiteral("club")); });
        hl->addWidget(go, 0, Qt::AlignLeft);
        return;
    }
    // This count decides between the empty texts and the full sections below.
    const int n = int(f.entries.size());
    QLabel* count = hub->label(head_line(n), hub->fs(17), PremiumArt::CREAM, false, head);
    count->setObjectName(QStringLiteral("MyClubCount"));
    hl->addWidget(count);

    // Shown even with no games on record, unlike the statistics cards below, which give way to a
    // hint.
    weekly(hub, parent, f);

    // Advanced statistics.
    const QJsonObject s = ClubInsights::stats(f.entries);
    {
        // The summary s is kept outside this block because the training section reads its weakest
        // phase too.
        QVBoxLayout* col = hub->section(parent, QStringLiteral("ESTATÍSTICAS AVANÇADAS"),
                                        QStringLiteral("chart"), QStringLiteral("club"));
        QWidget* frame = col->parentWidget();
        frame->setObjectName(QStringLiteral("AdvancedStats"));
        if (n == 0) {
            col->addWidget(hub->label(QStringLiteral("Analise partidas para ver sua precisão por "
                                                     "modo, cor e fase do jogo."),
                                      hub->fs(16), PremiumArt::MUTED, false, frame));
        } else {
            // A narrow hub gets two columns of these small cards; otherwise the hub works out how
            // many of up to four wanted columns to use.
            const int cols = hub->narrow ? 2 : hub->columns_for(4);
            // The grid is made without a parent and brings its own host widget, reached through
            // parentWidget. Adding that host to the column is what puts the cards on the page.
            QGridLayout* g = hub->grid(nullptr, cols);
            g->parentWidget()->setObjectName(QStringLiteral("StatCards"));
            col->addWidget(g->parentWidget());
            int i = 0;
            for (const Card& c : stat_cards(s)) {
                auto* card = new monetization::Frame(QStringLiteral("dark"), hub->px(14), g->parentWidget());
                card->setObjectName(QStringLiteral("StatCard"));
                QVBoxLayout* cl = card->body();
                cl->setSpacing(4);
                cl->addWidget(hub->label(c.caption, hub->fs(13), PremiumArt::MUTED, true, card));
                QLabel* v = hub->label(c.value, hub->fs(28), PremiumArt::GOLD, true, card);
                v->setObjectName(QStringLiteral("StatValue"));
                cl->addWidget(v);
                cl->addWidget(hub->label(c.small, hub->fs(13), PremiumArt::CREAM, false, card));
                // Fills row by row: with 4 columns the sixth card has i = 5 and lands in row 1,
                // column 1, counting from 0.
                g->addWidget(card, i / cols, i % cols);
                ++i;
            }
            auto* modes = new QHBoxLayout;
            modes->setSpacing(8);
            for (const QString& m : mode_stamps(f.entries, s))
                modes->addWidget(new monetization::Stamp(m, QStringLiteral("info"), hub->fs(13), frame));
            // Takes up the rest of the row, so the stamps stay on the left at their own width.
            modes->addStretch(1);
            col->addLayout(modes);
            auto* phases = new QHBoxLayout;
            const QJsonObject ph = s.value(key("phases")).toObject();
            const QString weak = s.value(key("weakest_phase")).toString();
            // Listed in the order of a game, not by number of errors. The same key finds the
            // count, the name and the object name, so it must match the ids in the summary.
            for (const char* p : {"opening", "middle", "end"}) {
                auto* cell = new QVBoxLayout;
                // With no weakest phase the text is empty, matches none of the three keys, and all
                // of them stay cream.
                const QRgb ink = weak == QLatin1String(p) ? ORANGE : PremiumArt::CREAM;
                QLabel* name = hub->label(phase_name(key(p)).toUpper(), hub->fs(15), ink, true, frame);
                name->setAlignment(Qt::AlignCenter);
                QLabel* errs = hub->label(QStringLiteral("%1 erros").arg(ph.value(key(p)).toInt()),
                                          hub->fs(20), ink, true, frame);
                errs->setObjectName(QStringLiteral("PhaseErrors_") + key(p));
                errs->setAlignment(Qt::AlignCenter);
                cell->addWidget(name);
                cell->addWidget(errs);
                phases->addLayout(cell, 1);
            }
            col->addLayout(phases);
            const QString sw = strong_weak_line(s);
            if (!sw.isEmpty()) {
                QLabel* l = hub->label(sw, hub->fs(16), PremiumArt::CREAM, false, frame);
                l->setObjectName(QStringLiteral("StrongWeak"));
                col->addWidget(l);
            }
        }
    }

    // Weekly challenges.
    {
        QVBoxLayout* col = hub->section(parent, QStringLiteral("DESAFIOS CLUB DA SEMANA"),
                                        QStringLiteral("trophy"), QStringLiteral("founder"));
        QWidget* frame = col->parentWidget();
        frame->setObjectName(QStringLiteral("ClubChallenges"));
        col->addWidget(hub->label(QStringLiteral("Acompanhados automaticamente. Renovam toda segunda-feira."),
                                  hub->fs(15), PremiumArt::MUTED, false, frame));
        // The training count is passed separately, because training is not part of the analysed
        // entries.
        const QJsonArray list = ClubInsights::challenges(f.entries, f.now, f.trained);
        const int cols = hub->columns_for(2);
        QGridLayout* g = hub->grid(nullptr, cols);
        col->addWidget(g->parentWidget());
        int done = 0, i = 0;
        for (const QJsonValue& v : list) {
            const QJsonObject c = v.toObject();
            const bool ok = c.value(key("done")).toBool();
            // A bool adds 0 or 1, so this counts the finished challenges for the stamp below.
            done += ok;
            // A finished challenge changes its frame here, its icon and its last line, where the
            // word for done replaces a count such as "2 / 5".
            auto* card = new monetization::Frame(ok ? QStringLiteral("reward") : QStringLiteral("dark"),
                                                 hub->px(14), g->parentWidget());
            card->setObjectName(QStringLiteral("Challenge_") + c.value(key("id")).toString());
            QVBoxLayout* cl = card->body();
            cl->setSpacing(6);
            auto* top = new QHBoxLayout;
            top->addWidget(new monetization::Glyph(ok ? QStringLiteral("check") : QStringLiteral("trophy"),
                                                   hub->px(34), QColor(PremiumArt::GOLD), false, card));
            top->addWidget(hub->label(c.value(key("title")).toString(), hub->fs(17), PremiumArt::GOLD,
                                      true, card),
                           1);
            cl->addLayout(top);
            cl->addWidget(hub->label(c.value(key("desc")).toString(), hub->fs(14), PremiumArt::CREAM,
                                     false, card));
            const int progress = c.value(key("progress")).toInt();
            const int goal = c.value(key("goal")).toInt();
            // The raw progress may pass the goal; the bar stops at full by itself.
            cl->addWidget(new ProgressBar(progress, goal, card));
            QLabel* p = hub->label(ok ? QStringLiteral("CONCLUÍDO")
                                      : QStringLiteral("%1 / %2").arg(progress).arg(goal),
                                   hub->fs(14), PremiumArt::GOLD, true, card);
            p->setObjectName(QStringLiteral("ChallengeProgress"));
            cl->addWidget(p);
            g->addWidget(card, i / cols, i % cols);
            ++i;
        }
        // The stamp turns to its "ok" look when the finished count reaches the length of the list,
        // so a longer or shorter list needs no change here.
        auto* total = new monetization::Stamp(
            QStringLiteral("%1 DE %2 DESAFIOS CONCLUÍDOS").arg(done).arg(list.size()),
            done == list.size() ? QStringLiteral("ok") : QStringLiteral("info"), hub->fs(13), frame);
        total->setObjectName(QStringLiteral("ChallengesDone"));
        col->addWidget(total, 0, Qt::AlignLeft);
    }

    // Training shortcuts.
    {
        QVBoxLayout* col = hub->section(parent, QStringLiteral("TREINOS"), QStringLiteral("target"),
                                        QStringLiteral("club"));
        QWidget* frame = col->parentWidget();
        frame->setObjectName(QStringLiteral("ClubTraining"));
        // Asks for up to 10 positions with no phase named. The callback is unset when there is no
        // history, and an empty list then stands in.
        const QJsonArray mine = f.mistakes ? f.mistakes(10, {}) : QJsonArray();
        const QString focus = s.value(key("weakest_phase")).toString();
        // Skipped without a weakest phase: an empty phase would repeat the request above, and this
        // card would offer the same exercises as the first.
        const QJsonArray focused = f.mistakes && !focus.isEmpty() ? f.mistakes(10, focus) : QJsonArray();
        auto* row = hub->narrow ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                : static_cast<QBoxLayout*>(new QHBoxLayout);
        row->setSpacing(hub->px(14));
        // Captures by reference because it is called just below, while row, frame and f still
        // exist. The click handler inside it outlives this call and takes copies instead.
        auto card = [&](const char* name, const QString& title, const QString& text,
                        const QString& button, const QJsonArray& moves) {
            auto* c = new monetization::Frame(QStringLiteral("dark"), hub->px(16), frame);
            c->setObjectName(QString::fromLatin1(name));
            QVBoxLayout* cl = c->body();
            cl->setSpacing(8);
            cl->addWidget(hub->label(title, hub->fs(18), PremiumArt::GOLD, true, c));
            QLabel* t = hub->label(text, hub->fs(15), PremiumArt::CREAM, false, c);
            t->setObjectName(QStringLiteral("TrainText"));
            cl->addWidget(t);
            const bool any = !moves.isEmpty();
            QPushButton* go = hub->cta(button, any ? QStringLiteral("green") : QStringLiteral("dark"),
                                       hub->px(48), hub->fs(15), c);
            go->setObjectName(QStringLiteral("Go"));
            // Inside this statement c is the button and hides the card of the same name; on the
            // following lines c is the card again.
            if (auto* c = qobject_cast<monetization::Cta*>(go)) c->hug_caption = true;
            // With no positions the button stays visible but disabled, so a click cannot open an
            // empty training.
            go->setEnabled(any);
            // Copied because f and moves are references that may be gone by the time the player
            // clicks.
            const auto open = f.open_training;
            QObject::connect(go, &QPushButton::clicked, go, [open, moves] {
                if (open) open(moves);
            });
            cl->addWidget(go, 0, Qt::AlignLeft);
            row->addWidget(c, 1);
        };
        // Both cards are added even when their lists are empty; their texts then explain what is
        // needed to fill them.
        card("TrainMistakes", QStringLiteral("TREINE MEUS ERROS"), mistakes_text(int(mine.size())),
             QStringLiteral("TREINAR MEUS ERROS"), mine);
        card("TrainFocused", QStringLiteral("TREINO PERSONALIZADO"), focus_text(focus),
             focus_button(focus), focused);
        col->addLayout(row);
    }

    // Detailed history.
    {
        QVBoxLayout* col = hub->section(parent, QStringLiteral("HISTÓRICO DETALHADO"),
                                        QStringLiteral("hourglass"), QStringLiteral("dark"));
        QWidget* frame = col->parentWidget();
        frame->setObjectName(QStringLiteral("ClubHistory"));
        if (n == 0)
            col->addWidget(hub->label(QStringLiteral("Suas partidas analisadas aparecem aqui, da mais "
                                                     "recente para a mais antiga."),
                                      hub->fs(16), PremiumArt::MUTED, false, frame));
        // Takes the rows from the front of the list, so the newest games are the ones shown. With
        // no entries the loop does not run and the hint above stands alone.
        for (int i = 0; i < std::min(n, HISTORY_ROWS); ++i) {
            const QJsonObject e = f.entries.at(i).toObject();
            auto* row = new monetization::Frame(QStringLiteral("dark"), hub->px(12), frame);
            // Row names count from 1, while the entries count from 0.
            row->setObjectName(QStringLiteral("HistoryRow%1").arg(i + 1));
            auto* rl = hub->narrow ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                   : static_cast<QBoxLayout*>(new QHBoxLayout);
            row->body()->addLayout(rl);
            const QStringList lines = history_lines(e);
            auto* text = new QVBoxLayout;
            text->setSpacing(2);
            text->addWidget(hub->label(lines[0], hub->fs(16), PremiumArt::GOLD, true, row));
            QLabel* d = hub->label(lines[1], hub->fs(14), PremiumArt::CREAM, false, row);
            d->setObjectName(QStringLiteral("HistoryDetail"));
            text->addWidget(d);
            rl->addLayout(text, 1);
            // The summary of a game can be on record without its full report. The button is then
            // disabled and says that just the summary is there; the same happens when the callback
            // is unset.
            const bool stored = f.has_report && f.has_report(e);
            QPushButton* b = hub->cta(stored ? QStringLiteral("REVER ANÁLISE") : QStringLiteral("SÓ RESUMO"),
                                      stored ? QStringLiteral("gold") : QStringLiteral("dark"),
                                      hub->px(42), hub->fs(14), row);
            b->setObjectName(QStringLiteral("Review"));
            if (auto* c = qobject_cast<monetization::Cta*>(b)) c->hug_caption = true;
            b->setEnabled(stored);
            const auto open = f.open_report;
            // The entry is captured by value, so each button keeps its own game after the loop has
            // moved on.
            QObject::connect(b, &QPushButton::clicked, b, [open, e] {
                if (open) open(e);
            });
            rl->addWidget(b, 0, hub->narrow ? Qt::AlignLeft : Qt::AlignVCenter);
            col->addWidget(row);
        }
        // Counts the entries left out above: 3 more than HISTORY_ROWS gives "+3". At exactly
        // HISTORY_ROWS nothing is left out and the line is not shown.
        if (n > HISTORY_ROWS) {
            QLabel* more = hub->label(
                QStringLiteral("+%1 partidas mais antigas (resumo guardado).").arg(n - HISTORY_ROWS),
                hub->fs(15), PremiumArt::MUTED, false, frame);
            more->setObjectName(QStringLiteral("HistoryMore"));
            col->addWidget(more);
        }
    }
    // Comes after the early return, so a player without the Club does not get the note on this
    // page.
    column->addWidget(hub->fair_play_note());
}

}  // namespace premium
