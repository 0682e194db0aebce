/*
 * Checks which file the lookup picks and which paths count as runnable, using real files in a
 * temporary folder. The fixture hides any VELDOR_STOCKFISH set outside and restores it afterwards.
 * Candidates are created with or without the execute permission, then find() searches the data
 * folder and two temporary system folders. Several tests add a better placed candidate and search
 * again, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "analysis/uci_process_transport.h"
#include "engine_test_support.h"

// Where the driver finds a native engine: the VELDOR_STOCKFISH setting first, then the data
// folder, then the system folders (temporary ones here, standing in for PATH and Debian's
// games folder); only runnable files count.
namespace analysis {
namespace {

class NativeEngineLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept apart from the value because qgetenv() gives an empty result both for an unset
        // variable and for an empty one, and TearDown() must restore the right one.
        _had_setting = qEnvironmentVariableIsSet("VELDOR_STOCKFISH");
        _setting = qgetenv("VELDOR_STOCKFISH");
        // A value from the surrounding shell would outrank the files placed by the tests.
        qunsetenv("VELDOR_STOCKFISH");
        _data = _dir.filePath(QStringLiteral("data"));
        _engines = QDir(_data).filePath(QStringLiteral("engines"));
        _path = _dir.filePath(QStringLiteral("bin"));
        _games = _dir.filePath(QStringLiteral("games"));
        // Only the data folder is created. The others appear when place() needs them, so the
        // lookup also meets folders that do not exist.
        QDir().mkpath(_data);
    }
    void TearDown() override
    {
        if (_had_setting)
            qputenv("VELDOR_STOCKFISH", _setting);
        else
            qunsetenv("VELDOR_STOCKFISH");
    }

    // A file at that path, runnable or not.
    static QString place(const QString& path, bool runnable)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // An EXPECT and not an ASSERT, since GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns a string.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        // The permissions are set outright, so placing the same path a second time can turn a
        // plain file into a runnable one.
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (runnable) p |= QFile::ExeOwner;
        file.setPermissions(p);
        return QFileInfo(path).absoluteFilePath();
    }

    QString find() const
    {
        // The order of this list is part of what is tested: _path is tried before _games.
        return UciProcessTransport::find_native_engine(_data, {_path, _games});
    }

    QTemporaryDir _dir;
    QString _data;
    QString _engines;
    QString _path;
    QString _games;
    bool _had_setting = false;
    QByteArray _setting;
};

TEST_F(NativeEngineLookup, NothingFound)
{
    EXPECT_TRUE(find().isEmpty());
}

TEST_F(NativeEngineLookup, SettingComesFirst)
{
    const QString setting = place(_dir.filePath(QStringLiteral("my-engine")), true);
    place(QDir(_engines).filePath(QStringLiteral("stockfish")), true);
    qputenv("VELDOR_STOCKFISH", setting.toUtf8());
    EXPECT_EQ(find(), setting);
}

TEST_F(NativeEngineLookup, DataFolderWhenTheSettingIsUnusable)
{
    // The setting names a file that exists but lacks the execute permission. The lookup moves on
    // to the data folder and does not give up.
    qputenv("VELDOR_STOCKFISH", place(_dir.filePath(QStringLiteral("plain")), false).toUtf8());
    const QString in_data = place(QDir(_data).filePath(QStringLiteral("stockfish")), true);
    EXPECT_EQ(find(), in_data);
    const QString in_engines = place(QDir(_engines).filePath(QStringLiteral("stockfish")), true);
    EXPECT_EQ(find(), in_engines);  // the subfolder first
}

TEST_F(NativeEngineLookup, SystemFoldersWhenNothingElseIs)
{
    // Debian's package installs into its games folder, which a shell's PATH often lacks.
    const QString debian = place(QDir(_games).filePath(QStringLiteral("stockfish")), true);
    EXPECT_EQ(find(), debian);
    // This folder ranks higher than the games folder, so only the missing permission keeps its
    // file from being chosen. Placing it again as runnable reverses the result.
    place(QDir(_path).filePath(QStringLiteral("stockfish")), false);
    EXPECT_EQ(find(), debian) << "a file that cannot run is passed over";
    const QString on_path = place(QDir(_path).filePath(QStringLiteral("stockfish")), true);
    EXPECT_EQ(find(), on_path) << "the folders are tried in their order";
}

TEST_F(NativeEngineLookup, SettingAndDataFolderComeBeforeTheSystem)
{
    place(QDir(_games).filePath(QStringLiteral("stockfish")), true);
    const QString own = place(QDir(_data).filePath(QStringLiteral("stockfish")), true);
    // The file in the games folder is still there and runnable, so this result shows rank and not
    // mere presence.
    EXPECT_EQ(find(), own);
    const QString setting = place(_dir.filePath(QStringLiteral("my-engine")), true);
    qputenv("VELDOR_STOCKFISH", setting.toUtf8());
    EXPECT_EQ(find(), setting);
}

TEST_F(NativeEngineLookup, WithoutADataFolderTheSystemStillAnswers)
{
    const QString debian = place(QDir(_games).filePath(QStringLiteral("stockfish")), true);
    // An empty data folder is accepted and simply yields no candidate.
    EXPECT_EQ(UciProcessTransport::find_native_engine(QString(), {_games}), debian);
    // A relative entry (an empty or "." PATH part) would name the working folder: skipped.
    EXPECT_TRUE(
        UciProcessTransport::find_native_engine(QString(), {QStringLiteral("games")}).isEmpty());
}

TEST_F(NativeEngineLookup, TheSystemFoldersAreThePathThenDebiansGamesFolder)
{
    const QByteArray saved = qgetenv("PATH");
    qputenv("PATH", (_path + QDir::listSeparator() + _games).toUtf8());
    const QStringList folders = UciProcessTransport::system_folders();
    // PATH belongs to the whole process, so it is restored before the checks: a failing ASSERT
    // leaves the test at once and would skip a later restore.
    qputenv("PATH", saved);
    // Two entries come from PATH and at least one is added; the check also guards the at() calls
    // below.
    ASSERT_GE(folders.size(), 3);
    EXPECT_EQ(folders.at(0), _path);
    EXPECT_EQ(folders.at(1), _games);
    EXPECT_TRUE(folders.contains(QStringLiteral("/usr/games")));
}

struct RunnableCase {
    const char* name;
    const char* file;  // inside the test folder; empty for none
    bool runnable;     // the permission it gets
    bool expected;
};

// The table needs the fixture's folder and place(), so it derives from the fixture and takes just
// the parameter interface; TestWithParam would bring in a second Test base.
class RunnableTable : public NativeEngineLookup,
                      public ::testing::WithParamInterface<RunnableCase> {};

TEST_P(RunnableTable, OnlyExecutableRegularFiles)
{
    const RunnableCase& c = GetParam();
    QString path;
    // The words in angle brackets are markers for paths that place() does not create. For those
    // rows the runnable field has no effect.
    if (QByteArray(c.file) == "<dir>") {
        path = _dir.path();
    } else if (QByteArray(c.file) == "<missing>") {
        path = _dir.filePath(QStringLiteral("missing"));
    } else if (QByteArray(c.file) == "<relative>") {
        path = QStringLiteral("stockfish");
    } else {
        path = place(_dir.filePath(QString::fromUtf8(c.file)), c.runnable);
    }
    EXPECT_EQ(UciProcessTransport::is_runnable(path), c.expected);
}

// The first two rows use the same file name and differ only in the permission, so they isolate its
// effect.
INSTANTIATE_TEST_SUITE_P(Paths, RunnableTable,
                         ::testing::Values(RunnableCase{"Executable", "engine", true, true},
                                           RunnableCase{"NotExecutable", "engine", false, false},
                                           RunnableCase{"Folder", "<dir>", false, false},
                                           RunnableCase{"Missing", "<missing>", false, false},
                                           RunnableCase{"RelativeName", "<relative>", false,
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace analysis
