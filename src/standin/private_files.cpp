#include "standin/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "standin/log.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace standin {

bool private_folder(const QString& folder)
{
    if (QFileInfo(folder).isDir()) {
#ifdef Q_OS_UNIX
        // A folder made before, by hand or by an older stand-in, may be open to everyone.
        if (::chmod(QFile::encodeName(folder).constData(), 0700) != 0)
            qCWarning(standin_log) << "cannot close the data folder to others:" << folder;
#endif
        return true;
    }
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent)) return false;
    // Owner-only from the start: no moment when others may look in.
    return QDir().mkdir(folder,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
           QFileInfo(folder).isDir();
}

bool private_file(const QString& path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
#else
    QFile file(path);
    if (file.exists()) return true;
    return file.open(QIODevice::ReadWrite, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}

bool owner_only(QFileDevice& file)
{
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace standin
