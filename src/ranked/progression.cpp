/*
 * Keeps one standing per ranked mode in the order of MODES, so an index from index_of serves both
 * tables. load_local and load_account overwrite standings in place after passing the numbers
 * through _clamped; the later call wins, so the local file has to be read before the account state
 * if the account is to prevail. standing, title and summary look a mode up by its id, and an
 * unknown id gives an all-zero standing or empty text, not an error.
 */
#include "ranked/progression.h"

#include <QFile>
#include <algorithm>

#include "league/catalog.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"

namespace ranked {

namespace {

int index_of(const QString& rhythm_id)
{
    for (std::size_t i = 0; i < Progression::MODES.size(); ++i)
        if (rhythm_id == QLatin1String(Progression::MODES[i].id)) return int(i);
    return -1;
}

QString league_name(int index)
{
    return league::Catalog::name_at(std::clamp(index, 0, league::Catalog::COUNT - 1));
}

}  // namespace

QString Progression::default_path()
{
    return platform::DataDir::file(QString::fromLatin1(FILE_NAME));
}

Progression::Standing Progression::_clamped(Standing s)
{
    const int top = league::Catalog::COUNT - 1;
    for (int* v : {&s.league, &s.lp, &s.wins, &s.losses, &s.draws, &s.games, &s.highest_league})
        *v = std::max(0, *v);
    // league is capped first because it is the lower bound for highest_league below. With league 3
    // and a stored highest of 1, the highest becomes 3.
    s.league = std::min(s.league, top);
    s.lp = std::min(s.lp, 100);
    s.highest_league = std::clamp(s.highest_league, s.league, top);
    return s;
}

void Progression::load_local(const QString& path)
{
    if (path.isEmpty() || !QFile::exists(path)) return;
    const platform::IniSettings file(path);
    for (std::size_t i = 0; i < MODES.size(); ++i) {
        const QString section = QString::fromLatin1(MODES[i].id);
        auto read = [&](const char* key) {
            return file.value(section, QString::fromLatin1(key), 0).toInt();
        };
        // The values follow the field order of Standing, since the braces fill it by position.
        _standings[i] = _clamped({read("league"), read("lp"), read("wins"), read("losses"),
                                  read("draws"), read("games"), read("highest_league")});
    }
}

void Progression::load_account(const QVariantMap& ranked)
{
    for (std::size_t i = 0; i < MODES.size(); ++i) {
        const QString key = QString::fromLatin1(MODES[i].server_id);
        // A mode without an entry is skipped, whereas an entry that lacks a key reads that number
        // as 0.
        if (!ranked.contains(key)) continue;
        const QVariantMap m = ranked.value(key).toMap();
        auto read = [&](const char* k) { return m.value(QLatin1String(k)).toInt(); };
        _standings[i] = _clamped({read("league"), read("pl"), read("wins"), read("losses"),
                                  read("draws"), read("matches"), read("highest_league")});
    }
}

const Progression::Standing& Progression::standing(const QString& rhythm_id) const
{
    // Static, because the method returns a reference that must outlive the call.
    static const Standing NONE;
    const int i = index_of(rhythm_id);
    return i < 0 ? NONE : _standings[std::size_t(i)];
}

QString Progression::title(const QString& rhythm_id)
{
    const int i = index_of(rhythm_id);
    return i < 0 ? QString() : QString::fromUtf8(MODES[std::size_t(i)].name);
}

QString Progression::summary(const QString& rhythm_id) const
{
    const int i = index_of(rhythm_id);
    if (i < 0) return {};
    const Mode& m = MODES[std::size_t(i)];
    const Standing& s = _standings[std::size_t(i)];
    return QStringLiteral("%1 min — %2 · %3 / 100 PL\n").arg(m.minutes).arg(league_name(s.league)).arg(s.lp) +
           QStringLiteral("%1 vitórias · %2 derrotas · %3 empates\n%4 partidas\n")
               .arg(s.wins).arg(s.losses).arg(s.draws).arg(s.games) +
           QStringLiteral("Maior liga: %1").arg(league_name(s.highest_league));
}

}  // namespace ranked
