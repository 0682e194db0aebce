/*
 * Runs SQLite checkpoints on a thread of its own, at a fixed interval or on request. Callers and
 * the thread share a few flags under _mutex: _wake carries requests to the thread, and _done
 * reports an opened connection or a finished pass back.
 */
#include "standin/wal_checkpointer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>

#include "standin/log.h"
#include "standin/secrets.h"

namespace standin {

WalCheckpointer::WalCheckpointer(int interval_ms) : _interval_ms(interval_ms)
{
}

WalCheckpointer::~WalCheckpointer()
{
    stop();
}

bool WalCheckpointer::start(const QString& path)
{
    stop();
    std::unique_lock lock(_mutex);
    _stopping = false;
    _asked = false;
    _running = true;
    _opened = false;
    // The thread starts while the lock is held and can publish its result only once the wait below
    // releases it.
    _thread = std::thread([this, path] { _loop(path); });
    // The thread says whether its connection opened before the caller decides.
    _done.wait(lock, [this] { return _opened || !_running; });
    return _opened;
}

void WalCheckpointer::stop()
{
    {
        std::lock_guard lock(_mutex);
        if (!_thread.joinable()) return;
        _stopping = true;
    }
    _wake.notify_all();
    // Joined without the lock, because the thread needs it to finish its last pass.
    _thread.join();
    std::lock_guard lock(_mutex);
    _running = false;
    _opened = false;
}

bool WalCheckpointer::checkpoint_now()
{
    std::unique_lock lock(_mutex);
    if (!_opened || _stopping) return false;
    const int before = _passes;
    _asked = true;
    _wake.notify_all();
    _done.wait(lock, [&] { return _passes != before || !_opened; });
    return _passes != before && _last_ok;
}

int WalCheckpointer::passes() const
{
    std::lock_guard lock(_mutex);
    return _passes;
}

void WalCheckpointer::_loop(const QString& path)
{
    // The random suffix keeps several instances from sharing one Qt connection, which may be used
    // only in the thread that created it.
    const QString name = QStringLiteral("standin-wal-") + Secrets::random_hex(8);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        const bool opened = db.open();
        if (!opened) qCWarning(standin_log) << "log copier cannot open:" << db.lastError().text();
        {
            std::lock_guard lock(_mutex);
            _opened = opened;
            if (!opened) _running = false;
        }
        _done.notify_all();
        if (opened) {
            QSqlQuery q(db);
            std::unique_lock lock(_mutex);
            for (;;) {
                _wake.wait_for(lock, std::chrono::milliseconds(_interval_ms),
                               [this] { return _stopping || _asked; });
                // Read before the pass, so a stop request still gets one full pass before the loop
                // ends.
                const bool last = _stopping;
                _asked = false;
                // Unlocked while the SQL runs, so callers can post requests or read the count
                // meanwhile.
                lock.unlock();
                // Passive: it copies what no reader still needs and never holds up a writer.
                const bool ok = q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
                if (!ok) qCWarning(standin_log) << "log copy failed:" << q.lastError().text();
                q.finish();
                lock.lock();
                _last_ok = ok;
                ++_passes;
                _done.notify_all();
                if (last) break;
            }
            _opened = false;
            lock.unlock();
            _done.notify_all();
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection being removed, hence the block
    // closed above.
    QSqlDatabase::removeDatabase(name);
}

}  // namespace standin
