#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace standin {

// Copies the database's write-ahead log back into the file from a thread and connection of
// its own. Left to SQLite, the commit that fills the log does that copy and its flush on the
// game's thread, and every link waits behind it.
class WalCheckpointer {
public:
    explicit WalCheckpointer(int interval_ms = 500);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Starts the thread on the database at `path`; false when its connection cannot open
    // (the caller then leaves the copying to SQLite).
    bool start(const QString& path);
    // A last pass, then the thread ends.
    void stop();
    // One pass now, waited for; false when it could not run.
    bool checkpoint_now();
    int passes() const;

private:
    void _loop(const QString& path);

    const int _interval_ms;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    bool _running = false;
    bool _opened = false;
    bool _stopping = false;
    bool _asked = false;
    bool _last_ok = false;
    int _passes = 0;
};

}  // namespace standin
