#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QVBoxLayout;
class QWidget;

namespace premium {

class PremiumHub;

// What My Club reads: the analysis summaries (newest first) and the ways out to training and
// to a stored analysis, taken from the home at the start of a build.
struct MyClubFacts {
    bool club_owned = false;
    QJsonArray entries;
    qint64 now = 0;
    int trained = 0;  // positions solved in training this week
    std::function<bool(const QJsonObject&)> has_report;
    std::function<QJsonArray(int, const QString&)> mistakes;
    std::function<bool(const QJsonArray&)> open_training;
    std::function<bool(const QJsonObject&)> open_report;
};

// The page "myclub": the member's weekly report, statistics, challenges, training shortcuts
// and analysed games, all from the analysis summaries. Stateless; rebuilt from the hub.
class MyClubPage {
public:
    static constexpr int HISTORY_ROWS = 20;

    static MyClubFacts facts_of(const PremiumHub* hub);
    static void build(PremiumHub* hub, QWidget* parent);
    static void build(PremiumHub* hub, QWidget* parent, const MyClubFacts& facts);
    static void weekly(PremiumHub* hub, QWidget* parent);
    static void weekly(PremiumHub* hub, QWidget* parent, const MyClubFacts& facts);

    struct Figure {
        QString value, caption;
    };
    struct Tip {
        QString icon, caption, value;
    };
    struct Card {
        QString caption, value, small;
    };
    // The figures, the day chart and the tips of a weekly report, laid out as the window allows.
    static void report_body(PremiumHub* hub, QWidget* frame, QVBoxLayout* col,
                            const QList<Figure>& figures, const QList<int>& days, int scale,
                            const QList<Tip>& tips, const QString& chart_name);

    static QString pct(double value);
    static QString signed_points(double value, const QString& unit);
    // "%d partidas analisadas", in the singular for one game.
    static QString analysed_games(int games);
    static QString head_line(int analysed);
    static QString week_stamp(qint64 week_start);
    static QList<Figure> week_figures(const QJsonObject& week);
    static QList<Tip> week_tips(const QJsonObject& week);
    static QList<Card> stat_cards(const QJsonObject& stats);
    static QStringList mode_stamps(const QJsonArray& entries, const QJsonObject& stats);
    static QString phase_name(const QString& phase);
    static QString strong_weak_line(const QJsonObject& stats);
    // The gold line and the detail line of one analysed game.
    static QStringList history_lines(const QJsonObject& entry);
    static QString mistakes_text(int count);
    static QString focus_text(const QString& phase);
    static QString focus_button(const QString& phase);
};

}  // namespace premium
