/*
 * Checks which server address a build ends up with, and when it gets none. `Endpoint::server_url`
 * picks an address from the environment value or one of the settings files, depending on the build
 * flags, and then holds it against rules that differ for production and other builds. An empty
 * string is the refusal in every case. The fixture supplies a basic set of sources, and each test
 * changes the one or two fields it is about.
 */
#include "online/endpoint.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace online {
namespace {

using Flags = Endpoint::Flags;
using Sources = Endpoint::Sources;

// Settings files in a temporary folder.
class EndpointFiles : public ::testing::Test {
protected:
    // Uses EXPECT because googletest's ASSERT macros need a function that returns void, and this
    // one returns the path.
    QString write(const QString& name, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // Each call writes `online.cfg` again. The two absent paths are named but not created, and
    // `server_url_env` is left untouched, which is not the same as setting it to an empty string.
    Sources sources()
    {
        Sources s;
        s.packaged_cfg = write("online.cfg",
                               "[online]\nserver_url=\"wss://jogo.veldor.com\"\n"
                               "[staging]\nserver_url=\"wss://staging.veldor.com\"\n");
        s.packaged_local_cfg = dir.filePath("absent.cfg");
        s.side_cfg = dir.filePath("absent_side.cfg");
        s.production_host = "jogo.veldor.com";
        return s;
    }
    QTemporaryDir dir;
};

TEST_F(EndpointFiles, ProductionBuildUsesThePackagedAddress)
{
    // The flags are positional: production, staging, editor, web. `Flags{}` is thus the native
    // test build.
    EXPECT_EQ(Endpoint::server_url(Flags{true, false, false, false}, sources()),
              "wss://jogo.veldor.com");
}

TEST_F(EndpointFiles, ProductionBuildRefusals)
{
    Sources s = sources();
    // Also staging: off whatever the sources say.
    EXPECT_EQ(Endpoint::server_url(Flags{true, true, false, false}, s), "");
    // An environment value that is set but empty still overrides the packaged address, which this
    // build would otherwise return.
    s.server_url_env = QString();
    EXPECT_EQ(Endpoint::server_url(Flags{true, false, false, false}, s), "");
    // The word is found inside a longer host name and in capitals, so the match is neither on the
    // whole host nor on case.
    s.server_url_env = "wss://Jogo-STAGING.veldor.com";
    EXPECT_EQ(Endpoint::server_url(Flags{true, false, false, false}, s), "");
    s.server_url_env = "wss://staging.veldor.com";
    EXPECT_EQ(Endpoint::server_url(Flags{true, false, false, false}, s), "");
    // The player's tokens travel in clear only to this machine.
    s.server_url_env = "ws://jogo.example.com";
    EXPECT_EQ(Endpoint::server_url(Flags{true, false, false, false}, s), "");
    s.server_url_env = "ws://127.0.0.1:18080";
    EXPECT_EQ(Endpoint::server_url(Flags{true, false, false, false}, s), "ws://127.0.0.1:18080");
}

TEST_F(EndpointFiles, TestBuildIsKeptOffProduction)
{
    Sources s = sources();
    // Same address as the packaged production one, but in capitals and with a slash at the end;
    // neither difference gets it past the guard.
    s.side_cfg = write("side.cfg", "[online]\nserver_url=\"WSS://JOGO.VELDOR.COM/\"\n");
    EXPECT_EQ(Endpoint::server_url(Flags{}, s), "");
    // The override needs exactly "1"; "true" leaves the block in place.
    s.allow_production_env = "true";
    EXPECT_EQ(Endpoint::server_url(Flags{}, s), "");
    s.allow_production_env = "1";
    // The address comes back as it was written: the lower case and the trimmed slash serve the
    // comparison alone.
    EXPECT_EQ(Endpoint::server_url(Flags{}, s), "WSS://JOGO.VELDOR.COM/");
}

TEST_F(EndpointFiles, TwoTrailingSlashesPassUnlessTheHostIsNamed)
{
    EXPECT_EQ(Endpoint::non_production_guard("wss://other.com//", "wss://other.com", false),
              "wss://other.com//");
    EXPECT_EQ(Endpoint::non_production_guard("wss://other.com/", "wss://other.com", false), "");
    // The second argument does not match here, so it is the host given as the last argument that
    // blocks the address.
    EXPECT_EQ(Endpoint::non_production_guard("wss://jogo.veldor.com//", "wss://x", false,
                                             "jogo.veldor.com"),
              "");
}

TEST_F(EndpointFiles, StagingBuildWithTheProductionAddressIsBlocked)
{
    Sources s = sources();
    s.packaged_cfg = write("online2.cfg",
                           "[online]\nserver_url=\"wss://"
                           "p.veldor.com\"\n[staging]\nserver_url=\"wss://p.veldor.com\"\n");
    // With no host to compare, the block below must come from the staging address being equal to
    // the one under `[online]`.
    s.production_host.clear();
    EXPECT_EQ(Endpoint::server_url(Flags{false, true, false, false}, s), "");
    s.allow_production_env = "1";
    EXPECT_EQ(Endpoint::server_url(Flags{false, true, false, false}, s), "wss://p.veldor.com");
}

TEST_F(EndpointFiles, SourceOrder)
{
    Sources s = sources();
    // From here on the local, side and packaged files all hold an address, so each result tells
    // which of them the build reads. The web build gets nothing even though two of them point at
    // this machine.
    s.packaged_local_cfg =
        write("online.local.cfg", "[online]\nserver_url=\"ws://localhost:9000\"\n");
    s.side_cfg = write("side.cfg", "[online]\nserver_url=\"ws://127.0.0.1:7000\"\n");
    // Editor: the local file wins over the packaged one; the side file is not read.
    EXPECT_EQ(Endpoint::server_url(Flags{false, false, true, false}, s), "ws://localhost:9000");
    // Web: the side file is never read.
    EXPECT_EQ(Endpoint::server_url(Flags{false, false, false, true}, s), "");
    // Native test build: the side file.
    EXPECT_EQ(Endpoint::server_url(Flags{}, s), "ws://127.0.0.1:7000");
    // The environment wins, even empty.
    s.server_url_env = "ws://127.0.0.1:18080";
    EXPECT_EQ(Endpoint::server_url(Flags{false, false, true, false}, s), "ws://127.0.0.1:18080");
    // Set but empty beats the side file, which gave this same build its address a moment ago.
    s.server_url_env = QString();
    EXPECT_EQ(Endpoint::server_url(Flags{}, s), "");
}

}  // namespace
}  // namespace online
