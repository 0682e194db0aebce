/*
 * Checks a photo store from raw bytes to files and downloads: it recognises and decodes pictures,
 * turns them by their EXIF tag, encodes them as WebP under an upload limit and keeps them in a
 * folder by key. setup comes first in each use of a store, since it names that folder. Saved files
 * mostly go to temporary folders, and downloads come from a server inside the test process, so no
 * outside network is needed. Client and server share one event loop, which is why the download
 * tests pump events until pending_count is zero. Back-off time comes from a clock the tests move
 * by hand.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

#include "photo_fixtures.h"
#include "profile/avatar_store.h"

namespace {

using namespace photo_fixtures;
using profile::AvatarStore;

// --- Sniffing and decoding.

struct SniffCase {
    const char* name;
    QByteArray bytes;
    // The expected answer of sniff; an empty text means that the bytes are not recognised.
    const char* kind;
};

class StoreSniff : public testing::TestWithParam<SniffCase> {};

TEST_P(StoreSniff, ReadsTheSignatureOnly)
{
    EXPECT_EQ(AvatarStore::sniff(GetParam().bytes), QString::fromLatin1(GetParam().kind));
}

// The lengths are given explicitly because some signatures contain zero bytes, where a plain C
// string would end. The short rows hold a complete signature and are still refused: 12 bytes for
// WebP, 8 for PNG and 3 for JPEG, while 9 bytes pass for PNG and 4 for JPEG.
INSTANTIATE_TEST_SUITE_P(
    Signatures, StoreSniff,
    testing::Values(SniffCase{"WebP", QByteArray("RIFF\0\0\0\0WEBPVP8 ", 16), "webp"},
                    SniffCase{"WebPOfTwelveBytes", QByteArray("RIFF\0\0\0\0WEBP", 12), ""},
                    SniffCase{"Png", QByteArray("\x89PNG\r\n\x1a\n\0", 9), "png"},
                    SniffCase{"PngOfEightBytes", QByteArray("\x89PNG\r\n\x1a\n", 8), ""},
                    SniffCase{"Jpeg", QByteArray("\xFF\xD8\xFF\xE0", 4), "jpg"},
                    SniffCase{"JpegOfThreeBytes", QByteArray("\xFF\xD8\xFF", 3), ""},
                    SniffCase{"Gif", QByteArray("GIF89a....", 10), ""},
                    SniffCase{"Empty", QByteArray(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One way of writing the tag: its value, the byte order of the EXIF data, and whether an XMP
// segment stands before it.
struct OrientationCase {
    int orientation;
    bool little;
    bool xmp_first;
};

class ExifOrientation : public testing::TestWithParam<OrientationCase> {};

// Each orientation turns the stored pixels upright as EXIF defines it: the decoded picture
// equals the raw one put through the table, corner colours and size included.
TEST_P(ExifOrientation, TurnsTheJpegUpright)
{
    const OrientationCase& c = GetParam();
    // Width and height differ so that a missing quarter turn shows in the size as well as in the
    // colours.
    const QImage raw = quadrants(40, 20);
    QByteArray segments = exif_segment(c.orientation, c.little);
    // XMP and Exif use the same JPEG marker, so the reader has to look past the first such segment
    // when it is not Exif.
    if (c.xmp_first) segments = xmp_segment() + segments;
    const QByteArray jpeg = with_segments(encode(raw, "jpeg", 95), segments);
    EXPECT_EQ(AvatarStore::exif_orientation(jpeg), c.orientation);
    const QImage decoded = AvatarStore::decode(jpeg);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.format(), QImage::Format_RGBA8888);
    const QImage expected = AvatarStore::apply_exif_orientation(raw, c.orientation);
    ASSERT_EQ(decoded.size(), expected.size());
    // Orientations 5 to 8 include a quarter turn, so 40 x 20 becomes 20 x 40. This check stands on
    // its own, whereas the expected picture comes from the store's own turning function.
    const bool swapped = c.orientation >= 5;
    EXPECT_EQ(decoded.size(), swapped ? QSize(20, 40) : QSize(40, 20));
    // Two pixels in from each corner keeps the samples well away from the borders between the
    // quadrants.
    for (QPoint at : {QPoint(2, 2), QPoint(expected.width() - 3, 2),
                      QPoint(2, expected.height() - 3),
                      QPoint(expected.width() - 3, expected.height() - 3)}) {
        const QColor got = decoded.pixelColor(at), want = expected.pixelColor(at);
        // JPEG is lossy, so the colours may drift; 40 is still small enough to tell one quadrant
        // from another.
        EXPECT_NEAR(got.red(), want.red(), 40) << at.x() << "," << at.y();
        EXPECT_NEAR(got.green(), want.green(), 40);
        EXPECT_NEAR(got.blue(), want.blue(), 40);
    }
}

// The eight orientations are covered with the byte orders mixed among them. Orientation 6 appears
// twice, once in each byte order and once behind an XMP segment.
INSTANTIATE_TEST_SUITE_P(
    OneToEight, ExifOrientation,
    testing::Values(OrientationCase{1, true, false}, OrientationCase{2, false, false},
                    OrientationCase{3, true, true}, OrientationCase{4, false, true},
                    OrientationCase{5, true, false}, OrientationCase{6, false, false},
                    OrientationCase{6, true, true}, OrientationCase{7, false, true},
                    OrientationCase{8, true, false}),
    [](const auto& info) {
        // Appended, not prefixed: GCC 12 at -O3 warns falsely of an overlap.
        return std::string("O").append(std::to_string(info.param.orientation)) +
               (info.param.little ? "Intel" : "Motorola") + (info.param.xmp_first ? "AfterXmp" : "");
    });

TEST(ExifOrientation, MissingTagScanFirstOrCutDataGiveOne)
{
    const QByteArray plain = encode(quadrants(40, 20), "jpeg", 95);
    EXPECT_EQ(AvatarStore::exif_orientation(plain), 1);
    // Zero lies outside the valid range of 1 to 8 and is read as the upright default.
    EXPECT_EQ(AvatarStore::exif_orientation(with_segments(plain, exif_segment(0, true))), 1);
    // An Exif segment after the image data is never reached.
    EXPECT_EQ(AvatarStore::exif_orientation(plain + exif_segment(6, true)), 1);
    // Cut anywhere before the orientation entry is whole: no read beyond the data, answer 1.
    // Start of image 2, segment head 4, "Exif" and two zeros 6, TIFF header 8, entry count 2,
    // then two entries of 12 bytes, the orientation second.
    const QByteArray head = plain.left(2) + exif_segment(6, false);
    constexpr int ENTRY_END = 2 + 4 + 6 + 8 + 2 + 12 + 12;
    // ENTRY_END is 46. With 45 bytes the last entry lacks a byte and the answer is 1; from 46
    // bytes on it is 6, even though the segment is still cut short of its full length.
    for (int n = 2; n < head.size(); ++n)
        EXPECT_EQ(AvatarStore::exif_orientation(head.left(n)), n < ENTRY_END ? 1 : 6) << n;
    EXPECT_EQ(AvatarStore::exif_orientation(QByteArray("\x89PNG\r\n\x1a\n\0", 9)), 1);
}

// Only JPEG pictures are turned. A text that claims orientation 6 must leave these at 40 x 20 and
// not swap them to 20 x 40.
TEST(PhotoDecode, PngAndWebpAreTakenAsStored)
{
    const QImage raw = quadrants(40, 20);
    for (const char* format : {"png", "webp"}) {
        QImage tagged = raw;
        tagged.setText("Orientation", "6");
        const QImage decoded = AvatarStore::decode(encode(tagged, format, 95));
        ASSERT_FALSE(decoded.isNull()) << format;
        EXPECT_EQ(decoded.size(), QSize(40, 20)) << format;
        EXPECT_EQ(decoded.format(), QImage::Format_RGBA8888);
    }
}

struct BadBytes {
    const char* name;
    QByteArray bytes;
};

class PhotoDecodeRefuses : public testing::TestWithParam<BadBytes> {};

// A null image is the only sign of failure that decode gives, so callers have to test for it.
TEST_P(PhotoDecodeRefuses, GivesNone)
{
    EXPECT_TRUE(AvatarStore::decode(GetParam().bytes).isNull());
}

// Keeps the first 60 percent, so 1000 bytes become 600. The signature survives and the fault shows
// only while the data is being decoded.
QByteArray cut(const QByteArray& b)
{
    return b.left(b.size() * 6 / 10);
}

// Noise compresses badly, so the cut falls well inside the pixel data. The claimed 20000 x 20000
// pixels would take 1.6 GB at four bytes each, and the JPEG row has a valid start with no picture
// behind it.
INSTANTIATE_TEST_SUITE_P(
    Faults, PhotoDecodeRefuses,
    testing::Values(BadBytes{"Text", "<html>não é uma imagem</html>"},
                    BadBytes{"CutJpeg", cut(encode(noise(200, 150), "jpeg", 90))},
                    BadBytes{"CutPng", cut(encode(noise(200, 150), "png"))},
                    BadBytes{"CutWebp", cut(encode(noise(200, 150), "webp", 80))},
                    BadBytes{"HugePngHeader", png_claiming(20000, 20000)},
                    BadBytes{"JpegSignatureOnly", QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Encoding under the upload limit.

TEST(PhotoEncode, NoisyPhotoAtFullSizeFitsTheUploadLimit)
{
    // Noise is about the hardest input for lossy compression, which makes this a demanding case
    // for a photo of the full size.
    const QImage photo = noise(AvatarStore::SIZE, AvatarStore::SIZE, 11);
    const QByteArray bytes = AvatarStore::encode_webp(photo);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_LE(bytes.size(), AvatarStore::MAX_UPLOAD);
    EXPECT_EQ(AvatarStore::sniff(bytes), "webp");
    EXPECT_EQ(AvatarStore::decode(bytes).size(), photo.size());
}

// encode_webp does not promise a result within MAX_UPLOAD. When even the lowest quality is too
// large it returns that encoding, so the caller has to check the size before an upload.
TEST(PhotoEncode, TooLargeAtEveryQualityGivesTheLastEncoding)
{
    const QImage photo = noise(1400, 1400, 5);
    const QByteArray bytes = AvatarStore::encode_webp(photo);
    EXPECT_GT(bytes.size(), AvatarStore::MAX_UPLOAD);
    // The lowest quality is 0.88 less five steps of 0.1, which is 0.38. Comparing whole byte
    // arrays works because the same image and quality encode to the same bytes.
    EXPECT_EQ(bytes, AvatarStore::encode_webp_at(photo, 0.88 - 5 * 0.1));
}

TEST(PhotoEncode, StopsAtTheFirstQualityThatFits)
{
    // Flat colour compresses to almost nothing at the first quality.
    QImage flat(512, 512, QImage::Format_RGB32);
    flat.fill(QColor(30, 90, 60));
    // Equal bytes show that no lower quality was used once the first one fitted.
    EXPECT_EQ(AvatarStore::encode_webp(flat), AvatarStore::encode_webp_at(flat, 0.88));
}

// --- The files.

class StoreFiles : public testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test works without a
    // valid folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The subfolder does not exist yet. Tests that write files by hand create it first, and
        // the others rely on the store making it when it saves.
        store.setup(dir.filePath("avatars"), nullptr, {});
    }
    // Declared before the store, so it is destroyed after it and the folder outlives its user.
    QTemporaryDir dir;
    AvatarStore store;
};

TEST_F(StoreFiles, SavedPhotoSurvivesARestart)
{
    QSignalSpy ready(&store, &AvatarStore::texture_ready);
    const QImage photo = quadrants(512, 512);
    // This key holds characters that are not taken into a file name as they are, so the whole
    // round trip also runs through safe_key.
    const profile::SavedPhoto saved = store.save_local("u:42/x", photo);
    EXPECT_TRUE(saved.written);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(0).toString(), "u:42/x");
    const QString file = store.local_path("u:42/x");
    // The slash in the key must not create a subfolder: the photo lies directly in the store's
    // folder.
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(dir.filePath("avatars")).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes handed back are exactly those on disk, so a caller can upload them without reading
    // the file again.
    EXPECT_EQ(f.readAll(), saved.bytes);

    // A second store on the same folder has nothing in memory, so this photo can only come from
    // the file.
    AvatarStore again;
    again.setup(dir.filePath("avatars"));
    EXPECT_TRUE(again.has_local("u:42/x"));
    const QImage back = again.texture_for("u:42/x");
    ASSERT_EQ(back.size(), QSize(512, 512));
    // Near the top left the quadrant is red and near the bottom right green; 30 allows for the
    // loss in WebP.
    EXPECT_NEAR(back.pixelColor(10, 10).red(), 230, 30);
    EXPECT_NEAR(back.pixelColor(500, 500).green(), 230, 30);
}

TEST_F(StoreFiles, UrlFileIsTrimmedAndClearRemovesBoth)
{
    EXPECT_EQ(store.cached_url("local"), "");
    ASSERT_TRUE(store.set_cached_url("local", "https://fotos.example/a.webp"));
    QFile f(store.url_path("local"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the bare address, with no line end added.
    EXPECT_EQ(f.readAll(), "https://fotos.example/a.webp");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written by hand with spaces and a line end around the address: cached_url has to trim them
    // when it reads.
    f.write("  https://fotos.example/b.webp \n");
    f.close();
    EXPECT_EQ(store.cached_url("local"), "https://fotos.example/b.webp");
    store.save_local("local", quadrants(64, 64));

    QSignalSpy ready(&store, &AvatarStore::texture_ready);
    store.clear_local("local");
    // Clearing a key that was never saved is allowed and still sends texture_ready, which is why
    // two signals are expected below.
    store.clear_local("nunca_salvo");
    EXPECT_EQ(ready.count(), 2);
    EXPECT_FALSE(store.has_local("local"));
    // The picture in memory has to go as well; deleting the file alone would leave the old photo
    // showing.
    EXPECT_TRUE(store.texture_for("local").isNull());
    EXPECT_FALSE(QFile::exists(store.local_path("local")));
    EXPECT_FALSE(QFile::exists(store.url_path("local")));
}

TEST_F(StoreFiles, UndecodableFileIsNotCachedAndIsTriedAgain)
{
    QDir().mkpath(store.folder());
    QFile f(store.local_path("p_1"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("lixo");
    f.close();
    // The failed read must not be remembered as an answer for this key, or the good file written
    // next would stay unseen.
    EXPECT_TRUE(store.texture_for("p_1").isNull());
    // Opening with WriteOnly empties the file first, so nothing of the bad content is left behind
    // the new photo.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AvatarStore::encode_webp(quadrants(160, 160)));
    f.close();
    EXPECT_EQ(store.texture_for("p_1").size(), QSize(160, 160));
}

// No key names a file outside the folder: plain ids stay as they are, anything else becomes a
// digest, and two different keys never share a file.
struct SafeKeyCase {
    const char* key;
    const char* stem;  // the exact stem, or the digest's prefix when `digest`
    bool digest;
};

class StoreSafeKey : public testing::TestWithParam<SafeKeyCase> {};

// Checks the shape of the stem and then the path built from it, since the path is what must stay
// inside the folder.
TEST_P(StoreSafeKey, PlainIdsStayAndOthersAreDigested)
{
    const SafeKeyCase c = GetParam();
    const QString stem = AvatarStore::safe_key(QString::fromUtf8(c.key));
    if (c.digest) {
        EXPECT_TRUE(stem.startsWith(QString::fromLatin1(c.stem))) << stem.toStdString();
        // The digest part is 40 characters long, so the key "p_.." gives a stem of 44: the four of
        // "p_h." and the digest.
        EXPECT_EQ(stem.size(), qsizetype(qstrlen(c.stem)) + 40);
    } else {
        EXPECT_EQ(stem, QString::fromLatin1(c.stem));
    }
    EXPECT_FALSE(stem.contains('/'));
    EXPECT_FALSE(stem.contains('\\'));
    EXPECT_FALSE(stem.startsWith('.'));
    AvatarStore store;
    store.setup(QStringLiteral("/tmp/fotos_teste"));
    EXPECT_EQ(QFileInfo(store.local_path(QString::fromUtf8(c.key))).absolutePath(),
              QStringLiteral("/tmp/fotos_teste"));
}

// The prefix "p_" stays outside the digest, so a peer's file can still be found by the pattern
// p_*.webp that pruning is checked with. An empty key, and "p_" with nothing after it, are
// digested too and so still give a usable file name.
INSTANTIATE_TEST_SUITE_P(
    Keys, StoreSafeKey,
    testing::Values(SafeKeyCase{"local", "local", false},
                    SafeKeyCase{"a1B2-c3_d4", "a1B2-c3_d4", false},
                    SafeKeyCase{"p_a1B2-c3", "p_a1B2-c3", false},
                    SafeKeyCase{"../../etc/passwd", "h.", true},
                    SafeKeyCase{"p_../../.config/x", "p_h.", true},
                    SafeKeyCase{"p_..", "p_h.", true},
                    SafeKeyCase{"..", "h.", true},
                    SafeKeyCase{"", "h.", true},
                    SafeKeyCase{"p_", "p_h.", true},
                    SafeKeyCase{"u:42/x", "h.", true},
                    SafeKeyCase{"C:\\Windows", "h.", true},
                    SafeKeyCase{"usuário", "h.", true},
                    // 64 characters is the longest plain id; 65 is digested.
                    SafeKeyCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                                "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                                false},
                    SafeKeyCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "h.",
                                true}));

TEST(StoreSafeKeyDistinct, DifferentKeysNeverShareAFile)
{
    // Merely replacing forbidden characters with an underscore would turn "u:1" and "u/1" into
    // "u_1", which is a plain id already. "h.x" begins like a digested stem and must not be taken
    // for one.
    const QStringList keys{"u:1", "u_1", "u/1", "p_u:1", "p_u_1", "h.x", "../u_1", "u_1/.."};
    QSet<QString> stems;
    for (const QString& k : keys) stems.insert(AvatarStore::safe_key(k));
    // A set drops duplicates, so a shared stem would make it smaller than the list of keys.
    EXPECT_EQ(stems.size(), keys.size());
}

// The folder keeps at most MAX_PEER_PHOTOS peer photos: the oldest go, the own photos stay.
TEST_F(StoreFiles, OldestPeerPhotosArePruned)
{
    QDir().mkpath(store.folder());
    // One small encoding serves all the files, so filling the folder stays quick.
    const QByteArray tiny = AvatarStore::encode_webp(quadrants(8, 8));
    const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-2);
    for (int i = 0; i < AvatarStore::MAX_PEER_PHOTOS; ++i) {
        QFile f(store.local_path(QStringLiteral("p_%1").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(tiny);
        f.flush();  // a later flush would stamp the file with the present time
        // Each file is one second newer than the one before it, so p_0 is clearly the oldest and
        // p_1 comes next.
        f.setFileTime(base.addSecs(i), QFileDevice::FileModificationTime);
    }
    // Gives the oldest peer an address file as well, to check that pruning removes both files of a
    // key.
    store.set_cached_url("p_0", "https://fotos.example/0.webp");
    store.save_local("local", quadrants(64, 64));
    EXPECT_TRUE(QFile::exists(store.local_path("p_0")));  // own photos do not count
    // This save brings the peers to MAX_PEER_PHOTOS + 1, so exactly one has to go, and the photo
    // just saved must not be the one.
    store.save_local("p_novo", quadrants(64, 64));
    EXPECT_FALSE(QFile::exists(store.local_path("p_0")));
    EXPECT_FALSE(QFile::exists(store.url_path("p_0")));
    EXPECT_TRUE(QFile::exists(store.local_path("p_1")));
    EXPECT_TRUE(QFile::exists(store.local_path("p_novo")));
    EXPECT_TRUE(QFile::exists(store.local_path("local")));
    EXPECT_EQ(QDir(store.folder()).entryList({"p_*.webp"}, QDir::Files).size(),
              AvatarStore::MAX_PEER_PHOTOS);
}

struct NeedsFetchCase {
    const char* name;
    bool stored;
    const char* cached;
    const char* url;
    bool needs;
};

class StoreNeedsFetch : public testing::TestWithParam<NeedsFetchCase> {};

TEST_P(StoreNeedsFetch, ComparesTheUrlWithTheCachedOne)
{
    QTemporaryDir dir;
    AvatarStore store;
    store.setup(dir.path());
    const NeedsFetchCase& c = GetParam();
    if (c.stored) store.save_local("k", quadrants(64, 64));
    // Looks at the first character: an empty text means that no address file is written at all,
    // which differs from writing an empty one.
    if (*c.cached) store.set_cached_url("k", c.cached);
    EXPECT_EQ(store.needs_fetch("k", c.url), c.needs);
}

// A stored photo is kept only when its recorded address equals the new one. Without a record the
// photo's origin is unknown, so it is fetched again. An address that is empty or has another
// scheme never asks for a download.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreNeedsFetch,
    testing::Values(NeedsFetchCase{"EmptyUrl", false, "", "", false},
                    NeedsFetchCase{"OtherScheme", false, "", "ftp://a/b.png", false},
                    NeedsFetchCase{"NothingStored", false, "", "https://a/b.png", true},
                    NeedsFetchCase{"StoredWithoutUrlFile", true, "", "https://a/b.png", true},
                    NeedsFetchCase{"StoredSameUrl", true, "https://a/b.png", "https://a/b.png", false},
                    NeedsFetchCase{"StoredOtherUrl", true, "https://a/b.png", "https://a/c.png", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A disk that refuses the photo: the photo shows for this run, but the save says it failed
// and an older photo file is left whole.
struct FailingDisk {
    const char* name;
    // Prepares the failing place and returns its path, or an empty text when the failure cannot be
    // produced for this user and the test is skipped.
    QString (*folder)(const QTemporaryDir&);
};

class StoreFailingDisk : public testing::TestWithParam<FailingDisk> {};

TEST_P(StoreFailingDisk, SaveReportsTheFailure)
{
    QTemporaryDir dir;
    const QString folder = GetParam().folder(dir);
    if (folder.isEmpty()) GTEST_SKIP() << "this user may write into read-only folders";
    AvatarStore store;
    store.setup(folder);
    QSignalSpy ready(&store, &AvatarStore::texture_ready);
    const profile::SavedPhoto saved = store.save_local("local", quadrants(512, 512));
    EXPECT_FALSE(saved.written);
    // The encoded bytes come back although nothing was written, so callers have to look at
    // `written` to learn whether the photo was kept.
    EXPECT_FALSE(saved.bytes.isEmpty());
    EXPECT_EQ(ready.count(), 1);
    // This picture comes from memory, as no file could be written.
    EXPECT_EQ(store.texture_for("local").size(), QSize(512, 512));
    EXPECT_FALSE(store.set_cached_url("local", "https://a/b.webp"));
}

INSTANTIATE_TEST_SUITE_P(
    Disks, StoreFailingDisk,
    testing::Values(
        FailingDisk{"FolderIsAFile",
                    [](const QTemporaryDir& d) {
                        QFile f(d.filePath("avatars"));
                        // Opening creates an empty file under the folder's name, so no folder can
                        // be made there. The file is closed when f goes out of scope.
                        f.open(QIODevice::WriteOnly);
                        return d.filePath("avatars");
                    }},
        FailingDisk{"ReadOnlyFileSystem",
                    [](const QTemporaryDir&) { return QStringLiteral("/proc/veldor_avatars"); }},
        FailingDisk{"ReadOnlyFolder",
                    [](const QTemporaryDir& d) {
                        const QString folder = d.filePath("avatars");
                        QDir().mkpath(folder);
                        // Reading and entering stay allowed and only writing is taken away, so the
                        // folder exists but accepts no new file.
                        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                        // Someone with rights over every file writes anyway: no test there.
                        QFile probe(folder + "/probe");
                        if (probe.open(QIODevice::WriteOnly)) {
                            probe.close();
                            probe.remove();
                            return QString();
                        }
                        return folder;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A full disk in the middle of the write (a file-size limit on this process): the save
// fails and the photo saved before is still whole on disk.
TEST(StoreFailingDisk, FullDiskKeepsTheOlderPhotoWhole)
{
    QTemporaryDir dir;
    AvatarStore store;
    store.setup(dir.path());
    const profile::SavedPhoto first = store.save_local("local", quadrants(128, 128));
    ASSERT_TRUE(first.written);
    rlimit old{};
    // The limit counts for the whole process, so the old value is kept and put back right after
    // the save.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignoring it turns
    // the event into an ordinary write error that the store can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. A process may raise that again up to the hard limit without
    // special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Noise of 512 x 512 pixels needs far more than 4096 bytes, so the write breaks off partway.
    const profile::SavedPhoto second = store.save_local("local", noise(512, 512, 3));
    // Restored before the checks, so that a failure report or any later test is not held to 4096
    // bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(second.written);
    QFile f(store.local_path("local"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte for byte the first photo: the failed save neither shortened it nor mixed new data into
    // it.
    EXPECT_EQ(f.readAll(), first.bytes);
}

// --- Peer photos over HTTP, from a small server of the test's own on loopback.

class PhotoServer : public QObject {
public:
    PhotoServer()
    {
        // Port 0 lets the system pick a free port, so parallel runs do not collide; url() reads
        // the chosen one back.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                ++connections;
                // The socket is also the context object, so the link ends when the socket is
                // destroyed.
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { _answer(s); });
            }
        });
    }
    // The path is given without its leading slash; _answer sees it with the slash.
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server.serverPort()).arg(path);
    }

    QTcpServer server;
    // Counts accepted connections, which lets tests tell a request that was held back from one
    // that was sent and failed.
    int connections = 0;

private:
    // The path is the second word of the request: "GET /foto.png HTTP/1.1" gives "/foto.png". An
    // unknown path falls through to the 404 answer.
    void _answer(QTcpSocket* s)
    {
        const QByteArray request = s->readAll();
        const QByteArray path = request.split(' ').value(1);
        const auto reply = [s](const QByteArray& status, const QByteArray& type,
                               const QByteArray& body, bool length = true) {
            QByteArray head = "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\n";
            // Without this header the client learns the body's size only as the data arrives, so a
            // limit checked against the header alone would miss a large body.
            if (length) head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
            head += "Connection: close\r\n\r\n";
            s->write(head + body);
            // Qt sends the data still waiting before it closes the connection, so the body is not
            // cut off.
            s->disconnectFromHost();
        };
        // The good pictures are 300 x 200, so stretching to a square shows. The two large bodies
        // carry 3 MiB behind a PNG signature, with and without a stated length. The slow path
        // sends a status line and then leaves its headers unfinished, so only the client's timeout
        // can end it.
        if (path == "/foto.png") reply("200 OK", "image/png", encode(quadrants(300, 200), "png"));
        else if (path == "/foto.jpg") reply("200 OK", "image/jpeg", encode(quadrants(300, 200), "jpeg"));
        else if (path == "/html.png") reply("200 OK", "text/html", "<html><body>oi</body></html>");
        else if (path == "/vazio.png") reply("200 OK", "image/png", "");
        else if (path == "/enorme.png")
            reply("200 OK", "image/png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3 << 20, 'x'));
        else if (path == "/enorme_sem_tamanho.png")
            reply("200 OK", "image/png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3 << 20, 'x'),
                  false);
        else if (path == "/bomba.png") reply("200 OK", "image/png", png_claiming(30000, 30000));
        else if (path == "/desvio.png")
            s->write("HTTP/1.1 302 Found\r\nLocation: " + url("foto.png").toLatin1() +
                     "\r\nContent-Length: 0\r\n\r\n");
        else if (path == "/lento.png") s->write("HTTP/1.1 200 OK\r\n");  // and then nothing
        else reply("404 Not Found", "text/plain", "não");
    }
};

class StoreFetch : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store.setup(dir.path(), nullptr, {});
        // Plain http is allowed only to the server's own loopback host, so without this line the
        // store would refuse the test's addresses.
        store.set_server_host("127.0.0.1");
        // Short enough for the slow path to time out well within the 15 seconds that fetched()
        // waits.
        store.set_fetch_timeout(1500);
        // The lambda reads now_ms at each call, so a test moves the store's time forward just by
        // adding to that field.
        store.set_clock([this] { return now_ms; });
    }
    // Fetches and waits until the download is over; true when the photo arrived.
    bool fetched(const QString& key, const QString& path, int size = AvatarStore::SIZE)
    {
        // A new spy for each call counts only the signals of this download.
        QSignalSpy ready(&store, &AvatarStore::texture_ready);
        store.fetch(key, http.url(path), size);
        // Waiting here also runs the server, which lives in the same thread; a blocking wait would
        // leave the request unanswered.
        EXPECT_TRUE(QTest::qWaitFor([&] { return store.pending_count() == 0; }, 15000));
        QCoreApplication::processEvents();
        return ready.count() == 1;
    }
    QTemporaryDir dir;
    PhotoServer http;
    AvatarStore store;
    qint64 now_ms = 1000;
};

TEST_F(StoreFetch, PictureIsStretchedToTheAskedSquareAndCachedWithItsUrl)
{
    ASSERT_TRUE(fetched("p_7", "foto.png"));
    // The 300 x 200 picture becomes 512 x 512: it is stretched, and its proportions are not kept.
    EXPECT_EQ(store.texture_for("p_7").size(), QSize(512, 512));
    EXPECT_EQ(store.cached_url("p_7"), http.url("foto.png"));
    EXPECT_TRUE(QFile::exists(store.local_path("p_7")));
    EXPECT_FALSE(store.needs_fetch("p_7", http.url("foto.png")));
    ASSERT_TRUE(fetched("p_8", "foto.jpg", 160));
    EXPECT_EQ(store.texture_for("p_8").size(), QSize(160, 160));
}

TEST_F(StoreFetch, FailedDownloadsLeaveNothingAndMayBeTriedAgain)
{
    // One key is used throughout, but the addresses differ, so the back-off of one failure does
    // not hold up the next. The redirect counts as a failure although its target, foto.png, is a
    // good picture.
    for (const char* path : {"nada.png", "html.png", "vazio.png", "enorme.png",
                             "enorme_sem_tamanho.png", "bomba.png", "desvio.png", "lento.png"}) {
        EXPECT_FALSE(fetched("p_9", path)) << path;
        EXPECT_FALSE(store.has_local("p_9")) << path;
        EXPECT_EQ(store.cached_url("p_9"), "") << path;
        // needs_fetch looks at what is stored and not at the back-off, so it still says yes right
        // after a failure.
        EXPECT_TRUE(store.needs_fetch("p_9", http.url(path)));
    }
}

TEST_F(StoreFetch, OneDownloadPerUrlEvenUnderTwoKeys)
{
    QSignalSpy ready(&store, &AvatarStore::texture_ready);
    store.fetch("p_1", http.url("foto.png"));
    // The address is already under way, so this call is dropped and not queued for the second key.
    // p_2 has no photo afterwards and has to be asked for again.
    store.fetch("p_2", http.url("foto.png"));
    EXPECT_EQ(store.pending_count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.pending_count() == 0; }, 15000));
    EXPECT_EQ(http.connections, 1);
    EXPECT_TRUE(store.has_local("p_1"));
    EXPECT_FALSE(store.has_local("p_2"));
}

TEST_F(StoreFetch, AFailingUrlIsAskedOncePerBackoff)
{
    const QString url = http.url("nada.png");
    // Events run between the calls, so the first download may fail during the loop. Calls that
    // come while it runs and calls that come after its failure must both stay without a second
    // connection.
    for (int i = 0; i < 100; ++i) {
        store.fetch("p_5", url, 160);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.pending_count() == 0; }, 15000));
    for (int i = 0; i < 100; ++i) store.fetch("p_5", url, 160);
    // No events have run since the second loop, so a zero here means that those calls were turned
    // away at once.
    EXPECT_EQ(store.pending_count(), 0);
    EXPECT_EQ(http.connections, 1);
    EXPECT_TRUE(store.backing_off(url));
    // After the back-off the URL is asked again, and a second failure waits twice as long.
    now_ms += AvatarStore::FIRST_BACKOFF_MS + 1;
    store.fetch("p_5", url, 160);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.pending_count() == 0; }, 15000));
    EXPECT_EQ(http.connections, 2);
    // The second wait is twice the first. After FIRST_BACKOFF_MS + 1 it still holds, and after the
    // next step 2 * FIRST_BACKOFF_MS + 1 have passed, which is just over the end.
    now_ms += AvatarStore::FIRST_BACKOFF_MS + 1;
    EXPECT_TRUE(store.backing_off(url));
    now_ms += AvatarStore::FIRST_BACKOFF_MS;
    EXPECT_FALSE(store.backing_off(url));
    // Another URL of the same player is not held back.
    EXPECT_TRUE(fetched("p_5", "foto.png", 160));
}

struct UrlCase {
    const char* url;
    const char* server;
    bool allowed;
};

class StoreFetchPolicy : public testing::TestWithParam<UrlCase> {};

TEST_P(StoreFetchPolicy, HttpsToTheConfiguredHostsPlainHttpOnlyToALoopbackServer)
{
    AvatarStore store;
    store.setup(QString(), nullptr, {"127.0.0.1", "fotos.veldor.example"});
    store.set_server_host(QString::fromLatin1(GetParam().server));
    EXPECT_EQ(store.fetch_allowed(QUrl(GetParam().url)), GetParam().allowed) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Urls, StoreFetchPolicy,
    testing::Values(UrlCase{"https://fotos.veldor.example/a.webp", "", true},
                    UrlCase{"https://FOTOS.veldor.example/a.webp", "", true},
                    UrlCase{"http://fotos.veldor.example/a.webp", "", false},
                    // a listed loopback host is not the server: no plain http to it
                    UrlCase{"http://127.0.0.1:8080/a.webp", "", false},
                    UrlCase{"http://127.0.0.1:8080/a.webp", "127.0.0.1", true},
                    UrlCase{"http://localhost:8080/a.webp", "localhost", true},
                    UrlCase{"https://servidor.example/a.webp", "servidor.example", true},
                    // the server's own host over plain http, but not on this machine
                    UrlCase{"http://servidor.example/a.webp", "servidor.example", false},
                    UrlCase{"http://10.0.0.5/a.webp", "10.0.0.5", false},
                    UrlCase{"http://127.0.0.2/a.webp", "127.0.0.1", false},
                    UrlCase{"https://outro.example/a.webp", "", false},
                    UrlCase{"https://fotos.veldor.example.evil.example/a.webp", "", false},
                    UrlCase{"https://user:pw@fotos.veldor.example/a.webp", "", false},
                    UrlCase{"file:///etc/passwd", "", false},
                    UrlCase{"httpx://fotos.veldor.example/a", "", false}));

TEST_F(StoreFetch, RefusedUrlMakesNoRequest)
{
    // Replaces the host list, and the next line the server, so the loopback address that worked in
    // the other tests is no longer allowed.
    store.set_photo_hosts({"fotos.veldor.example"});
    store.set_server_host("servidor.example");
    store.fetch("p_3", http.url("foto.png"));
    EXPECT_EQ(store.pending_count(), 0);
    // Gives a connection the chance to reach the server, so that the zero below means none was
    // attempted.
    QCoreApplication::processEvents();
    EXPECT_EQ(http.connections, 0);
    EXPECT_FALSE(store.has_local("p_3"));
}

}  // namespace
