#pragma once

#include <QString>

class QFileDevice;

namespace standin {

// A folder only its owner may enter: made when missing (its parents as usual), and closed to
// others when it already exists.
bool private_folder(const QString& folder);
// A file only its owner may read, made empty when missing; an existing file is left as it is.
bool private_file(const QString& path);
// Makes an open file, typically a QSaveFile before its commit, owner-only.
bool owner_only(QFileDevice& file);

}  // namespace standin
