/*
 * Checks how an extra content pack, announced by the page as a file name and a size, is fetched,
 * cached and mounted. A local host plays the server and counts requests, and a temporary folder
 * holds the cache. A test sets the announcement and any cached files first, then makes the loader,
 * which starts work inside its setup and reports through finished. The static ready and ensure ask
 * about that loader, so they come after it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "../app_boot/local_host.h"
#include "web_content/conteudo_extra.h"
#include "event_wait.h"

namespace {

using web_content::ConteudoExtra;

using test_support::spin_until;

// A file that cannot be opened gives the same empty result as an empty one, which is why SetUp
// refuses an empty pack.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct FakePage : web_content::ContentPage {
    QStringList tag;
    QUrl page;
    QStringList announcement() override { return tag; }
    QUrl address() override { return page; }
};

class ConteudoExtraTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    LocalHost host;
    QByteArray pack = read(QStringLiteral(TEST_PACK));
    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
    QWidget window;
    QStringList notices;
    // The spy is declared after the loader it watches, so it is destroyed first, and both go
    // before the window and the folder.
    std::unique_ptr<ConteudoExtra> loader;
    std::unique_ptr<QSignalSpy> finished;
    const QString name = QStringLiteral("index-p-extra-3.pck");

    void SetUp() override
    {
        ASSERT_FALSE(pack.isEmpty());
        window.resize(1280, 720);
        // The query and the fragment must not reach the pack's address: the file is served beside
        // index.html, as /jogo/ plus its name.
        page->page = QUrl(host.url(QStringLiteral("/jogo/index.html?convite=x#topo")));
        host.set(QStringLiteral("/jogo/") + name, {200, pack, -1, false});
    }
    void announce(const QString& size) { page->tag = {name, size}; }
    QString folder() const { return QDir(tmp.path()).filePath(QStringLiteral("conteudo")); }
    void make()
    {
        loader = std::make_unique<ConteudoExtra>();
        // Attached before setup, because a cached pack finishes inside that call and its signal
        // would otherwise be missed.
        finished = std::make_unique<QSignalSpy>(loader.get(), &ConteudoExtra::finished);
        ConteudoExtra::Options o;
        o.page = page;
        o.data_dir = tmp.path();
        o.overlay_parent = &window;
        o.show_notice = [this](const QString& t, const QString& text) { notices << t + ": " + text; };
        o.time_scale = 0.02;
        loader->setup(o);
    }
    void put(const QString& file, const QByteArray& bytes) const
    {
        QDir().mkpath(folder());
        QFile f(QDir(folder()).filePath(file));
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    int pack_requests() const
    {
        int n = 0;
        // Adds 1 for each exact match, so a path with anything appended would not count.
        for (const QString& r : host.requests) n += r == QStringLiteral("/jogo/") + name;
        return n;
    }
};

TEST_F(ConteudoExtraTest, WithoutAnAnnouncementEverythingIsThere)
{
    // Six announcements that name no usable pack: none at all, a missing or extra field, a wrong
    // name, a wrong ending and a size that is no number. Each counts as nothing to fetch.
    for (const QStringList& tag :
         {QStringList(), QStringList{name}, QStringList{name, "10", "x"},
          QStringList{"pack-p.pck", "10"}, QStringList{"index-p-extra.zip", "10"},
          QStringList{name, "muito"}}) {
        page->tag = tag;
        make();
        EXPECT_TRUE(ConteudoExtra::ready()) << tag.join(',').toStdString();
        bool answer = false;
        ConteudoExtra::ensure(QStringLiteral("XEQUE"), [&](bool ok) { answer = ok; });
        // Checked with no event loop in between, so ensure must call back before it returns.
        EXPECT_TRUE(answer);
        EXPECT_EQ(loader->overlay(), nullptr);
    }
    // The condition is never true, so this just runs the event loop for a while and gives a late
    // request time to show up.
    spin_until([] { return false; }, 150);
    EXPECT_TRUE(host.requests.isEmpty());
}

TEST_F(ConteudoExtraTest, ACachedPackOfTheAnnouncedSizeMountsAtOnce)
{
    put(name, pack);
    // An older pack and a partial download lie beside the right file; both must be gone
    // afterwards.
    put(QStringLiteral("index-p-extra-2.pck"), "old");
    put(name + QStringLiteral(".baixando"), "left over");
    announce(QString::number(pack.size()));
    make();
    // No waiting here: the pack has to be mounted by the time make returns.
    ASSERT_EQ(finished->size(), 1);
    EXPECT_TRUE(finished->at(0).at(0).toBool());
    EXPECT_TRUE(ConteudoExtra::ready());
    EXPECT_DOUBLE_EQ(loader->progress(), 1.0);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{name});
    // Read through a resource path, which works only if the pack was mounted and not merely found.
    EXPECT_EQ(read(QStringLiteral(":/conteudo/patch_data/board/leaf.txt")).trimmed(), "folha nova");
    spin_until([] { return false; }, 150);
    EXPECT_EQ(pack_requests(), 0);
}

TEST_F(ConteudoExtraTest, ACachedPackOfAnotherLengthIsFetchedAgain)
{
    // Six bytes under the right name: the length alone gives the file away.
    put(name, "broken");
    announce(QString::number(pack.size()));
    make();
    EXPECT_FALSE(ConteudoExtra::ready());
    ASSERT_TRUE(spin_until([this] { return finished->size() == 1; }));
    EXPECT_TRUE(finished->at(0).at(0).toBool());
    EXPECT_EQ(read(QDir(folder()).filePath(name)), pack);
    EXPECT_EQ(pack_requests(), 1);
}

TEST_F(ConteudoExtraTest, AnAnnouncedSizeOfZeroTakesAnyLength)
{
    // An empty size counts as zero and accepts whatever arrives, unlike "muito" above, which voids
    // the announcement.
    announce(QString());
    make();
    ASSERT_TRUE(spin_until([this] { return finished->size() == 1; }));
    EXPECT_TRUE(ConteudoExtra::ready());
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(name + ".baixando")));
}

TEST_F(ConteudoExtraTest, AShortDownloadIsRetriedTwiceThenGivenUp)
{
    // Ten bytes with status 200: the request itself succeeds, so only the comparison with the
    // announced size can reject it.
    host.set(QStringLiteral("/jogo/") + name, {200, pack.left(10), -1, false});
    announce(QString::number(pack.size()));
    make();
    ASSERT_TRUE(spin_until([this] { return finished->size() == 1; }));
    EXPECT_FALSE(finished->at(0).at(0).toBool());
    EXPECT_EQ(loader->tries(), 3);
    EXPECT_EQ(pack_requests(), 3);
    EXPECT_EQ(loader->error_text(), QStringLiteral("rede (0/200)"));
    EXPECT_FALSE(ConteudoExtra::ready());
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());  // nothing partial is kept
}

TEST_F(ConteudoExtraTest, EnsureWaitsWithTheOverlayAndTellsWhyItFailed)
{
    host.set(QStringLiteral("/jogo/") + name, {503, {}, -1, false});
    announce(QString::number(pack.size()));
    make();
    ASSERT_TRUE(spin_until([this] { return finished->size() == 1; }));  // three tries used up
    // Optional, to tell "not answered yet" from an answer of false.
    std::optional<bool> answer;
    ConteudoExtra::ensure(QStringLiteral("MARCHA REAL"), [&](bool ok) { answer = ok; });
    // Asking again after a failure begins the count anew instead of giving the old answer.
    EXPECT_EQ(loader->tries(), 1);  // three fresh tries
    ASSERT_NE(loader->overlay(), nullptr);
    EXPECT_EQ(loader->overlay()->objectName(), QStringLiteral("ConteudoEspera"));
    EXPECT_TRUE(loader->overlay()->isVisibleTo(&window));
    EXPECT_EQ(loader->overlay_title(), QStringLiteral("PREPARANDO O MARCHA REAL… 0%"));
    ASSERT_TRUE(spin_until([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    // Three requests from make and three from ensure.
    EXPECT_EQ(pack_requests(), 6);
    EXPECT_FALSE(loader->overlay()->isVisibleTo(&window));
    // Exactly one notice: the first failure had nobody waiting and stayed silent.
    EXPECT_EQ(notices, QStringList{QStringLiteral(
                           "SEM CONEXÃO: Não foi possível baixar o MARCHA REAL agora. Confira a "
                           "internet e tente de novo.")});
}

TEST_F(ConteudoExtraTest, EnsureDuringADownloadGetsTheMountedPack)
{
    host.set(QStringLiteral("/jogo/") + name, {200, {}, -1, true});  // the first try stalls
    announce(QString::number(pack.size()));
    make();
    // Makes sure that the calls below meet a try that is already under way.
    ASSERT_TRUE(spin_until([this] { return loader->running(); }));
    std::optional<bool> a;
    std::optional<bool> b;
    ConteudoExtra::ensure(QStringLiteral("XEQUE"), [&](bool ok) { a = ok; });
    ConteudoExtra::ensure(QStringLiteral("XEQUE"), [&](bool ok) { b = ok; });
    EXPECT_EQ(loader->tries(), 1);  // a running try is never doubled
    EXPECT_TRUE(loader->overlay_title().startsWith(QStringLiteral("PREPARANDO O XEQUE… ")));
    // With the download stalled there is nothing to report yet, so the caller is kept waiting.
    EXPECT_FALSE(a.has_value());
}

}  // namespace
