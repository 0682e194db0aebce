#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "analysis/engine.h"
#include "analysis/engine_transport.h"
#include "chess/notation.h"
#include "chess/rules.h"

namespace bot_test {

// An in-process UCI engine for the ladder's engine path: it answers the handshake, confirms
// options and, for "go", plays the first legal move of the last position sent (or
// "(none)" when told to stay mute). Answers arrive from the event loop, as a pipe's would.
class ScriptedEngine : public analysis::EngineTransport {
public:
    bool mute = false;
    QStringList* log = nullptr;

    Handshake handshake() const override
    {
        Handshake h;
        h.kind = QStringLiteral("process");
        h.default_name = QStringLiteral("Scripted");
        h.uciok_ms = 2000;
        h.readyok_ms = 2000;
        return h;
    }
    bool open() override { return true; }
    void close() override {}

protected:
    void _write_line(const QString& line) override
    {
        if (log) log->append(line);
        if (line == QLatin1String("uci")) {
            _reply(QStringLiteral("id name Scripted Engine"));
            _reply(QStringLiteral("uciok"));
        } else if (line == QLatin1String("isready")) {
            _reply(QStringLiteral("readyok"));
        } else if (line.startsWith(QLatin1String("position fen "))) {
            _fen = line.mid(13);
        } else if (line.startsWith(QLatin1String("go"))) {
            _reply(QStringLiteral("bestmove ") + (mute ? QStringLiteral("(none)") : _first_move()));
        }
    }

private:
    QString _first_move() const
    {
        const auto position = chess::Notation::from_fen(_fen.toStdString());
        if (!position) return QStringLiteral("(none)");
        const auto moves = position->legal_moves();
        if (moves.empty()) return QStringLiteral("(none)");
        return QString::fromStdString(chess::Notation::uci_of(*position, moves.front()));
    }
    void _reply(const QString& line)
    {
        QTimer::singleShot(0, this, [this, line] { emit line_received(line); });
    }

    QString _fen;
};

// Engine factories for the controller: the scripted engine, or none at all.
inline analysis::Engine::TransportFactory scripted_engine(bool mute = false,
                                                          QStringList* log = nullptr)
{
    return [mute, log](int) -> std::unique_ptr<analysis::EngineTransport> {
        auto engine = std::make_unique<ScriptedEngine>();
        engine->mute = mute;
        engine->log = log;
        return engine;
    };
}

inline analysis::Engine::TransportFactory no_engine()
{
    return [](int) -> std::unique_ptr<analysis::EngineTransport> { return nullptr; };
}

}  // namespace bot_test
