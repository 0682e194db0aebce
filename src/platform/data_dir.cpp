/*
 * Builds paths inside the per-user data folder: a name is checked first, and only then is the
 * folder looked up and created, so a refused name does not touch the disk.
 */
#include "platform/data_dir.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString DataDir::path()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // mkpath also succeeds when the folder already exists, so repeated calls give the same path.
    if (dir.isEmpty() || !QDir().mkpath(dir)) return {};
    return QDir(dir).absolutePath();
}

bool DataDir::is_plain_name(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
    // A NUL would cut the name short at the system call.
    return !name.contains(QChar(0));
}

QString DataDir::file(const QString& name)
{
    if (!is_plain_name(name)) return {};
    const QString dir = path();
    if (dir.isEmpty()) return {};
    return dir + QLatin1Char('/') + name;
}

}  // namespace platform
