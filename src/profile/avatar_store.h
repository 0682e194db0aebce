#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace profile {

// What `save_local` did: the WebP bytes (for the upload) and whether the photo file is on
// disk. A photo that could not be written still shows for this run, but is not kept.
struct SavedPhoto {
    QByteArray bytes;
    bool written = false;
};

// The players' own photos, node "AvatarStore": the local player's profile photo and the
// photos of other players. Each photo is kept in memory and as a WebP file (with the URL it
// came from beside it) in the "avatars" folder of the per-user data folder, and peer photos
// are fetched from the URLs the game server hands out. Also home of the static image
// routines of the whole photo road: signature sniffing, decoding with the JPEG orientation
// applied, and the WebP encoding under the upload limit.
//
// Fetches are held to what a photo needs: https to a host the owner allowed, or plain http
// only to an allowed host that is this machine (the local stand-in server); at most
// MAX_FETCH_BYTES of body, and a decoded size within MAX_DECODE_PIXELS. Refusals and
// failures are silent, as for every failed download.
class AvatarStore : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "AvatarStore";
    inline static constexpr char FOLDER[] = "avatars";
    static constexpr int SIZE = 512;
    static constexpr int MAX_UPLOAD = 400 * 1024;
    static constexpr int FETCH_TIMEOUT_MS = 20000;
    static constexpr qint64 MAX_FETCH_BYTES = 2 * 1024 * 1024;
    // A 12 MP camera photo decodes comfortably; a picture that claims far more is refused
    // before any pixel is allocated.
    static constexpr qint64 MAX_DECODE_PIXELS = 48LL * 1000 * 1000;
    static constexpr int ALLOCATION_LIMIT_MB = 256;
    static constexpr double FIRST_QUALITY = 0.88;
    static constexpr double QUALITY_STEP = 0.1;
    static constexpr double LAST_QUALITY = 0.4;
    // A failed URL is not asked again before its back-off has passed: 30 s, doubled on every
    // further failure up to 15 min.
    static constexpr qint64 FIRST_BACKOFF_MS = 30000;
    static constexpr qint64 MAX_BACKOFF_MS = 15 * 60 * 1000;
    // Peer photos kept on disk at most; the oldest go first.
    static constexpr int MAX_PEER_PHOTOS = 300;
    inline static constexpr char PEER_PREFIX[] = "p_";

    explicit AvatarStore(QObject* parent = nullptr);

    // `folder`: where the photo files live (the per-user "avatars" folder when empty);
    // `network`: the HTTP client for peer photos (one of the store's own when null);
    // `photo_hosts`: the hosts peer photos may come from.
    void setup(const QString& folder = {}, QNetworkAccessManager* network = nullptr,
               const QStringList& photo_hosts = {});
    void set_photo_hosts(const QStringList& hosts) { _photo_hosts = hosts; }
    // The game server's host: plain http is allowed to it alone, and only while it is this
    // machine (the local stand-in server). Empty: plain http goes to no host.
    void set_server_host(const QString& host) { _server_host = host; }
    // The clock of the failure back-off, in milliseconds (a monotonic clock unless a test
    // steps its own).
    void set_clock(std::function<qint64()> now_ms) { _now_ms = std::move(now_ms); }
    // The overall time a download may take (FETCH_TIMEOUT_MS unless a test shortens it).
    void set_fetch_timeout(int ms) { _timeout_ms = ms; }

    QImage texture_for(const QString& key);
    bool has_local(const QString& key) const;
    bool needs_fetch(const QString& key, const QString& url) const;
    QString cached_url(const QString& key) const;
    bool set_cached_url(const QString& key, const QString& url);
    SavedPhoto save_local(const QString& key, const QImage& picture);
    void clear_local(const QString& key);
    void fetch(const QString& key, const QString& url, int size = SIZE);

    // Whether a peer photo URL may be fetched at all (scheme and host).
    bool fetch_allowed(const QUrl& url) const;
    int pending_count() const { return int(_pending.size()); }
    QString folder() const { return _folder; }

    QString local_path(const QString& key) const;
    QString url_path(const QString& key) const;
    // The file name stem of a key: the key itself when it is "local" or a user id of
    // [A-Za-z0-9_-]{1,64} (a peer key: "p_" and such an id); any other key becomes a digest
    // ("h." or "p_h." and 40 hex digits), so no key can name a path outside the folder.
    static QString safe_key(const QString& key);
    static bool plain_user_id(QStringView id);
    // Whether a URL is waiting out its back-off after a failed download.
    bool backing_off(const QString& url) const;

    // "webp", "png", "jpg" or "".
    static QString sniff(const QByteArray& bytes);
    // The picture in 8-bit RGBA, a JPEG turned upright; null for bytes of no known format, a
    // decoder error, an empty picture or one beyond the size limits.
    // `reduce` (2, 4 or 8) has a JPEG decoded at that fraction of its size by the decoder
    // itself, far quicker than decoding it whole and scaling it down; other formats ignore it.
    static QImage decode(const QByteArray& bytes, int reduce = 1);
    // The size a picture's header declares (before any EXIF turn), invalid when unknown.
    static QSize declared_size(const QByteArray& bytes);
    // The EXIF orientation of a JPEG (1 to 8), 1 when it has none or is not a JPEG.
    static int exif_orientation(const QByteArray& bytes);
    // True when a JPEG's data reaches the end-of-image marker after its last scan.
    static bool jpeg_complete(const QByteArray& bytes);
    static QImage apply_exif_orientation(const QImage& picture, int orientation);
    // Lossy WebP from quality 0.88 down by 0.1 while above the upload limit and the last
    // quality above 0.4; the last encoding is returned even when it is still too large.
    static QByteArray encode_webp(const QImage& picture);
    // One encoding at a quality from 0 to 1.
    static QByteArray encode_webp_at(const QImage& picture, double quality);

signals:
    void texture_ready(const QString& key);

private:
    void _finished(QNetworkReply* reply, const QString& key, const QString& url, int size);
    bool _ensure_folder() const;
    void _failed(const QString& url);
    void _prune_peers();
    qint64 _now() const;

    QString _folder;
    QPointer<QNetworkAccessManager> _network;
    QStringList _photo_hosts;
    int _timeout_ms = FETCH_TIMEOUT_MS;
    QHash<QString, QImage> _textures;
    QHash<QString, QString> _pending;  // URL -> key
    QString _server_host;
    QSet<QString> _missing;
    std::function<qint64()> _now_ms;
    struct Backoff {
        qint64 until = 0;
        qint64 wait = 0;
    };
    QHash<QString, Backoff> _backoff;  // URL -> when it may be asked again
};

}  // namespace profile
