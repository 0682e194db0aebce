/*
 * Builds a table of rewards per level, adds XP to an account's row for the current season and pays
 * out the levels that XP reaches. Data runs from add_xp, inside the caller's transaction, or from
 * catch_up, which opens its own, into _grant, which writes the grant rows, the ledger entries and
 * the two "through" marks. open() must run first, because _grant and state both read the rows it
 * fills and the tables it creates. Seasons are numbers worked out from the clock, so a new season
 * needs no reset: the account simply has no row for it yet.
 */
#include "standin/pass_service.h"

#include <QSqlQuery>
#include <QVariant>

#include "protocol/crowns.h"
#include "standin/crowns_ledger.h"
#include "standin/log.h"

namespace standin {

namespace pass = protocol::pass;

namespace {

// A named reward and the level and track it sits on. The item and kind strings are read as Latin-1
// in open() and so must stay plain ASCII, while the name is read as UTF-8 and may carry accents.
struct ItemAt {
    int level;
    bool club;
    const char* item;
    const char* kind;
    const char* name;
};

// The order of entries is free, since open() scans the whole table for each level. If two entries
// shared a level and track, the later one would win.
constexpr ItemAt ITEMS[] = {
    {3, false, "emote_quase", "emote", "QUASE!"},
    {5, false, "pt_escudeiro", "title", "Escudeiro do Reino"},
    {5, true, "emote_que_jogada", "emote", "QUE JOGADA!"},
    {8, false, "emote_ops", "emote", "OPS!"},
    {10, false, "pt_peao_valente", "title", "Peão Valente"},
    {12, true, "emote_eu_vi", "emote", "EU VI ESSA!"},
    {13, false, "emote_merecido", "emote", "MERECIDO!"},
    {15, false, "pt_aprendiz_coroa", "title", "Aprendiz da Coroa"},
    {18, true, "pt_conselheiro", "title", "Conselheiro Real"},
    {20, false, "pt_nobre_corte", "title", "Nobre da Corte"},
    {25, true, "pt_campeao_temporada", "title", "Campeão da Temporada"},
    {28, false, "pt_estrela_corte", "title", "Estrela da Corte"},
    {30, true, "pt_lenda_temporada", "title", "Lenda da Temporada"},
};

// The item id stays empty here, and that is how _grant tells a crowns reward from an item.
pass::Reward crowns_reward(int crowns)
{
    return pass::Reward{crowns, {}, {}, QStringLiteral("%1 Coroas").arg(crowns)};
}

// Names one payout in the ledger: season 3, level 12 on the Club track gives "pass:3:12:club". A
// change of format would make old and new entries for the same level differ.
QString cause(qint64 season, int level, bool club)
{
    return QStringLiteral("pass:%1:%2:%3").arg(season).arg(level).arg(club ? "club" : "free");
}

}  // namespace

PassService::PassService(EconomyContext& context) : _context(context)
{
}

chess::Result<bool> PassService::open()
{
    const EconomySettings& e = _context.settings;
    // Cleared first so that a second open() does not list each level twice.
    _rows.clear();
    for (int level = 1; level <= levels(); ++level) {
        pass::LevelRow row;
        row.level = level;
        row.bonus = level > e.main_levels;
        // The division is a whole-number one, so amounts rise in steps of five levels: level 7
        // gives 20 + 5 * 1 = 25 free and 30 + 10 * 1 = 40 Club crowns. Bonus levels pay a flat 50
        // and 100.
        row.free = crowns_reward(row.bonus ? 50 : 20 + 5 * (level / 5));
        row.club = crowns_reward(row.bonus ? 100 : 30 + 10 * (level / 5));
        for (const ItemAt& i : ITEMS) {
            // An item replaces the crowns of its track instead of adding to them. With fewer main
            // levels configured, items above the last main level are left out and bonus rows keep
            // their crowns.
            if (i.level != level || level > e.main_levels) continue;
            (i.club ? row.club : row.free) =
                pass::Reward{0, QLatin1String(i.item), QLatin1String(i.kind),
                             QString::fromUtf8(i.name)};
        }
        _rows.append(row);
    }
    QSqlQuery q(_context.db());
    // The chain stops at the first statement that fails. The key of pass_grant is what lets _grant
    // insert a level and track once, and the check on pass_boost keeps it to a single row shared
    // by all accounts.
    const bool made =
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS pass_xp (user_id TEXT NOT NULL, "
                              "season INTEGER NOT NULL, xp INTEGER NOT NULL, free_through "
                              "INTEGER NOT NULL DEFAULT 0, club_through INTEGER NOT NULL DEFAULT "
                              "0, PRIMARY KEY (user_id, season))")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS pass_grant (user_id TEXT NOT NULL, "
                              "season INTEGER NOT NULL, level INTEGER NOT NULL, track TEXT NOT "
                              "NULL, PRIMARY KEY (user_id, season, level, track))")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS pass_boost (id INTEGER PRIMARY KEY "
                              "CHECK (id = 1), ends_at INTEGER NOT NULL)"));
    if (!made) return chess::Result<bool>::failure("cannot create the pass tables");
    return true;
}

QList<QLatin1StringView> PassService::prefixes() const
{
    return {pass::PREFIX};
}

bool PassService::answer(const Call& call)
{
    // False leaves the message unhandled, so the caller can tell it was not for this service.
    if (call.type != pass::GET) return false;
    if (!call.has_profile()) {
        pass::State off;
        call.reply(pass::write(off));
        return true;
    }
    // Runs before the state is built, so a new Club member's owed levels are paid by the time the
    // reply is read.
    catch_up(call.link.user_id);
    call.reply(state(call.link.user_id));
    return true;
}

QList<pass::LevelRow> PassService::rows() const
{
    return _rows;
}

qint64 PassService::season_of(qint64 now) const
{
    // At least one day, so a configured length of zero cannot divide by zero. With 30-day seasons,
    // 45 days after the start is season 1, as numbering begins at 0.
    const qint64 length = qint64(std::max(1, _context.settings.season_days)) * EconomyContext::DAY_S;
    return EconomyContext::floor_div(now - _context.settings.season_start_s, length);
}

qint64 PassService::season_end(qint64 season) const
{
    const qint64 length = qint64(std::max(1, _context.settings.season_days)) * EconomyContext::DAY_S;
    // The first second of the next season: with 30-day seasons, season 1 ends 60 days after the
    // start.
    return _context.settings.season_start_s + (season + 1) * length;
}

qint64 PassService::_boost_end()
{
    if (_boost_read) return _boost;
    QSqlQuery q(_context.db());
    if (q.exec(QStringLiteral("SELECT ends_at FROM pass_boost WHERE id = 1")) && q.next())
        _boost = q.value(0).toLongLong();
    // Set even when there is no row, so the table is not asked again; the end then stays 0, which
    // reads as a boost long over.
    _boost_read = true;
    return _boost;
}

bool PassService::start_boost(qint64 seconds)
{
    QSqlQuery q(_context.db());
    q.prepare(QStringLiteral("INSERT INTO pass_boost (id, ends_at) VALUES (1, ?) ON CONFLICT "
                             "(id) DO UPDATE SET ends_at = excluded.ends_at"));
    // A new boost replaces a running one and is not added to it: with 600 s left, starting 3600 s
    // ends 3600 s from now. A negative length counts as zero and so ends a running boost.
    const qint64 ends = _context.now() + std::max<qint64>(0, seconds);
    q.addBindValue(ends);
    if (!q.exec()) return false;
    // The copy in memory changes after the write has succeeded, so a failed write leaves the old
    // end in force.
    _boost = ends;
    _boost_read = true;
    return true;
}

bool PassService::add_xp(QSqlDatabase& db, const QString& user_id, int xp, qint64 now,
                         Gains& gains)
{
    if (xp <= 0) return true;
    // 40 XP counts as 80 while the boost runs; in the very second it ends, XP is single again.
    if (now < _boost_end()) xp *= 2;
    const qint64 season = season_of(now);
    QSqlQuery* qp = nullptr;
    // One statement adds the XP and returns the new total with both marks. A first XP of the
    // season creates the row with both marks at 0.
    qp = &_context.sql("INSERT INTO pass_xp (user_id, season, xp) VALUES (?, ?, ?) ON "
                             "CONFLICT (user_id, season) DO UPDATE SET xp = xp + excluded.xp "
                             "RETURNING xp, free_through, club_through");
    qp->addBindValue(user_id);
    qp->addBindValue(season);
    qp->addBindValue(xp);
    if (!qp->exec() || !qp->next()) return false;
    const int total = qp->value(0).toInt();
    const Through through{qp->value(1).toInt(), qp->value(2).toInt()};
    qp->finish();
    gains.pass_changed = true;
    gains.xp += xp;
    return _grant(db, user_id, season, total, through, now, gains);
}

// Pays the levels between each track's mark and the level reached, then moves the marks. On false,
// some rewards may already be written in the open transaction, so the caller has to roll back.
bool PassService::_grant(QSqlDatabase& db, const QString& user_id, qint64 season, int xp,
                         Through through, qint64 now, Gains& gains)
{
    // With 100 XP per level, 1250 XP reaches level 12; XP beyond the last level earns nothing
    // more.
    const int reached = std::min(levels(), xp / std::max(1, _context.settings.xp_per_level));
    const bool club = _context.club(user_id);
    // Levels at or below what each track was granted through are done already.
    if (reached <= through.free && (!club || reached <= through.club)) return true;
    QSqlQuery* qp = nullptr;
    for (const pass::LevelRow& row : _rows) {
        // Relies on the rows being in rising level order, as open() appends them.
        if (row.level > reached) break;
        for (const bool track : {false, true}) {
            if (track && !club) continue;
            if (row.level <= (track ? through.club : through.free)) continue;
            const std::optional<pass::Reward>& reward = track ? row.club : row.free;
            if (!reward) continue;
            // The grant's row decides "once": a second reach of the level finds it.
            qp = &_context.sql("INSERT OR IGNORE INTO pass_grant (user_id, season, level, "
                                     "track) VALUES (?, ?, ?, ?)");
            qp->addBindValue(user_id);
            qp->addBindValue(season);
            qp->addBindValue(row.level);
            qp->addBindValue(track ? QStringLiteral("club") : QStringLiteral("free"));
            if (!qp->exec()) return false;
            if (qp->numRowsAffected() != 1) continue;
            const QString label = QStringLiteral("Passe nível %1").arg(row.level);
            CrownsLedger::Done done;
            if (reward->item.isEmpty())
                done = CrownsLedger::credit(_context.cache, db, user_id, reward->crowns, label,
                                            cause(season, row.level, track), now);
            else
                done = CrownsLedger::give(_context.cache, db, user_id, reward->item, 0, label, now);
            if (done == CrownsLedger::Done::Failed || done == CrownsLedger::Done::Refused)
                return false;
            if (done != CrownsLedger::Done::Applied) continue;
            if (reward->item.isEmpty()) {
                gains.crowns += reward->crowns;
                gains.lines.append(
                    QStringLiteral("Passe: nível %1 +%2").arg(row.level).arg(reward->crowns));
            } else {
                gains.lines.append(QStringLiteral("Passe: nível %1 · %2").arg(row.level).arg(reward->name));
                gains.items = true;
            }
        }
    }
    // MAX keeps a mark from moving back. An account outside the Club passes 0, so its Club mark
    // stays behind: reaching level 12 and joining later lets catch_up pay Club levels 1 to 12.
    qp = &_context.sql("UPDATE pass_xp SET free_through = MAX(free_through, ?), club_through "
                             "= MAX(club_through, ?) WHERE user_id = ? AND season = ?");
    qp->addBindValue(reached);
    qp->addBindValue(club ? reached : 0);
    qp->addBindValue(user_id);
    qp->addBindValue(season);
    return qp->exec();
}

bool PassService::catch_up(const QString& user_id)
{
    // Accounts outside the Club have nothing to catch up on, as add_xp pays the free track when
    // the XP arrives.
    if (!_context.settings.enabled || !_context.club(user_id)) return true;
    const qint64 now = _context.now();
    const qint64 season = season_of(now);
    if (_context.ensure_wallet) _context.ensure_wallet(user_id);
    QSqlDatabase db = _context.db();
    if (!db.transaction()) return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT xp, free_through, club_through FROM pass_xp WHERE user_id = ? "
                             "AND season = ?"));
    q.addBindValue(user_id);
    q.addBindValue(season);
    int xp = 0;
    Through through;
    if (q.exec() && q.next()) {
        xp = q.value(0).toInt();
        through = Through{q.value(1).toInt(), q.value(2).toInt()};
    }
    q.finish();
    Gains gains;
    _context.cache.finish_all();
    if (!_grant(db, user_id, season, xp, through, now, gains) || !db.commit()) {
        db.rollback();
        return false;
    }
    // Sent after the commit, so the account does not hear of rewards that were rolled back, and
    // the balance read here includes them.
    if (_context.push && !gains.lines.isEmpty()) {
        q.prepare(QStringLiteral("SELECT balance FROM wallet WHERE user_id = ?"));
        q.addBindValue(user_id);
        std::optional<int> balance;
        if (q.exec() && q.next()) balance = q.value(0).toInt();
        _context.push(user_id, protocol::crowns::write(
                                   protocol::crowns::Reward{gains.crowns, gains.lines, balance}));
    }
    return true;
}

QJsonObject PassService::state(const QString& user_id)
{
    const EconomySettings& e = _context.settings;
    const qint64 now = _context.now();
    const qint64 season = season_of(now);
    pass::State s;
    s.available = e.enabled;
    s.name = e.season_name;
    s.levels = levels();
    s.main_levels = e.main_levels;
    s.xp_per_level = e.xp_per_level;
    s.club = _context.club(user_id);
    s.ends_in_s = int(std::max<qint64>(0, season_end(season) - now));
    const qint64 boost = _boost_end();
    if (boost > now) s.xp_boost_ends_in_s = int(boost - now);
    s.xp_rules = e.xp;
    s.rewards = _rows;
    QSqlQuery q(_context.db());
    q.prepare(QStringLiteral("SELECT xp FROM pass_xp WHERE user_id = ? AND season = ?"));
    q.addBindValue(user_id);
    q.addBindValue(season);
    if (q.exec() && q.next()) s.xp = q.value(0).toInt();
    // The same formula as in _grant, so the level shown matches the level paid.
    s.level = std::min(s.levels, s.xp / std::max(1, s.xp_per_level));
    return pass::write(s);
}

bool PassService::forget(const QString& user_id)
{
    QSqlQuery q(_context.db());
    // pass_boost is left alone, since its one row belongs to no account.
    for (const char* table : {"pass_xp", "pass_grant"}) {
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE user_id = ?").arg(QLatin1String(table)));
        q.addBindValue(user_id);
        if (!q.exec()) return false;
    }
    return true;
}

}  // namespace standin
