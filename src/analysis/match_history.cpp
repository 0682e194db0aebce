/*
 * Holds the stored games as one JSON array in memory and rewrites the whole file whenever an entry
 * is added. Both ways in, chess records and ready-made entries of other games, end in _insert,
 * which drops repeats, puts the newest first, trims the list, saves and then signals. Loading
 * fills in keys that stored entries may lack, so the rest of the code can compare games by
 * `mode_id`. The static helpers turn entries back into records and into the texts shown to the
 * player.
 */
#include "analysis/match_history.h"

#include <QJsonDocument>
#include <cmath>

#include "analysis/json_file.h"
#include "platform/data_dir.h"

namespace analysis {

namespace {

QString key(const char* k)
{
    return QString::fromLatin1(k);
}

// Takes a time stored as text or as a number: "1700000000" and 1700000000.0 both give 1700000000.
// Text that is not a whole number gives 0, as do missing values.
qint64 whole(const QJsonValue& v)
{
    if (v.isString()) return v.toString().toLongLong();
    const double d = v.toDouble();
    return std::isfinite(d) ? qint64(d) : 0;
}

// Good for testing presence, not for storing: a double keeps six significant digits, so 1700000000
// becomes "1.7e+09". Null, missing, array and object values give empty text.
QString text_form(const QJsonValue& v)
{
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble());
    if (v.isBool()) return v.toBool() ? key("true") : key("false");
    return {};
}

QString game_of(const QJsonObject& entry)
{
    const QString id = entry.value(key("mode_id")).toString();
    return id.isEmpty() ? key(MatchHistory::CHESS) : id;
}

}  // namespace

MatchHistory::MatchHistory(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    set_file_path(platform::DataDir::file(QString::fromLatin1(FILE_NAME)));
}

void MatchHistory::set_file_path(const QString& path)
{
    _path = path;
    _load();
}

void MatchHistory::_load()
{
    // Starting from an empty list keeps two files from mixing when the path changes. Loading does
    // not emit changed().
    _entries = {};
    for (const QJsonValue& v : JsonFile::load_array(_path)) {
        if (!v.isObject()) continue;
        QJsonObject e = v.toObject();
        // Entries of older builds carry neither the game nor its rules: they are chess.
        if (!e.contains(key("mode_id"))) e.insert(key("mode_id"), key(CHESS));
        // The game was filled in just above, so an entry with neither key gets the chess rules,
        // while another game's entry gets an empty version. These additions reach the file with
        // the next _insert.
        if (!e.contains(key("ruleset_version"))) {
            e.insert(key("ruleset_version"),
                     e.value(key("mode_id")).toString() == key(CHESS) ? key(CHESS_RULES) : QString());
        }
        _entries.append(e);
    }
}

QJsonObject MatchHistory::entry_for(const MatchRecord& r)
{
    // The top-level keys repeat what a list needs without opening the record, under shorter names:
    // `opponent` here is `opponent_name` inside `record`.
    return {
        {key("mode_id"), key(CHESS)},
        {key("ruleset_version"), key(CHESS_RULES)},
        {key("mode"), r.mode},
        {key("opponent"), r.opponent_name},
        {key("player"), r.player_name},
        {key("result"), r.result},
        {key("reason"), r.result_reason},
        {key("color"), r.human_color},
        {key("started_at"), r.started_at},
        {key("finished_at"), r.finished_at},
        {key("plies"), int(r.moves.size())},
        {key("match_id"), r.match_id},
        {key("record"), r.to_dict()},
    };
}

QJsonObject MatchHistory::_insert(const QJsonObject& entry)
{
    const qint64 started = whole(entry.value(key("started_at")));
    const QString mode = entry.value(key("mode")).toString();
    const QString game = game_of(entry);
    // A match reported twice has the same start second, mode and game. The stored entry is
    // returned, and nothing is written or signalled.
    for (const QJsonValue& v : std::as_const(_entries)) {
        const QJsonObject e = v.toObject();
        if (whole(e.value(key("started_at"))) == started && e.value(key("mode")).toString() == mode &&
            game_of(e) == game) {
            return e;
        }
    }
    // With 60 entries stored, the 61st goes in at index 0 and the oldest drops off the end.
    _entries.prepend(entry);
    while (_entries.size() > MAX_ENTRIES) _entries.removeLast();
    // A failed write is silent; the entry stays for this run.
    JsonFile::save(_path, QJsonDocument(_entries));
    emit changed();
    return entry;
}

QJsonObject MatchHistory::add(const MatchRecord& record)
{
    if (record.moves.isEmpty()) return {};
    return _insert(entry_for(record));
}

QJsonObject MatchHistory::add_entry(const QJsonObject& entry)
{
    // All five must be present and not zero, since _insert compares entries by start time, mode
    // and game.
    for (const char* k : {"mode_id", "ruleset_version", "mode", "result", "started_at"}) {
        const QString t = text_form(entry.value(key(k)));
        if (t.isEmpty() || t == u"0") return {};
    }
    // Chess has to come through add, which builds the entry around its record.
    if (entry.value(key("mode_id")).toString() == key(CHESS)) return {};
    return _insert(entry);
}

std::optional<MatchRecord> MatchHistory::record_of(const QJsonObject& entry)
{
    if (game_of(entry) != key(CHESS) || !entry.value(key("record")).isObject()) return std::nullopt;
    return MatchRecord::from_dict(entry.value(key("record")).toObject());
}

QString MatchHistory::mode_name(const QString& mode)
{
    static const QHash<QString, QString> names{
        {key("bot"), QStringLiteral("Contra o computador")}, {key("casual"), QStringLiteral("Online casual")},
        {key("ranked"), QStringLiteral("Ranqueada")},        {key("local"), QStringLiteral("Local")},
        {key("friend"), QStringLiteral("Contra amigo")},     {key("marcha"), QStringLiteral("Marcha Real")},
        {key("xeque"), QStringLiteral("Xeque")},         {key(MatchRecord::ROOM_MODE), QStringLiteral("Sala privada")},
    };
    // A mode without a name here is shown by its key.
    return names.value(mode, mode);
}

QString MatchHistory::result_name(const QString& result, const QString& mode)
{
    // Tested first because a local result names a colour or a draw, not a win or loss for one
    // player.
    if (mode == u"local") return QStringLiteral("PARTIDA LOCAL");
    if (result == u"win") return QStringLiteral("VITÓRIA");
    if (result == u"loss") return QStringLiteral("DERROTA");
    if (result == u"draw") return QStringLiteral("EMPATE");
    if (result == u"abandon") return QStringLiteral("ABANDONADA");
    return QStringLiteral("PARTIDA");
}

}  // namespace analysis
