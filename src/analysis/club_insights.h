#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace analysis {

// The player's progress from analysed games, for the my-Club page: overall statistics, this
// week against the last, the phase where mistakes gather, and five weekly challenges. Pure
// functions over the analysis summaries (newest first); the only stored state is the weekly
// count of solved training positions in club_progress.cfg. Weeks run from Monday 00:00 UTC.
class ClubInsights {
public:
    inline static constexpr qint64 WEEK = 604800;
    inline static constexpr qint64 MONDAY0 = 345600;  // Monday 5 January 1970, 00:00 UTC
    inline static constexpr char PROGRESS_FILE[] = "club_progress.cfg";

    static const QMap<QString, QString>& PHASE_NAMES();
    static const QMap<QString, QString>& MODE_NAMES();

    static qint64 when(const QJsonObject& summary);
    static qint64 week_key(qint64 t);
    static qint64 week_start(qint64 t);
    static int mistakes_of(const QJsonObject& summary);

    static QJsonObject stats(const QJsonArray& summaries);
    static QJsonObject weekly(const QJsonArray& summaries, qint64 now);
    // `trained` < 0 reads this week's solved count from the progress file.
    static QJsonArray challenges(const QJsonArray& summaries, qint64 now, int trained = -1,
                                 const QString& path = {});

    static int trained_this_week(qint64 now, const QString& path = {});
    static bool add_training_solved(int n = 1, qint64 now = -1, const QString& path = {});

private:
    static QString _path(const QString& path);
};

}  // namespace analysis
