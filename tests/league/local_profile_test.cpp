/*
 * Pins how a player's league profile is cleaned, saved and loaded. The validation rows compare
 * whole cleaned objects with the defaults, and the file tests then show that loading and saving
 * both apply that cleaning. Each file test works in its own temporary folder and checks the
 * returned status, the data in memory and the bytes on disk. The outcome of a load is remembered
 * by the object and decides what a later save may write: an unknown schema blocks saving to any
 * path tried here, a damaged file blocks only its own path.
 */
#include "league/local_profile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

namespace {

using league::LocalProfile;
using Status = LocalProfile::Status;

QJsonObject object_of(const char* json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A typo in a row would otherwise parse to an empty object and pass for a valid input.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return doc.object();
}

// ---- validation ----

struct ValidationRow {
    const char* name;
    const char* input;
    const char* changed;  // keys that differ from the defaults afterwards
};

class ValidationTest : public ::testing::TestWithParam<ValidationRow> {};

TEST_P(ValidationTest, CleansTheProfile)
{
    const ValidationRow& row = GetParam();
    // Starting from the defaults keeps each row down to the keys that change, while the comparison
    // still covers the whole object, so a stray extra key fails too.
    QJsonObject expected = LocalProfile::defaults();
    const QJsonObject changed = object_of(row.changed);
    for (auto it = changed.begin(); it != changed.end(); ++it) expected.insert(it.key(), *it);

    EXPECT_EQ(LocalProfile::validated(object_of(row.input)), expected)
        << QJsonDocument(LocalProfile::validated(object_of(row.input))).toJson().toStdString();
}

// The rules depend on each other: the highest league is never below the current one, and games
// played is at least wins plus losses, so 10 and 5 raise 3 to 15. Wins and losses stop at 1000000
// each and games at 2000000. Real numbers lose their fraction, while values of another type count
// as zero instead of being converted. Unlock lists start with classic and wood, then keep known
// theme ids once each in the order given.
INSTANTIATE_TEST_SUITE_P(
    Rows, ValidationTest,
    ::testing::Values(
        ValidationRow{"Empty", "{}", "{}"},
        ValidationRow{"HighestRaisedToCurrent",
                      R"({"current_league":"ouro","highest_league":"ferro"})",
                      R"({"current_league":"ouro","highest_league":"ouro"})"},
        ValidationRow{"MissingHighestTakesCurrent", R"({"current_league":"prata"})",
                      R"({"current_league":"prata","highest_league":"prata"})"},
        ValidationRow{"BadHighestFallsToCurrent",
                      R"({"current_league":"bronze","highest_league":"lenda"})",
                      R"({"current_league":"bronze","highest_league":"bronze"})"},
        ValidationRow{"HigherHighestKept",
                      R"({"current_league":"ferro","highest_league":"mestre"})",
                      R"({"current_league":"ferro","highest_league":"mestre"})"},
        ValidationRow{"ThemeIdIsNoLeague", R"({"current_league":"wood"})", "{}"},
        ValidationRow{"LeagueOfWrongType", R"({"current_league":3})", "{}"},
        ValidationRow{"LpClampedHigh", R"({"lp":150})", R"({"lp":100})"},
        ValidationRow{"LpClampedLow", R"({"lp":-5})", R"({"lp":0})"},
        ValidationRow{"LpTruncated", R"({"lp":42.9})", R"({"lp":42})"},
        ValidationRow{"NegativeFractionTruncatedToZero", R"({"lp":-0.5})", R"({"lp":0})"},
        ValidationRow{"NumberAsTextIsZero", R"({"lp":"42","wins":"7"})", "{}"},
        ValidationRow{"BoolIsZero", R"({"lp":true})", "{}"},
        ValidationRow{"NullIsZero", R"({"wins":null})", "{}"},
        ValidationRow{"GamesRaisedToWinsAndLosses", R"({"wins":10,"losses":5,"games_played":3})",
                      R"({"wins":10,"losses":5,"games_played":15})"},
        ValidationRow{"HugeCountsClamped", R"({"wins":1e300,"losses":5000000,"games_played":9e9})",
                      R"({"wins":1000000,"losses":1000000,"games_played":2000000})"},
        ValidationRow{"UnlockListFiltered",
                      R"({"unlocked_cosmetics":["gold","gold",5,"mestre","dragao"]})",
                      R"({"unlocked_cosmetics":["classic","wood","gold","mestre"]})"},
        ValidationRow{"UnlockListKeepsDefaultsFirst",
                      R"({"unlocked_cosmetics":["iron","wood","classic"]})",
                      R"({"unlocked_cosmetics":["classic","wood","iron"]})"},
        ValidationRow{"UnlockListNotAnArray", R"({"unlocked_cosmetics":"gold"})", "{}"},
        ValidationRow{"UnknownKeysAndSchemaDropped",
                      R"({"schema_version":7,"coins":99,"nickname":"x"})", "{}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalProfileValidation, NonFiniteCountsAreZero)
{
    // JSON text cannot express infinity or NaN, so the object is built in code. Infinite lp is
    // expected to become 0, not the cap of 100 that a finite 150 gets.
    QJsonObject in;
    in.insert("lp", std::numeric_limits<double>::infinity());
    in.insert("wins", std::nan(""));
    in.insert("losses", -std::numeric_limits<double>::infinity());
    const QJsonObject out = LocalProfile::validated(in);
    EXPECT_EQ(out.value("lp").toInt(), 0);
    EXPECT_EQ(out.value("wins").toInt(), 0);
    EXPECT_EQ(out.value("losses").toInt(), 0);
}

// ---- files ----

class ProfileFileTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a usable folder.
    void SetUp() override { ASSERT_TRUE(_dir.isValid()); }

    QString path() const { return _dir.filePath("league_profile_v024.json"); }

    // Replaces the whole file. The bytes are flushed when the local QFile is destroyed, so a load
    // right after the call sees them. A failed ASSERT leaves only this helper, not the calling
    // test.
    void write(const QByteArray& bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Gives an empty array both for an empty file and for one that cannot be opened.
    QByteArray read() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Removes the folder and its contents when the fixture is destroyed, so no test sees another's
    // files.
    QTemporaryDir _dir;
};

TEST_F(ProfileFileTest, MissingFileIsCreatedWithTheDefaults)
{
    LocalProfile profile;
    EXPECT_EQ(profile.load_profile(path()), Status::ok);
    EXPECT_EQ(profile.data(), LocalProfile::defaults());

    const QByteArray text = read();
    EXPECT_EQ(QJsonDocument::fromJson(text).object(), LocalProfile::defaults());
    // Qt's own indented output uses four spaces per level, so these two checks tell the tab layout
    // apart from plain toJson text.
    EXPECT_TRUE(text.startsWith("{\n\t\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("  ")) << "indented with tabs, not spaces";
    // No temporary file may stay beside the profile after a successful write.
    EXPECT_FALSE(QFile::exists(path() + ".tmp"));
}

TEST_F(ProfileFileTest, SaveThenLoadKeepsTheStanding)
{
    LocalProfile first;
    first.data().insert("current_league", "ouro");
    first.data().insert("highest_league", "diamante");
    first.data().insert("lp", 42);
    first.data().insert("wins", 12);
    first.data().insert("unlocked_cosmetics", QJsonArray{"classic", "wood", "gold"});
    ASSERT_EQ(first.save_profile(path()), Status::ok);

    LocalProfile second;
    ASSERT_EQ(second.load_profile(path()), Status::ok);
    // Equality holds only if saving also leaves the cleaned values in the first object, since
    // games_played was never set there: 12 wins and 0 losses raise it to 12.
    EXPECT_EQ(second.data(), first.data());
    EXPECT_EQ(second.data().value("games_played").toInt(), 12);
}

TEST_F(ProfileFileTest, SaveValidatesWhatTheHubWrote)
{
    LocalProfile profile;
    // data() gives direct access without checks, so bad values can sit in memory until the save
    // cleans them.
    profile.data().insert("lp", 250);
    profile.data().insert("debug", true);
    ASSERT_EQ(profile.save_profile(path()), Status::ok);
    const QJsonObject saved = QJsonDocument::fromJson(read()).object();
    EXPECT_EQ(saved.value("lp").toInt(), 100);
    EXPECT_FALSE(saved.contains("debug"));
}

TEST_F(ProfileFileTest, FileValuesAreValidatedOnLoad)
{
    write(R"({"schema_version":1,"current_league":"ouro","highest_league":"ferro","lp":150})");
    LocalProfile profile;
    ASSERT_EQ(profile.load_profile(path()), Status::ok);
    EXPECT_EQ(profile.data().value("highest_league").toString(), "ouro");
    EXPECT_EQ(profile.data().value("lp").toInt(), 100);
}

struct SchemaRow {
    const char* name;
    const char* json;
    Status status;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class SchemaTest : public ProfileFileTest, public ::testing::WithParamInterface<SchemaRow> {};

TEST_P(SchemaTest, SchemaVersionDecides)
{
    write(GetParam().json);
    LocalProfile profile;
    EXPECT_EQ(profile.load_profile(path()), GetParam().status);
    EXPECT_EQ(profile.unsupported_schema(), GetParam().status == Status::unrecognised);
}

// A missing version counts as version 1, but a version that is present must be the number 1: null
// and the text "1" are both refused. 1.0 is the same JSON number as 1.
INSTANTIATE_TEST_SUITE_P(
    Versions, SchemaTest,
    ::testing::Values(SchemaRow{"One", R"({"schema_version":1})", Status::ok},
                      SchemaRow{"OneAsReal", R"({"schema_version":1.0})", Status::ok},
                      SchemaRow{"Missing", R"({"lp":3})", Status::ok},
                      SchemaRow{"Two", R"({"schema_version":2})", Status::unrecognised},
                      SchemaRow{"OneAsText", R"({"schema_version":"1"})", Status::unrecognised},
                      SchemaRow{"Null", R"({"schema_version":null})", Status::unrecognised}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, OtherSchemaIsNeverOverwritten)
{
    const QByteArray original = R"({"schema_version":2,"current_league":"mestre","lp":77})";
    write(original);
    LocalProfile profile;
    ASSERT_EQ(profile.load_profile(path()), Status::unrecognised);
    EXPECT_EQ(profile.data(), LocalProfile::defaults());

    // The lock belongs to the object, not to the path: after an edit even a new file name is
    // refused, so defaults never pass for the newer profile's standing.
    profile.data().insert("lp", 10);
    EXPECT_EQ(profile.save_profile(path()), Status::unrecognised);
    EXPECT_EQ(profile.save_profile(_dir.filePath("elsewhere.json")), Status::unrecognised);
    EXPECT_EQ(read(), original);
    EXPECT_FALSE(QFile::exists(_dir.filePath("elsewhere.json")));
}

TEST_F(ProfileFileTest, LoadingAgainClearsTheSchemaLock)
{
    write(R"({"schema_version":2})");
    LocalProfile profile;
    ASSERT_EQ(profile.load_profile(path()), Status::unrecognised);
    // The same object must forget the earlier result on each load, otherwise a replaced, readable
    // file could never be saved again.
    write(R"({"schema_version":1,"lp":5})");
    EXPECT_EQ(profile.load_profile(path()), Status::ok);
    EXPECT_FALSE(profile.unsupported_schema());
    EXPECT_EQ(profile.save_profile(path()), Status::ok);
}

// One status serves both calls: the load reports it, and a save to the same path must repeat it.
struct DamagedRow {
    const char* name;
    QByteArray bytes;
    Status status;
};

class DamagedFileTest : public ProfileFileTest, public ::testing::WithParamInterface<DamagedRow> {};

// A file we cannot use leaves the defaults in memory and stays on disk as it was, also
// through a later save.
TEST_P(DamagedFileTest, KeptAndNotOverwritten)
{
    write(GetParam().bytes);
    LocalProfile profile;
    EXPECT_EQ(profile.load_profile(path()), GetParam().status);
    EXPECT_EQ(profile.data(), LocalProfile::defaults());
    EXPECT_FALSE(profile.unsupported_schema());

    EXPECT_EQ(profile.save_profile(path()), GetParam().status);
    EXPECT_EQ(read(), GetParam().bytes);
    // Another file can still be written.
    EXPECT_EQ(profile.save_profile(_dir.filePath("copy.json")), Status::ok);
}

// Builds valid JSON of exactly the given size, so only the length can cause a refusal. The opening
// text takes 26 bytes and the brace one: size 65536 gets 65509 spaces. The size must be at least
// 27.
QByteArray padded_object(int size)
{
    QByteArray bytes = R"({"schema_version":1,"lp":9)";
    bytes.append(QByteArray(size - bytes.size() - 1, ' '));
    bytes.append('}');
    return bytes;
}

// Too large is reported as corrupt, anything that does not parse to an object as parse_error. That
// includes the array, which is valid JSON, and the file of zero bytes, which is not treated like a
// missing one.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(DamagedRow{"Oversized", padded_object(70000), Status::corrupt},
                      DamagedRow{"OneByteOverTheCap", padded_object(65537), Status::corrupt},
                      DamagedRow{"NotJson", "league: ouro", Status::parse_error},
                      DamagedRow{"Truncated", R"({"schema_version":1,"lp":)", Status::parse_error},
                      DamagedRow{"Array", "[1,2,3]", Status::parse_error},
                      DamagedRow{"Empty", "", Status::parse_error}),
    [](const auto& info) { return std::string(info.param.name); });

// The cap of 65536 bytes is inclusive. The lp of 9 differs from the default 0, which proves that
// the content was read.
TEST_F(ProfileFileTest, FileAtTheCapIsRead)
{
    write(padded_object(65536));
    LocalProfile profile;
    ASSERT_EQ(profile.load_profile(path()), Status::ok);
    EXPECT_EQ(profile.data().value("lp").toInt(), 9);
}

TEST_F(ProfileFileTest, UnopenableFileIsReported)
{
    // A folder in the file's place cannot be read as a file.
    ASSERT_TRUE(QDir(_dir.path()).mkdir("league_profile_v024.json"));
    LocalProfile profile;
    EXPECT_EQ(profile.load_profile(path()), Status::open_failed);
    EXPECT_EQ(profile.data(), LocalProfile::defaults());
    EXPECT_EQ(profile.save_profile(path()), Status::open_failed);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(ProfileFileTest, SaveIntoAMissingFolderFails)
{
    const QString nowhere = _dir.filePath("no/such/folder/profile.json");
    LocalProfile profile;
    // Loading a missing file tries to create it, so the status comes from that failed write and
    // not from opening.
    EXPECT_EQ(profile.load_profile(nowhere), Status::save_failed);
    EXPECT_EQ(profile.data(), LocalProfile::defaults());
    EXPECT_EQ(profile.save_profile(nowhere), Status::save_failed);
}

TEST(LocalProfileDefaultPath, LivesInTheDataFolder)
{
    // Only the file name is checked, because the folder in front of it depends on the machine.
    EXPECT_TRUE(LocalProfile::default_path().endsWith("/league_profile_v024.json"))
        << LocalProfile::default_path().toStdString();
}

}  // namespace
