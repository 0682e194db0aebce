#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace analysis {

class Engine;

// The training screen, node `TrainingUI`, made on first use; the exercises come with the
// analysis subsystem. This placeholder counts what it was asked to open.
class TrainingUi : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "TrainingUI";

    explicit TrainingUi(Engine* engine, QObject* parent = nullptr);

    void open_for(const QJsonObject& report, int max_count = 8);
    void open_exercises(const QStringList& moves, int max_count = 10);
    int opened = 0;

private:
    QPointer<Engine> _engine;
};

}  // namespace analysis
