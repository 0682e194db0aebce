/*
 * Checks that a value kept by SessionFile comes back unchanged and that the file on disk ends up
 * readable by its owner alone. Both tests also look at the file with plain Qt classes, so its
 * bytes and permissions are seen apart from the class's own reading.
 */
#include "account/session_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include "isolated_home.h"

namespace account {
namespace {

TEST(SessionFile, WritesOneKeyReadableByTheOwnerOnly)
{
    const SessionFile file("session_file_test.cfg", "session", "refresh_token");
    QFile::remove(file.path());
    EXPECT_EQ(file.read(), "");
    // The value holds characters with a meaning in the INI format, so it is stored quoted, with
    // its line break escaped.
    ASSERT_TRUE(file.write("tok=en\n[x]"));
    EXPECT_EQ(file.read(), "tok=en\n[x]");
    const auto perms = QFileInfo(file.path()).permissions();
    EXPECT_TRUE(perms.testFlag(QFile::ReadOwner) && perms.testFlag(QFile::WriteOwner));
    EXPECT_FALSE(perms &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    QFile f(file.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[session]\nrefresh_token=\"tok=en\\n[x]\"\n"));
}

TEST(SessionFile, AnOldWorldReadableFileBecomesOwnerOnly)
{
    const SessionFile file("session_file_old.cfg", "guest", "token");
    {
        // The inner block ends the QFile's life, which flushes and closes it before it is read.
        QFile f(file.path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[guest]\ntoken=\"old\"\nother=1\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                         QFile::ReadOther);
    }
    EXPECT_EQ(file.read(), "old");
    // Writing replaces the file whole: even an empty value drops the other key and takes access
    // from group and others.
    ASSERT_TRUE(file.write(""));
    EXPECT_EQ(file.read(), "");
    const auto perms = QFileInfo(file.path()).permissions();
    EXPECT_FALSE(perms & QFile::ReadOther);
    EXPECT_FALSE(perms & QFile::ReadGroup);
    QFile f(file.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("other"));
}

}  // namespace
}  // namespace account
