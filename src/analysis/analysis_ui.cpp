#include "analysis/analysis_ui.h"

#include "analysis/analysis_access.h"
#include "analysis/engine.h"

namespace analysis {

AnalysisUi::AnalysisUi(Engine* engine, AnalysisAccess* access, QObject* hub, QObject* parent)
    : QObject(parent), _engine(engine), _access(access), _hub(hub)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void AnalysisUi::open_for(const MatchRecord& rec)
{
    record = rec;
    ++opened;
    if (_access) _access->request({});
}

void AnalysisUi::open_report(const MatchRecord& rec, const QJsonObject& report)
{
    Q_UNUSED(report);
    record = rec;
    ++opened;
}

}  // namespace analysis
