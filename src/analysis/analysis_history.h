#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "analysis/match_record.h"

namespace account {
class AccountService;
}

namespace analysis {

// Finished analyses, node `AnalysisHistory`: a compact summary of each (the MAX_SUMMARIES
// newest, newest first, in "analysis_history.json") and, for the MAX_REPORTS newest, the whole
// report with its match record as a file in "analysis_reports". A summary is also sent to the
// game server as `analysis_record` when the account has a profile and a ready link.
class AnalysisHistory : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "AnalysisHistory";
    inline static constexpr char FILE_NAME[] = "analysis_history.json";
    inline static constexpr char FOLDER_NAME[] = "analysis_reports";
    inline static constexpr int MAX_SUMMARIES = 50;
    inline static constexpr int MAX_REPORTS = 20;
    inline static constexpr int MOVES_PER_GAME = 3;

    explicit AnalysisHistory(QObject* parent = nullptr);

    // Where the list and the reports live; the per-user data folder's by default. Reads the list.
    void set_paths(const QString& file, const QString& folder);
    void set_clock(std::function<qint64()> now) { _now = std::move(now); }
    QString file_path() const { return _path; }
    QString folder() const { return _folder; }

    // Summaries, newest first; every element is an object.
    QJsonArray entries;

    // Stores a finished analysis (the report in its dictionary form); nothing for an empty report.
    void record(const MatchRecord& record, const QJsonObject& report,
                account::AccountService* account = nullptr);
    bool has_report(const QJsonObject& summary) const;
    // {record: the record's dictionary, report}; empty when the stored report is missing,
    // damaged or foreign.
    QVariantMap load_report(const QJsonObject& summary) const;
    // Up to `limit` of the player's bad moves from the stored reports, for training.
    QJsonArray mistakes(int limit = 10, const QString& phase = {}) const;

    // The summary of an analysis, without `report_file`.
    static QJsonObject summarize(const MatchRecord& record, const QJsonObject& report, qint64 now);
    // "opening", "middle" or "end" of a position by its minor and major pieces and the ply.
    static QString phase_of(int ply, const QString& fen);

signals:
    void changed();

private:
    QString _write_report(const MatchRecord& record, const QJsonObject& report, qint64 at);
    void _prune();
    QString _report_path(const QJsonObject& summary) const;

    QString _path;
    QString _folder;
    std::function<qint64()> _now;
};

}  // namespace analysis
