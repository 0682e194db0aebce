#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <optional>
#include <random>

#include "analysis/engine_eval.h"

namespace platform {
class AssetLocator;
}

namespace bot {

// A ladder bot's engine settings with every default of the catalog applied.
struct LadderEngine {
    int multipv = 1;
    std::optional<int> elo;  // clamped to ELO_MIN..ELO_MAX
    int skill = 20;          // clamped to 0..20; used only without `elo`
    // How long to search: the first present of depth, nodes, movetime.
    std::optional<int> depth;
    std::optional<qint64> nodes;
    int movetime = 100;
    double random_chance = 0.0;
    bool has_error = false;  // the `error` object is present and not empty
    double error_chance = 0.0;
    int error_max_loss = 100;  // centipawns
};

// One ladder entry as the rest of the program reads it, with the catalog's defaults.
struct LadderBot {
    QString id;
    QString name;  // "BOT" when absent
    QString title;
    QString description;
    QString league;    // the bot's id when absent
    QString fallback;  // built-in difficulty; "easy" when absent
    int think_ms = 0;
    QJsonObject reward;
    LadderEngine engine;
};

// The move a ladder bot plays: `kind` is "engine", "suboptimal" or "random".
struct LadderPick {
    QString move;
    QString kind;

    friend bool operator==(const LadderPick&, const LadderPick&) = default;
};

// The static reader of the packaged ladder catalog "bot/bot_ladder.json": eleven bots in
// ladder order, one per league. The file is read once, on first use, and kept for the run; a
// missing or broken file (or one that is not a JSON object) gives an empty ladder, in which
// every id counts as outside the ladder. Entries without a text `id`, and repeats of an id,
// are left out so that ids and indexes stay one to one.
//
// The reader also turns a bot's engine settings into what the UCI engine driver sends: the
// options, the go line and the final choice among the engine's lines.
class BotLadder {
public:
    inline static constexpr QStringView CATALOG_PATH = u"bot/bot_ladder.json";
    inline static constexpr int HASH_MB = 16;
    inline static constexpr int ELO_MIN = 1320;
    inline static constexpr int ELO_MAX = 3190;
    inline static constexpr int SKILL_MIN = 0;
    inline static constexpr int SKILL_MAX = 20;
    inline static constexpr int DEFAULT_MOVETIME_MS = 100;
    inline static constexpr int DEFAULT_MAX_LOSS_CP = 100;
    inline static constexpr int MULTIPV_MAX = 500;
    // Line scores for mates, so that any mate outranks any centipawn score.
    inline static constexpr int MATE_SCORE = 100000;

    inline static constexpr QStringView KIND_ENGINE = u"engine";
    inline static constexpr QStringView KIND_SUBOPTIMAL = u"suboptimal";
    inline static constexpr QStringView KIND_RANDOM = u"random";

    // UCI option names to values, in the order they are sent.
    using Options = QList<QPair<QString, QVariant>>;

    BotLadder() = delete;

    static QJsonArray bots();
    static QStringList ids();
    // -1 for an id outside the ladder.
    static int index_of(const QString& id);
    static bool is_bot_id(const QString& id);
    // The raw entry, or an empty object.
    static QJsonObject bot(const QString& id);
    // The entry's `reward`, or an empty object.
    static QJsonObject reward(const QString& id);
    // The entry with every default applied; none for an id outside the ladder.
    static std::optional<LadderBot> entry(const QString& id);

    static Options uci_options(const QString& id);
    static QString go_command(const QString& id);

    // The move the bot plays, from the engine's answer and the position's legal moves. One
    // uniform draw in [0, 1) from `rng` decides between a random move, a weaker line and the
    // engine's move; `pick_with_draw` takes that draw from the caller.
    static LadderPick pick(const QString& id, const analysis::EngineMove& result,
                           const QStringList& legal_uci, std::mt19937& rng);
    static LadderPick pick_with_draw(const QString& id, const analysis::EngineMove& result,
                                     const QStringList& legal_uci, double r, std::mt19937& rng);

    // The score a line counts with: mates as MATE_SCORE - n (n > 0) or -MATE_SCORE - n.
    static int line_score(const analysis::EngineLine& line);

    // Pure readers, for the cache and for tests.
    static LadderEngine engine_settings(const QJsonObject& entry);
    static Options uci_options_for(const LadderEngine& engine);
    static QString go_command_for(const LadderEngine& engine);
    static LadderPick pick_for(const LadderEngine& engine, const analysis::EngineMove& result,
                               const QStringList& legal_uci, double r, std::mt19937& rng);

    // Replaces the cached catalog by the file found through `locator` (the same failure rule
    // as the first load). The game never needs it; tests and tools point it elsewhere.
    static void reload(const platform::AssetLocator& locator);
    // The catalog object a file gives: its JSON object, else an object with empty `bots`.
    static QJsonObject read_catalog(const QString& path);
};

}  // namespace bot
