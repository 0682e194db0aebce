#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace analysis {

// A line-based channel to an outside UCI engine: a child process or a page worker. The
// engine driver owns one after a successful start and speaks UCI through it; output comes
// back one trimmed line at a time through `line_received`.
//
// Every command goes out through `send`, which turns each line break and other control
// character into a space first: whatever text a command carries (a FEN from a stored record,
// a move, an option value), it reaches the engine as exactly one command.
class EngineTransport : public QObject {
    Q_OBJECT
public:
    // What the handshake after `open` looks like for this channel.
    struct Handshake {
        QString kind;                     // the driver's `transport`: "process" or "web"
        QString default_name;             // the name when the engine gives none
        bool engine_names_itself = true;  // take the "id name " line as the name
        int uciok_ms = 4000;
        int readyok_ms = 4000;
        QStringList setup_commands;  // sent after "uciok", before "isready"
    };

    using QObject::QObject;

    virtual Handshake handshake() const = 0;
    // Starts the channel. False gives up this transport.
    virtual bool open() = 0;
    // Ends the engine and forgets it. Safe to call when it already died.
    virtual void close() = 0;

    void send(const QString& command) { _write_line(one_line(command)); }

    // The command as one line: control characters (CR, LF, tabs, line and paragraph
    // separators, …) become spaces.
    static QString one_line(const QString& text);

signals:
    void line_received(const QString& line);
    // The engine went away (exited, crashed, worker error) or could not be started.
    void died(const QString& reason);

protected:
    virtual void _write_line(const QString& line) = 0;
};

}  // namespace analysis
