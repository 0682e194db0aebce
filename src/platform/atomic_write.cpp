#include "platform/atomic_write.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

bool sync_to_disk(QFile& file)
{
    if (!file.flush()) return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

// After the rename the folder entry itself must reach the disk, or a power cut could bring
// back the old name.
void sync_folder(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

}  // namespace

bool write_atomically(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty()) return false;
    const QString tmp = path + QStringLiteral(".tmp");
    {
        QFile file(tmp);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        if (file.write(bytes) != bytes.size() || !sync_to_disk(file)) {
            file.close();
            QFile::remove(tmp);
            return false;
        }
    }
    // std::rename replaces the target in one step (QFile::rename refuses an existing target).
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(tmp);
        return false;
    }
    sync_folder(path);
    return true;
}

}  // namespace platform
