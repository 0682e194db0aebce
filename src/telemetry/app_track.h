#pragma once

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace telemetry {

// The app tracker of the native builds, node "AppTrack": stamps every tracking record with
// the time since the visit started, keeps a bounded queue and POSTs batches of at most 40
// records to the game server's "/t", one request at a time. Nothing is ever resent: a lost
// batch stays lost, which keeps a flaky network from piling up traffic.
//
// The stage makes one on a native tracking platform and hands it to the tracking facade
// (`WebTrack::set_app_track`); it lives as long as the stage.
class AppTrack : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "AppTrack";
    inline static constexpr double BATCH_DELAY_S = 4.0;
    inline static constexpr double FAST_DELAY_S = 0.05;
    inline static constexpr double FOLLOW_UP_DELAY_S = 0.3;
    inline static constexpr double NEW_VISIT_AFTER_S = 1800.0;
    inline static constexpr int QUEUE_LIMIT = 200;
    inline static constexpr int BATCH_LIMIT = 40;
    inline static constexpr double HEARTBEAT_S = 60.0;
    inline static constexpr int HTTP_TIMEOUT_MS = 15000;
    inline static constexpr char VISITOR_FILE[] = "veldor_track.cfg";

    // What the tracker is made with; `current()` is this program.
    struct Options {
        QString platform;
        QString server_url;
        // Monotonic milliseconds and wall-clock seconds.
        std::function<qint64()> now_ms;
        std::function<qint64()> wall_s;
        std::function<QSize()> window_size;
        QString lang;
        QString os;
        QString version;
        // Absolute path of the visitor file.
        QString visitor_file;
        // Runs `update` from a timer of its own; tests step `update` by hand instead.
        bool own_timer = true;

        static Options current();
    };

    // "android" on Android, "windows" on Windows, "linux" on the Linux desktop build, which
    // takes the desktop app's branches; empty elsewhere. A test may put another value in
    // place (an empty text to test builds without a tracker).
    static QString platform();
    static void set_platform(const QString& platform);
    static void reset_platform();

    // Members only; `setup` starts the visit.
    explicit AppTrack(QObject* parent = nullptr);
    // Starts the visit with `options` (once): the visitor id, the "load" record, the request
    // object, the application's pause and quit signals and, if asked, its own timer. Needs an
    // application object.
    void setup(Options options);

    static QString track_url_from(const QString& server_url);
    // Exactly 32 characters, each 0-9 or a-f.
    static bool is_valid_id(const QString& id);
    static QString new_id();

    void push(QJsonObject record);
    void done();
    QJsonObject ids() const;
    qint64 now_ms() const;

    // One frame of `delta` seconds: the batch timer and the heartbeat.
    void update(double delta);
    // The operating system paused the app or its window was asked to close.
    void app_paused();
    void app_resumed();

    // --- read by tests ---
    QString track_url() const { return _track_url; }
    const QList<QJsonObject>& queue() const { return _queue; }
    bool in_flight() const { return _in_flight; }
    double batch_timer() const { return _batch_timer; }
    bool gone() const { return _gone; }

signals:
    // A request ended (whatever its outcome); tests wait on it.
    void request_finished();

private:
    void _start_visit();
    void _send();
    void _finished(QNetworkReply* reply);
    QJsonObject _device() const;

    Options _options;
    QString _track_url;
    QString _vid;
    QString _sid;
    QList<QJsonObject> _queue;
    bool _first_sent = false;
    QString _last_screen;
    QString _last_button;
    bool _load_reported = false;
    bool _gone = false;
    qint64 _paused_at_s = 0;
    qint64 _visit_start_ms = 0;
    double _batch_timer = -1.0;
    bool _in_flight = false;
    double _heartbeat = 0.0;
    QNetworkAccessManager* _http = nullptr;
    QElapsedTimer _own_clock;
};

}  // namespace telemetry
