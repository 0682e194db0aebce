#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

#include "analysis/engine_eval.h"
#include "bot/bot_ladder.h"

// One UCI engine process playing as one ladder bot: configured with the bot's options and
// asked with its go line, the way the bot controller drives it in a match. Synchronous; each
// player belongs to the thread that made it.
class UciPlayer {
public:
    inline static constexpr int HANDSHAKE_MS = 5000;
    inline static constexpr int SEARCH_TIMEOUT_MS = 20000;

    UciPlayer() = default;
    ~UciPlayer();

    // Starts the engine and sends the bot's options; false when it does not answer.
    bool start(const QString& program, const bot::BotLadder::Options& options);
    void new_game();
    // The engine's answer for the position, or none when it gave no move.
    std::optional<analysis::EngineMove> search(const QString& fen, const QString& go_cmd);

private:
    void _send(const QString& line);
    // Reads lines until one starts with `token`.
    bool _wait_for(const QString& token, int timeout_ms, QString* matched = nullptr);
    std::optional<QString> _read_line(int timeout_ms);

    QProcess _process;
    QByteArray _buffer;
};
