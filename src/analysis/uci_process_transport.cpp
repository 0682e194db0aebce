/*
 * Finds a native chess engine on disk, runs it as a child process and carries text lines both
 * ways. Opening starts the process; its output is then drained in chunks, decoded, cut at newlines
 * and emitted line by line. The flag _gone is shared by closing, errors and normal exit: whichever
 * sets it first settles whether a death is reported, so it has to be set before the process is
 * killed on purpose.
 */
#include "analysis/uci_process_transport.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtGlobal>
#include <algorithm>

#include "platform/data_dir.h"

namespace analysis {

UciProcessTransport::UciProcessTransport(QString program, QStringList arguments, QObject* parent)
    : EngineTransport(parent), _program(std::move(program)), _arguments(std::move(arguments))
{
    _process.setProcessChannelMode(QProcess::SeparateChannels);
    // Nothing here reads standard error; sending it to the null device keeps it from piling up in
    // QProcess's buffer.
    _process.setStandardErrorFile(QProcess::nullDevice());
    connect(&_process, &QProcess::readyReadStandardOutput, this, &UciProcessTransport::_drain);
    connect(&_process, &QProcess::finished, this, &UciProcessTransport::_on_finished);
    connect(&_process, &QProcess::errorOccurred, this, &UciProcessTransport::_on_error);
}

UciProcessTransport::~UciProcessTransport()
{
    close();
}

bool UciProcessTransport::is_runnable(const QString& path)
{
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

QString UciProcessTransport::find_native_engine()
{
    return find_native_engine(platform::DataDir::path(), system_folders());
}

QStringList UciProcessTransport::system_folders()
{
    QStringList folders =
        qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
#ifdef Q_OS_UNIX
    folders << QStringLiteral("/usr/games") << QStringLiteral("/usr/bin");
#endif
    folders.removeDuplicates();
    return folders;
}

QString UciProcessTransport::find_native_engine(const QString& data,
                                                const QStringList& system_folders)
{
#ifdef Q_OS_ANDROID
    return {};
#else
    // The setting first: it is what the launch script and a player's own set-up name.
    const QString setting = qEnvironmentVariable("VELDOR_STOCKFISH");
    if (!setting.isEmpty()) {
        // is_runnable refuses relative paths, so a relative setting is first resolved against the
        // working directory. A setting that fails the test is not an error: the search goes on
        // through the folders.
        const QString path = QFileInfo(setting).absoluteFilePath();
        if (is_runnable(path)) return path;
    }
#ifdef Q_OS_WIN
    const QStringList names{QStringLiteral("stockfish.exe"), QStringLiteral("stockfish")};
#else
    const QStringList names{QStringLiteral("stockfish")};
#endif
    // A player's own engine in the data folder wins over the one the system installed.
    QStringList folders;
    if (!data.isEmpty()) folders << QDir(data).filePath(QStringLiteral("engines")) << data;
    // Relative PATH entries such as "." are skipped, so the result does not depend on the working
    // directory.
    for (const QString& folder : system_folders)
        if (QDir::isAbsolutePath(folder)) folders << folder;
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            const QString path = QDir(folder).absoluteFilePath(name);
            if (is_runnable(path)) return path;
        }
    }
    return {};
#endif
}

EngineTransport::Handshake UciProcessTransport::handshake() const
{
    const int threads =
        _threads > 0 ? _threads : std::clamp(QThread::idealThreadCount() / 2, 1, 4);
    const int hash = _hash_mb > 0 ? _hash_mb : 64;
    Handshake h;
    h.kind = QStringLiteral("process");
    h.default_name = QStringLiteral("Stockfish (nativo)");
    h.engine_names_itself = true;
    h.uciok_ms = _uciok_ms;
    h.readyok_ms = _readyok_ms;
    h.setup_commands = {QStringLiteral("setoption name Threads value %1").arg(threads),
                        QStringLiteral("setoption name Hash value %1").arg(hash)};
    return h;
}

void UciProcessTransport::set_threads_hash(int threads, int hash_mb)
{
    // Negative values become 0, which handshake() reads as "use the default".
    _threads = std::clamp(threads, 0, 512);
    _hash_mb = std::clamp(hash_mb, 0, 4096);
}

void UciProcessTransport::set_time_limits(int uciok_ms, int readyok_ms)
{
    _uciok_ms = uciok_ms;
    _readyok_ms = readyok_ms;
}

bool UciProcessTransport::open()
{
    if (!is_runnable(_program)) return false;
    // Cleared before the start, because _on_error ignores failures while it is set.
    _gone = false;
    _process.setProgram(_program);
    _process.setArguments(_arguments);
    _process.start(QIODevice::ReadWrite);
    // Start-up runs once per run; the fork is quick, and a program that cannot be started
    // is better known here than after the handshake's time limit.
    if (!_process.waitForStarted(3000)) {
        // Set before the kill, so that the end of the process is not reported as a death on top of
        // the false result.
        _gone = true;
        _process.kill();
        return false;
    }
    return true;
}

void UciProcessTransport::close()
{
    if (_process.state() == QProcess::NotRunning) {
        _gone = true;
        return;
    }
    _gone = true;  // what follows is our doing, not a death to report
    _process.write("quit\n");
    _process.closeWriteChannel();
    _process.kill();
    // Blocks until the child has ended, but for no longer than KILL_WAIT_MS.
    _process.waitForFinished(KILL_WAIT_MS);
}

void UciProcessTransport::_write_line(const QString& line)
{
    if (_process.state() != QProcess::Running) return;
    _process.write(line.toUtf8() + '\n');
}

void UciProcessTransport::_drain()
{
    while (_process.bytesAvailable() > 0) {
        const QByteArray chunk = _process.read(READ_CHUNK);
        if (chunk.isEmpty()) break;
        // The decoder keeps state between calls, so a multi-byte character split across two chunks
        // still decodes correctly.
        _partial += _decoder.decode(chunk);
        qsizetype start = 0;
        for (qsizetype nl = _partial.indexOf(u'\n'); nl >= 0; nl = _partial.indexOf(u'\n', start)) {
            // Trimming also removes the carriage return of engines that end lines with CR LF.
            const QString line = _partial.sliced(start, nl - start).trimmed();
            start = nl + 1;
            if (!line.isEmpty()) emit line_received(line);
            if (_gone) return;  // a listener closed us
        }
        // Removes the finished lines in one go; an incomplete last line stays and is joined to the
        // next chunk.
        _partial.remove(0, start);
        if (_partial.size() > MAX_LINE) _partial.clear();
    }
}

void UciProcessTransport::_on_finished()
{
    // Delivers output still in the pipe first, so listeners get the engine's last lines before
    // died.
    _drain();
    if (_gone) return;
    _gone = true;
    emit died(QStringLiteral("o motor terminou (código %1)").arg(_process.exitCode()));
}

void UciProcessTransport::_on_error(QProcess::ProcessError error)
{
    if (_gone) return;
    // Other errors, such as a timeout or a failed write, do not by themselves mean the process has
    // ended. After a crash QProcess also emits finished; setting _gone here keeps _on_finished
    // from reporting the same death twice.
    if (error == QProcess::FailedToStart || error == QProcess::Crashed) {
        _gone = true;
        emit died(error == QProcess::Crashed ? QStringLiteral("o motor caiu")
                                             : QStringLiteral("o motor não iniciou"));
    }
}

}  // namespace analysis
