// The start-up console lines: data folder, engine, sound.
#include "app/startup_report.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace app {
namespace {

// The rows fill StartupReport by position: data folder, engine path, sound flag. An empty engine
// path selects the line about the built-in search.
TEST(StartupReport, SaysWhereTheFilesAreWhichEnginePlaysAndWhetherSoundIsOn)
{
    struct Case {
        const char* name;
        StartupReport report;
        QStringList lines;
    };
    const QList<Case> cases{
        {"StockfishAndSound",
         {"/home/ana/.local/share/veldor", "/usr/games/stockfish", true},
         {"DADOS = /home/ana/.local/share/veldor", "MOTOR = Stockfish (/usr/games/stockfish)",
          "SOM = ligado"}},
        {"BuiltInAndSilent",
         {"/tmp/d", "", false},
         {"DADOS = /tmp/d", QString::fromUtf8("MOTOR = busca interna (Stockfish não encontrado)"),
          QString::fromUtf8("SOM = desligado (nenhuma saída de áudio)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are compared whole, so the wording, the number of lines and their order are
        // all fixed here; other tests rely on the engine line being at index 1.
        EXPECT_EQ(c.report.lines(), c.lines);
    }
}

TEST(StartupReport, TheEngineLineFollowsTheEngineSetting)
{
    QTemporaryDir dir;
    const QString fake = dir.filePath("stockfish");
    {
        // The inner block ends the QFile's life, so the stub is written out and closed before its
        // permissions change and the report looks for it.
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    // A file created through QFile normally has no execute permission; the owner's bit lets the
    // stub pass for a program.
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("VELDOR_STOCKFISH", fake.toUtf8());
    const StartupReport found = StartupReport::current(true);
    EXPECT_TRUE(found.lines().at(1).contains(fake));
    // Now the setting names a file that does not exist. The check below just demands that this
    // path is not shown, and leaves open what the line says instead.
    qputenv("VELDOR_STOCKFISH", dir.filePath("missing").toUtf8());
    const QString line = StartupReport::current(false).lines().at(1);
    // The environment belongs to the whole process, so the setting is dropped before the checks
    // and cannot reach later tests.
    qunsetenv("VELDOR_STOCKFISH");
    EXPECT_FALSE(line.contains(dir.path()));
    EXPECT_FALSE(found.data_folder.isEmpty());
}

// Started directly, without the launch script's setting: the engine is still found on PATH and
// where Debian's package installs it.
class StartupReportWithoutSetting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // qgetenv gives an empty array both for an unset variable and for an empty one, so whether
        // it was set is remembered separately.
        _had_setting = qEnvironmentVariableIsSet("VELDOR_STOCKFISH");
        _setting = qgetenv("VELDOR_STOCKFISH");
        _path = qgetenv("PATH");
        qunsetenv("VELDOR_STOCKFISH");
    }
    void TearDown() override
    {
        qputenv("PATH", _path);
        // A variable that was unset before stays unset, instead of coming back as an empty value.
        if (_had_setting) qputenv("VELDOR_STOCKFISH", _setting);
    }

    bool _had_setting = false;
    QByteArray _setting;
    QByteArray _path;
};

TEST_F(StartupReportWithoutSetting, FindsTheEngineOnThePath)
{
    QTemporaryDir dir;
    const QString fake = dir.filePath("stockfish");
    {
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // PATH is replaced, not extended: a real stockfish elsewhere on it would otherwise be able to
    // win over the stub, and the exact path below would not match.
    qputenv("PATH", dir.path().toUtf8());
    EXPECT_EQ(StartupReport::current(false).lines().at(1),
              QStringLiteral("MOTOR = Stockfish (") + fake + QStringLiteral(")"));
}

TEST_F(StartupReportWithoutSetting, FindsDebiansEngineOutsideThePath)
{
    const QString debian = QStringLiteral("/usr/games/stockfish");
    const QFileInfo installed(debian);
    // This case needs the real package on the machine, so it is skipped where the program is
    // absent or not executable.
    if (!installed.isFile() || !installed.isExecutable())
        GTEST_SKIP() << "Debian's stockfish package is not installed";
    QTemporaryDir empty;
    // With an empty directory as the whole PATH, a hit can no longer come from the PATH search.
    qputenv("PATH", empty.path().toUtf8());
    EXPECT_EQ(StartupReport::current(false).lines().at(1),
              QStringLiteral("MOTOR = Stockfish (/usr/games/stockfish)"));
}

}  // namespace
}  // namespace app
