#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include "analysis/engine_transport.h"

namespace analysis {

// A native UCI engine run as a child process with pipes on its standard input and output.
// The program is started directly (never through a shell) with no arguments unless a test
// gives some. Output is read as it arrives, decoded as UTF-8 and cut into lines.
class UciProcessTransport : public EngineTransport {
    Q_OBJECT
public:
    inline static constexpr int READ_CHUNK = 65536;
    // A line longer than this is engine noise; it is dropped rather than buffered for ever.
    inline static constexpr int MAX_LINE = 1 << 20;
    inline static constexpr int KILL_WAIT_MS = 1000;

    explicit UciProcessTransport(QString program, QStringList arguments = {},
                                 QObject* parent = nullptr);
    ~UciProcessTransport() override;

    // The engine executable to run, or empty when there is none. Looks, in order, at the
    // file named by VELDOR_STOCKFISH, then at "stockfish" ("stockfish.exe" first on
    // Windows) in the data folder's "engines" subfolder, in the data folder itself, and in
    // the system folders. Only existing, executable regular files count; never on Android.
    static QString find_native_engine();
    // The same lookup with the data folder and the system folders given.
    static QString find_native_engine(const QString& data_folder,
                                      const QStringList& system_folders);
    // The folders on PATH, then Debian's games folder, which a non-login shell's PATH lacks.
    static QStringList system_folders();
    // Whether a path names a file that may be run as the engine.
    static bool is_runnable(const QString& path);

    Handshake handshake() const override;
    bool open() override;
    void close() override;

    QString program() const { return _program; }
    // Shorter handshake limits, for tests of engines that never answer.
    void set_time_limits(int uciok_ms, int readyok_ms);
    // Pins the engine's threads and hash (MiB) for the handshake; 0 keeps the default (half
    // the cores, at most 4, and 64 MiB).
    void set_threads_hash(int threads, int hash_mb);

protected:
    void _write_line(const QString& line) override;

private:
    void _drain();
    void _on_finished();
    void _on_error(QProcess::ProcessError error);

    QString _program;
    QStringList _arguments;
    QProcess _process;
    QStringDecoder _decoder{QStringDecoder::Utf8};
    QString _partial;
    bool _gone = false;
    int _uciok_ms = 4000;
    int _readyok_ms = 4000;
    int _threads = 0;
    int _hash_mb = 0;
};

}  // namespace analysis
