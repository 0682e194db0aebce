#include "analysis/training_ui.h"

#include "analysis/engine.h"

namespace analysis {

TrainingUi::TrainingUi(Engine* engine, QObject* parent) : QObject(parent), _engine(engine)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void TrainingUi::open_for(const QJsonObject& report, int max_count)
{
    Q_UNUSED(report);
    Q_UNUSED(max_count);
    ++opened;
}

void TrainingUi::open_exercises(const QStringList& moves, int max_count)
{
    Q_UNUSED(moves);
    Q_UNUSED(max_count);
    ++opened;
}

}  // namespace analysis
