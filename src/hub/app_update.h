#pragma once

#include <QDate>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

#include <QMessageBox>
class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

namespace hub {

// The app version check, node "AppUpdate": in the app builds it asks the game server's
// "/app-version" which build is current and offers the update in a system dialog, or demands
// it when this build is below the lowest one that still works. An optional update is offered
// at most once a day for the same newest build (app_update.cfg); a required one every time.
class AppUpdate : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "AppUpdate";
    inline static constexpr char DIALOG_NAME[] = "AppUpdateDialog";
    inline static constexpr int APP_CODE = 5;
    inline static constexpr double RECHECK_S = 6 * 3600.0;
    inline static constexpr int HTTP_TIMEOUT_MS = 12000;
    inline static constexpr char NAG_FILE[] = "app_update.cfg";

    struct Options {
        // The tracker's platform ("android", "windows", "linux"); empty: no check at all.
        QString platform;
        QString server_url;
        // Absolute path of the reminder file.
        QString nag_file;
        std::function<double()> now_s;    // wall clock
        std::function<QDate()> today;     // local date
        std::function<bool(const QUrl&)> open_url;
        // The parent of the dialog (the stage) and its look.
        QPointer<QWidget> stage;
        QString dialog_style;
        int build_code = APP_CODE;

        static Options current();
    };

    explicit AppUpdate(QObject* parent = nullptr);
    ~AppUpdate() override;

    // Keeps the options and, on an app platform, runs the first check.
    void setup(Options options);

    static QString http_base(const QString& server_url);
    static QString decide(int build_code, const QJsonObject& record);

    void check();
    // The operating system brought the app back to the foreground.
    void foregrounded();
    // Reads one reply body (the network reply's handler, and tests).
    void take_reply(int http_status, const QByteArray& body);

    QMessageBox* dialog() const { return _dialog; }
    bool required() const { return _required; }
    QJsonObject record() const { return _record; }

signals:
    void dialog_shown();

private:
    void _show();
    void _confirmed();
    void _closed();
    void _finished(QNetworkReply* reply);

    Options _options;
    QNetworkAccessManager* _http = nullptr;
    QPointer<QNetworkReply> _reply;
    QJsonObject _record;
    double _checked_at = 0.0;
    bool _required = false;
    bool _reshow_queued = false;
    QPointer<QMessageBox> _dialog;
};

}  // namespace hub
