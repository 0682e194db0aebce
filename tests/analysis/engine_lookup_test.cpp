#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "analysis/uci_process_transport.h"
#include "engine_test_support.h"

// Where the driver finds a native engine: the VELDOR_STOCKFISH setting first, then the data
// folder (a temporary one here); only runnable files count.
namespace analysis {
namespace {

class NativeEngineLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        _had_setting = qEnvironmentVariableIsSet("VELDOR_STOCKFISH");
        _setting = qgetenv("VELDOR_STOCKFISH");
        qunsetenv("VELDOR_STOCKFISH");
        _data = _dir.filePath(QStringLiteral("data"));
        _engines = QDir(_data).filePath(QStringLiteral("engines"));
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
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (runnable) p |= QFile::ExeOwner;
        file.setPermissions(p);
        return QFileInfo(path).absoluteFilePath();
    }

    QString find() const { return UciProcessTransport::find_native_engine(_data); }

    QTemporaryDir _dir;
    QString _data;
    QString _engines;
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
    qputenv("VELDOR_STOCKFISH", place(_dir.filePath(QStringLiteral("plain")), false).toUtf8());
    const QString in_data = place(QDir(_data).filePath(QStringLiteral("stockfish")), true);
    EXPECT_EQ(find(), in_data);
    const QString in_engines = place(QDir(_engines).filePath(QStringLiteral("stockfish")), true);
    EXPECT_EQ(find(), in_engines);  // the subfolder first
}

struct RunnableCase {
    const char* name;
    const char* file;  // inside the test folder; empty for none
    bool runnable;     // the permission it gets
    bool expected;
};

class RunnableTable : public NativeEngineLookup,
                      public ::testing::WithParamInterface<RunnableCase> {};

TEST_P(RunnableTable, OnlyExecutableRegularFiles)
{
    const RunnableCase& c = GetParam();
    QString path;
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
