/*
 * Checks how a relative asset name becomes a file path: roots are tried in order, and names that
 * could lead out of them are refused. The fixture builds two roots in a temporary directory, with
 * one file in both, one only in the second and one outside, so the path returned tells which root
 * answered. A separate test checks the standard list of roots with and without the environment
 * variable.
 */
#include "platform/asset_locator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_print.h"

namespace {

using platform::AssetLocator;

class AssetLocatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(_first()));
        ASSERT_TRUE(QDir().mkpath(_second() + QStringLiteral("/board")));
        touch(_first() + QStringLiteral("/both.png"));
        touch(_second() + QStringLiteral("/both.png"));
        touch(_second() + QStringLiteral("/board/only_second.png"));
        // Lies two levels above each root, where "../../outside.txt" leads, so a refusal in the
        // escape tests is not just a file that does not exist.
        touch(_dir.filePath(QStringLiteral("outside.txt")));
    }

    static void touch(const QString& p)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    QString _first() const { return _dir.filePath(QStringLiteral("one/assets")); }
    QString _second() const { return _dir.filePath(QStringLiteral("two/assets")); }
    AssetLocator locator() const
    {
        // The first root is never created, so each lookup also has to get past a directory that is
        // not there.
        return AssetLocator({_dir.filePath(QStringLiteral("missing")), _first(), _second()});
    }

    QTemporaryDir _dir;
};

TEST_F(AssetLocatorTest, FirstRootHoldingTheFileWins)
{
    const AssetLocator assets = locator();
    EXPECT_EQ(assets.path(QStringLiteral("both.png")), _first() + QStringLiteral("/both.png"));
    EXPECT_EQ(assets.path(QStringLiteral("board/only_second.png")),
              _second() + QStringLiteral("/board/only_second.png"));
    EXPECT_TRUE(assets.path(QStringLiteral("nowhere.png")).isEmpty());
    EXPECT_EQ(assets.root(), _first());  // the missing root is passed over
}

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits. PrintTo makes a failure show that name instead of the raw bytes of the struct.
struct EscapeCase {
    const char* name;
    friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
    QString relative;
};

class AssetEscapeTest : public AssetLocatorTest,
                        public ::testing::WithParamInterface<EscapeCase> {};

// Each of these would reach "outside.txt" (or another real file) if it were followed.
TEST_P(AssetEscapeTest, IsRefused)
{
    // The check is tested alone and again through path(), which must give an empty string for a
    // refused name.
    EXPECT_FALSE(AssetLocator::is_safe_relative(GetParam().relative));
    EXPECT_TRUE(locator().path(GetParam().relative).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Escapes, AssetEscapeTest,
                         ::testing::Values(EscapeCase{"ParentTwice", "../../outside.txt"},
                                           EscapeCase{"ParentInside", "board/../../../outside.txt"},
                                           EscapeCase{"BackslashParent", "..\\..\\outside.txt"},
                                           EscapeCase{"DotDotOnly", ".."}, EscapeCase{"Empty", ""},
                                           EscapeCase{"Absolute", "/etc/hostname"},
                                           EscapeCase{"QtResource", ":/qt-project.org"}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) {
                             return info.param.name;
                         });

TEST_F(AssetLocatorTest, DotsInsideNamesAreFine)
{
    // Only a whole ".." component is an escape; two dots within a file name, or a leading "./",
    // stay below the root.
    EXPECT_TRUE(AssetLocator::is_safe_relative(QStringLiteral("board/wood..v2.png")));
    EXPECT_TRUE(AssetLocator::is_safe_relative(QStringLiteral("./board/x.png")));
}

TEST(AssetLocatorRootsTest, EnvironmentThenExecutableThenBuildTree)
{
    // The environment belongs to the whole process, so the earlier value is kept and put back as
    // soon as both lists are taken, before an ASSERT can leave the test.
    const QByteArray saved = qgetenv("VELDOR_ASSETS");
    QTemporaryDir env_dir;
    qputenv("VELDOR_ASSETS", QFile::encodeName(env_dir.path()));
    const QStringList with_env = AssetLocator::standard_roots();
    qunsetenv("VELDOR_ASSETS");
    const QStringList without_env = AssetLocator::standard_roots();
    if (!saved.isEmpty()) qputenv("VELDOR_ASSETS", saved);

    ASSERT_EQ(with_env.size(), 3);
    EXPECT_EQ(with_env[0], QDir(env_dir.path()).absolutePath());
    EXPECT_EQ(with_env[1], QCoreApplication::applicationDirPath() + QStringLiteral("/assets"));
    EXPECT_TRUE(with_env[2].endsWith(QStringLiteral("/assets")));
    EXPECT_TRUE(QDir::isAbsolutePath(with_env[2]));
    // Without the variable its entry is left out, not kept as an empty one, and the other two stay
    // in order.
    EXPECT_EQ(without_env, with_env.mid(1));
}

}  // namespace
