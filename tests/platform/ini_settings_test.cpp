/*
 * Checks IniSettings, a typed store of sections and keys kept in a text file. Most tests write
 * through one object, or put raw bytes on disk, and read back through a second object or after
 * reload(), so that the file and not the memory is tested. They cover values that look like file
 * syntax, damaged and hand-edited files, refused names, failed saves, and the private file written
 * in a single call. The fixture gives each test its own temporary folder.
 */
#include "platform/ini_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "platform/data_dir.h"
#include "qt_print.h"

namespace {

using platform::IniSettings;

class IniSettingsTest : public ::testing::Test {
protected:
    // Nothing exists at this path until a test writes it, and the folder goes away with the
    // fixture.
    QString path() const { return _dir.filePath(QStringLiteral("test.cfg")); }

    // Replaces the whole file. ASSERT_TRUE returns from the function it stands in, so this has to
    // be void.
    void write_raw(const QByteArray& bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A file that cannot be opened gives the same empty result as an empty one.
    QByteArray read_raw() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir _dir;
};

struct RoundTripCase {
    const char* name;
    friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
    QVariant value;
    // The type expected back, which can differ from the one put in: an int returns as LongLong.
    int stored_type;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class IniRoundTripTest : public IniSettingsTest,
                         public ::testing::WithParamInterface<RoundTripCase> {};

// Whatever goes in comes back from a fresh reader of the file, with its type kept.
TEST_P(IniRoundTripTest, FreshReaderGetsSameValueAndType)
{
    const RoundTripCase& c = GetParam();
    {
        // The writer is gone before the reader opens the file, so nothing can pass between them in
        // memory.
        IniSettings writer(path());
        ASSERT_TRUE(writer.set_value(QStringLiteral("s"), QStringLiteral("k"), c.value));
        // Neighbours must survive whatever the value holds.
        ASSERT_TRUE(writer.set_value(QStringLiteral("s"), QStringLiteral("after"), 1));
        ASSERT_TRUE(writer.set_value(QStringLiteral("t"), QStringLiteral("k"), 2));
    }
    const IniSettings reader(path());
    const QVariant got = reader.value(QStringLiteral("s"), QStringLiteral("k"));
    // QVariant compares an int 42 and a long long 42 as equal, so the type needs a check of its
    // own.
    EXPECT_EQ(got.typeId(), c.stored_type);
    EXPECT_EQ(got, c.value) << read_raw().toStdString();
    // Keys come back in the order they were set, not sorted. A value such as "[s]\nk=3" written
    // without escaping would add or break entries here.
    EXPECT_EQ(reader.keys(QStringLiteral("s")), QStringList({"k", "after"}));
    EXPECT_EQ(reader.int_value(QStringLiteral("t"), QStringLiteral("k")), 2);
}

// Several cases have a twin of another type: the string "42" must not return as a number, "true"
// not as a bool, and 2.0 not as an integer. The others hold characters that mean something in the
// file, such as line breaks, quotes, brackets and equals signs.
INSTANTIATE_TEST_SUITE_P(
    TrickyValues, IniRoundTripTest,
    ::testing::Values(
        RoundTripCase{"Plain", QStringLiteral("madeira"), QMetaType::QString},
        RoundTripCase{"Empty", QString(""), QMetaType::QString},
        RoundTripCase{"Newlines", QStringLiteral("a\nb\r\nc\n"), QMetaType::QString},
        RoundTripCase{"EqualsSigns", QStringLiteral("a=b==c="), QMetaType::QString},
        RoundTripCase{"LooksLikeSection", QStringLiteral("[s]\nk=3"), QMetaType::QString},
        RoundTripCase{"Quotes", QStringLiteral("say \"oi\" '"), QMetaType::QString},
        RoundTripCase{"Backslashes", QStringLiteral("C:\\dir\\"), QMetaType::QString},
        RoundTripCase{"NonAscii", QStringLiteral("ação — Peão ñ 日本 🙂"),
                      QMetaType::QString},
        RoundTripCase{"OuterSpaces", QStringLiteral("  padded  "), QMetaType::QString},
        RoundTripCase{"CommentMarks", QStringLiteral("; # not comments"), QMetaType::QString},
        RoundTripCase{"ControlChars", QStringLiteral("tab\there\x01"), QMetaType::QString},
        RoundTripCase{"NumericString", QStringLiteral("42"), QMetaType::QString},
        RoundTripCase{"BoolString", QStringLiteral("true"), QMetaType::QString},
        RoundTripCase{"Int", 42, QMetaType::LongLong},
        RoundTripCase{"NegativeInt", -7, QMetaType::LongLong},
        RoundTripCase{"LargeInt", qlonglong(1) << 50, QMetaType::LongLong},
        RoundTripCase{"Double", 3.25, QMetaType::Double},
        RoundTripCase{"WholeDouble", 2.0, QMetaType::Double},
        RoundTripCase{"TinyDouble", 1e-300, QMetaType::Double},
        RoundTripCase{"True", true, QMetaType::Bool},
        RoundTripCase{"False", false, QMetaType::Bool},
        RoundTripCase{"List", QVariantList{qlonglong(1), QStringLiteral("a\nb")},
                      QMetaType::QVariantList},
        RoundTripCase{"Map", QVariantMap{{"x", true}, {"y", QStringLiteral("=")}},
                      QMetaType::QVariantMap}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST_F(IniSettingsTest, EveryChangeIsOnDiskAtOnce)
{
    IniSettings a(path());
    ASSERT_TRUE(a.set_value(QStringLiteral("convite"), QStringLiteral("welcomed"), true));
    // A second object on the same file, which sees later changes of the first after reload().
    IniSettings b(path());
    EXPECT_TRUE(b.bool_value(QStringLiteral("convite"), QStringLiteral("welcomed")));

    ASSERT_TRUE(a.set_value(QStringLiteral("convite"), QStringLiteral("welcomed"), false));
    b.reload();
    // The fallback is true, so a false result proves that the stored value was read.
    EXPECT_FALSE(b.bool_value(QStringLiteral("convite"), QStringLiteral("welcomed"), true));

    ASSERT_TRUE(a.remove_key(QStringLiteral("convite"), QStringLiteral("welcomed")));
    b.reload();
    EXPECT_FALSE(b.has(QStringLiteral("convite"), QStringLiteral("welcomed")));
    // The last key gone takes its section with it.
    EXPECT_TRUE(b.sections().isEmpty());
    // No temporary file may remain beside the real one after the saves.
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".tmp")));
}

TEST_F(IniSettingsTest, CorruptLinesAreSkippedAndTheRestRead)
{
    static constexpr char RAW[] =
        "stray=\"top\"\n"
        "garbage line\n"
        "=\"no key\"\n"
        "[bot]\n"
        "unquoted=some text\n"
        "half=\"open string\n"
        "level=3\n"
        "dup=1\n"
        "dup=2\n"
        "  spaced  =  \"ok\"  \n"
        "\xff\xfe\x00junk\n"
        "[broken\n"
        "[bad=header]\n"
        "hidden=1\n"
        "[]\n"
        "[tail]\n"
        "name=\"fim\"";  // no final newline
    // The text holds a zero byte, so the length must be passed, less one for the closing zero of
    // the literal.
    write_raw(QByteArray(RAW, sizeof(RAW) - 1));
    const IniSettings s(path());
    // A line before any header belongs to the section with the empty name. The broken headers
    // create no sections.
    EXPECT_EQ(s.sections(), QStringList({"", "bot", "tail"}));
    EXPECT_EQ(s.string_value(QString(), QStringLiteral("stray")), QStringLiteral("top"));
    // Bare text and the string without a closing quote are dropped, while level after them is
    // still read. The line hidden=1 follows rejected headers and must not land in bot.
    EXPECT_EQ(s.keys(QStringLiteral("bot")), QStringList({"level", "dup", "spaced"}));
    // A repeated key is listed once, and its last value wins.
    EXPECT_EQ(s.int_value(QStringLiteral("bot"), QStringLiteral("dup")), 2);
    EXPECT_EQ(s.string_value(QStringLiteral("bot"), QStringLiteral("spaced")), "ok");
    EXPECT_EQ(s.string_value(QStringLiteral("tail"), QStringLiteral("name")), "fim");
}

// A file saved by a Windows editor: byte order mark and CRLF line ends.
TEST_F(IniSettingsTest, HandEditedFileWithBomAndCrlfReads)
{
    // Left in place, the three mark bytes would stand before the bracket and hide the header, and
    // a carriage return would cling to each value.
    write_raw("\xEF\xBB\xBF[voz]\r\nvolume=0.5\r\nnome=\"Zé\"\r\n");
    const IniSettings s(path());
    EXPECT_EQ(s.sections(), QStringList({"voz"}));
    EXPECT_DOUBLE_EQ(s.double_value(QStringLiteral("voz"), QStringLiteral("volume")), 0.5);
    EXPECT_EQ(s.string_value(QStringLiteral("voz"), QStringLiteral("nome")), "Zé");
}

TEST_F(IniSettingsTest, SavedFileIsPlainAndReadable)
{
    IniSettings s(path());
    s.set_value(QStringLiteral("bot"), QStringLiteral("level"), 3);
    s.set_value(QStringLiteral("bot"), QStringLiteral("name"), QStringLiteral("Peão"));
    // Numbers are stored bare, strings quoted in UTF-8, and every line ends with a newline.
    // Comparing exact bytes pins the format.
    EXPECT_EQ(read_raw(), QByteArray("[bot]\nlevel=3\nname=\"Peão\"\n"));
}

TEST_F(IniSettingsTest, TypedGettersFallBackOnMissingOrWrongType)
{
    IniSettings s(path());
    s.set_value(QStringLiteral("s"), QStringLiteral("text"), QStringLiteral("abc"));
    s.set_value(QStringLiteral("s"), QStringLiteral("list"), QVariantList{1});
    s.set_value(QStringLiteral("s"), QStringLiteral("huge"), qlonglong(1) << 40);
    EXPECT_EQ(s.int_value(QStringLiteral("s"), QStringLiteral("text"), -1), -1);
    // 2 to the power 40 does not fit an int. The fallback must be returned, not the low 32 bits,
    // which would be 0.
    EXPECT_EQ(s.int_value(QStringLiteral("s"), QStringLiteral("huge"), -1), -1);
    EXPECT_EQ(s.int_value(QStringLiteral("s"), QStringLiteral("missing"), 9), 9);
    EXPECT_EQ(s.string_value(QStringLiteral("s"), QStringLiteral("list"), "x"), "x");
    EXPECT_TRUE(s.bool_value(QStringLiteral("s"), QStringLiteral("text"), true));
    // A stored integer is accepted as a double, and a double holds this value exactly.
    EXPECT_EQ(s.double_value(QStringLiteral("s"), QStringLiteral("huge")), double(1LL << 40));
    EXPECT_EQ(s.value(QStringLiteral("nope"), QStringLiteral("k"), 5), QVariant(5));
}

// A section, key and value of which at least one must make set_value return false.
struct RefusedCase {
    const char* name;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
    QString section;
    QString key;
    QVariant value;
};

class IniRefusedTest : public IniSettingsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(IniRefusedTest, IsRefusedAndNothingWritten)
{
    const RefusedCase& c = GetParam();
    IniSettings s(path());
    EXPECT_FALSE(s.set_value(c.section, c.key, c.value));
    // The refusal comes before anything changes: the section is not kept in memory either, and no
    // file is created.
    EXPECT_TRUE(s.sections().isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
}

// The names hold characters the file format uses itself. A key a=b would read back as key a, and a
// line break would split the entry in two. An invalid QVariant, NaN and infinity are refused as
// values.
INSTANTIATE_TEST_SUITE_P(
    BadNamesAndValues, IniRefusedTest,
    ::testing::Values(
        RefusedCase{"EmptyKey", "s", "", 1}, RefusedCase{"KeyWithEquals", "s", "a=b", 1},
        RefusedCase{"KeyWithNewline", "s", "a\nb", 1}, RefusedCase{"KeyWithBracket", "s", "[a", 1},
        RefusedCase{"KeyLikeComment", "s", ";a", 1}, RefusedCase{"KeyWithOuterSpace", "s", " a", 1},
        RefusedCase{"SectionWithBracket", "a]b", "k", 1},
        RefusedCase{"SectionWithNewline", "a\nb", "k", 1},
        RefusedCase{"InvalidValue", "s", "k", QVariant()},
        RefusedCase{"NotANumber", "s", "k", std::numeric_limits<double>::quiet_NaN()},
        RefusedCase{"Infinity", "s", "k", std::numeric_limits<double>::infinity()}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(IniSettingsTest, FailedSaveIsReportedAndKeptInMemory)
{
    // The folder does not exist and is not created, so the save fails.
    IniSettings s(_dir.filePath(QStringLiteral("no/such/folder/x.cfg")));
    EXPECT_FALSE(s.set_value(QStringLiteral("s"), QStringLiteral("k"), 1));
    // set_value also returns false for a refused name or value, but then nothing is kept. Here the
    // value stays readable although the disk never got it.
    EXPECT_FALSE(s.last_save_ok());
    EXPECT_EQ(s.int_value(QStringLiteral("s"), QStringLiteral("k")), 1);
}

TEST_F(IniSettingsTest, UserFileLivesInDataFolderAndRefusesEscapes)
{
    const IniSettings good = IniSettings::user_file(QStringLiteral("bot_progress.cfg"));
    EXPECT_EQ(good.path(), platform::DataDir::path() + QStringLiteral("/bot_progress.cfg"));

    IniSettings bad = IniSettings::user_file(QStringLiteral("../escape.cfg"));
    // A refused name leaves the object without a file. Setting a value then succeeds, unlike the
    // failed save above, as there is nothing to write.
    EXPECT_TRUE(bad.path().isEmpty());
    EXPECT_TRUE(bad.set_value(QStringLiteral("s"), QStringLiteral("k"), 1));  // memory only
}

TEST_F(IniSettingsTest, PrivateFileIsOwnerOnlyWholeAndRefusesBadNames)
{
    // An older file in the way, to show that write_private replaces the content and does not merge
    // into it.
    write_raw("[old]\nkept=\"no\"\n");
    ASSERT_TRUE(IniSettings::write_private(
        path(), QStringLiteral("session"),
        {{QStringLiteral("room"), QStringLiteral("AB12")},
         {QStringLiteral("token"), QStringLiteral("a=\"b\"\n[c]")}}));
    const IniSettings back(path());
    EXPECT_EQ(back.sections(), QStringList{QStringLiteral("session")});
    EXPECT_EQ(back.string_value(QStringLiteral("session"), QStringLiteral("token")),
              QStringLiteral("a=\"b\"\n[c]"));
    // Read and write bits of group and others, none of which may be set on the file.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(path()) & others, QFileDevice::Permissions());

    // Both calls below are refused, one for its key and one for its section name, and must leave
    // the existing file byte for byte as it was.
    const QByteArray before = read_raw();
    EXPECT_FALSE(IniSettings::write_private(path(), QStringLiteral("session"),
                                            {{QStringLiteral("a=b"), QStringLiteral("x")}}));
    EXPECT_FALSE(IniSettings::write_private(path(), QStringLiteral("[s]"), {}));
    EXPECT_EQ(read_raw(), before);
}

}  // namespace
