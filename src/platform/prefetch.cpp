/*
 * Reads pictures on background threads: start files a shared future under the path, and take
 * removes it under the mutex but waits after unlocking, so waiting for one picture does not hold
 * up calls about others.
 */
#include "platform/prefetch.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <future>

namespace platform {

namespace {

struct Reads {
    QMutex mutex;
    QHash<QString, std::shared_future<QImage>> started;
};

Reads& reads()
{
    static Reads instance;
    return instance;
}

}  // namespace

void Prefetch::start(const QString& file)
{
    if (file.isEmpty()) return;
    Reads& r = reads();
    QMutexLocker lock(&r.mutex);
    if (r.started.contains(file)) return;
    r.started.insert(file, std::async(std::launch::async, [file] { return QImage(file); }).share());
}

QImage Prefetch::take(const QString& file)
{
    std::shared_future<QImage> read;
    {
        Reads& r = reads();
        QMutexLocker lock(&r.mutex);
        read = r.started.take(file);
    }
    return read.valid() ? read.get() : QImage();
}

QImage Prefetch::take_or_read(const QString& file)
{
    QImage image = take(file);
    // Null covers a read never started, already taken or failed; each is read here.
    if (image.isNull() && !file.isEmpty()) image.load(file);
    return image;
}

}  // namespace platform
