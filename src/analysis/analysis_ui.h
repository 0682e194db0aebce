#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include "analysis/match_record.h"

namespace analysis {

class AnalysisAccess;
class Engine;

// The analysis screen, node `AnalysisUI`, made on first use. The screen and its analyser come
// with the analysis subsystem; this placeholder asks the quota and remembers the record it was
// opened for, so the stage's hooks run end to end.
class AnalysisUi : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "AnalysisUI";

    AnalysisUi(Engine* engine, AnalysisAccess* access, QObject* hub, QObject* parent = nullptr);

    MatchRecord record;
    int opened = 0;

    void open_for(const MatchRecord& rec);
    void open_report(const MatchRecord& rec, const QJsonObject& report);
    void train_denied(const QString& message) { _denied = message; }
    void refresh_train_counter() {}
    QString denied_message() const { return _denied; }

signals:
    void train_requested(const QJsonObject& report);
    // The analyser finished a report.
    void analysis_finished(const QJsonObject& report);

private:
    QPointer<Engine> _engine;
    QPointer<AnalysisAccess> _access;
    QPointer<QObject> _hub;
    QString _denied;
};

}  // namespace analysis
