#include "analysis/analysis_history.h"

#include "account/account_service.h"

namespace analysis {

AnalysisHistory::AnalysisHistory(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

QVariantMap AnalysisHistory::load_report(const QJsonObject& entry) const
{
    Q_UNUSED(entry);
    return {};
}

void AnalysisHistory::record(const MatchRecord& record, const QJsonObject& report,
                             account::AccountService* account)
{
    Q_UNUSED(record);
    Q_UNUSED(report);
    Q_UNUSED(account);
}

}  // namespace analysis
