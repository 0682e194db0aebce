/*
 * Keeps single-elimination tournaments in three SQL tables: the tournament, its entrants and its
 * matches. open() creates the tables and has to run before the other methods query them. The
 * status goes from open to running in _draw, reached from start() or from the join that fills the
 * last place, and then to done in _advance when the final gets its winner. answer() hands list and
 * join messages to replies(), which builds the client's view through state() and _event(). Bracket
 * changes run in a transaction, and entrants are told only after its commit.
 */
#include "standin/tev_service.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "protocol/tev.h"
#include "standin/log.h"

namespace standin {

namespace tev = protocol::tev;

namespace {

// These words are stored in tev.status and compared in SQL, so changing one would leave the rows
// already saved with a status that no check matches.
constexpr QLatin1StringView OPEN{"open"};
constexpr QLatin1StringView RUNNING{"running"};
constexpr QLatin1StringView DONE{"done"};

QJsonObject error(const QString& message)
{
    return tev::write(tev::Error{message});
}

// Accepts only ASCII capitals and digits, so both callers trim and upper-case the text first:
// "ab12" fails here but passes as "AB12". An empty code fails on its length.
bool is_code(const QString& code)
{
    if (code.size() < 4 || code.size() > 20) return false;
    return std::all_of(code.begin(), code.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

// Counts how often 1 must be doubled to reach the number of players, which is the number of
// rounds. For 5 players n goes 1, 2, 4, 8, giving 3 levels; 8 players also give 3, and 2 give 1.
// Fewer than two players give 0.
int levels_for(int players)
{
    int n = 1;
    int levels = 0;
    while (n < players) {
        n *= 2;
        ++levels;
    }
    return levels;
}

}  // namespace

TevService::TevService(EconomyContext& context) : _context(context)
{
}

chess::Result<bool> TevService::open()
{
    QSqlQuery q(_context.db());
    // IF NOT EXISTS lets this run at each start without touching saved rows. In tev_match a NULL
    // in a, b or winner means "not known yet", and the queries rely on that; level and slot fix a
    // match's place in the bracket, level 0 being the first round. The && chain stops at the first
    // statement that fails.
    const bool made =
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tev (id INTEGER PRIMARY KEY, code TEXT "
                              "NOT NULL UNIQUE, name TEXT NOT NULL, size INTEGER NOT NULL, rhythm "
                              "TEXT NOT NULL, notes TEXT NOT NULL, starts_at TEXT NOT NULL, "
                              "status TEXT NOT NULL, champion TEXT NOT NULL DEFAULT '')")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tev_entrant (tev_id INTEGER NOT NULL, "
                              "user_id TEXT NOT NULL, nickname TEXT NOT NULL, joined INTEGER NOT "
                              "NULL, PRIMARY KEY (tev_id, user_id))")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tev_match (tev_id INTEGER NOT NULL, "
                              "level INTEGER NOT NULL, slot INTEGER NOT NULL, a TEXT, b TEXT, "
                              "winner TEXT, PRIMARY KEY (tev_id, level, slot))"));
    if (!made) return chess::Result<bool>::failure("cannot create the organised tournaments");
    return true;
}

QList<QLatin1StringView> TevService::prefixes() const
{
    return {tev::PREFIX};
}

bool TevService::answer(const Call& call)
{
    // Any other type is left unclaimed by returning false. The check also matters to replies(),
    // which treats whatever is not a list request as a join.
    if (call.type != tev::LIST && call.type != tev::JOIN) return false;
    // A link without a profile is passed on as an empty user id: it can still list, and gets no
    // events, but a join is refused.
    for (const QJsonObject& reply :
         replies(call.has_profile() ? call.link.user_id : QString(), call.message))
        call.reply(reply);
    return true;
}

// Checks the operator's fields in turn and returns the first problem found. Overlong name, rhythm,
// notes and start texts are cut to their limit, not refused, while a bad code or size is refused.
TevService::Created TevService::create(const QJsonObject& body)
{
    const QString code = body.value(QStringLiteral("code")).toString().trimmed().toUpper();
    const QString name = body.value(QStringLiteral("name")).toString().trimmed().left(80);
    // toInt() gives 0 for a missing, non-numeric or fractional value, so the range check below
    // refuses those as well.
    const int size = body.value(QStringLiteral("size")).toInt();
    const QString rhythm = body.value(QStringLiteral("rhythm")).toString().trimmed().left(40);
    if (!is_code(code)) return {{}, QStringLiteral("code: 4 to 20 of A-Z and 0-9")};
    if (name.isEmpty()) return {{}, QStringLiteral("name is empty")};
    if (size < 2 || size > 64) return {{}, QStringLiteral("size: 2 to 64")};
    if (rhythm.isEmpty()) return {{}, QStringLiteral("rhythm is empty")};
    // Looking the code up first gives the operator a clear message. The UNIQUE constraint still
    // holds if the insert meets the same code, but then the answer is only "storage failed".
    QSqlQuery taken(_context.db());
    taken.prepare(QStringLiteral("SELECT 1 FROM tev WHERE code = ?"));
    taken.addBindValue(code);
    if (!taken.exec()) return {{}, QStringLiteral("storage failed")};
    if (taken.next()) return {{}, QStringLiteral("code taken")};
    // Notes and the start are optional; a missing one is stored empty, never as NULL.
    const QString notes = body.value(QStringLiteral("notes")).toString().left(400);
    const QString starts_at = body.value(QStringLiteral("starts_at")).toString().left(40);
    QSqlQuery q(_context.db());
    q.prepare(QStringLiteral("INSERT INTO tev (code, name, size, rhythm, notes, starts_at, status) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(code);
    q.addBindValue(name);
    q.addBindValue(size);
    q.addBindValue(rhythm);
    q.addBindValue(notes.isNull() ? QStringLiteral("") : notes);
    q.addBindValue(starts_at.isNull() ? QStringLiteral("") : starts_at);
    q.addBindValue(OPEN);
    if (!q.exec()) return {{}, QStringLiteral("storage failed")};
    return {q.lastInsertId().toString(), {}};
}

// Only a tournament that is still open is found, so a second start returns false. Entrants are
// told after _draw has committed, because their state is read back from the database.
bool TevService::start(const QString& code)
{
    QSqlQuery q(_context.db());
    q.prepare(QStringLiteral("SELECT id FROM tev WHERE code = ? AND status = ?"));
    q.addBindValue(code.trimmed().toUpper());
    q.addBindValue(OPEN);
    if (!q.exec() || !q.next()) return false;
    const qint64 id = q.value(0).toLongLong();
    if (!_draw(id)) return false;
    _tell_entrants(id);
    return true;
}

// Turns the entrants into a full set of match rows and marks the tournament running, all or
// nothing. It opens its own transaction, so a caller must have finished its own first.
bool TevService::_draw(qint64 id)
{
    QSqlDatabase db = _context.db();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT user_id FROM tev_entrant WHERE tev_id = ? ORDER BY joined"));
    q.addBindValue(id);
    if (!q.exec()) return false;
    QStringList players;
    while (q.next()) players.append(q.value(0).toString());
    // With fewer than two players there would be no level, and the shift by levels - 1 below would
    // be by a negative count, which is undefined.
    if (players.size() < 2) return false;
    // The draw is random; the order of joining gives no seat.
    std::shuffle(players.begin(), players.end(), *QRandomGenerator::global());
    const int levels = levels_for(int(players.size()));
    // The number of first-round matches, half of the bracket's places. It is always less than the
    // number of players: 5 players give 3 levels and a width of 4, and 64 give 6 levels and a
    // width of 32.
    const int width = 1 << (levels - 1);
    if (!db.transaction()) return false;
    bool ok = true;
    q.prepare(QStringLiteral("UPDATE tev SET status = ? WHERE id = ? AND status = ?"));
    q.addBindValue(RUNNING);
    q.addBindValue(id);
    q.addBindValue(OPEN);
    // The status condition makes this update the gate against a second draw: if the tournament is
    // no longer open, no row changes, ok becomes false and everything is rolled back before any
    // match is inserted.
    ok = q.exec() && q.numRowsAffected() == 1;
    // Creates the rows of all rounds at once, later ones with empty sides. The matches halve per
    // level: a width of 4 gives 4, 2 and 1.
    for (int level = 0; ok && level < levels; ++level) {
        for (int slot = 0; ok && slot < (width >> level); ++slot) {
            q.prepare(QStringLiteral("INSERT INTO tev_match (tev_id, level, slot, a, b) VALUES (?, "
                                     "?, ?, ?, ?)"));
            q.addBindValue(id);
            q.addBindValue(level);
            q.addBindValue(slot);
            // Every first-round match has its first side, so a bye never meets a bye.
            const int ia = slot;
            // The first `width` players take side a and the rest fill side b from slot 0 on. With
            // 5 players, slot 0 pairs players 0 and 4, while slots 1 to 3 have no second side.
            const int ib = width + slot;
            q.addBindValue(level == 0 && ia < players.size() ? QVariant(players[ia]) : QVariant());
            q.addBindValue(level == 0 && ib < players.size() ? QVariant(players[ib]) : QVariant());
            ok = q.exec();
        }
    }
    // Byes go through only once all rows exist, since _advance takes a missing row above for the
    // end of the bracket and would declare a champion. With 5 players, those in slots 1, 2 and 3
    // move up: slot 1 becomes side b of the next level's match 0, and slots 2 and 3 meet in match
    // 1.
    for (int slot = 0; ok && slot < width; ++slot)
        if (width + slot >= players.size()) ok = _advance(db, id, 0, slot, players[slot]);
    if (!ok || !db.commit()) {
        db.rollback();
        return false;
    }
    return true;
}

// Sets a match's winner and seats that player one level up, or closes the tournament after the
// final. It makes up to three updates and opens no transaction itself, so the caller has to hold
// one and roll back on false.
bool TevService::_advance(QSqlDatabase& db, qint64 id, int level, int slot, const QString& winner)
{
    QSqlQuery q(db);
    // "winner IS NULL" lets a result be written only once; a match already decided, or one that
    // does not exist, changes no row and gives false.
    q.prepare(QStringLiteral("UPDATE tev_match SET winner = ? WHERE tev_id = ? AND level = ? AND "
                             "slot = ? AND winner IS NULL"));
    q.addBindValue(winner);
    q.addBindValue(id);
    q.addBindValue(level);
    q.addBindValue(slot);
    if (!q.exec() || q.numRowsAffected() != 1) return false;
    // Slots 2k and 2k + 1 feed match k above, the even one as side a and the odd one as side b.
    // The winner of level 0, slot 5 becomes side b of level 1, slot 2. A column name cannot be a
    // bound value, so it is put in with arg(), from two fixed letters.
    q.prepare(QStringLiteral("UPDATE tev_match SET %1 = ? WHERE tev_id = ? AND level = ? AND slot = ?")
                  .arg(slot % 2 == 0 ? QLatin1String("a") : QLatin1String("b")));
    q.addBindValue(winner);
    q.addBindValue(id);
    q.addBindValue(level + 1);
    q.addBindValue(slot / 2);
    if (!q.exec()) return false;
    if (q.numRowsAffected() == 1) return true;
    // No match above: that was the final.
    q.prepare(QStringLiteral("UPDATE tev SET status = ?, champion = (SELECT nickname FROM "
                             "tev_entrant WHERE tev_id = ? AND user_id = ?) WHERE id = ?"));
    q.addBindValue(DONE);
    q.addBindValue(id);
    q.addBindValue(winner);
    q.addBindValue(id);
    return q.exec();
}

// Finds the match from the player alone, so the operator need not name a round. A winner is seated
// above only when the match below is closed, so a player has at most one undecided match with both
// sides filled.
QString TevService::record(const QString& code, const QString& winner_id)
{
    QSqlDatabase db = _context.db();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT id, status FROM tev WHERE code = ?"));
    q.addBindValue(code.trimmed().toUpper());
    if (!q.exec() || !q.next()) return QStringLiteral("unknown tournament");
    const qint64 id = q.value(0).toLongLong();
    if (q.value(1).toString() != RUNNING) return QStringLiteral("tournament not running");
    // The player's one open match: both sides known, no winner yet.
    q.prepare(QStringLiteral("SELECT level, slot FROM tev_match WHERE tev_id = ? AND winner IS NULL "
                             "AND a IS NOT NULL AND b IS NOT NULL AND (a = ? OR b = ?) ORDER BY "
                             "level LIMIT 1"));
    q.addBindValue(id);
    q.addBindValue(winner_id);
    q.addBindValue(winner_id);
    if (!q.exec() || !q.next()) return QStringLiteral("no open match of that player");
    const int level = q.value(0).toInt();
    const int slot = q.value(1).toInt();
    // Ends the SELECT, of which only one row was read, before a transaction begins on the same
    // connection.
    q.finish();
    if (!db.transaction()) return QStringLiteral("cannot write");
    if (!_advance(db, id, level, slot, winner_id) || !db.commit()) {
        db.rollback();
        return QStringLiteral("cannot write");
    }
    _tell_entrants(id);
    return {};
}

// Builds a separate state for each entrant, since it lists that user's own tournaments and marks
// their own matches. `except` leaves out one user who gets the news another way.
void TevService::_tell_entrants(qint64 id, const QString& except)
{
    if (!_context.push) return;
    QSqlQuery q(_context.db());
    q.prepare(QStringLiteral("SELECT user_id FROM tev_entrant WHERE tev_id = ?"));
    q.addBindValue(id);
    if (!q.exec()) return;
    // The ids are gathered before any push, so this query has been read to its end when state()
    // starts its own queries on the same database.
    QStringList ids;
    while (q.next()) ids.append(q.value(0).toString());
    for (const QString& user_id : ids)
        if (user_id != except) _context.push(user_id, state(user_id));
}

// Builds one tournament as JSON, seen by the given user; an unknown id gives an empty object.
// Matches store user ids, which are turned into nicknames here, so the ids of other players do not
// enter the bracket.
QJsonObject TevService::_event(qint64 id, const QString& user_id)
{
    QSqlQuery q(_context.db());
    q.prepare(QStringLiteral("SELECT code, name, size, rhythm, notes, starts_at, status, champion "
                             "FROM tev WHERE id = ?"));
    q.addBindValue(id);
    tev::Event e;
    if (!q.exec() || !q.next()) return {};
    e.id = QString::number(id);
    e.name = q.value(1).toString();
    e.max_players = q.value(2).toInt();
    e.mode_name = QStringLiteral("Xadrez · ") + q.value(3).toString();
    e.notes = q.value(4).toString();
    e.starts_at = q.value(5).toString();
    const QString status = q.value(6).toString();
    e.status_text = status == OPEN      ? QStringLiteral("Inscrições abertas")
                    : status == RUNNING ? QStringLiteral("Em andamento")
                                        : QStringLiteral("Encerrado");
    e.champion = q.value(7).toString();
    QHash<QString, QString> names;
    q.prepare(QStringLiteral("SELECT user_id, nickname FROM tev_entrant WHERE tev_id = ? ORDER BY "
                             "joined"));
    q.addBindValue(id);
    if (q.exec())
        while (q.next()) {
            names.insert(q.value(0).toString(), q.value(1).toString());
            e.entrants.append(q.value(1).toString());
        }
    e.players = int(e.entrants.size());
    q.prepare(QStringLiteral("SELECT level, a, b, winner FROM tev_match WHERE tev_id = ? ORDER BY "
                             "level, slot"));
    q.addBindValue(id);
    // Keeps "nobody yet" apart from a name: a NULL column becomes nullopt, anything else is looked
    // up among the entrants.
    const auto side = [&](const QVariant& v) -> std::optional<QString> {
        if (v.isNull()) return std::nullopt;
        return names.value(v.toString());
    };
    if (q.exec())
        while (q.next()) {
            const int level = q.value(0).toInt();
            while (e.bracket.size() <= level) e.bracket.append(QList<tev::Match>());
            const QString a = q.value(1).toString();
            const QString b = q.value(2).toString();
            // The last value marks the viewer's own matches. A NULL side reads as an empty string,
            // so without the isEmpty() test a viewer with no id would match every empty seat.
            e.bracket[level].append(tev::Match{side(q.value(1)), side(q.value(2)),
                                               side(q.value(3)),
                                               !user_id.isEmpty() && (a == user_id || b == user_id)});
        }
    // The protocol writer is given a state with just this event, and the finished object is taken
    // out of its array, so the event's JSON form is defined in one place.
    tev::State one;
    one.events = {e};
    return tev::write(one).value(QStringLiteral("events")).toArray().at(0).toObject();
}

// Writes the state without events first, then replaces the "events" value with the objects from
// _event, which are JSON already. The array is present even when empty, as it is for a user with
// no id.
QJsonObject TevService::state(const QString& user_id, const QString& joined_id)
{
    tev::State s;
    s.available = _context.settings.enabled;
    if (!joined_id.isEmpty()) s.joined_id = joined_id;
    QJsonObject out = tev::write(s);
    QJsonArray events;
    if (!user_id.isEmpty()) {
        QSqlQuery q(_context.db());
        q.prepare(QStringLiteral("SELECT tev_id FROM tev_entrant WHERE user_id = ? ORDER BY joined "
                                 "DESC"));
        q.addBindValue(user_id);
        QList<qint64> ids;
        if (q.exec())
            while (q.next()) ids.append(q.value(0).toLongLong());
        for (qint64 id : ids) events.append(_event(id, user_id));
    }
    out.insert(QStringLiteral("events"), events);
    return out;
}

// Answers a list with the state and a join with either the new state or one error text. Listing
// comes before the account and settings checks, so it works without an account and while the
// service is disabled.
QList<QJsonObject> TevService::replies(const QString& user_id, const QJsonObject& message)
{
    const QString type = protocol::type_of(message);
    if (type == tev::LIST) return {state(user_id)};
    if (user_id.isEmpty()) return {error(QStringLiteral("Entre na sua conta para participar."))};
    if (!_context.settings.enabled) return {error(QStringLiteral("Não foi possível entrar."))};
    const auto join = tev::read_join(message);
    // A message that read_join rejects becomes an empty code and gets the same answer as a
    // malformed one.
    const QString code = join ? join->code.trimmed().toUpper() : QString();
    if (!is_code(code)) return {error(QStringLiteral("Código inválido."))};
    QSqlDatabase db = _context.db();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT id, size, status FROM tev WHERE code = ?"));
    q.addBindValue(code);
    if (!q.exec() || !q.next())
        return {error(QStringLiteral("Torneio não encontrado. Confira o código."))};
    const qint64 id = q.value(0).toLongLong();
    const int size = q.value(1).toInt();
    const QString status = q.value(2).toString();
    q.finish();
    q.prepare(QStringLiteral("SELECT 1 FROM tev_entrant WHERE tev_id = ? AND user_id = ?"));
    q.addBindValue(id);
    q.addBindValue(user_id);
    // Someone already entered gets the state again, not an error, so a repeated join does no harm.
    // This has to come before the status and size checks, which would turn an entrant away once
    // the bracket is full or running.
    if (q.exec() && q.next()) return {state(user_id, QString::number(id))};
    if (status == DONE) return {error(QStringLiteral("Este torneio já terminou."))};
    // Only a running tournament gets here. The count tells apart one that filled up from one the
    // operator started early: with 8 places, 8 entrants read as full and 5 as closed.
    if (status != OPEN) {
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM tev_entrant WHERE tev_id = ?"));
        q.addBindValue(id);
        const bool full = q.exec() && q.next() && q.value(0).toInt() >= size;
        return {error(full ? QStringLiteral("Este torneio está lotado.")
                           : QStringLiteral("As inscrições deste torneio já fecharam."))};
    }
    if (!db.transaction()) return {error(QStringLiteral("Não foi possível entrar."))};
    // The count is read inside the transaction, so two joins cannot both take the last place.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM tev_entrant WHERE tev_id = ?"));
    q.addBindValue(id);
    // If the count cannot be read it is taken as `size`, so a storage failure refuses the join and
    // does not overfill the tournament.
    const int count = q.exec() && q.next() ? q.value(0).toInt() : size;
    q.finish();
    if (count >= size) {
        db.rollback();
        return {error(QStringLiteral("Este torneio está lotado."))};
    }
    // `joined` is a running number within the tournament, not a time: the first entrant gets 1 and
    // later ones the highest number plus one.
    q.prepare(QStringLiteral("INSERT INTO tev_entrant (tev_id, user_id, nickname, joined) VALUES "
                             "(?, ?, ?, (SELECT COALESCE(MAX(joined), 0) + 1 FROM tev_entrant WHERE "
                             "tev_id = ?))"));
    q.addBindValue(id);
    q.addBindValue(user_id);
    q.addBindValue(_context.nickname_of ? _context.nickname_of(user_id) : QString());
    q.addBindValue(id);
    if (!q.exec() || !db.commit()) {
        db.rollback();
        return {error(QStringLiteral("Não foi possível entrar."))};
    }
    // `count` was read before the insert, hence the + 1: with size 8 and a count of 7, this join
    // fills the bracket. The join is already committed, so it stands even if the draw fails. The
    // joining user is left out of the push because the reply below carries the same new state.
    if (count + 1 >= size && _draw(id)) _tell_entrants(id, user_id);
    return {state(user_id, QString::number(id))};
}

// True means that the statement ran; a user who entered no tournament gives true too.
bool TevService::forget(const QString& user_id)
{
    QSqlQuery q(_context.db());
    q.prepare(QStringLiteral("DELETE FROM tev_entrant WHERE user_id = ?"));
    q.addBindValue(user_id);
    return q.exec();
}

}  // namespace standin
