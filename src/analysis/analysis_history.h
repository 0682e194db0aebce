#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QVariantMap>

#include "analysis/match_record.h"

namespace account {
class AccountService;
}

namespace analysis {

// Finished analyses, node `AnalysisHistory`. The reports themselves come with the analysis
// screen; until then nothing is stored and nothing can be loaded.
class AnalysisHistory : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "AnalysisHistory";

    explicit AnalysisHistory(QObject* parent = nullptr);

    // Summaries with `played_at`, `mode`, `report_file`.
    QJsonArray entries;

    // {record, report}, or empty when the stored report is missing or unreadable.
    QVariantMap load_report(const QJsonObject& entry) const;
    void record(const MatchRecord& record, const QJsonObject& report,
                account::AccountService* account);
};

}  // namespace analysis
