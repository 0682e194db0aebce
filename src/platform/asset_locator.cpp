/*
 * Turns a relative asset name into an absolute path by testing an ordered list of root folders,
 * fixed at construction, against the disk. A lookup first passes the name through the static check
 * and then probes the roots in order until one holds it, so an earlier root overrides a later one
 * file by file. Results are not cached, so a file that appears later is found by the next call.
 */
#include "platform/asset_locator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/build_paths.h"

namespace platform {

AssetLocator::AssetLocator() : _roots(standard_roots())
{
}

AssetLocator::AssetLocator(QStringList roots) : _roots(std::move(roots))
{
}

QStringList AssetLocator::standard_roots()
{
    QStringList roots;
    const QString env = qEnvironmentVariable("VELDOR_ASSETS");
    if (!env.isEmpty()) roots.append(QDir::cleanPath(QDir(env).absolutePath()));
    // applicationDirPath() needs a live application object, so a locator built before one exists
    // lacks this root.
    if (QCoreApplication::instance())
        roots.append(QCoreApplication::applicationDirPath() + QStringLiteral("/assets"));
    roots.append(QString::fromUtf8(BUILD_ASSETS_DIR));
    roots.removeDuplicates();
    return roots;
}

bool AssetLocator::is_safe_relative(const QString& relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative)) return false;
    // A leading ":" would name a Qt resource, a leading slash the file system's root.
    if (relative.startsWith(QLatin1Char(':')) || relative.startsWith(QLatin1Char('/')) ||
        relative.startsWith(QLatin1Char('\\')))
        return false;
    if (relative.contains(QChar(0))) return false;
    // Splits on both slash kinds and compares whole parts: "a/../b" is refused while "a..b/c.png"
    // passes.
    const QStringList parts = relative.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    for (const QString& part : parts)
        if (part == QLatin1String("..")) return false;
    return true;
}

QString AssetLocator::root() const
{
    for (const QString& r : _roots)
        if (QFileInfo(r).isDir()) return QDir(r).absolutePath();
    return {};
}

QString AssetLocator::path(const QString& relative) const
{
    if (!is_safe_relative(relative)) return {};
    for (const QString& r : _roots) {
        const QFileInfo info(QDir(r).filePath(relative));
        if (info.exists()) return QDir::cleanPath(info.absoluteFilePath());
    }
    return {};
}

}  // namespace platform
