#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>

#include "search/search.h"
#include "chess/rules.h"

class QThread;

namespace bot {

// Runs one built-in search call at a time for the main loop, either on a worker thread
// (`choose`) or cooperatively in 10 ms slices between frames (`choose_async`), and reports the
// answer with `finished`. Every call runs on the runner's one search object, made at the first
// call and rearmed for each next one, so an aborted call never taints the next and no call
// pays for a new table. The worker thread gets its own copy of the position; while it runs
// only the search's stop flags are shared, and the result is read after the thread has ended.
// An aborted call still finishes (with whatever move the search had); owners that no longer
// want it drop it by their own job counter, or end a cooperative one at once with `drop`.
class SearchRunner : public QObject {
    Q_OBJECT

public:
    explicit SearchRunner(QObject* parent = nullptr);
    ~SearchRunner() override;

    // A seed of 0 or more makes every call's random choices repeatable.
    void set_seed(std::int64_t seed) { _seed = seed; }

    // Both return false, doing nothing, while a call is running.
    bool choose(const chess::Rules& position, const QString& difficulty, int budget_ms = -1,
                int max_depth = -1);
    bool choose_async(const chess::Rules& position, const QString& difficulty, int budget_ms = -1,
                      int max_depth = -1);

    // The running call unwinds within 128 nodes and still reports `finished`.
    void abort();
    // Ends a running cooperative call here and now, without `finished`; false (doing nothing)
    // for a call on a worker thread, which ends on its own.
    bool drop();
    bool busy() const { return _busy; }

signals:
    void finished(std::optional<chess::Move> move, search::Search::Metrics metrics);

private:
    void _thread_ended();
    void _slice();
    void _report();

    // Prepares the one search object for the next call.
    search::Search& _ready();

    std::int64_t _seed = -1;
    std::unique_ptr<search::Search> _search;
    bool _busy = false;
    QThread* _thread = nullptr;
    QTimer _resume;
};

}  // namespace bot

Q_DECLARE_METATYPE(std::optional<chess::Move>)
Q_DECLARE_METATYPE(search::Search::Metrics)
