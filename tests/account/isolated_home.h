#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

namespace account::testing {

// Each test process gets a home folder of its own, so the per-user data folder (and with it
// the session files) is never shared by tests running side by side.
inline const bool ISOLATED_HOME = [] {
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    return true;
}();

}  // namespace account::testing
