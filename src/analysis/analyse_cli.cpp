/*
 * Turns a command line into one analysis of a stored game and prints the result as text or JSON.
 * The arguments are parsed first, then the file is reduced to a match record, and only then are
 * the engine pool and the analyzer created. The analysis is asynchronous: the pool starts inside
 * the event loop, its continuation starts the analyzer, and the analyzer's signals print the
 * report and end the loop. Progress and errors go to stderr, so stdout carries nothing but the
 * report. The exit code is 2 for bad usage, 1 for a failure and 0 for a finished report.
 */
#include "analysis/analyse_cli.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>
#include <cstring>

#include "analysis/analysis_config.h"
#include "analysis/analyzer.h"
#include "analysis/engine_pool.h"

namespace analysis {

namespace {

const char USAGE[] =
    "uso: veldor --analyse ARQUIVO.json [--index N] [--engines N] [--depth D] [--ms T]\n"
    "                                   [--deterministic] [--json]\n";

// An id that the class table does not know is shown as it is, so a stored or newer class still
// prints something. The label's size is passed along because the text is not assumed to end in a
// zero byte.
QString label_of(const QString& id)
{
    const auto* c = AnalysisConfig::find_class(id.toStdString());
    return c ? QString::fromUtf8(c->label.data(), qsizetype(c->label.size())) : id;
}

// Reads the number after an option and leaves i on it, so the caller's loop continues with the
// next option. Both bounds are inclusive and *out is written only on success: with 1 to 40,
// "--depth 40" is taken, while "--depth 41", "--depth x" and a final "--depth" return false.
bool read_count(const QStringList& args, qsizetype& i, int low, int high, int* out)
{
    if (i + 1 >= args.size()) return false;
    bool ok = false;
    const int value = args[++i].toInt(&ok);
    if (!ok || value < low || value > high) return false;
    *out = value;
    return true;
}

}  // namespace

// Works on the raw arguments, so it needs no QCoreApplication. Only an exact match counts, and the
// program name at index 0 is skipped.
bool AnalyseCli::wanted(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], FLAG) == 0) return true;
    }
    return false;
}

// Narrows the file step by step to one object with a "moves" array. *error is set on each path
// that returns nullopt and is left alone on success.
std::optional<MatchRecord> AnalyseCli::read_record(const QString& path, int index, QString* error)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        *error = QStringLiteral("arquivo não encontrado: %1").arg(path);
        return std::nullopt;
    }
    // The size is checked before readAll, which would otherwise load the whole file into memory.
    if (info.size() > MAX_FILE_BYTES) {
        *error = QStringLiteral("arquivo grande demais: %1").arg(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("não foi possível ler %1").arg(path);
        return std::nullopt;
    }
    // Text that is not valid JSON gives a null document, which is neither array nor object and so
    // ends in the last branch below.
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    QJsonObject object;
    if (doc.isArray()) {
        // A history file: its chess entries, newest first.
        QList<QJsonObject> games;
        for (const QJsonValue& v : doc.array()) {
            if (v.isObject() && v.toObject().value(QStringLiteral("record")).isObject()) {
                games.append(v.toObject());
            }
        }
        // The index counts only the entries kept above: in a history of [other, A, B], where
        // "other" has no record, index 1 means B. A file holding a single object ignores the
        // index.
        if (index < 0 || index >= games.size()) {
            *error = QStringLiteral("o histórico tem %1 partidas de xadrez").arg(games.size());
            return std::nullopt;
        }
        object = games[index];
    } else if (doc.isObject()) {
        object = doc.object();
    } else {
        *error = QStringLiteral("não é um arquivo JSON de partida: %1").arg(path);
        return std::nullopt;
    }
    // An entry of the history or a stored report keeps the record inside.
    if (object.value(QStringLiteral("record")).isObject()) {
        object = object.value(QStringLiteral("record")).toObject();
    }
    if (!object.value(QStringLiteral("moves")).isArray()) {
        *error = QStringLiteral("o arquivo não tem os lances de uma partida");
        return std::nullopt;
    }
    // The record is rejected here when its start position cannot be read, so run never hands such
    // a game to the analyzer.
    MatchRecord record = MatchRecord::from_dict(object);
    if (!record.start_position()) {
        *error = QStringLiteral("a posição inicial do arquivo não pode ser lida");
        return std::nullopt;
    }
    return record;
}

QString AnalyseCli::report_text(const MatchRecord& record, const AnalysisReport& report)
{
    QString out;
    QTextStream s(&out);
    s << "VELDOR RIVORU — ANÁLISE\n";
    s << "Motor: " << report.engine << "   Profundidade: " << report.depth << "\n";
    // Any human_color other than "b" puts the player on the white side.
    s << "Brancas: "
      << (record.human_color == u"b" ? record.opponent_name : record.player_name)
      << "   Pretas: "
      << (record.human_color == u"b" ? record.player_name : record.opponent_name) << "\n";
    if (report.partial) s << "Partida gravada a partir de: " << record.start_fen << "\n";
    s << "Lances analisados: " << report.moves.size() << " de " << report.total << "\n\n";
    for (const AnalysedMove& m : report.moves) {
        // Plies count from 0 and two make one move: ply 6 gives "4." for White and ply 7 gives
        // "4..." for Black.
        const int number = m.ply / 2 + 1;
        const QString lead = m.color == u"w" ? QStringLiteral("%1.").arg(number)
                                             : QStringLiteral("%1...").arg(number);
        s << lead.rightJustified(6) << ' ' << m.san.leftJustified(8) << ' '
          << label_of(m.move_class).leftJustified(21) << ' '
          << QStringLiteral("perda %1").arg(m.loss, 5, 'f', 1) << "  " << m.text_before << " → "
          << m.text_after;
        // The better move is printed only when it differs from the one played; the comparison uses
        // the UCI forms, the output the SAN.
        if (!m.best_san.isEmpty() && m.best != m.uci) s << "  melhor " << m.best_san;
        s << "\n";
    }
    for (const QString& color : {QStringLiteral("w"), QStringLiteral("b")}) {
        const PlayerSummary& p = report.player(color);
        s << "\n" << (color == u"w" ? "BRANCAS" : "PRETAS") << ": precisão "
          << QString::number(p.accuracy, 'f', 1) << "% em " << p.moves << " lances\n";
        // Going through the class table rather than the counts keeps the table's order; classes
        // with no moves are left out.
        for (const auto& c : AnalysisConfig::CLASSES) {
            const QString id = QString::fromUtf8(c.id.data(), qsizetype(c.id.size()));
            const int n = p.counts.value(id);
            if (n > 0) s << "  " << label_of(id) << ": " << n << "\n";
        }
        // A negative ply means there is no such moment; ply 0 is a real one and prints as move 1.
        if (p.best_moment >= 0) s << "  melhor momento: lance " << p.best_moment / 2 + 1 << "\n";
        if (p.critical >= 0) s << "  momento crítico: lance " << p.critical / 2 + 1 << "\n";
    }
    return out;
}

int AnalyseCli::run(const QStringList& arguments)
{
    QTextStream err(stderr);
    QTextStream out(stdout);
    QString path;
    int index = 0;
    int engines = EnginePool::default_size();
    // Zero means "not given" for depth and ms. The accepted ranges start at 1 and 10, so no typed
    // value can be mistaken for it.
    int depth = 0;
    int ms = 0;
    bool deterministic = false;
    bool json = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        bool ok = true;
        if (a == QLatin1String(FLAG)) {
            // A second --analyse fails here because the path is already filled.
            ok = i + 1 < arguments.size() && path.isEmpty();
            if (ok) path = arguments[++i];
        } else if (a == u"--index") {
            ok = read_count(arguments, i, 0, 1000, &index);
        } else if (a == u"--engines") {
            ok = read_count(arguments, i, 1, EnginePool::MAX_SIZE, &engines);
        } else if (a == u"--depth") {
            ok = read_count(arguments, i, 1, 40, &depth);
        } else if (a == u"--ms") {
            ok = read_count(arguments, i, 10, 600000, &ms);
        } else if (a == u"--deterministic") {
            deterministic = true;
        } else if (a == u"--json") {
            json = true;
        } else {
            ok = false;
        }
        if (!ok) {
            err << USAGE;
            return 2;
        }
    }
    if (path.isEmpty()) {
        err << USAGE;
        return 2;
    }
    QString error;
    const std::optional<MatchRecord> record = read_record(path, index, &error);
    if (!record) {
        err << "veldor: " << error << "\n";
        return 1;
    }

    // The analyzer holds a pointer to the pool, so the pool is declared first and destroyed last.
    EnginePool pool;
    pool.set_size(engines);
    pool.set_deterministic(deterministic);
    Analyzer analyzer(&pool);
    // This value is returned, not the result of exec. It stays 1 through cancellation or a failed
    // start, and only the finished handler sets it to 0.
    int code = 1;
    QObject::connect(&analyzer, &Analyzer::progress, &analyzer,
                     [&](int done, int total, const AnalysedMove&) {
                         // The carriage return rewrites the same terminal line for each move; the
                         // handlers below begin with a newline to leave it.
                         err << "\ranalisando " << done << "/" << total << Qt::flush;
                     });
    QObject::connect(&analyzer, &Analyzer::finished, &analyzer, [&](const AnalysisReport& report) {
        err << "\n";
        if (json) {
            out << QJsonDocument(QJsonObject{{QStringLiteral("record"), record->to_dict()},
                                             {QStringLiteral("report"), report.to_dict()}})
                       .toJson(QJsonDocument::Indented);
        } else {
            out << report_text(*record, report);
        }
        out.flush();
        code = 0;
        QCoreApplication::exit(0);
    });
    QObject::connect(&analyzer, &Analyzer::cancelled, &analyzer, [&] {
        err << "\nveldor: análise interrompida\n";
        QCoreApplication::exit(1);
    });
    // Everything happens inside the event loop, so an early end always reaches it.
    QTimer::singleShot(0, &analyzer, [&] {
    // The locals captured by reference stay alive because run does not return before exec does.
    // Passing the analyzer as context runs the continuation in its thread.
    pool.start().then(&analyzer, [&](const QString& name) {
        // The default profile depends on the pool's transport, so it is looked up after the start;
        // values from the command line take precedence over it.
        const AnalysisConfig::Profile profile =
            AnalysisConfig::engine_profile(pool.transport().toStdString());
        analyzer.depth = depth > 0 ? depth : profile.depth;
        analyzer.max_ms_per_pos = ms > 0 ? ms : profile.max_ms;
        err << "motor: " << (name.isEmpty() ? QStringLiteral("nenhum") : name) << " ("
            << pool.engines().size() << "x)\n" << Qt::flush;
        // When analyze returns false the loop is ended here, since run would otherwise keep
        // waiting in exec.
        if (!analyzer.analyze(*record)) QCoreApplication::exit(1);
    });
    });
    QCoreApplication::exec();
    return code;
}

}  // namespace analysis
