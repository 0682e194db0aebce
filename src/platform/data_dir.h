#pragma once

#include <QString>

namespace platform {

// The per-user data folder (the application's data location), created on demand. Every
// per-user file is a plain name inside it ("bot_progress.cfg"); a name that could leave the
// folder is refused, so text from outside can never pick a path elsewhere.
class DataDir {
public:
    // Absolute path of the folder; creates it when missing. Empty if it cannot be created.
    static QString path();

    // Absolute path of a plain file name inside the folder, or empty when the name is
    // empty, holds "/" or "\\", or is "." or "..".
    static QString file(const QString& name);

    static bool is_plain_name(const QString& name);
};

}  // namespace platform
