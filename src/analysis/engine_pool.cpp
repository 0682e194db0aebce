/*
 * Creates a set of engines, starts them together and offers those that came up as one pool. The
 * first start call builds the engines into _all, waits for every answer, then fills _live, which
 * the accessors and cancel read. Settings reach the engines only while they are being built, so
 * they must be set before start. A lost engine later leaves _live but stays in _all until the pool
 * is destroyed.
 */
#include "analysis/engine_pool.h"

#include <QFileInfo>
#include <QPromise>
#include <QThread>
#include <algorithm>

#include "analysis/uci_process_transport.h"

namespace analysis {

EnginePool::EnginePool(QObject* parent) : QObject(parent), _size(default_size()) {}

EnginePool::~EnginePool()
{
    qDeleteAll(_all);
}

int EnginePool::default_size()
{
    // One core gives 0 and is raised to 1; 12 cores give 6 and are cut to 4.
    return std::clamp(QThread::idealThreadCount() / 2, 1, MAX_SIZE);
}

QString EnginePool::find_engine()
{
    return UciProcessTransport::find_native_engine();
}

void EnginePool::set_size(int size)
{
    _size = std::clamp(size, 1, MAX_SIZE);
}

std::unique_ptr<EngineTransport> EnginePool::_default_transport() const
{
    const QString program = find_engine();
    if (program.isEmpty()) return nullptr;
    auto transport = std::make_unique<UciProcessTransport>(program);
    transport->set_threads_hash(1, HASH_MB);
    return transport;
}

QFuture<QString> EnginePool::start()
{
    // A repeated call gets an already finished future; a call during startup shares the pending
    // one, so no second set of engines is built.
    if (_started) {
        QPromise<QString> done;
        QFuture<QString> future = done.future();
        done.start();
        done.addResult(engine_name());
        done.finish();
        return future;
    }
    if (_starting) return _future;
    _starting = true;
    _clock.start();
    _promise = std::make_shared<QPromise<QString>>();
    _future = _promise->future();
    _promise->start();

    for (int i = 0; i < _size; ++i) {
        auto* engine = new Engine(Engine::ROLE_ANALYSIS.toString());
        engine->setup(_guard);
        engine->set_deterministic(_deterministic);
        engine->set_allow_builtin(i == 0 && _allow_builtin);
        if (_factory) {
            engine->set_transport_factory(_factory);
        } else {
            engine->set_transport_factory(
                [this](int) -> std::unique_ptr<EngineTransport> { return _default_transport(); });
        }
        _all.append(engine);
    }
    // The full count is set before any engine starts, since an early answer would otherwise bring
    // it to zero too soon.
    _pending = int(_all.size());
    for (Engine* engine : std::as_const(_all)) {
        engine->start().then(this, [this](const QString&) {
            if (--_pending == 0) _on_started();
        });
    }
    return _future;
}

void EnginePool::_on_started()
{
    _starting = false;
    _started = true;
    _startup_ms = _clock.elapsed();
    Engine* first = _all.value(0);
    if (first && first->transport() == u"builtin") {
        // No outside engine answered: the built-in search alone.
        _live = {first};
    } else {
        for (Engine* engine : std::as_const(_all)) {
            if (engine->engine_ready()) _live.append(engine);
        }
    }
    for (Engine* engine : std::as_const(_all)) {
        connect(engine, &Engine::ready_changed, this,
                [this, engine](bool ready) { _on_ready_changed(engine, ready); });
    }
    // Finishing comes last: code waiting on the future may run at once and must find _live filled.
    auto promise = std::move(_promise);
    promise->addResult(engine_name());
    promise->finish();
}

void EnginePool::_on_ready_changed(Engine* engine, bool ready)
{
    // The last engine is never removed, and one that becomes ready again does not return.
    if (ready || _live.size() <= 1) return;
    const qsizetype at = _live.indexOf(engine);
    if (at < 0) return;
    _live.removeAt(at);
    // The pointer stays valid for receivers because _all still owns the engine.
    emit retired(engine);
}

QList<Engine*> EnginePool::engines() const
{
    QList<Engine*> out;
    for (const QPointer<Engine>& engine : _live) {
        if (engine) out.append(engine.data());
    }
    return out;
}

QString EnginePool::engine_name() const
{
    const QList<Engine*> list = engines();
    return list.isEmpty() ? QString() : list.first()->engine_name();
}

QString EnginePool::transport() const
{
    const QList<Engine*> list = engines();
    return list.isEmpty() ? QString() : list.first()->transport();
}

bool EnginePool::blocked() const
{
    const QList<Engine*> list = engines();
    if (!list.isEmpty()) return list.first()->blocked();  // prints the fair-play line
    // Before start there is no engine to ask, so the guard is consulted directly.
    return _guard && _guard();
}

void EnginePool::cancel()
{
    for (Engine* engine : engines()) engine->cancel();
}

}  // namespace analysis
