/*
 * Builds the start report in two steps: current() gathers the values and lines() turns them into
 * three lines of console text.
 */
#include "app/startup_report.h"

#include <QDir>

#include "analysis/uci_process_transport.h"
#include "platform/data_dir.h"

namespace app {

// An empty engine_path selects the built-in search text; paths are shown with the platform's own
// separators.
QStringList StartupReport::lines() const
{
    return {
        QStringLiteral("DADOS = ") + QDir::toNativeSeparators(data_folder),
        engine_path.isEmpty()
            ? QStringLiteral("MOTOR = busca interna (Stockfish não encontrado)")
            : QStringLiteral("MOTOR = Stockfish (") + QDir::toNativeSeparators(engine_path) +
                  QStringLiteral(")"),
        sound_on ? QStringLiteral("SOM = ligado")
                 : QStringLiteral("SOM = desligado (nenhuma saída de áudio)"),
    };
}

StartupReport StartupReport::current(bool sound_on)
{
    StartupReport r;
    r.data_folder = platform::DataDir::path();
    r.engine_path = analysis::UciProcessTransport::find_native_engine();
    r.sound_on = sound_on;
    return r;
}

}  // namespace app
