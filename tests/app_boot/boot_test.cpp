/*
 * Runs the start-up patch step against a loopback web server and a temporary folder. The fixture
 * prepares a pack, its hash and short timeouts; a test then shapes the server's answers, the
 * options or the files on disk, and starts Boot. The open_main callback sets a flag, and run()
 * spins the event loop until that flag is up. After that the tests read the mounted id, the files
 * left in the patch folder and the requests the server received. Options and files have to be in
 * place before Boot starts.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include "app_boot/boot.h"
#include "local_host.h"
#include "platform/ini_settings.h"
#include "event_wait.h"

namespace {

using app_boot::Boot;

using test_support::spin_until;

// A file that cannot be opened reads as empty, the same as a file with no content, which is why
// SetUp first checks that the pack is not empty.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BootTest : public ::testing::Test {
public:
    QTemporaryDir tmp;
    LocalHost host;
    // This has to stay above sha: members are initialised in the order they are declared, and sha
    // hashes these bytes.
    QByteArray pack = read(QStringLiteral(TEST_PACK));
    QString sha = QString::fromLatin1(QCryptographicHash::hash(pack, QCryptographicHash::Sha256).toHex());
    QString dir;
    // Raised by the open_main callback and awaited by run(). A test that calls run() twice must
    // lower it in between, or the second wait ends at once.
    bool opened = false;
    Boot::Options options;

    void SetUp() override
    {
        ASSERT_FALSE(pack.isEmpty());
        dir = QDir(tmp.path()).filePath(QStringLiteral("patch"));
        options.dir = dir;
        options.manifest_url = host.url(QStringLiteral("/app/patch-android.json"));
        // LocalHost speaks plain HTTP, so the HTTPS rule is off except in the test that checks it.
        options.require_https = false;
        // The manifest timeout lies below the give-up time, so a stalled manifest fails on its own
        // after 300 ms before the 600 ms timer is due.
        options.manifest_timeout_ms = 300;
        options.give_up_ms = 600;
        options.download_timeout_scale = 0.01;  // 30 s -> 0.3 s
        options.open_main = [this] { opened = true; };
        host.set(QStringLiteral("/pack.pck"), {200, pack, -1, false});
    }

    QString file(const char* name) const { return QDir(dir).filePath(QString::fromLatin1(name)); }

    void manifest(const QJsonObject& m) { manifest_raw(200, QJsonDocument(m).toJson()); }
    void manifest_raw(int status, const QByteArray& body)
    {
        host.set(QStringLiteral("/app/patch-android.json"), {status, body, -1, false});
    }
    // Base 5 is the one these tests treat as matching; 4 and 6 stand for a foreign base. The url,
    // hash and size describe the pack the host really serves, so a case can spoil one field and
    // leave the rest right.
    QJsonObject good(const QString& id) const
    {
        return {{"id", id}, {"base", 5}, {"url", host.url(QStringLiteral("/pack.pck"))},
                {"sha256", sha}, {"size", pack.size()}};
    }
    // An earlier verified patch, as a past run left it.
    void preinstall(const QString& id, const QString& stored_sha = {})
    {
        QDir().mkpath(dir);
        QFile f(file(Boot::PACK));
        // A failed ASSERT in a helper leaves just the helper; the calling test still goes on, with
        // the failure recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pack);
        f.close();
        platform::IniSettings cfg(file(Boot::CFG));
        cfg.set_value("patch", "base", 5);
        cfg.set_value("patch", "id", id);
        // Passing another hash makes the record disagree with the pack on disk; without one the
        // two match.
        cfg.set_value("patch", "sha256", stored_sha.isEmpty() ? sha : stored_sha);
    }
    bool pack_requested() const
    {
        // Requests are kept with their query, so the path is compared as a prefix.
        for (const QString& r : host.requests)
            if (r.startsWith(QLatin1String("/pack.pck"))) return true;
        return false;
    }
    // On a timeout the failure is recorded and the Boot is still returned, so the caller's checks
    // run too. The caller keeps the object to ask it what was mounted.
    std::unique_ptr<Boot> run(int limit_ms = 3000)
    {
        auto boot = std::make_unique<Boot>();
        boot->start(options);
        EXPECT_TRUE(spin_until([this] { return opened; }, limit_ms));
        return boot;
    }
    static QString patched_leaf()
    {
        // The path begins with ":/", so the text is read through Qt's resource system, where it is
        // expected once the pack is mounted, and not from the patch folder.
        return QString::fromUtf8(
                   read(QStringLiteral(":/veldor_patch/patch_data/board/leaf.txt")))
            .trimmed();
    }
};

TEST_F(BootTest, DownloadsVerifiesInstallsAndMountsANewPatch)
{
    manifest(good(QStringLiteral("p1")));
    auto boot = run();
    EXPECT_EQ(boot->mounted_id(), QStringLiteral("p1"));
    EXPECT_EQ(read(file(Boot::PACK)), pack);
    EXPECT_FALSE(QFile::exists(file(Boot::DOWNLOAD)));
    const QVariantMap have = Boot::installed(dir);
    EXPECT_EQ(have.value("base").toInt(), 5);
    EXPECT_EQ(have.value("id").toString(), QStringLiteral("p1"));
    EXPECT_EQ(have.value("sha256").toString(), sha);
    EXPECT_EQ(patched_leaf(), QStringLiteral("folha nova"));
    EXPECT_EQ(boot->status_label()->text(), QString::fromUtf8(Boot::STATUS_TEXT));
    // The manifest is asked with a time stamp, so no cache answers for it.
    ASSERT_FALSE(host.requests.isEmpty());
    EXPECT_TRUE(host.requests.first().startsWith(QLatin1String("/app/patch-android.json?t=")));
}

TEST_F(BootTest, AnUpperCaseHashIsAccepted)
{
    QJsonObject m = good(QStringLiteral("p2"));
    m["sha256"] = sha.toUpper();
    manifest(m);
    auto boot = run();
    EXPECT_EQ(boot->mounted_id(), QStringLiteral("p2"));
    // toHex() writes lower case, so this also requires the stored hash to be lower case although
    // the manifest gave it in capitals.
    EXPECT_EQ(Boot::installed(dir).value("sha256").toString(), sha);
}

// Every failure of the manifest or the download keeps the earlier patch, which is mounted
// again because it still verifies.
struct KeptRow {
    const char* name;
    std::function<void(BootTest&)> arrange;
    // True when the pack must have been requested, because the fault shows up in the download;
    // false when the manifest step already settles the matter.
    bool downloads;
};

// The parameter is an index into kept_rows(), not the row itself.
class BootKeepsTest : public BootTest, public ::testing::WithParamInterface<int> {};

const std::vector<KeptRow>& kept_rows()
{
    // A function-local static is built on first use, so the table is ready whenever the suite
    // registration below asks for its size or names.
    static const std::vector<KeptRow> rows{
        {"BadHash",
         [](BootTest& t) {
             QJsonObject m = t.good("p9");
             // 64 hex digits are a well-formed hash, so the manifest passes and the mismatch
             // appears after the download.
             m["sha256"] = QString(64, u'a');
             t.manifest(m);
         },
         true},
        {"ShortBody",
         [](BootTest& t) {
             // Half of the body is sent under a Content-Length for the whole, then the connection
             // closes, as in a cut download.
             t.host.set("/pack.pck", {200, t.pack.left(t.pack.size() / 2), t.pack.size(), false});
             t.manifest(t.good("p9"));
         },
         true},
        {"PackStatus404",
         [](BootTest& t) {
             // The body is the right pack, so the status alone has to cause the refusal.
             t.host.set("/pack.pck", {404, t.pack, -1, false});
             t.manifest(t.good("p9"));
         },
         true},
        {"PackTimesOut",
         [](BootTest& t) {
             // The route never answers; with the scale of 0.01 the 30 s download limit runs out
             // after 0.3 s.
             t.host.set("/pack.pck", {200, {}, -1, true});
             t.manifest(t.good("p9"));
         },
         true},
        {"WrongBase",
         [](BootTest& t) {
             QJsonObject m = t.good("p9");
             m["base"] = 6;
             t.manifest(m);
         },
         false},
        {"MissingBase",
         [](BootTest& t) {
             QJsonObject m = t.good("p9");
             m.remove("base");
             t.manifest(m);
         },
         false},
        {"NotJson", [](BootTest& t) { t.manifest_raw(200, "<html>"); }, false},
        {"JsonButNotAnObject", [](BootTest& t) { t.manifest_raw(200, "[1,2]"); }, false},
        {"ManifestStatus500", [](BootTest& t) { t.manifest_raw(500, "{}"); }, false},
        {"ManifestTimesOut",
         [](BootTest& t) { t.host.set("/app/patch-android.json", {200, {}, -1, true}); }, false},
        {"NoHost",
         [](BootTest& t) { t.options.manifest_url = "http://127.0.0.1:1/app/patch-android.json"; },
         false},
        {"NotHttpsUrl",
         [](BootTest& t) {
             QJsonObject m = t.good("p9");
             // The HTTPS rule is off in this fixture, and an ftp address must still be refused
             // before a request is made.
             m["url"] = "ftp://127.0.0.1/pack.pck";
             t.manifest(m);
         },
         false},
        {"ShortHash",
         [](BootTest& t) {
             QJsonObject m = t.good("p9");
             // One digit short of the 64 of a SHA-256 hash, so it is refused from the manifest and
             // nothing is downloaded.
             m["sha256"] = t.sha.left(63);
             t.manifest(m);
         },
         false},
        {"AlreadyInstalled", [](BootTest& t) { t.manifest(t.good("p0")); }, false},
    };
    return rows;
}

TEST_P(BootKeepsTest, TheEarlierPatchStaysAndMounts)
{
    const KeptRow& row = kept_rows().at(GetParam());
    preinstall(QStringLiteral("p0"));
    // This runs after preinstall() and before run(), because rows may change the options, which
    // are handed over when Boot starts.
    row.arrange(*this);
    auto boot = run();
    EXPECT_TRUE(boot->done());
    EXPECT_EQ(boot->mounted_id(), QStringLiteral("p0"));
    EXPECT_EQ(Boot::installed(dir).value("id").toString(), QStringLiteral("p0"));
    EXPECT_EQ(read(file(Boot::PACK)), pack);
    EXPECT_FALSE(QFile::exists(file(Boot::DOWNLOAD)));
    // Tells a refusal at the manifest from a failed download, which otherwise leave the same files
    // behind.
    EXPECT_EQ(pack_requested(), row.downloads);
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, BootKeepsTest, ::testing::Range(0, int(kept_rows().size())),
                         [](const auto& info) { return std::string(kept_rows().at(info.param).name); });

// An empty id is an order to remove, not a faulty manifest: the pack and its record both go,
// although the installed pack still matches its hash.
TEST_F(BootTest, AnEmptyIdWithdrawsTheInstalledPatch)
{
    preinstall(QStringLiteral("p0"));
    QJsonObject m = good(QString());
    manifest(m);
    auto boot = run();
    EXPECT_TRUE(boot->mounted_id().isEmpty());
    EXPECT_FALSE(QFile::exists(file(Boot::PACK)));
    EXPECT_FALSE(QFile::exists(file(Boot::CFG)));
}

TEST_F(BootTest, AnInstalledPackThatNoLongerVerifiesIsRemoved)
{
    // The recorded hash has the right length but does not belong to the pack. The failing manifest
    // below brings no replacement, so the result comes from the check of the local files.
    preinstall(QStringLiteral("p0"), QString(64, u'b'));
    manifest_raw(500, "{}");
    auto boot = run();
    EXPECT_TRUE(boot->mounted_id().isEmpty());
    EXPECT_FALSE(QFile::exists(file(Boot::PACK)));
    EXPECT_FALSE(QFile::exists(file(Boot::CFG)));
}

TEST_F(BootTest, APackWithoutItsRecordOrOfAnotherBaseIsRemoved)
{
    // Here 0 is a marker for "no record file", while 4 is really written as a foreign base. Each
    // round installs the patch again because the previous one is expected to have removed it.
    for (int base : {0, 4}) {
        opened = false;
        preinstall(QStringLiteral("p0"));
        if (base == 0)
            QFile::remove(file(Boot::CFG));
        else
            platform::IniSettings(file(Boot::CFG)).set_value("patch", "base", base);
        manifest_raw(500, "{}");
        auto boot = run();
        EXPECT_TRUE(boot->mounted_id().isEmpty()) << base;
        EXPECT_FALSE(QFile::exists(file(Boot::PACK))) << base;
        EXPECT_FALSE(QFile::exists(file(Boot::CFG))) << base;
    }
}

TEST_F(BootTest, ARunningDownloadOutlivesTheGiveUpTimer)
{
    // The give-up time passes at 0.1 s and the download limit at about 0.6 s. After the 0.3 s
    // pause the test stands between the two, where the game must still be closed; it opens once
    // the stalled download runs out.
    options.give_up_ms = 100;
    options.download_timeout_scale = 0.02;  // 30 s -> 0.6 s
    host.set(QStringLiteral("/pack.pck"), {200, {}, -1, true});
    manifest(good(QStringLiteral("p1")));
    Boot boot;
    boot.start(options);
    ASSERT_TRUE(spin_until([&] { return boot.downloading(); }, 2000));
    // The condition is never true, so this simply keeps the event loop running for 300 ms.
    spin_until([] { return false; }, 300);
    EXPECT_FALSE(opened);
    // isVisibleTo() asks whether the bar would show if its parent did, so the test need not show
    // the window.
    EXPECT_TRUE(boot.progress_bar()->isVisibleTo(&boot));
    EXPECT_TRUE(spin_until([this] { return opened; }, 3000));
}

TEST_F(BootTest, WithoutAnyAnswerTheGiveUpTimerOpensTheGame)
{
    // At 5 s this lies beyond the 3 s that run() waits, so the 200 ms give-up timer is what has to
    // open the game.
    options.manifest_timeout_ms = 5000;
    options.give_up_ms = 200;
    host.set(QStringLiteral("/app/patch-android.json"), {200, {}, -1, true});
    QElapsedTimer t;
    t.start();
    auto boot = run();
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_FALSE(pack_requested());
}

TEST_F(BootTest, ASideManifestAddressCountsOnlyWhenHttps)
{
    QDir().mkpath(dir);
    QFile side(file(Boot::MANIFEST_FILE));
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    // The address carries spaces and a line end and uses plain HTTP. Although the HTTPS rule is
    // off for the main address, this one must be ignored: p1 can be mounted only if the manifest
    // came from the host.
    side.write("  http://127.0.0.1:1/elsewhere.json \n");
    side.close();
    manifest(good(QStringLiteral("p1")));
    auto boot = run();
    EXPECT_EQ(boot->mounted_id(), QStringLiteral("p1"));
}

TEST_F(BootTest, PlainHttpIsRefusedWhenHttpsIsRequired)
{
    options.require_https = true;
    manifest(good(QStringLiteral("p1")));
    auto boot = run();
    // The refusal comes before the network: not even the manifest is requested, and the game still
    // opens.
    EXPECT_TRUE(host.requests.isEmpty());
    EXPECT_TRUE(boot->mounted_id().isEmpty());
}

// The values fit 150,000 bytes per second held between 30 and 180 s: 15,000,000 bytes give 100 s,
// 4,500,000 give exactly the lower bound, and 40,000,000 would give about 267 s and are cut to
// 180.
TEST(BootTimeout, FollowsThePackSize)
{
    EXPECT_EQ(Boot::download_timeout_s(0), 30);
    EXPECT_EQ(Boot::download_timeout_s(4'500'000), 30);
    EXPECT_EQ(Boot::download_timeout_s(15'000'000), 100);
    EXPECT_EQ(Boot::download_timeout_s(40'000'000), 180);
}

}  // namespace
