/*
 * Queues tracking records for a visit and posts them in batches, with one request under way at a
 * time. `push` stamps a record, queues it and arms a countdown; `update` runs that countdown and
 * calls `_send`; `_finished` frees the slot and arms a short follow-up while records remain.
 * `setup` has to run before any of these, because it fills in the clocks they read and creates the
 * request object. Suspending or quitting closes the visit with an exit record, and coming back
 * either continues it or opens a new one.
 */
#include "telemetry/app_track.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <optional>

#include "account/account_rules.h"
#include "online/endpoint.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"

namespace telemetry {

namespace {

// Unset and empty are different states: an empty override still wins in `platform()`, while an
// unset one lets the built-in name through.
std::optional<QString>& platform_override()
{
    static std::optional<QString> value;
    return value;
}

QString builtin_platform()
{
#if defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return {};
#endif
}

// The first visible window with a width wins, then the primary screen. Without a GUI application
// the result is a default QSize, whose width and height are -1.
QSize window_size_now()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (QWindow* w : app->topLevelWindows())
            if (w->isVisible() && w->width() > 0) return w->size();
        if (QScreen* s = app->primaryScreen()) return s->size();
    }
    return {};
}

}  // namespace

AppTrack::Options AppTrack::Options::current()
{
    Options o;
    o.platform = AppTrack::platform();
    o.server_url = online::Endpoint::server_url();
    o.now_ms = [] {
        // Static, so the options of every `current()` call share one clock; it starts at the first
        // reading.
        static QElapsedTimer t;
        if (!t.isValid()) t.start();
        return t.elapsed();
    };
    o.wall_s = [] { return QDateTime::currentSecsSinceEpoch(); };
    o.window_size = window_size_now;
    // Keeps the language part of the locale name: "pt_BR" becomes "pt".
    o.lang = QLocale::system().name().section(QLatin1Char('_'), 0, 0);
    o.os = QSysInfo::productVersion().section(QLatin1Char('.'), 0, 0);
    o.version = QCoreApplication::applicationVersion();
    o.visitor_file = platform::DataDir::file(QString::fromLatin1(VISITOR_FILE));
    return o;
}

QString AppTrack::platform()
{
    return platform_override().value_or(builtin_platform());
}

void AppTrack::set_platform(const QString& platform)
{
    platform_override() = platform;
}

void AppTrack::reset_platform()
{
    platform_override().reset();
}

// An empty base gives an empty address, and `_send` then returns at once, so records stay in the
// queue up to its limit.
QString AppTrack::track_url_from(const QString& server_url)
{
    const QString base = account::AccountRules::http_base(server_url);
    return base.isEmpty() ? QString() : base + QStringLiteral("/t");
}

bool AppTrack::is_valid_id(const QString& id)
{
    if (id.size() != 32) return false;
    for (QChar c : id)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

// 16 random bytes become 32 lowercase hex digits, the form `is_valid_id` accepts.
QString AppTrack::new_id()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex());
}

AppTrack::AppTrack(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void AppTrack::setup(Options options)
{
    if (_http) return;  // set up once
    _options = std::move(options);
    // Started before the fallback below is installed, since that fallback and the timer's step
    // both read it.
    _own_clock.start();
    if (!_options.now_ms) _options.now_ms = [this] { return _own_clock.elapsed(); };
    if (!_options.wall_s) _options.wall_s = [] { return QDateTime::currentSecsSinceEpoch(); };

    // 1-2: the visit clock and the track address.
    _visit_start_ms = _options.now_ms();
    _track_url = track_url_from(_options.server_url);
    // 3: the visitor id, kept across runs.
    platform::IniSettings file(_options.visitor_file);
    _vid = file.string_value(QStringLiteral("track"), QStringLiteral("vid"));
    // A missing or malformed id is replaced and stored under the same key, so the next run finds a
    // valid one.
    if (!is_valid_id(_vid)) {
        _vid = new_id();
        file.set_value(QStringLiteral("track"), QStringLiteral("vid"), _vid);
    }
    // 4-5: the visit.
    _sid = new_id();
    // Queued before the request object exists. This works because `push` does not send; the batch
    // leaves on a later `update`.
    push({{QStringLiteral("k"), QStringLiteral("load")}, {QStringLiteral("n"), QStringLiteral("start")}});

    // 6: one request object, kept running while the game is paused.
    _http = new QNetworkAccessManager(this);
    // Ends a stalled request, which would otherwise keep `_in_flight` set and hold back the
    // batches behind it.
    _http->setTransferTimeout(HTTP_TIMEOUT_MS);
    connect(_http, &QNetworkAccessManager::finished, this, &AppTrack::_finished);

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Inactive and hidden states are ignored, so losing the focus alone does not end the
        // visit.
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationSuspended)
                        app_paused();
                    else if (state == Qt::ApplicationActive)
                        app_resumed();
                });
    }
    // Closing the program counts as leaving it.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &AppTrack::app_paused);
    if (_options.own_timer) {
        auto* timer = new QTimer(this);
        timer->setInterval(50);
        auto last = std::make_shared<qint64>(_own_clock.elapsed());
        // Steps by the time that really passed, not by the nominal 50 ms, so late ticks do not
        // slow the countdown.
        connect(timer, &QTimer::timeout, this, [this, last] {
            const qint64 now = _own_clock.elapsed();
            update(double(now - *last) / 1000.0);
            *last = now;
        });
        timer->start();
    }
}

qint64 AppTrack::now_ms() const
{
    return _options.now_ms() - _visit_start_ms;
}

QJsonObject AppTrack::ids() const
{
    return {{QStringLiteral("sid"), _sid}, {QStringLiteral("vid"), _vid}};
}

void AppTrack::push(QJsonObject record)
{
    // 1
    if (record.isEmpty()) return;
    // Replaces any "t" the caller supplied. The time counts from the visit start, which
    // `app_resumed` moves when it opens a new visit.
    record.insert(QStringLiteral("t"), double(now_ms()));
    const QString kind = record.value(QStringLiteral("k")).toString();
    // 2-3
    if (kind == QLatin1String("screen")) {
        const QString label = record.value(QStringLiteral("n")).toString();
        // Drops a repeat of the latest screen before it is queued. The sequence A, A, B, A
        // therefore queues A, B, A.
        if (label == _last_screen) return;
        _last_screen = label;
    } else if (kind == QLatin1String("click")) {
        const QString n = record.value(QStringLiteral("n")).toString();
        // Remembers the button's name, or its id when the name is empty, for the exit record.
        _last_button = n.isEmpty() ? record.value(QStringLiteral("id")).toString() : n;
        if (record.value(QStringLiteral("s")).toString().isEmpty())
            record.insert(QStringLiteral("s"), _last_screen);
    }
    // 4
    _queue.append(record);
    // Drops the oldest records first: with 201 queued, the first one goes.
    if (_queue.size() > QUEUE_LIMIT) _queue.remove(0, _queue.size() - QUEUE_LIMIT);
    // 5
    if (_batch_timer < 0.0) {
        const bool fast = kind == QLatin1String("load") || kind == QLatin1String("exit");
        _batch_timer = fast ? FAST_DELAY_S : BATCH_DELAY_S;
    }
}

void AppTrack::done()
{
    // Reported once per object; a new visit after a long pause does not clear the flag.
    if (_load_reported) return;
    _load_reported = true;
    // Rounds to tenths of a second: 3270 ms gives 32.7, rounds to 33 and is sent as 3.3.
    const double seconds = std::round(double(now_ms()) / 100.0) / 10.0;
    push({{QStringLiteral("k"), QStringLiteral("load")},
          {QStringLiteral("n"), QStringLiteral("done")},
          {QStringLiteral("v"), seconds}});
}

void AppTrack::update(double delta)
{
    if (delta < 0.0) delta = 0.0;
    if (_batch_timer >= 0.0) {
        _batch_timer -= delta;
        // Fires below zero, not at it: 0.05 s left and a step of 0.05 s leave 0, and the next
        // positive step sends.
        if (_batch_timer < 0.0) {
            // Marked idle before sending. If a request is still under way, `_send` leaves the
            // queue as it is and `_finished` sees the idle timer and arms the follow-up.
            _batch_timer = -1.0;
            _send();
        }
    }
    _heartbeat += delta;
    if (_heartbeat >= HEARTBEAT_S) {
        // Starts from zero without carrying the excess, so one long step gives a single heartbeat.
        _heartbeat = 0.0;
        push({{QStringLiteral("k"), QStringLiteral("hb")}});
    }
}

void AppTrack::app_paused()
{
    // Suspending and then quitting both arrive here; the flag keeps the second from adding another
    // exit record.
    if (_gone) return;
    _gone = true;
    // The pause is measured on the wall clock, because a monotonic clock may stand still while the
    // device sleeps.
    _paused_at_s = _options.wall_s();
    push({{QStringLiteral("k"), QStringLiteral("exit")},
          {QStringLiteral("s"), _last_screen},
          {QStringLiteral("b"), _last_button}});
    // Sends at once instead of waiting for a countdown, since the process may be frozen or ended
    // before the next `update`.
    _batch_timer = -1.0;
    _send();
}

void AppTrack::app_resumed()
{
    if (!_gone) return;
    _gone = false;
    // A pause of exactly 1800 s still continues the visit; 1801 s opens a new one. The visitor id
    // is kept, and clearing `_first_sent` makes the next batch describe the device again. The
    // visit start is moved before `push`, so the "start" record is stamped from the new start.
    if (double(_options.wall_s() - _paused_at_s) > NEW_VISIT_AFTER_S) {
        _sid = new_id();
        _visit_start_ms = _options.now_ms();
        _first_sent = false;
        push({{QStringLiteral("k"), QStringLiteral("load")},
              {QStringLiteral("n"), QStringLiteral("start")}});
    } else {
        push({{QStringLiteral("k"), QStringLiteral("back")}});
    }
}

QJsonObject AppTrack::_device() const
{
    const QSize size = _options.window_size ? _options.window_size() : QSize();
    return {{QStringLiteral("w"), size.width()},
            {QStringLiteral("h"), size.height()},
            {QStringLiteral("lang"), _options.lang},
            {QStringLiteral("app"), _options.platform},
            {QStringLiteral("os"), _options.os},
            {QStringLiteral("v"), _options.version}};
}

void AppTrack::_send()
{
    // 1
    if (_track_url.isEmpty() || _queue.isEmpty() || _in_flight) return;
    // 2
    const qsizetype count = std::min<qsizetype>(_queue.size(), BATCH_LIMIT);
    QJsonArray records;
    for (qsizetype i = 0; i < count; ++i) records.append(_queue.at(i));
    // Removed before the post, so a failed request has nothing to put back.
    _queue.remove(0, count);
    QJsonObject body{{QStringLiteral("sid"), _sid},
                     {QStringLiteral("vid"), _vid},
                     {QStringLiteral("st"), double(now_ms())},
                     {QStringLiteral("e"), records}};
    // The first batch of a visit also carries "u" and the device block. The flag is set when the
    // batch is built, whether or not it arrives.
    if (!_first_sent) {
        body.insert(QStringLiteral("u"), QJsonObject{{QStringLiteral("s"), QString()},
                                                     {QStringLiteral("c"), QString()},
                                                     {QStringLiteral("m"), QString()},
                                                     {QStringLiteral("fb"), false}});
        body.insert(QStringLiteral("d"), _device());
        _first_sent = true;
    }
    // 3
    QNetworkRequest request{QUrl(_track_url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain"));
    request.setRawHeader(QByteArrayLiteral("x-veldor-app"), _options.platform.toUtf8());
    request.setTransferTimeout(HTTP_TIMEOUT_MS);
    _in_flight = true;
    QNetworkReply* reply =
        _http->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    // 4: a request that cannot start loses its batch.
    if (!reply) _in_flight = false;
}

void AppTrack::_finished(QNetworkReply* reply)
{
    // 5: whatever the outcome, the reply is not read and the batch is never sent again.
    reply->deleteLater();
    _in_flight = false;
    // A countdown armed by `push` during the request keeps its own time; the shorter delay applies
    // when none is running.
    if (!_queue.isEmpty() && _batch_timer < 0.0) _batch_timer = FOLLOW_UP_DELAY_S;
    emit request_finished();
}

}  // namespace telemetry
