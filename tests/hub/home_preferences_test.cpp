// The home preferences file: defaults, the reading rules, the whole-file write through
// QSaveFile, and what a torn file or a failed write leaves behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "hub/home_preferences.h"

namespace hub::testing {
namespace {

// Checks HomePreferences::load() and save() against a real file in a temporary folder. GoogleTest
// builds a new fixture for each test, so no test sees another's file. write() and read() go round
// the class under test: one plants exact bytes, even broken ones, and the other shows what is on
// disk. ReadingRules uses the same helpers to run one load per table row.
class Prefs : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("home_preferences.cfg")); }
    void write(const QByteArray& text)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A missing or unreadable file gives the same empty result as an empty one, so a match with
    // non-empty bytes also proves the file is there.
    QByteArray read() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(Prefs, AMissingFileGivesTheDefaultsAndIsNotCreated)
{
    const HomePreferences p = HomePreferences::load(path());
    EXPECT_EQ(p, HomePreferences{});
    EXPECT_EQ(p.name, "Jogador");
    EXPECT_EQ(p.avatar, "warrior");
    EXPECT_EQ(p.badge, "auto");
    EXPECT_EQ(p.title, "auto");
    EXPECT_EQ(p.frame, "");
    EXPECT_DOUBLE_EQ(p.volume, 0.8);
    EXPECT_DOUBLE_EQ(p.music_volume, 0.65);
    EXPECT_FALSE(p.muted || p.music_muted || p.effects_muted || p.lab_coords);
    EXPECT_TRUE(p.premove);
    EXPECT_EQ(p.board, "madeira");
    EXPECT_EQ(p.pieces, "original");
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(Prefs, EveryKeyRoundTripsThroughTheFile)
{
    // Each value set below differs from its default, so a key that is not stored or not read back
    // fails the comparison. The empty title counts too, since its default is "auto".
    HomePreferences p;
    p.name = QStringLiteral("Ana = [x] \"ç\"\nb");
    p.avatar = QStringLiteral("archer");
    p.badge = QStringLiteral("fundador");
    p.title = QStringLiteral("");
    p.frame = QStringLiteral("club");
    p.volume = 0.31;
    p.music_volume = 0.0;
    p.muted = true;
    p.music_muted = true;
    p.effects_muted = true;
    p.premove = false;
    p.lab_coords = true;
    p.board = QStringLiteral("verde");
    p.pieces = QStringLiteral("classicas");
    ASSERT_TRUE(p.save(path()));
    // The predicate must accept archer here, as an avatar it rejects is read as warrior.
    const HomePreferences back =
        HomePreferences::load(path(), [](const QString& id) { return id == "archer"; });
    EXPECT_EQ(back.name, p.name.left(HomePreferences::NAME_LIMIT));
    // The name was compared above under its length limit; taking over the read value leaves this
    // comparison to the other fields.
    HomePreferences expected = p;
    expected.name = back.name;
    EXPECT_EQ(back, expected);
}

TEST_F(Prefs, TheFileIsWrittenWholeInItsFixedOrder)
{
    write("[extra]\nkept=1\n[profile]\nname=\"Bia\"\n");
    HomePreferences p = HomePreferences::load(path());
    ASSERT_TRUE(p.save(path()));
    const QByteArray text = read();
    EXPECT_FALSE(text.contains("[extra]"));  // a section the hub does not know is dropped
    QList<qsizetype> at;
    for (const char* key : {"[profile]", "name=\"Bia\"", "avatar=", "badge=", "title=", "frame=",
                            "[audio]", "volume=", "music_volume=", "muted=", "music_muted=",
                            "effects_muted=", "[game]", "premove=", "[lab]", "coordinates=",
                            "[board]", "casas=", "pecas="}) {
        // indexOf finds the first match, even inside a longer key. Were music_volume= written at
        // 40, ahead of volume=, the search for volume= would give 46, and the pair 46, 40 would
        // fail the sort check.
        at << text.indexOf(key);
        EXPECT_GE(at.last(), 0) << key;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
}

struct ReadCase {
    const char* name;
    const char* file;
    const char* field;
    const char* expected;
};

class ReadingRules : public Prefs, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadingRules, StoredValuesAreCheckedOnReading)
{
    write(GetParam().file);
    const HomePreferences p =
        HomePreferences::load(path(), [](const QString& id) { return id == "archer"; });
    const QString field = QString::fromLatin1(GetParam().field);
    // Numbers and flags are compared as text: a level of 1.0 gives "1", and so does a true
    // premove. A field name not listed here falls through to the board, so a new field needs its
    // own branch.
    const QString value = field == "name"           ? p.name
                          : field == "avatar"       ? p.avatar
                          : field == "music_volume" ? QString::number(p.music_volume)
                          : field == "volume"       ? QString::number(p.volume)
                          : field == "premove"      ? QString::number(p.premove)
                                                    : p.board;
    EXPECT_EQ(value, QString::fromUtf8(GetParam().expected));
}

// The first string of a row becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores. The premove row expects 1 because the flag's default is true,
// and the unclosed casas value gives madeira, not the fragment "ver".
INSTANTIATE_TEST_SUITE_P(
    File, ReadingRules,
    ::testing::Values(
        ReadCase{"LongNameIsCut", "[profile]\nname=\"Abcdefghijklmnopqrstuvwxy\"\n", "name",
                 "Abcdefghijklmnopqrst"},
        ReadCase{"UnknownAvatarIsWarrior", "[profile]\navatar=\"av_sem_arte\"\n", "avatar", "warrior"},
        ReadCase{"KnownAvatarStays", "[profile]\navatar=\"archer\"\n", "avatar", "archer"},
        ReadCase{"LevelAboveOneIsOne", "[audio]\nmusic_volume=1.7\n", "music_volume", "1"},
        ReadCase{"LevelBelowZeroIsZero", "[audio]\nmusic_volume=-0.2\n", "music_volume", "0"},
        ReadCase{"WholeNumberLevel", "[audio]\nvolume=0\n", "volume", "0"},
        ReadCase{"TextWhereAFlagBelongsKeepsTheDefault", "[game]\npremove=\"no\"\n", "premove", "1"},
        // A file cut in the middle of a line keeps what was whole before it.
        ReadCase{"TornFileKeepsTheWholeLines", "[board]\ncasas=\"verde\"\n[audio]\nvolume=0.", "board",
                 "verde"},
        ReadCase{"TornValueKeepsItsDefault", "[board]\ncasas=\"ver", "board", "madeira"},
        ReadCase{"GarbageGivesTheDefaults", "\x01\x02\xff\xfe not a settings file", "board", "madeira"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Prefs, ReadingATornFileNeverRewritesIt)
{
    const QByteArray torn = "[board]\ncasas=\"ver";
    write(torn);
    // Called for its side effects alone: the bytes on disk must stay as planted.
    HomePreferences::load(path());
    EXPECT_EQ(read(), torn);
}

TEST_F(Prefs, AFailedWriteSaysSoAndLeavesThePreviousFileWhole)
{
    HomePreferences p;
    p.name = QStringLiteral("Antes");
    ASSERT_TRUE(p.save(path()));
    const QByteArray before = read();
    // The folder can no longer take a new file: the save cannot commit.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    p.name = QStringLiteral("Depois");
    const bool saved = p.save(path());
    // The rights are given back before the skip and the checks below, or the temporary folder
    // could not be emptied afterwards.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    if (saved) GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(read(), before);
    EXPECT_EQ(HomePreferences::load(path()).name, "Antes");
}

TEST_F(Prefs, AWriteIntoAPathThatIsAFolderFails)
{
    // A folder takes the file's own name, so the save has no file it can replace.
    QDir(dir.path()).mkpath(QStringLiteral("home_preferences.cfg"));
    EXPECT_FALSE(HomePreferences{}.save(path()));
}

}  // namespace
}  // namespace hub::testing
