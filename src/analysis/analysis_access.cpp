#include "analysis/analysis_access.h"

#include "account/account_service.h"
#include "monetization/entitlements.h"

namespace analysis {

AnalysisAccess::AnalysisAccess(const QString& kind, QObject* parent) : QObject(parent), _kind(kind)
{
    setObjectName(kind == QLatin1String("train") ? QStringLiteral("TrainingAccess")
                                                 : QStringLiteral("AnalysisAccess"));
}

void AnalysisAccess::setup(account::AccountService* account,
                           monetization::Entitlements* entitlements)
{
    _account = account;
    _entitlements = entitlements;
}

QString AnalysisAccess::status_line() const
{
    if (_entitlements && _entitlements->club_active()) return QStringLiteral("CLUB · ILIMITADO");
    return QStringLiteral("neste aparelho");
}

void AnalysisAccess::request(const QVariantMap& ctx)
{
    Q_UNUSED(ctx);
    ++_requests;
    emit granted(_entitlements && _entitlements->club_active());
}

}  // namespace analysis
