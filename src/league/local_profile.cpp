/*
 * Loads, cleans and saves the league profile kept on this device. Data from a file passes through
 * validated() before it reaches memory, and a save passes through it again before to_text() writes
 * the result. load_profile() also records why a file could not be used, and save_profile() checks
 * that record before it writes, so a save depends on the outcome of the last load.
 */
#include "league/local_profile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

#include "league/catalog.h"
#include "platform/atomic_write.h"
#include "platform/data_dir.h"

namespace league {

namespace {

// Cosmetics a profile may list besides the league ids.
constexpr std::array<QStringView, 6> BASE_COSMETICS{u"classic", u"wood",   u"iron",
                                                    u"bronze",  u"silver", u"gold"};

// Theme ids and league ids are both accepted, so "gold" and "ouro" each pass.
bool is_allowed_cosmetic(const QString& id)
{
    return std::find(BASE_COSMETICS.begin(), BASE_COSMETICS.end(), id) != BASE_COSMETICS.end() ||
           Catalog::index_of(id) >= 0;
}

// Only finite numbers count; they are truncated toward zero and clamped.
int clamped_count(const QJsonValue& value, int maximum)
{
    if (!value.isDouble()) return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number)) return 0;
    // Clamped while still a double, so a huge number cannot overflow the cast. With a maximum of
    // 100, 12.9 gives 12, -3 gives 0 and 250 gives 100.
    return static_cast<int>(std::clamp(std::trunc(number), 0.0, static_cast<double>(maximum)));
}

QString league_or(const QJsonValue& value, const QString& fallback)
{
    if (value.isString() && Catalog::index_of(value.toString()) >= 0) return value.toString();
    return fallback;
}

}  // namespace

// Starts from the defaults, so data() is complete even before any load.
LocalProfile::LocalProfile() : _data(defaults())
{
}

QString LocalProfile::default_path()
{
    return platform::DataDir::file(SAVE_PATH.toString());
}

QJsonObject LocalProfile::defaults()
{
    return QJsonObject{
        {QStringLiteral("schema_version"), SCHEMA_VERSION},
        {QStringLiteral("current_league"), QStringLiteral("madeira")},
        {QStringLiteral("lp"), 0},
        {QStringLiteral("wins"), 0},
        {QStringLiteral("losses"), 0},
        {QStringLiteral("games_played"), 0},
        {QStringLiteral("highest_league"), QStringLiteral("madeira")},
        {QStringLiteral("unlocked_cosmetics"),
         QJsonArray{QStringLiteral("classic"), QStringLiteral("wood")}},
    };
}

QJsonObject LocalProfile::validated(const QJsonObject& value)
{
    // Starting from the defaults fills every key and sets our schema version; the steps below only
    // replace values that were checked.
    QJsonObject out = defaults();

    // 1-2. Leagues: the highest never sits below the current one.
    const QString current =
        league_or(value.value(QStringLiteral("current_league")), QStringLiteral("madeira"));
    // A missing highest league takes the current one. One that is present but unknown becomes
    // "madeira" and is raised again just below.
    const QJsonValue highest_given = value.contains(QStringLiteral("highest_league"))
                                         ? value.value(QStringLiteral("highest_league"))
                                         : QJsonValue(current);
    QString highest = league_or(highest_given, QStringLiteral("madeira"));
    // Current "ouro" (4) with highest "ferro" (1) gives highest "ouro".
    if (Catalog::index_of(highest) < Catalog::index_of(current)) highest = current;
    out.insert(QStringLiteral("current_league"), current);
    out.insert(QStringLiteral("highest_league"), highest);

    // 3. Counts; the games played cover at least the wins and losses.
    const int wins = clamped_count(value.value(QStringLiteral("wins")), MAX_WINS);
    const int losses = clamped_count(value.value(QStringLiteral("losses")), MAX_LOSSES);
    // Wins 7, losses 5 and games 10 give 12 games. The caps on wins and losses add up to exactly
    // MAX_GAMES, so the sum cannot pass that limit.
    const int games = std::max(
        clamped_count(value.value(QStringLiteral("games_played")), MAX_GAMES), wins + losses);
    out.insert(QStringLiteral("lp"), clamped_count(value.value(QStringLiteral("lp")), MAX_LP));
    out.insert(QStringLiteral("wins"), wins);
    out.insert(QStringLiteral("losses"), losses);
    out.insert(QStringLiteral("games_played"), games);

    // 4. Unlocked cosmetics: always "classic", "wood" first, then known ids once each.
    const QJsonValue given = value.value(QStringLiteral("unlocked_cosmetics"));
    // When the value is not an array, the default pair already in `out` stays.
    if (given.isArray()) {
        QStringList list{QStringLiteral("classic"), QStringLiteral("wood")};
        for (const QJsonValue& item : given.toArray()) {
            if (!item.isString()) continue;
            const QString id = item.toString();
            // ["gold", "wood", "gold", "x"] ends as classic, wood, gold: the repeats and the
            // unknown id are dropped.
            if (is_allowed_cosmetic(id) && !list.contains(id)) list.append(id);
        }
        out.insert(QStringLiteral("unlocked_cosmetics"), QJsonArray::fromStringList(list));
    }

    // 5. Nothing else survives; the schema is ours.
    return out;
}

QByteArray LocalProfile::to_text(const QJsonObject& profile)
{
    // Qt indents with four spaces; string values never hold a raw newline, so every run of
    // leading spaces is indentation.
    const QByteArray spaced = QJsonDocument(profile).toJson(QJsonDocument::Indented);
    QByteArray out;
    out.reserve(spaced.size());
    for (const QByteArray& line : spaced.split('\n')) {
        qsizetype spaces = 0;
        while (spaces < line.size() && line.at(spaces) == ' ') ++spaces;
        // Four spaces become one tab, so a line indented by eight gets two. Any remainder below
        // four is kept by the mid() call that follows.
        out.append(QByteArray(spaces / 4, '\t'));
        out.append(line.mid(spaces - spaces % 4));
        out.append('\n');
    }
    out.chop(1);  // split() gave one empty piece after the final newline
    return out;
}

LocalProfile::Status LocalProfile::load_profile(const QString& path)
{
    // Each load starts over: the defaults return and the locks of an earlier load are cleared,
    // before any early return.
    _data = defaults();
    _unsupported_schema = false;
    _unreadable_path.clear();
    _unreadable_status = Status::ok;

    if (path.isEmpty()) return Status::open_failed;
    // A first run writes the defaults at once, so the status returned here is that of the save.
    if (!QFileInfo::exists(path)) return save_profile(path);

    const Status status = _read(path);
    // An unrecognised schema is not recorded here, because _read has already set the flag that
    // blocks saves to every path.
    if (status == Status::open_failed || status == Status::corrupt ||
        status == Status::parse_error) {
        // Stored as an absolute path, so a later save that spells the same file relatively still
        // matches.
        _unreadable_path = QFileInfo(path).absoluteFilePath();
        _unreadable_status = status;
    }
    return status;
}

// Assigns _data only on success; on failure the defaults set by load_profile remain.
LocalProfile::Status LocalProfile::_read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Status::open_failed;
    // Read one byte past the cap instead of trusting the size a special file reports.
    const QByteArray text = file.read(MAX_FILE_BYTES + 1);
    // A failed read may still return part of the bytes, so the error is checked before the text is
    // used.
    if (file.error() != QFileDevice::NoError) return Status::open_failed;
    // Exactly 65536 bytes are still accepted; the extra byte shows that the file is longer.
    if (text.size() > MAX_FILE_BYTES) return Status::corrupt;

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    // Valid JSON with an array at the top is refused too, and so is an empty file.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return Status::parse_error;
    const QJsonObject object = doc.object();

    // Compared as a number, so 1.0 is our schema; a missing version is ours too.
    if (object.contains(QStringLiteral("schema_version"))) {
        const QJsonValue version = object.value(QStringLiteral("schema_version"));
        // The text "1" is refused as well as the number 2.
        if (!version.isDouble() || version.toDouble() != SCHEMA_VERSION) {
            _unsupported_schema = true;
            return Status::unrecognised;
        }
    }
    _data = validated(object);
    return Status::ok;
}

LocalProfile::Status LocalProfile::save_profile(const QString& path)
{
    // Both locks come before anything else, so a refused save changes neither the file nor the
    // profile in memory.
    if (_unsupported_schema) return Status::unrecognised;
    // Only the file that failed to load is locked; saving to another path still works.
    if (!_unreadable_path.isEmpty() && QFileInfo(path).absoluteFilePath() == _unreadable_path) {
        return _unreadable_status;
    }
    // The mutable data() lets callers write any value, so the profile is cleaned again here. This
    // happens even when the empty path then makes the save fail.
    _data = validated(_data);
    if (path.isEmpty()) return Status::save_failed;
    return platform::write_atomically(path, to_text(_data)) ? Status::ok : Status::save_failed;
}

}  // namespace league
