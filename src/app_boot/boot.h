#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

class QFile;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;

namespace app_boot {

// The first screen of the Android build. Before the main scene opens it asks the static
// host's manifest whether a data patch exists for this build's base, downloads a new one,
// checks its SHA-256 and mounts the installed pack over the packaged files. A pack is a Qt
// resource file: data only, never code. Whatever fails, the loader ends by opening the main
// scene, with the last patch that still verifies, or with the packaged files alone.
class Boot : public QWidget {
    Q_OBJECT

public:
    inline static constexpr int BASE_CODE = 5;
    inline static constexpr char MANIFEST_PATH[] = "/app/patch-android.json";
    inline static constexpr char MAIN[] = "stage/stage";
    inline static constexpr char DIR[] = "patch";
    inline static constexpr char PACK[] = "patch.pck";
    inline static constexpr char CFG[] = "patch.cfg";
    inline static constexpr char DOWNLOAD[] = "download.pck";
    inline static constexpr char MANIFEST_FILE[] = "manifest_url.txt";
    // Where the installed pack's files appear; an asset locator puts it before its roots.
    inline static constexpr char MOUNT_ROOT[] = ":/veldor_patch";
    inline static constexpr int MANIFEST_TIMEOUT_MS = 8000;
    inline static constexpr int GIVE_UP_MS = 9000;
    inline static constexpr char STATUS_TEXT[] = "Atualizando o jogo…";

    static QString manifest_url_default();

    struct Options {
        // The patch folder (absolute); the per-user "patch" folder by default.
        QString dir;
        QString manifest_url;
        std::function<qint64()> unix_now_s;
        // Opens the main scene; the loader's last act.
        std::function<void()> open_main;
        int manifest_timeout_ms = MANIFEST_TIMEOUT_MS;
        int give_up_ms = GIVE_UP_MS;
        // Scales the pack time-out (tests shorten it; 1 = the real seconds).
        double download_timeout_scale = 1.0;
        // Addresses must be https; a test against a plain loopback host turns this off.
        bool require_https = true;

        static Options current();
    };

    explicit Boot(QWidget* parent = nullptr);
    ~Boot() override;

    // Starts the loader: the splash, the folder, the manifest request and the give-up timer.
    void start(Options options);

    // What "patch.cfg" says is installed: base, id, sha256; empty when it cannot be read.
    static QVariantMap installed(const QString& dir);
    QVariantMap installed() const { return installed(_options.dir); }

    // clamp(size / 150000, 30, 180) seconds.
    static int download_timeout_s(qint64 size);

    bool done() const { return _done; }
    bool downloading() const { return _download_started_ms > 0; }
    // The id mounted at the finish; empty when the packaged files alone are used.
    QString mounted_id() const { return _mounted_id; }
    QLabel* status_label() const { return _status; }
    QProgressBar* progress_bar() const { return _bar; }

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _manifest_answer();
    void _pack_answer();
    void _progress();
    void _finish();
    bool _good_address(const QString& url) const;
    QString _path(const char* name) const;
    void _remove_patch() const;
    void _layout();

    Options _options;
    QNetworkAccessManager* _http = nullptr;
    QPointer<QNetworkReply> _reply;
    std::unique_ptr<QFile> _download;
    QJsonObject _manifest;
    qint64 _download_started_ms = 0;
    bool _done = false;
    QString _mounted_id;
    QElapsedTimer _since_start;
    QTimer _give_up;
    QTimer _frame;
    QLabel* _status = nullptr;
    QProgressBar* _bar = nullptr;
    QImage _splash;
};

}  // namespace app_boot
