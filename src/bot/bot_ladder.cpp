/*
 * Parses the ladder catalog into one cached structure and derives from it what an engine search
 * needs. Loading goes from read_catalog through build to the static behind catalog(), which the id
 * lookups share. The by-id engine calls fetch the raw entry, run engine_settings on it and pass
 * the result to the matching _for function, which uses no cache. An unknown id gives an empty
 * entry and so plain defaults: MultiPV 1, Skill Level 20 and "go movetime 100".
 */
#include "bot/bot_ladder.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonValue>
#include <algorithm>
#include <cmath>

#include "platform/asset_locator.h"

namespace bot {

namespace {

// A catalog larger than this is not ours; it is not parsed.
constexpr qint64 MAX_CATALOG_BYTES = 1 << 20;
constexpr qint64 MAX_NODES = 1'000'000'000'000LL;

// The four members describe the same bots: position i in bots, ids and entries is one bot, and
// index maps its id back to i. Code that adds to one must add to all.
struct Catalog {
    QJsonArray bots;
    QStringList ids;
    QHash<QString, int> index;
    QList<LadderBot> entries;
};

constexpr QLatin1StringView text(const char* s)
{
    return QLatin1StringView(s);
}

// A JSON number as a whole number: reals are cut towards zero, and the result is kept
// inside [lo, hi]. None when the value is not a number.
std::optional<qint64> whole(const QJsonValue& v, qint64 lo, qint64 hi)
{
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d)) return std::nullopt;
    const double cut = std::trunc(d);
    // The limits are compared as doubles before the cast, because converting a double outside the
    // qint64 range is undefined. With limits 1 and 99, 250.7 gives 99, -3 gives 1 and 12.9 gives
    // 12.
    if (cut <= double(lo)) return lo;
    if (cut >= double(hi)) return hi;
    return qint64(cut);
}

// Anything that is not a finite number counts as no chance at all; numbers outside the range are
// clamped, so 1.7 becomes 1.0.
double chance(const QJsonValue& v)
{
    if (!v.isDouble() || !std::isfinite(v.toDouble())) return 0.0;
    return std::clamp(v.toDouble(), 0.0, 1.0);
}

// Only a missing or non-text value takes the fallback; an empty string in the catalog is kept as
// it is.
QString text_or(const QJsonObject& o, const char* key, const QString& fallback)
{
    const QJsonValue v = o.value(text(key));
    return v.isString() ? v.toString() : fallback;
}

LadderBot make_entry(const QJsonObject& o)
{
    LadderBot b;
    b.id = o.value(text("id")).toString();
    b.name = text_or(o, "name", QStringLiteral("BOT"));
    b.title = text_or(o, "title", {});
    b.description = text_or(o, "description", {});
    b.league = text_or(o, "league", b.id);
    b.fallback = text_or(o, "fallback", QStringLiteral("easy"));
    b.think_ms = int(whole(o.value(text("think_ms")), 0, 60'000).value_or(0));
    b.reward = o.value(text("reward")).toObject();
    b.engine = BotLadder::engine_settings(o);
    return b;
}

Catalog build(const QJsonObject& root)
{
    Catalog c;
    const QJsonArray raw = root.value(text("bots")).toArray();
    for (const QJsonValue& v : raw) {
        if (!v.isObject()) continue;
        const QJsonObject o = v.toObject();
        const QJsonValue id = o.value(text("id"));
        if (!id.isString() || id.toString().isEmpty() || c.index.contains(id.toString())) continue;
        // The size is read before the appends below, so it is the position this bot is about to
        // take. Skipped entries use up no index: if the second of three is a repeat, the third
        // gets index 1.
        c.index.insert(id.toString(), int(c.ids.size()));
        c.ids.append(id.toString());
        c.bots.append(o);
        c.entries.append(make_entry(o));
    }
    return c;
}

// Returned by reference so that reload can assign a new catalog in place. Callers that keep data
// should copy it, as a reference into the old lists does not outlive a reload.
Catalog& catalog()
{
    static Catalog cached = build(
        BotLadder::read_catalog(platform::AssetLocator().path(BotLadder::CATALOG_PATH.toString())));
    return cached;
}

}  // namespace

QJsonObject BotLadder::read_catalog(const QString& path)
{
    const QJsonObject empty{{QStringLiteral("bots"), QJsonArray()}};
    if (path.isEmpty()) return empty;
    QFile file(path);
    // The size is checked before readAll, so an oversized file is never pulled into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_CATALOG_BYTES) return empty;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return empty;
    return doc.object();
}

void BotLadder::reload(const platform::AssetLocator& locator)
{
    catalog() = build(read_catalog(locator.path(CATALOG_PATH.toString())));
}

QJsonArray BotLadder::bots()
{
    return catalog().bots;
}

QStringList BotLadder::ids()
{
    return catalog().ids;
}

int BotLadder::index_of(const QString& id)
{
    // The default -1 is what the lookups below test for before they use the index in a list.
    return catalog().index.value(id, -1);
}

bool BotLadder::is_bot_id(const QString& id)
{
    return catalog().index.contains(id);
}

QJsonObject BotLadder::bot(const QString& id)
{
    const int i = index_of(id);
    return i < 0 ? QJsonObject() : catalog().bots.at(i).toObject();
}

QJsonObject BotLadder::reward(const QString& id)
{
    const int i = index_of(id);
    return i < 0 ? QJsonObject() : catalog().entries.at(i).reward;
}

std::optional<LadderBot> BotLadder::entry(const QString& id)
{
    const int i = index_of(id);
    if (i < 0) return std::nullopt;
    return catalog().entries.at(i);
}

LadderEngine BotLadder::engine_settings(const QJsonObject& entry)
{
    const QJsonObject e = entry.value(text("engine")).toObject();
    LadderEngine s;
    s.multipv = int(whole(e.value(text("multipv")), 1, MULTIPV_MAX).value_or(1));
    // There is no default here: an absent or non-numeric elo leaves the optional empty, which
    // later selects strength by skill. A number outside the range is still used, so 1000 becomes
    // 1320.
    if (const auto elo = whole(e.value(text("elo")), ELO_MIN, ELO_MAX)) s.elo = int(*elo);
    s.skill = int(whole(e.value(text("skill")), SKILL_MIN, SKILL_MAX).value_or(SKILL_MAX));

    // The go numbers are sent as written words; keep them positive and in range.
    const QJsonObject go = e.value(text("go")).toObject();
    // Depth and nodes stay empty when absent, since go_command_for takes the first one present;
    // movetime is the last resort and therefore needs a default.
    if (const auto d = whole(go.value(text("depth")), 1, 99)) s.depth = int(*d);
    if (const auto n = whole(go.value(text("nodes")), 1, MAX_NODES)) s.nodes = *n;
    s.movetime = int(whole(go.value(text("movetime")), 1, 600'000).value_or(DEFAULT_MOVETIME_MS));

    s.random_chance = chance(e.value(text("random_chance")));
    const QJsonObject err = e.value(text("error")).toObject();
    // An empty error object turns the weaker-line step off. A filled one without a chance leaves
    // the step on with a chance of 0.
    s.has_error = !err.isEmpty();
    s.error_chance = chance(err.value(text("chance")));
    s.error_max_loss =
        int(whole(err.value(text("max_loss")), 0, MATE_SCORE).value_or(DEFAULT_MAX_LOSS_CP));
    return s;
}

BotLadder::Options BotLadder::uci_options_for(const LadderEngine& engine)
{
    Options o;
    o.append({QStringLiteral("Hash"), HASH_MB});
    o.append({QStringLiteral("MultiPV"), engine.multipv});
    if (engine.elo) {
        o.append({QStringLiteral("UCI_LimitStrength"), true});
        o.append({QStringLiteral("UCI_Elo"), *engine.elo});
        // The limit comes from UCI_Elo in this branch, so engine.skill is ignored and the skill
        // option is put at its top value.
        o.append({QStringLiteral("Skill Level"), SKILL_MAX});
    } else {
        o.append({QStringLiteral("UCI_LimitStrength"), false});
        o.append({QStringLiteral("Skill Level"), engine.skill});
    }
    return o;
}

QString BotLadder::go_command_for(const LadderEngine& engine)
{
    if (engine.depth) return QStringLiteral("go depth %1").arg(*engine.depth);
    if (engine.nodes) return QStringLiteral("go nodes %1").arg(*engine.nodes);
    return QStringLiteral("go movetime %1").arg(engine.movetime);
}

BotLadder::Options BotLadder::uci_options(const QString& id)
{
    return uci_options_for(engine_settings(bot(id)));
}

QString BotLadder::go_command(const QString& id)
{
    return go_command_for(engine_settings(bot(id)));
}

// Nearer mates score further from zero: mate 3 gives 99997 and mate 1 gives 99999, while mate -3
// gives -99997 and mate -1 gives -99999. Being mated later thus ranks above being mated sooner.
int BotLadder::line_score(const analysis::EngineLine& line)
{
    if (line.mate > 0) return MATE_SCORE - line.mate;
    if (line.mate < 0) return -MATE_SCORE - line.mate;
    return line.cp;
}

LadderPick BotLadder::pick_for(const LadderEngine& engine, const analysis::EngineMove& result,
                               const QStringList& legal_uci, double r, std::mt19937& rng)
{
    const QString best = result.bestmove;
    // The distribution includes both ends, so the list must not be empty; both callers below check
    // that first.
    const auto any_of = [&rng](const QStringList& list) {
        return list.at(std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(rng));
    };

    // 1. A uniformly random legal move.
    const double rc = engine.random_chance;
    if (rc > 0.0 && r < rc && !legal_uci.isEmpty())
        return {any_of(legal_uci), KIND_RANDOM.toString()};

    // 2. A weaker line within max_loss of the best one.
    if (engine.has_error && r < rc + engine.error_chance && result.lines.contains(1)) {
        const int top = line_score(result.lines.value(1));
        QStringList pool;
        for (auto it = result.lines.cbegin(); it != result.lines.cend(); ++it) {
            if (it.key() == 1) continue;
            const QString& move = it.value().move;
            // A move listed under several lines enters the pool once, so it gets no extra weight,
            // and the best move is kept out even when another line repeats it.
            if (move.isEmpty() || move == best || pool.contains(move)) continue;
            // With a top score of 50 and a max loss of 100, a line scoring -50 still qualifies and
            // one scoring -51 does not.
            if (line_score(it.value()) >= top - engine.error_max_loss) pool.append(move);
        }
        // An empty pool falls through to the engine's move.
        if (!pool.isEmpty()) return {any_of(pool), KIND_SUBOPTIMAL.toString()};
    }

    // 3. The engine's own move.
    return {best, KIND_ENGINE.toString()};
}

LadderPick BotLadder::pick_with_draw(const QString& id, const analysis::EngineMove& result,
                                     const QStringList& legal_uci, double r, std::mt19937& rng)
{
    return pick_for(engine_settings(bot(id)), result, legal_uci, r, rng);
}

LadderPick BotLadder::pick(const QString& id, const analysis::EngineMove& result,
                           const QStringList& legal_uci, std::mt19937& rng)
{
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    return pick_with_draw(id, result, legal_uci, r, rng);
}

}  // namespace bot
