#pragma once

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "analysis/engine.h"

namespace analysis {

// Several engine processes for one analysis, so a game's positions are searched side by side.
// Each engine is its own driver (one query at a time), pinned to one thread and the same hash,
// so the pool's answers do not depend on how many engines share the machine.
//
// The first engine may fall back to the built-in search; when it does (no outside engine
// could be started), the pool is that single engine. The others are only ever outside
// engines; one that fails to start is left out, and one that dies later is retired while
// others remain, so its remaining work goes to them.
class EnginePool : public QObject {
    Q_OBJECT
public:
    inline static constexpr int MAX_SIZE = 4;
    inline static constexpr int HASH_MB = 64;

    explicit EnginePool(QObject* parent = nullptr);
    ~EnginePool() override;

    // Half the cores, at least one, at most MAX_SIZE.
    static int default_size();
    // The engine program: the configured one, else where Debian installs Stockfish; empty when
    // none is installed.
    static QString find_engine();

    // Before `start`: the fair-play guard every engine checks, the number of engines, where
    // they come from (default: the installed engine, one thread and HASH_MB each) and whether
    // their answers must be reproducible (see Engine::set_deterministic).
    void setup(Engine::Guard guard) { _guard = std::move(guard); }
    void set_size(int size);
    void set_transport_factory(Engine::TransportFactory factory) { _factory = std::move(factory); }
    void set_deterministic(bool on) { _deterministic = on; }
    void set_allow_builtin(bool allow) { _allow_builtin = allow; }

    // Starts every engine once; answers the first engine's name (empty when none started).
    QFuture<QString> start();
    bool started() const { return _started; }
    int size() const { return _size; }
    bool deterministic() const { return _deterministic; }

    // The engines in service, in order; empty before `start` has finished.
    QList<Engine*> engines() const;
    QString engine_name() const;
    // The first engine's transport: "process", "web" or "builtin"; empty before start.
    QString transport() const;
    // True when the fair-play guard forbids engine use now.
    bool blocked() const;
    // Cancels every engine's running query.
    void cancel();
    // Milliseconds the engines took to start, measured by the last `start`.
    qint64 startup_ms() const { return _startup_ms; }

signals:
    // An engine left the service (it died); the survivors take its work.
    void retired(analysis::Engine* engine);

private:
    std::unique_ptr<EngineTransport> _default_transport() const;
    void _on_started();
    void _on_ready_changed(Engine* engine, bool ready);

    Engine::Guard _guard;
    Engine::TransportFactory _factory;
    int _size = 1;
    bool _deterministic = false;
    bool _allow_builtin = true;
    bool _started = false;
    bool _starting = false;
    int _pending = 0;
    qint64 _startup_ms = 0;
    QElapsedTimer _clock;
    QList<Engine*> _all;
    QList<QPointer<Engine>> _live;
    std::shared_ptr<QPromise<QString>> _promise;
    QFuture<QString> _future;
};

}  // namespace analysis
