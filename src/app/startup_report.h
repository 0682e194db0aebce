#pragma once

#include <QString>
#include <QStringList>

namespace app {

// The console lines printed at start: where the game keeps its files, which engine plays the
// ladder bots, and whether sound is on.
struct StartupReport {
    QString data_folder;
    QString engine_path;  // empty: no outside engine, the built-in search plays
    bool sound_on = false;

    QStringList lines() const;
    // What this run finds: the per-user data folder, the engine lookup, the audio device.
    static StartupReport current(bool sound_on);
};

}  // namespace app
