/*
 * Keeps users' pictures in memory and as WebP files in one folder, and downloads those that are
 * missing or have changed. After setup, texture_for answers from memory first and from disk
 * second. A download goes from fetch through the host check to _finished, which decodes and
 * resizes the body and hands it to save_local; texture_ready then tells listeners to ask again.
 * _pending and _backoff hold back repeated requests for a url, and _missing holds back repeated
 * looks at the disk.
 */
#include "profile/avatar_store.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QImageReader>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/data_dir.h"
#include "platform/lanczos.h"

namespace profile {

namespace {

bool starts_with(const QByteArray& b, const char* s, int at = 0)
{
    const int n = int(qstrlen(s));
    return b.size() >= at + n && std::memcmp(b.constData() + at, s, size_t(n)) == 0;
}

// No name lookup is made: apart from localhost only literal loopback addresses count, so another
// name that resolves to this machine answers false.
bool is_loopback_host(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

}  // namespace

AvatarStore::AvatarStore(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void AvatarStore::setup(const QString& folder, QNetworkAccessManager* network,
                        const QStringList& photo_hosts)
{
    _folder = folder;
    // With neither a given folder nor a data directory _folder stays empty, and pictures then live
    // in memory only.
    if (_folder.isEmpty()) {
        const QString data = platform::DataDir::path();
        if (!data.isEmpty()) _folder = QDir(data).filePath(QString::fromLatin1(FOLDER));
    }
    _network = network ? network : new QNetworkAccessManager(this);
    _photo_hosts = photo_hosts;
}

// Accepts 1 to 64 ASCII letters, digits, _ and -. Dots and slashes are refused, so an accepted id
// cannot name another folder.
bool AvatarStore::plain_user_id(QStringView id)
{
    if (id.isEmpty() || id.size() > 64) return false;
    for (QChar c : id) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
              u == '_' || u == '-'))
            return false;
    }
    return true;
}

// The result is used as a file name. ana-1 comes back unchanged, while a/b becomes h. and 40 hex
// digits. mid(2) relies on the peer prefix being two characters long.
QString AvatarStore::safe_key(const QString& key)
{
    const bool peer = key.startsWith(QLatin1String(PEER_PREFIX));
    const QStringView id = peer ? QStringView(key).mid(2) : QStringView(key);
    if (plain_user_id(id)) return key;
    // The dot keeps digests apart from every plain id, which never holds one.
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return (peer ? QStringLiteral("p_h.") : QStringLiteral("h.")) + QString::fromLatin1(digest);
}

QString AvatarStore::local_path(const QString& key) const
{
    return QDir(_folder).filePath(safe_key(key) + QStringLiteral(".webp"));
}

QString AvatarStore::url_path(const QString& key) const
{
    return QDir(_folder).filePath(safe_key(key) + QStringLiteral(".url"));
}

bool AvatarStore::_ensure_folder() const
{
    return !_folder.isEmpty() && QDir().mkpath(_folder);
}

QImage AvatarStore::texture_for(const QString& key)
{
    const auto it = _textures.constFind(key);
    if (it != _textures.cend()) return it.value();
    // Portraits ask on every redraw: a key known to have no file is not looked up again.
    if (_missing.contains(key)) return {};
    QFile f(local_path(key));
    // The folder is tested before opening, as an empty one would make the path relative to the
    // working directory.
    if (_folder.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        _missing.insert(key);
        return {};
    }
    if (f.size() > MAX_FETCH_BYTES * 4) return {};
    QBuffer buffer;
    buffer.setData(f.readAll());
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "webp");
    reader.setAllocationLimit(ALLOCATION_LIMIT_MB);
    // The size comes from the header, so a small file that declares a huge picture is turned away
    // before its pixels are decoded.
    if (reader.size().isValid() &&
        qint64(reader.size().width()) * reader.size().height() > MAX_DECODE_PIXELS)
        return {};
    QImage img = reader.read();
    if (img.isNull()) return {};
    img = img.convertToFormat(QImage::Format_RGBA8888);
    _textures.insert(key, img);
    return img;
}

bool AvatarStore::has_local(const QString& key) const
{
    if (_textures.contains(key)) return true;
    return !_folder.isEmpty() && !_missing.contains(key) && QFileInfo::exists(local_path(key));
}

// The http test lets https through as well; fetch_allowed decides on schemes and hosts. A picture
// already held is fetched again when its stored url differs.
bool AvatarStore::needs_fetch(const QString& key, const QString& url) const
{
    if (url.isEmpty() || !url.startsWith(QLatin1String("http"))) return false;
    return !has_local(key) || cached_url(key) != url;
}

QString AvatarStore::cached_url(const QString& key) const
{
    QFile f(url_path(key));
    if (_folder.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.read(64 * 1024)).trimmed();
}

// QSaveFile replaces the old file only at commit, so an interrupted write leaves the previous url
// readable.
bool AvatarStore::set_cached_url(const QString& key, const QString& url)
{
    if (!_ensure_folder()) return false;
    QSaveFile f(url_path(key));
    return f.open(QIODevice::WriteOnly) && f.write(url.toUtf8()) >= 0 && f.commit();
}

// Memory is updated even when the disk write fails; written tells the caller whether the file was
// stored.
SavedPhoto AvatarStore::save_local(const QString& key, const QImage& picture)
{
    SavedPhoto out;
    const bool folder = _ensure_folder();
    out.bytes = encode_webp(picture);
    // Written whole or not at all: a failed write keeps the previous photo file intact.
    if (folder && !out.bytes.isEmpty()) {
        QSaveFile f(local_path(key));
        out.written = f.open(QIODevice::WriteOnly) &&
                      f.write(out.bytes) == out.bytes.size() && f.commit();
    }
    _textures.insert(key, picture.convertToFormat(QImage::Format_RGBA8888));
    _missing.remove(key);
    if (out.written && key.startsWith(QLatin1String(PEER_PREFIX))) _prune_peers();
    // Emitted after memory is updated, so a listener calling texture_for gets the new picture.
    emit texture_ready(key);
    return out;
}

void AvatarStore::clear_local(const QString& key)
{
    _textures.remove(key);
    _missing.remove(key);
    if (!_folder.isEmpty()) {
        QFile::remove(local_path(key));
        QFile::remove(url_path(key));
    }
    emit texture_ready(key);
}

// Hosts must match whole, so a subdomain of a listed host is refused. A url with user info is
// refused too, since the part before the @ can be mistaken for the host.
bool AvatarStore::fetch_allowed(const QUrl& url) const
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    const QString host = url.host();
    const bool listed = std::any_of(_photo_hosts.cbegin(), _photo_hosts.cend(),
                                    [&](const QString& h) {
                                        return h.compare(host, Qt::CaseInsensitive) == 0;
                                    });
    const bool server = !_server_host.isEmpty() &&
                        _server_host.compare(host, Qt::CaseInsensitive) == 0;
    if (url.scheme() == QLatin1String("https")) return listed || server;
    // Plain http only to the game server's own host, and only while that is this machine.
    return url.scheme() == QLatin1String("http") && server && is_loopback_host(host);
}

qint64 AvatarStore::_now() const
{
    if (_now_ms) return _now_ms();
    // An elapsed timer does not jump when the system time is changed, which would shorten or
    // stretch the waits.
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

bool AvatarStore::backing_off(const QString& url) const
{
    const auto it = _backoff.constFind(url);
    return it != _backoff.cend() && _now() < it->until;
}

// A wait of zero marks the first failure. The waits then run as 1, 2, 4 and 8 times
// FIRST_BACKOFF_MS, up to MAX_BACKOFF_MS, until a success removes the entry.
void AvatarStore::_failed(const QString& url)
{
    Backoff& b = _backoff[url];
    b.wait = b.wait == 0 ? FIRST_BACKOFF_MS : std::min(MAX_BACKOFF_MS, b.wait * 2);
    b.until = _now() + b.wait;
}

void AvatarStore::_prune_peers()
{
    if (_folder.isEmpty()) return;
    QDir dir(_folder);
    QFileInfoList peers = dir.entryInfoList({QStringLiteral("p_*.webp")}, QDir::Files,
                                            QDir::Time | QDir::Reversed);
    // Oldest first; the newest MAX_PEER_PHOTOS stay.
    for (qsizetype i = 0; i + MAX_PEER_PHOTOS < peers.size(); ++i) {
        // completeBaseName cuts only the last suffix. A hashed peer such as p_h.12ab.webp has a
        // dot in its stem; baseName would give just p_h and miss the matching .url file.
        const QString stem = peers[i].completeBaseName();
        QFile::remove(peers[i].filePath());
        QFile::remove(dir.filePath(stem + QStringLiteral(".url")));
    }
}

void AvatarStore::fetch(const QString& key, const QString& url, int size)
{
    // A url already on its way, a picture that is up to date and a url still waiting after a
    // failure all end here, without counting as a new failure.
    if (_pending.contains(url) || !needs_fetch(key, url) || backing_off(url)) return;
    const QUrl target(url);
    if (!_network || !fetch_allowed(target)) return;
    QNetworkRequest request(target);
    request.setTransferTimeout(_timeout_ms);
    // A redirect could lead anywhere; it counts as a failed download.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = _network->get(request);
    if (!reply) return;
    _pending.insert(url, key);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64 total) {
        // total is -1 while the length is unknown, so the bytes received are checked too. abort
        // leads to finished with an error, which starts the url's waiting time.
        if (got > MAX_FETCH_BYTES || total > MAX_FETCH_BYTES) reply->abort();
    });
    // The limit is on the whole download, not only on silences between packets.
    QTimer::singleShot(_timeout_ms, reply, [reply] { reply->abort(); });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, key, url, size] { _finished(reply, key, url, size); });
}

void AvatarStore::_finished(QNetworkReply* reply, const QString& key, const QString& url,
                            int size)
{
    // Cleared before any return, or a failed url would count as pending for good.
    _pending.remove(url);
    reply->deleteLater();
    const auto failed = [&] { _failed(url); };
    if (reply->error() != QNetworkReply::NoError) return failed();
    // A redirect that is not followed ends without a network error, so only the status gives it
    // away.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return failed();
    // One byte past the limit tells a body of exactly the limit from one that is too long.
    const QByteArray body = reply->read(MAX_FETCH_BYTES + 1);
    if (body.isEmpty() || body.size() > MAX_FETCH_BYTES) return failed();
    QImage picture = decode(body);
    if (picture.isNull()) return failed();
    _backoff.remove(url);
    const int side = std::max(1, size);
    if (picture.size() != QSize(side, side))
        picture = platform::Lanczos::resize(picture, QSize(side, side));
    // Stored before save_local emits texture_ready, so a listener that calls fetch again finds the
    // url recorded.
    set_cached_url(key, url);
    save_local(key, picture);
}

// Decides by the leading bytes, not by a name or content type. In WebP a four-byte length lies
// between RIFF and WEBP, hence the offset of 8.
QString AvatarStore::sniff(const QByteArray& b)
{
    if (b.size() > 12 && starts_with(b, "RIFF") && starts_with(b, "WEBP", 8))
        return QStringLiteral("webp");
    if (b.size() > 8 && quint8(b[0]) == 0x89 && starts_with(b, "PNG", 1))
        return QStringLiteral("png");
    if (b.size() > 3 && quint8(b[0]) == 0xFF && quint8(b[1]) == 0xD8 && quint8(b[2]) == 0xFF)
        return QStringLiteral("jpg");
    return {};
}

QImage AvatarStore::decode(const QByteArray& bytes, int reduce)
{
    const QString kind = sniff(bytes);
    if (kind.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, kind == QLatin1String("jpg") ? "jpeg" : kind.toLatin1());
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(ALLOCATION_LIMIT_MB);
    // Orientation is applied by hand below, and only to a JPEG.
    reader.setAutoTransform(false);
    const bool jpeg = kind == QLatin1String("jpg");
    // A cut-off JPEG decodes into a grey-filled picture with only a warning; it is refused
    // like any other decoder error.
    if (jpeg && !jpeg_complete(bytes)) return {};
    const QSize declared = reader.size();
    if (declared.isValid() && qint64(declared.width()) * declared.height() > MAX_DECODE_PIXELS)
        return {};
    // Only a JPEG is reduced: 4000 x 3000 with reduce 4 is read as 1000 x 750. The pixel limit
    // above applies to the unreduced size.
    if (jpeg && (reduce == 2 || reduce == 4 || reduce == 8) && declared.isValid() &&
        declared.width() >= reduce && declared.height() >= reduce)
        reader.setScaledSize(QSize(declared.width() / reduce, declared.height() / reduce));
    QImage img = reader.read();
    if (img.isNull() || img.width() <= 0 || img.height() <= 0) return {};
    if (jpeg) img = apply_exif_orientation(img, exif_orientation(bytes));
    if (img.format() != QImage::Format_RGBA8888) img = img.convertToFormat(QImage::Format_RGBA8888);
    return img;
}

// Gives the size before orientation, so a photo stored on its side has width and height swapped
// against what decode returns.
QSize AvatarStore::declared_size(const QByteArray& bytes)
{
    const QString kind = sniff(bytes);
    if (kind.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, kind == QLatin1String("jpg") ? "jpeg" : kind.toLatin1());
    reader.setDecideFormatFromContent(false);
    return reader.size();
}

int AvatarStore::exif_orientation(const QByteArray& bytes)
{
    // A walk over the JPEG segments to the first APP1 that is Exif. Qt's own reader stops at
    // the first APP1 whatever it holds, so a photo whose XMP segment comes first would stay
    // on its side. Every read is bounds-checked; data laid out otherwise answers 1.
    const qsizetype n = bytes.size();
    const auto u8 = [&](qsizetype i) { return int(quint8(bytes[i])); };
    const auto be16 = [&](qsizetype i) { return (u8(i) << 8) | u8(i + 1); };
    if (sniff(bytes) != QLatin1String("jpg")) return 1;
    qsizetype i = 2;
    while (i + 4 < n) {
        if (u8(i) != 0xFF) return 1;
        const int marker = u8(i + 1);
        const int length = be16(i + 2);
        if (marker == 0xE1 && i + 10 < n && bytes.mid(i + 4, 4) == "Exif") {
            // Two bytes of marker, two of length and six of Exif with its two zeros lead to the
            // TIFF header, from which the offsets inside are counted.
            const qsizetype t = i + 10;
            if (t + 8 > n) return 1;
            const bool little = u8(t) == 0x49;
            const auto r16 = [&](qsizetype k) {
                return little ? (u8(k) | (u8(k + 1) << 8)) : be16(k);
            };
            const auto r32 = [&](qsizetype k) {
                return little ? qint64(quint32(r16(k)) | (quint32(r16(k + 2)) << 16))
                              : qint64((quint32(be16(k)) << 16) | quint32(be16(k + 2)));
            };
            const qint64 ifd = t + r32(t + 4);
            if (ifd < 0 || ifd + 2 > n) return 1;
            const int count = r16(ifd);
            for (int e = 0; e < count; ++e) {
                // After a two-byte count come 12-byte entries: tag 2, type 2, count 4, value 4.
                // The value starts at byte 8, and a 16-bit one fills the first two bytes in either
                // byte order.
                const qint64 at = ifd + 2 + qint64(e) * 12;
                if (at + 12 > n) return 1;
                if (r16(at) == 0x0112) return r16(at + 8);
            }
            return 1;
        }
        if (marker == 0xDA) return 1;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 100
        // is followed by one at 104. A length of 0 still moves on by 2, so the loop ends.
        i += 2 + length;
    }
    return 1;
}

bool AvatarStore::jpeg_complete(const QByteArray& bytes)
{
    // Markers cannot occur inside the compressed data (a 0xFF there is always followed by
    // 0x00 or a restart marker), so a whole JPEG has its end-of-image after its last scan.
    const qsizetype scan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
    // Searching after the last scan passes over the end marker of an embedded thumbnail that comes
    // earlier.
    return scan >= 0 && bytes.indexOf(QByteArray("\xFF\xD9", 2), scan + 2) > scan;
}

// Positive angles turn clockwise. For 5 and 7 the order matters: with 5 the top left corner turns
// to the top right and is mirrored back, a flip along the main diagonal. Unknown values leave the
// picture alone.
QImage AvatarStore::apply_exif_orientation(const QImage& picture, int orientation)
{
    const auto turn = [&](double degrees) {
        return picture.transformed(QTransform().rotate(degrees));
    };
    switch (orientation) {
    case 2: return picture.mirrored(true, false);
    case 3: return turn(180);
    case 4: return picture.mirrored(false, true);
    case 5: return turn(90).mirrored(true, false);
    case 6: return turn(90);
    case 7: return turn(-90).mirrored(true, false);
    case 8: return turn(-90);
    default: return picture;
    }
}

QByteArray AvatarStore::encode_webp_at(const QImage& picture, double quality)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    // 0.8 becomes 80. The cap is 99 because Qt's WebP writer takes 100 as a request for lossless
    // output.
    writer.setQuality(std::clamp(int(std::lround(quality * 100)), 0, 99));
    if (!writer.write(picture)) return {};
    return out;
}

// Lowers the quality step by step until the result fits, yet at the last quality it can still
// exceed MAX_UPLOAD. The 1e-9 absorbs rounding from repeated subtraction, which could otherwise
// add a step below LAST_QUALITY.
QByteArray AvatarStore::encode_webp(const QImage& picture)
{
    double quality = FIRST_QUALITY;
    QByteArray bytes = encode_webp_at(picture, quality);
    while (bytes.size() > MAX_UPLOAD && quality > LAST_QUALITY + 1e-9) {
        quality -= QUALITY_STEP;
        bytes = encode_webp_at(picture, quality);
    }
    return bytes;
}

}  // namespace profile
