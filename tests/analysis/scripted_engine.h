#pragma once

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "analysis/engine.h"
#include "analysis/engine_transport.h"

namespace analysis::test {

// An in-process UCI engine with fixed answers, for the analyser's tests. Positions are keyed
// by the FEN the driver sends; a position without an answer gets "bestmove (none)" alone.
// Faults on request: dying at the n-th "go", never answering one position (until "stop"),
// and junk lines around every answer. Every engine made from one script shares it, so a test
// sees the commands of the whole pool.
struct Script {
    struct Answer {
        int cp = 0;
        int mate = 0;  // used instead of cp when not 0
        QStringList pv;
    };
    QHash<QString, Answer> evaluate;     // "go" without searchmoves
    QHash<QString, Answer> searchmoves;  // "go ... searchmoves ..."
    int die_at_go = 0;     // the n-th "go" of all engines kills its engine (0: never)
    QString hang_fen;      // a "go" on this position is answered only after "stop"
    bool garbage = false;  // junk lines before every answer
    QStringList log;       // "<engine number>: <line>" for every line received
    int gos = 0;
    int engines = 0;

    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& line : log) {
            if (line.section(u' ', 1).startsWith(prefix)) ++n;
        }
        return n;
    }
};

class ScriptedTransport : public EngineTransport {
public:
    explicit ScriptedTransport(std::shared_ptr<Script> script)
        : _script(std::move(script)), _number(++_script->engines)
    {
    }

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
    void close() override { _dead = true; }

protected:
    void _write_line(const QString& line) override
    {
        if (_dead) return;
        _script->log.append(QStringLiteral("%1: %2").arg(_number).arg(line));
        const QString word = line.section(u' ', 0, 0);
        if (word == u"uci") {
            _later({QStringLiteral("id name Scripted 1"), QStringLiteral("uciok")});
        } else if (word == u"isready") {
            _later({QStringLiteral("readyok")});
        } else if (word == u"position") {
            _fen = line.section(u' ', 2);
        } else if (word == u"go") {
            _go(line);
        } else if (word == u"stop" && _hanging) {
            _hanging = false;
            _later({QStringLiteral("bestmove (none)")});
        }
    }

private:
    void _go(const QString& line)
    {
        if (++_script->gos == _script->die_at_go) {
            _dead = true;
            QMetaObject::invokeMethod(
                this, [this] { emit died(QStringLiteral("crashed")); }, Qt::QueuedConnection);
            return;
        }
        if (_fen == _script->hang_fen) {
            _hanging = true;
            _later({QStringLiteral("info depth 1 score cp 7 pv a2a3")});
            return;
        }
        const bool limited = line.contains(QStringLiteral(" searchmoves "));
        const auto& table = limited ? _script->searchmoves : _script->evaluate;
        QStringList out;
        if (_script->garbage) {
            out << QString() << QStringLiteral("info string ok") << QStringLiteral("info depth 3 score cp 999")
                << QStringLiteral("bestmovez e2e4") << QStringLiteral("readyokay") << QString(3000, u'x');
        }
        const auto found = table.find(_fen);
        if (found == table.end()) {
            out << QStringLiteral("bestmove (none)");
        } else {
            const Script::Answer& a = *found;
            const QString score = a.mate != 0 ? QStringLiteral("mate %1").arg(a.mate)
                                              : QStringLiteral("cp %1").arg(a.cp);
            out << QStringLiteral("info depth 5 score %1 nodes 100 pv %2").arg(score, a.pv.join(u' '));
            out << QStringLiteral("bestmove %1").arg(a.pv.value(0, QStringLiteral("(none)")));
        }
        _later(out);
    }

    void _later(QStringList lines)
    {
        QMetaObject::invokeMethod(
            this,
            [this, lines] {
                for (const QString& l : lines) {
                    if (_dead) return;
                    emit line_received(l);
                }
            },
            Qt::QueuedConnection);
    }

    std::shared_ptr<Script> _script;
    int _number = 0;
    QString _fen;
    bool _dead = false;
    bool _hanging = false;
};

inline Engine::TransportFactory scripted(std::shared_ptr<Script> script)
{
    return [script](int) -> std::unique_ptr<EngineTransport> {
        return std::make_unique<ScriptedTransport>(script);
    };
}

}  // namespace analysis::test
