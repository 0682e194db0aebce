/*
 * Checks that JsonFile saves and loads whole documents and that a save which fails or is cut short
 * never costs the previous file. Saving goes through a neighbour named with .tmp that then takes
 * the real name. The tests therefore plant a stale, complete or blocking .tmp and look at what
 * load() returns.
 */
#include "platform/json_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_print.h"

namespace {

using platform::JsonFile;

class JsonFileTest : public ::testing::Test {
protected:
    QString path() const { return _dir.filePath(QStringLiteral("match_history.json")); }
    // Must match the name JsonFile writes to, or the crash tests below would plant their file
    // where nobody looks.
    QString tmp() const { return path() + QStringLiteral(".tmp"); }

    static void write_raw(const QString& p, const QByteArray& bytes)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Documents differ by their number, so a test can tell which save survived. The accented text
    // also goes through the encoding.
    static QJsonObject version(int v) { return QJsonObject{{"version", v}, {"nome", "Peão"}}; }

    // A failed load gives an empty object, which never equals a version() object, so comparisons
    // fail as they should.
    QJsonObject loaded() const
    {
        const auto doc = JsonFile::load(path());
        return doc ? doc->object() : QJsonObject();
    }

    QTemporaryDir _dir;
};

TEST_F(JsonFileTest, SavesAndLoadsObjectsAndArrays)
{
    ASSERT_TRUE(JsonFile::save(path(), version(1)));
    EXPECT_EQ(loaded(), version(1));
    EXPECT_FALSE(QFile::exists(tmp()));

    const QJsonArray list{1, "dois", QJsonObject{{"tres", 3}}};
    ASSERT_TRUE(JsonFile::save(path(), list));
    const auto doc = JsonFile::load(path());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->array(), list);
}

TEST_F(JsonFileTest, MissingOrCorruptFileGivesNothing)
{
    EXPECT_FALSE(JsonFile::load(path()));
    write_raw(path(), "{\"version\": 1,");  // cut short
    EXPECT_FALSE(JsonFile::load(path()));
    write_raw(path(), "");
    // An empty file counts as corrupt, not as an empty document.
    EXPECT_FALSE(JsonFile::load(path()));
    EXPECT_FALSE(JsonFile::load(QString()));
}

// A crash between writing the .tmp and the rename leaves a half .tmp beside the real file.
TEST_F(JsonFileTest, HalfWrittenTmpFromACrashIsIgnored)
{
    ASSERT_TRUE(JsonFile::save(path(), version(1)));
    write_raw(tmp(), "{\"version\": 2, \"no");
    EXPECT_EQ(loaded(), version(1));

    // The next save writes over the stale .tmp and wins.
    ASSERT_TRUE(JsonFile::save(path(), version(3)));
    EXPECT_EQ(loaded(), version(3));
    EXPECT_FALSE(QFile::exists(tmp()));
}

TEST_F(JsonFileTest, OnlyATmpLeftIsNotAFile)
{
    // This .tmp is complete and valid, yet it must not be taken for the real file, since its
    // rename never happened.
    write_raw(tmp(), QJsonDocument(version(2)).toJson());
    EXPECT_FALSE(JsonFile::load(path()));
}

TEST_F(JsonFileTest, FailingWriteKeepsThePreviousFile)
{
    ASSERT_TRUE(JsonFile::save(path(), version(1)));
    // Something in the way of the .tmp: the write cannot even start.
    ASSERT_TRUE(QDir().mkpath(tmp()));
    // A folder now has the .tmp name, so no file can be opened there for writing.
    EXPECT_FALSE(JsonFile::save(path(), version(2)));
    EXPECT_EQ(loaded(), version(1));
}

TEST_F(JsonFileTest, SaveIntoMissingFolderFails)
{
    EXPECT_FALSE(JsonFile::save(_dir.filePath(QStringLiteral("no/such/x.json")), version(1)));
    // An empty path is refused as well, just as load() gives nothing for it.
    EXPECT_FALSE(JsonFile::save(QString(), version(1)));
}

}  // namespace
