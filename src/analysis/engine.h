#pragma once

#include <QElapsedTimer>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimer>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "analysis/engine_eval.h"

namespace analysis {

class EngineTransport;
class SearchTransport;

// The driver of a UCI chess engine for one client: the analysis (role "analysis") or the
// ladder bots (role "bot"). On start it tries an outside engine (a page worker in browser
// builds, a native child process elsewhere) and, when none answers the handshake and the
// role allows it, serves with the program's own search ("builtin").
//
// Every request is a long-running operation answered through a QFuture on this object's
// thread. One query runs at a time; later ones wait for it. While the fair-play guard says
// engine use is forbidden, queries answer empty and a running one is cancelled within a
// frame. Outside text (FENs, moves, options, go lines) is checked before it is sent, and
// every command reaches the engine as exactly one line.
class Engine : public QObject {
    Q_OBJECT
public:
    inline static constexpr QStringView ROLE_ANALYSIS = u"analysis";
    inline static constexpr QStringView ROLE_BOT = u"bot";
    inline static constexpr QStringView BUILTIN_NAME = u"Motor VELDOR (interno)";
    inline static constexpr int FRAME_MS = 16;
    inline static constexpr int EVALUATE_GRACE_MS = 3000;
    inline static constexpr int STOP_WAIT_MS = 2000;
    inline static constexpr int CONFIGURE_WAIT_MS = 5000;
    // A built-in score this close to the mate score is a mate in (distance + 1) / 2 moves.
    inline static constexpr int MATE_WINDOW = 200;
    inline static constexpr qsizetype MAX_QUEUED_LINES = 4096;

    // True while engine use is forbidden. An empty guard never forbids.
    using Guard = std::function<bool()>;
    // The outside engine a start tries, or null for none. The default looks for a page
    // worker or a native engine.
    using TransportFactory = std::function<std::unique_ptr<EngineTransport>(int instance_id)>;
    // UCI option names to values, in the order they are sent.
    using Options = QList<QPair<QString, QVariant>>;

    explicit Engine(QString role = ROLE_ANALYSIS.toString(), QObject* parent = nullptr);
    ~Engine() override;

    // Installs the fair-play guard (the stage's rule for this role).
    void setup(Guard guard) { _guard = std::move(guard); }
    void set_allow_builtin(bool allow) { _allow_builtin = allow; }
    void set_transport_factory(TransportFactory factory) { _factory = std::move(factory); }
    // Reproducible answers: every evaluation starts from a fresh engine state ("ucinewgame"
    // and "isready") and searches by depth alone, without a time limit.
    void set_deterministic(bool on) { _deterministic = on; }
    bool deterministic() const { return _deterministic; }

    int instance_id() const { return _instance_id; }
    QString role() const { return _role; }
    bool allow_builtin() const { return _allow_builtin; }
    // "", "web", "process" or "builtin".
    QString transport() const { return _transport; }
    QString engine_name() const { return _engine_name; }
    bool engine_ready() const { return _engine_ready; }
    bool busy() const { return _busy; }
    // The running or last query was cancelled; cleared when the next query starts.
    bool cancelled() const { return _cancel; }

    // Starts the engine once; answers its name, empty when nothing could be started. A
    // second call while a start is under way answers with that start.
    QFuture<QString> start();
    void stop();

    // Starts the engine when needed.
    QFuture<std::optional<EngineEval>> evaluate(const QString& fen, int depth, int max_ms = 4000);
    // The last reading of a search limited to the given moves, without `bestmove`. Empty on
    // the built-in search, when not ready, without moves, or when blocked. Never starts.
    QFuture<std::optional<EngineEval>> evaluate_searchmoves(const QString& fen, int depth,
                                                            int max_ms, const QStringList& moves);
    // True when the engine confirmed the options. Starts the engine when needed; false on
    // the built-in search, without an engine, or for an option this program never sets.
    QFuture<bool> configure(const Options& options);
    // `go_cmd` is a complete UCI go line. Never starts; empty on the built-in search.
    QFuture<std::optional<EngineMove>> search_move(const QString& fen, const QString& go_cmd,
                                                   int timeout_ms = 8000);
    void cancel();

    // True when the guard forbids engine use now; each true answer prints the fair-play line.
    bool blocked() const;
    // "STOCKFISH" when ready on an outside engine, else "FALLBACK".
    QString engine_kind() const;

    // Outside text accepted for the engine. FENs go through the strict reader and are sent
    // as our own writer prints them; moves are UCI texts; go lines use only the go command's
    // own words; options are the few this program sets, with one-word values.
    // The FEN as it is sent, or empty when the strict reader refuses it.
    static QString engine_fen(const QString& fen);
    static bool acceptable_move(const QString& move);
    static bool acceptable_go(const QString& go_cmd);
    static bool acceptable_option(const QString& name, const QString& value);
    // Option values as the engine reads them: "true", "false", digits, or the text itself.
    static QString option_text(const QVariant& value);

signals:
    void ready_changed(bool engine_ready);

private:
    struct Query;
    struct Run;
    struct Starting;

    std::unique_ptr<EngineTransport> _default_transport(int instance_id) const;
    QFuture<std::optional<EngineEval>> _enqueue_eval(std::unique_ptr<Query> query);
    void _wake();
    void _on_frame();
    void _advance();
    bool _advance_start();
    bool _advance_run();
    bool _admit();
    void _begin_start();
    void _begin_run(std::unique_ptr<Query> query);
    void _begin_builtin_search();
    void _send_search();
    void _fail_start();
    void _become_ready(const QString& kind, const QString& name);
    void _finish_start();
    void _finish_run();
    void _answer_empty(Query& query);
    void _on_line(const QString& line);
    void _on_died(EngineTransport* transport);
    void _drop_transport(std::unique_ptr<EngineTransport>& transport);
    void _print_engine_line() const;

    inline static int _instances = 0;
    // The outside engine died; the next advance ends its query and stops it.
    bool _lost = false;

    int _instance_id = 0;
    QString _role;
    bool _allow_builtin = true;
    bool _deterministic = false;
    Guard _guard;
    TransportFactory _factory;

    QString _transport;
    QString _engine_name;
    bool _engine_ready = false;
    bool _busy = false;
    bool _cancel = false;
    // An outside engine died this run; it is not started again (no restart loops).
    bool _outside_lost = false;
    QStringList _lines;

    std::unique_ptr<EngineTransport> _outside;
    std::unique_ptr<SearchTransport> _builtin;
    std::unique_ptr<Starting> _starting;
    QFuture<QString> _start_future;
    std::deque<std::unique_ptr<Query>> _waiting;
    std::unique_ptr<Run> _run;

    QTimer _frame;
    bool _advancing = false;
    bool _again = false;
};

}  // namespace analysis
