/*
 * Runs as a chain of steps on the event loop: start() requests the manifest, _manifest_answer()
 * decides whether a pack is needed, _pack_answer() checks and installs the download, and _finish()
 * mounts what is on disk and opens the main scene. A step that fails or has nothing to do goes
 * straight to _finish(), which acts only on its first call. _reply holds the request in flight,
 * first the manifest and then the pack, and _done stops late answers. An installed patch is a pack
 * plus a record of its base, id and digest, and the two must agree before it is mounted.
 */
#include "app_boot/boot.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QResource>
#include <QUrl>

#include "platform/asset_locator.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"
#include "ui_kit/outline_label.h"

namespace app_boot {

namespace {

const QColor BACKGROUND = QColor::fromRgbF(0.03f, 0.02f, 0.015f);

// The pack registered last, so a later mount replaces it rather than stacking.
QString& registered_pack()
{
    static QString path;
    return path;
}

// Gives the digest as 64 lower-case hex digits, or an empty string when the file cannot be opened
// or read. The file is hashed through the device, so a large pack is not loaded whole.
QString sha256_of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return {};
    return QString::fromLatin1(hash.result().toHex());
}

// An empty path serves as an unmount: the old pack is released, the new registration fails and the
// result is false.
bool mount(const QString& path)
{
    const QString root = QString::fromLatin1(Boot::MOUNT_ROOT).mid(1);
    if (!registered_pack().isEmpty()) {
        // Qt releases a resource only for the same file and root it was registered with, which is
        // why the path is remembered.
        QResource::unregisterResource(registered_pack(), root);
        registered_pack().clear();
    }
    if (!QResource::registerResource(path, root)) return false;
    registered_pack() = path;
    return true;
}

}  // namespace

QString Boot::manifest_url_default()
{
    return QStringLiteral(VELDOR_STATIC_HOST) + QString::fromLatin1(MANIFEST_PATH);
}

Boot::Options Boot::Options::current()
{
    Options o;
    const QString data = platform::DataDir::path();
    // Without a data folder dir stays empty, and start() then finishes without sending a request.
    o.dir = data.isEmpty() ? QString() : QDir(data).filePath(QString::fromLatin1(DIR));
    o.manifest_url = manifest_url_default();
    o.unix_now_s = [] { return QDateTime::currentSecsSinceEpoch(); };
    return o;
}

Boot::Boot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Boot"));
    // A centred line of text with a dark outline around its letters.
    auto* status = new ui_kit::OutlineLabel(this);
    status->set_color(QColor(0xf4, 0xea, 0xd2));
    status->set_outline(QColor(0x1a, 0x0f, 0x04), 3);
    _status = status;
    _status->setObjectName(QStringLiteral("BootStatus"));
    _status->setAlignment(Qt::AlignCenter);
    QFont font = _status->font();
    font.setPixelSize(22);
    _status->setFont(font);
    _bar = new QProgressBar(this);
    _bar->setObjectName(QStringLiteral("BootProgress"));
    _bar->setRange(0, 100);
    _bar->setTextVisible(false);
    _bar->hide();
    _give_up.setSingleShot(true);
    // Once a pack download has begun this timer does nothing; the download's own time-out limits
    // the wait from there.
    connect(&_give_up, &QTimer::timeout, this, [this] {
        if (!downloading()) _finish();
    });
    _frame.setInterval(16);
    connect(&_frame, &QTimer::timeout, this, &Boot::_progress);
    const QString splash =
        platform::AssetLocator().path(QStringLiteral("branding/android/splash_portrait_tall.png"));
    if (!splash.isEmpty()) _splash.load(splash);
}

Boot::~Boot()
{
    if (_reply) _reply->abort();
}

// 15,000,000 bytes give 100 s; 3,000,000 would give 20 and are raised to 30; 60,000,000 would give
// 400 and are cut to 180.
int Boot::download_timeout_s(qint64 size)
{
    return int(std::clamp<qint64>(size / 150000, 30, 180));
}

QString Boot::_path(const char* name) const
{
    return QDir(_options.dir).filePath(QString::fromLatin1(name));
}

// A missing file and a file without a "patch" section both give an empty map, which callers treat
// as nothing installed.
QVariantMap Boot::installed(const QString& dir)
{
    const QString path = QDir(dir).filePath(QString::fromLatin1(CFG));
    if (!QFile::exists(path)) return {};
    platform::IniSettings cfg(path);
    if (!cfg.has_section(QStringLiteral("patch"))) return {};
    return {{QStringLiteral("base"), cfg.int_value(QStringLiteral("patch"), QStringLiteral("base"))},
            {QStringLiteral("id"), cfg.string_value(QStringLiteral("patch"), QStringLiteral("id"))},
            {QStringLiteral("sha256"),
             cfg.string_value(QStringLiteral("patch"), QStringLiteral("sha256"))}};
}

bool Boot::_good_address(const QString& url) const
{
    if (url.startsWith(QLatin1String("https://"))) return true;
    return !_options.require_https && url.startsWith(QLatin1String("http://"));
}

void Boot::_remove_patch() const
{
    // The pack is unmounted before its file is deleted, so no resource stays registered on a
    // removed file.
    if (registered_pack() == _path(PACK)) mount(QString());
    QFile::remove(_path(PACK));
    QFile::remove(_path(CFG));
}

void Boot::start(Options options)
{
    _options = std::move(options);
    if (!_options.unix_now_s) _options.unix_now_s = [] { return QDateTime::currentSecsSinceEpoch(); };
    _since_start.start();
    // 1: the splash is drawn by paintEvent; the status line starts empty.
    _status->clear();
    _layout();
    // 2
    QDir().mkpath(_options.dir);
    // 3: a manifest address beside the pack wins when it is a valid one.
    QString url = _options.manifest_url;
    QFile side(_path(MANIFEST_FILE));
    if (side.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(side.readAll()).trimmed();
        if (text.startsWith(QLatin1String("https://"))) url = text;
    }
    _http = new QNetworkAccessManager(this);
    if (_options.dir.isEmpty() || !_good_address(url)) {
        _finish();
        return;
    }
    // The changing time value makes each address new, so a cache along the way does not answer
    // with an old manifest.
    QUrl address(url + QStringLiteral("?t=") + QString::number(_options.unix_now_s()));
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    _reply = _http->get(request);
    if (!_reply) {
        _finish();
        return;
    }
    // The reply may be deleted before the timer fires, so the timer holds a QPointer that turns
    // null. Aborting a running reply emits finished, and _manifest_answer() then sees the error.
    QPointer<QNetworkReply> manifest = _reply;
    QTimer::singleShot(_options.manifest_timeout_ms, this, [manifest] {
        if (manifest && manifest->isRunning()) manifest->abort();
    });
    connect(_reply, &QNetworkReply::finished, this, &Boot::_manifest_answer);
    // 4
    _give_up.start(_options.give_up_ms);
}

void Boot::_manifest_answer()
{
    QNetworkReply* reply = _reply;
    if (!reply) return;
    reply->deleteLater();
    if (_done) return;
    // 1
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) return _finish();
    // 2
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    if (!doc.isObject()) return _finish();
    _manifest = doc.object();
    // 3
    if (_manifest.value(QStringLiteral("base")).toInt(0) != BASE_CODE) return _finish();
    const QString id = _manifest.value(QStringLiteral("id")).toString();
    // 4: an empty id withdraws the patch.
    if (id.isEmpty()) {
        _remove_patch();
        return _finish();
    }
    // 5: already installed; verified again at the finish.
    const QVariantMap have = installed();
    // The file is checked too, because a record can remain without its pack when the rename after
    // a download fails.
    if (have.value(QStringLiteral("id")).toString() == id &&
        have.value(QStringLiteral("base")).toInt() == BASE_CODE && QFile::exists(_path(PACK)))
        return _finish();
    // 6
    const QString url = _manifest.value(QStringLiteral("url")).toString();
    // A SHA-256 digest in hex is 64 characters long, so another length could never match.
    if (!_good_address(url) || _manifest.value(QStringLiteral("sha256")).toString().size() != 64)
        return _finish();
    // 7: the pack streams to "download.pck".
    _download_started_ms = std::max<qint64>(1, _since_start.elapsed());
    _status->setText(QString::fromUtf8(STATUS_TEXT));
    _bar->setValue(0);
    _bar->show();
    QFile::remove(_path(DOWNLOAD));
    _download = std::make_unique<QFile>(_path(DOWNLOAD));
    if (!_download->open(QIODevice::WriteOnly)) {
        _download.reset();
        return _finish();
    }
    _reply = _http->get(QNetworkRequest(QUrl(url)));
    if (!_reply) return _finish();
    // A missing size becomes 0, which gives the shortest time-out of 30 s.
    const qint64 size = qint64(_manifest.value(QStringLiteral("size")).toDouble(0));
    const int timeout_ms =
        int(download_timeout_s(size) * 1000 * _options.download_timeout_scale);
    QPointer<QNetworkReply> pack = _reply;
    QTimer::singleShot(timeout_ms, this, [pack] {
        if (pack && pack->isRunning()) pack->abort();
    });
    // Each chunk goes to disk as it arrives, so the pack does not pile up in memory.
    connect(_reply, &QNetworkReply::readyRead, this, [this, pack] {
        if (pack && _download) _download->write(pack->readAll());
    });
    connect(_reply, &QNetworkReply::finished, this, &Boot::_pack_answer);
    _frame.start();
}

// With a size of 2,000,000 and 500,000 bytes written the bar shows 25. The manifest's size comes
// before the Content-Length header; an unknown total of 0 is divided as 1, and the clamp keeps the
// bar within 100.
void Boot::_progress()
{
    if (!_reply || !_download) return;
    const qint64 announced = _reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    const qint64 total = _manifest.contains(QStringLiteral("size"))
                             ? qint64(_manifest.value(QStringLiteral("size")).toDouble())
                             : announced;
    const qint64 got = _download->size();
    _bar->setValue(int(std::clamp<qint64>(100 * got / std::max<qint64>(1, total), 0, 100)));
}

void Boot::_pack_answer()
{
    QNetworkReply* reply = _reply;
    if (!reply) return;
    reply->deleteLater();
    if (_done) return;
    _frame.stop();
    if (_download) {
        // Bytes still in the reply are written first, and the file is closed so that the hash
        // below reads all of it.
        _download->write(reply->readAll());
        _download->close();
        _download.reset();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Lower-cased because sha256_of() returns lower-case digits and the comparison is
    // case-sensitive.
    const QString want = _manifest.value(QStringLiteral("sha256")).toString().toLower();
    // 1: only a complete, verified download replaces the installed pack.
    if (reply->error() == QNetworkReply::NoError && status == 200 &&
        sha256_of(_path(DOWNLOAD)) == want) {
        if (registered_pack() == _path(PACK)) mount(QString());
        // QFile::rename() does not overwrite an existing file, so the old pack has to go first.
        QFile::remove(_path(PACK));
        if (QFile::rename(_path(DOWNLOAD), _path(PACK))) {
            // The record is written only after the new pack is in place, so it never names a pack
            // that was not installed.
            QFile::remove(_path(CFG));
            platform::IniSettings cfg(_path(CFG));
            cfg.set_value(QStringLiteral("patch"), QStringLiteral("base"), BASE_CODE);
            cfg.set_value(QStringLiteral("patch"), QStringLiteral("id"),
                          _manifest.value(QStringLiteral("id")).toString());
            cfg.set_value(QStringLiteral("patch"), QStringLiteral("sha256"), want);
        }
    }
    // 2
    QFile::remove(_path(DOWNLOAD));
    // 3
    _finish();
}

void Boot::_finish()
{
    // 1
    if (_done) return;
    _done = true;
    _give_up.stop();
    _frame.stop();
    if (_reply && _reply->isRunning()) {
        QNetworkReply* reply = _reply;
        // Cleared before abort(), which emits finished at once; the answer slots then find no
        // reply and return.
        _reply = nullptr;
        reply->abort();
        reply->deleteLater();
    }
    _download.reset();
    QFile::remove(_path(DOWNLOAD));
    // 2-3: the installed pack is checked against its record before every mount.
    const QVariantMap have = installed();
    if (!have.isEmpty() && have.value(QStringLiteral("base")).toInt() == BASE_CODE &&
        QFile::exists(_path(PACK))) {
        const QString want = have.value(QStringLiteral("sha256")).toString();
        // An empty digest is refused first, since sha256_of() also returns an empty string for an
        // unreadable file and the two would compare equal.
        if (!want.isEmpty() && sha256_of(_path(PACK)) == want && mount(_path(PACK))) {
            _mounted_id = have.value(QStringLiteral("id")).toString();
            qInfo().noquote() << QStringLiteral("[patch] aplicado: ") + _mounted_id;
        } else {
            // With pack and record both gone, the next start sees nothing installed and can
            // download the patch again.
            _remove_patch();
        }
    } else if (QFile::exists(_path(PACK))) {
        // This pack has no readable record or belongs to another base, so it is deleted instead of
        // mounted.
        _remove_patch();
    }
    emit finished();
    // 4: at the end of the current frame.
    QTimer::singleShot(0, this, [this] {
        if (_options.open_main) _options.open_main();
    });
}

void Boot::_layout()
{
    const int w = width();
    const int h = height();
    _status->setGeometry(0, h - 120, w, 40);
    // The bar keeps 60 pixels free on each side; a window narrower than 120 gives width 0 rather
    // than a negative one.
    _bar->setGeometry(60, h - 70, std::max(0, w - 120), 14);
}

void Boot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _layout();
}

void Boot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), BACKGROUND);
    if (_splash.isNull()) return;
    // Cover the screen, keeping the picture's proportions.
    const QSizeF scaled = QSizeF(_splash.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    // The overflow is split evenly: a 1080x2400 picture on a 1080x1920 screen starts at y = -240
    // and loses 240 pixels at the top and at the bottom.
    const QRectF target((width() - scaled.width()) / 2.0, (height() - scaled.height()) / 2.0,
                        scaled.width(), scaled.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, _splash);
}

}  // namespace app_boot
