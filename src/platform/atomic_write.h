#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes bytes to "<path>.tmp", flushes and syncs it to disk, then renames it over `path`.
// A crash or a failure at any step leaves the previous file as it was; the result is false
// when the new content did not take its place.
bool write_atomically(const QString& path, const QByteArray& bytes);

}  // namespace platform
