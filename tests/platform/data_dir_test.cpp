/*
 * Checks that DataDir hands out an existing per-user folder and builds file paths in it from plain
 * names alone. The parameterised test feeds it names with separators, dot folders and odd
 * characters, and expects an empty path for the refused ones.
 */
#include "platform/data_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "qt_print.h"

namespace {

using platform::DataDir;

TEST(DataDirTest, IsTheTestModeDataLocationAndExists)
{
    // Without test mode the paths below would point into the user's real data folder.
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    const QString dir = DataDir::path();
    EXPECT_EQ(
        dir,
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath());
    EXPECT_TRUE(QFileInfo(dir).isDir());
}

struct NameCase {
    const char* name;
    // GoogleTest finds this by its name and prints the case label instead of raw bytes.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
    QString file_name;
    bool accepted;
};

class DataDirNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DataDirNameTest, OnlyPlainNamesGiveAPath)
{
    const NameCase& c = GetParam();
    const QString path = DataDir::file(c.file_name);
    if (c.accepted) {
        EXPECT_EQ(path, DataDir::path() + QLatin1Char('/') + c.file_name);
    } else {
        EXPECT_TRUE(path.isEmpty()) << path.toStdString();
    }
}

// Two dots are refused as a whole name but accepted inside one, as in a..b.json. The Nul case
// passes its length of 3, since the string would otherwise end at the zero character.
INSTANTIATE_TEST_SUITE_P(
    Names, DataDirNameTest,
    ::testing::Values(
        NameCase{"Plain", "bot_progress.cfg", true}, NameCase{"DotsInsideName", "a..b.json", true},
        NameCase{"LeadingDot", ".hidden", true}, NameCase{"Empty", "", false},
        NameCase{"Dot", ".", false}, NameCase{"DotDot", "..", false},
        NameCase{"ParentPath", "../x.cfg", false}, NameCase{"SubFolder", "patch/patch.cfg", false},
        NameCase{"Backslash", "..\\x.cfg", false}, NameCase{"Absolute", "/etc/passwd", false},
        NameCase{"Nul", QString::fromUtf16(u"a\u0000b", 3), false}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

}  // namespace
