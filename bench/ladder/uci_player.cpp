/*
 * Drives a UCI chess engine as a child process, with blocking calls and a time limit on the waits
 * for its answers. start() does the handshake and sends the options, new_game() resets the engine
 * between games, and search() sends a position and gathers the reply. They write through _send()
 * and read through _read_line(), which cuts the output into lines and keeps an unfinished one in
 * _buffer for the next call. start() must have succeeded before the other two are used.
 */
#include "uci_player.h"

#include <QElapsedTimer>

namespace {

// The fields of an "info ... score ... pv ..." line that the ladder's pick reads.
struct Info {
    // Stays 1 when the engine leaves the field out, so a lone line counts as the first choice.
    int multipv = 1;
    analysis::EngineLine line;
};

// Walks the words and takes the values that follow known keywords. For "info depth 12 multipv 2
// score cp -31 pv e2e4 e7e5" it yields depth 12, multipv 2, cp -31 and move e2e4. Lines without
// both a score and a pv, such as plain progress reports, give nothing.
std::optional<Info> parse_info(const QString& text)
{
    if (!text.startsWith(QLatin1StringView("info ")) || !text.contains(QLatin1StringView(" pv ")) ||
        !text.contains(QLatin1StringView(" score ")))
        return std::nullopt;
    const QStringList w = text.split(u' ', Qt::SkipEmptyParts);
    Info info;
    for (qsizetype i = 1; i < w.size(); ++i) {
        const QString& word = w[i];
        if (word == u"depth" && i + 1 < w.size()) {
            info.line.depth = w[++i].toInt();
        } else if (word == u"multipv" && i + 1 < w.size()) {
            info.multipv = w[++i].toInt();
        } else if (word == u"score" && i + 2 < w.size()) {
            const QString kind = w[++i];
            const int value = w[++i].toInt();
            if (kind == u"cp") info.line.cp = value;
            if (kind == u"mate") info.line.mate = value;
        } else if (word == u"pv" && i + 1 < w.size()) {
            info.line.move = w[i + 1];
            // The rest of the line is the variation's moves, so no keyword is looked for there.
            break;
        }
    }
    if (info.line.move.isEmpty()) return std::nullopt;
    return info;
}

}  // namespace

// Asks the engine to quit and kills it if it is still running after a second. The last wait
// collects a killed process and returns at once for one that has already ended.
UciPlayer::~UciPlayer()
{
    if (_process.state() != QProcess::NotRunning) {
        _send(QStringLiteral("quit"));
        if (!_process.waitForFinished(1000)) _process.kill();
        _process.waitForFinished(1000);
    }
}

bool UciPlayer::start(const QString& program, const bot::BotLadder::Options& options)
{
    // Keeps the engine's error output out of the stream that _read_line() parses.
    _process.setProcessChannelMode(QProcess::SeparateChannels);
    _process.start(program, {});
    if (!_process.waitForStarted(HANDSHAKE_MS)) return false;
    _send(QStringLiteral("uci"));
    if (!_wait_for(QStringLiteral("uciok"), HANDSHAKE_MS)) return false;
    // One thread per engine: the pairs run side by side, and single-threaded searches of a
    // fixed depth or node count are repeatable.
    _send(QStringLiteral("setoption name Threads value 1"));
    // Sent after the Threads line, so an entry of that name in the options would override it.
    for (const auto& [name, value] : options) {
        const QString text =
            value.typeId() == QMetaType::Bool
                ? (value.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                : value.toString();
        _send(QStringLiteral("setoption name %1 value %2").arg(name, text));
    }
    _send(QStringLiteral("isready"));
    return _wait_for(QStringLiteral("readyok"), HANDSHAKE_MS);
}

// Waiting for readyok lets the engine finish its reset first, so that this work does not count in
// the next search's time.
void UciPlayer::new_game()
{
    _send(QStringLiteral("ucinewgame"));
    _send(QStringLiteral("isready"));
    _wait_for(QStringLiteral("readyok"), HANDSHAKE_MS);
}

// Returns nothing on a timeout, a stopped engine or an answer without a move; play_game() then
// counts a miss and plays the first legal move.
std::optional<analysis::EngineMove> UciPlayer::search(const QString& fen, const QString& go_cmd)
{
    QElapsedTimer clock;
    clock.start();
    _send(QStringLiteral("position fen ") + fen);
    _send(go_cmd);
    analysis::EngineMove answer;
    while (true) {
        const int left = SEARCH_TIMEOUT_MS - int(clock.elapsed());
        const std::optional<QString> line = _read_line(std::max(1, left));
        if (!line) return std::nullopt;
        if (const auto info = parse_info(*line)) {
            // Stored by rank, so a search that reports two lines fills keys 1 and 2.
            answer.lines.insert(info->multipv, info->line);
        } else if (line->startsWith(QLatin1StringView("bestmove"))) {
            const QStringList w = line->split(u' ', Qt::SkipEmptyParts);
            // In "bestmove e2e4 ponder e7e5" the second word is the move.
            answer.bestmove = w.size() > 1 ? w[1] : QString();
            break;
        }
    }
    answer.ms = clock.elapsed();
    if (answer.bestmove.isEmpty() || answer.bestmove == u"(none)") return std::nullopt;
    return answer;
}

void UciPlayer::_send(const QString& line)
{
    _process.write(line.toUtf8() + '\n');
    // Pushes the bytes out here, because the ladder's threads run no event loop that would do it
    // later.
    _process.waitForBytesWritten(1000);
}

// Drops lines until one starts with the token, such as the id and option lines before uciok. The
// limit covers the whole wait, not each line.
bool UciPlayer::_wait_for(const QString& token, int timeout_ms, QString* matched)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeout_ms) {
        const std::optional<QString> line = _read_line(timeout_ms - int(clock.elapsed()));
        if (!line) return false;
        if (line->startsWith(token)) {
            if (matched) *matched = *line;
            return true;
        }
    }
    return false;
}

// Given "readyok\nid na" in the buffer, it returns "readyok" and keeps "id na" until the rest
// arrives. The buffer is checked before the time, so a complete line is returned even when no time
// is left. Trimming also removes the carriage return of a Windows line ending.
std::optional<QString> UciPlayer::_read_line(int timeout_ms)
{
    QElapsedTimer clock;
    clock.start();
    while (true) {
        const qsizetype nl = _buffer.indexOf('\n');
        if (nl >= 0) {
            const QString line = QString::fromUtf8(_buffer.left(nl)).trimmed();
            _buffer.remove(0, nl + 1);
            return line;
        }
        const int left = timeout_ms - int(clock.elapsed());
        if (left <= 0 || _process.state() == QProcess::NotRunning) return std::nullopt;
        if (_process.waitForReadyRead(left)) _buffer += _process.readAllStandardOutput();
    }
}
