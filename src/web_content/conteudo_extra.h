#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "web_content/content_page.h"

class QFile;
class QLabel;
class QNetworkAccessManager;
#include <QNetworkReply>
class QProgressBar;
#include <QWidget>

namespace web_content {

// The extra content pack loader, node "ConteudoExtra". In the browser build the page
// announces one pack that holds what the main pack leaves out; the loader downloads it in
// the background, keeps it in the per-user "conteudo" folder and mounts it beside the
// packaged files (it only adds, never replaces). Other builds carry all their content, so
// there is nothing to load and `ensure` answers at once.
class ConteudoExtra : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "ConteudoExtra";
    inline static constexpr char OVERLAY_NAME[] = "ConteudoEspera";
    inline static constexpr char HTTP_NAME[] = "ConteudoHTTP";
    inline static constexpr char FOLDER[] = "conteudo";
    inline static constexpr char PART_SUFFIX[] = ".baixando";
    inline static constexpr char MOUNT_ROOT[] = ":/conteudo";
    inline static constexpr double FIRST_TRY_S = 2.5;
    inline static constexpr int MAX_TRIES = 3;
    inline static constexpr double RETRY_STEP_S = 2.0;
    inline static constexpr qint64 CHUNK = 1048576;
    inline static constexpr int LAYER = 125;
    inline static constexpr double PROGRESS_LINE_S = 5.0;

    struct Options {
        // The browser page; none in the native build.
        std::shared_ptr<ContentPage> page;
        // The per-user data folder (absolute).
        QString data_dir;
        // Where the wait overlay goes (the stage's window).
        QPointer<QWidget> overlay_parent;
        // The home hub's notice; by default a node "MainHub" offering `show_notice`.
        std::function<void(const QString&, const QString&)> show_notice;
        // Scales every wait (tests shorten them; 1 = the real seconds).
        double time_scale = 1.0;
    };

    explicit ConteudoExtra(QObject* parent = nullptr);
    ~ConteudoExtra() override;

    // Reads the page's announcement and mounts a cached pack or schedules the first try.
    void setup(Options options);

    // Whether the named content ("XEQUE", "MARCHA REAL") is there now: true when the pack is
    // ready or there is no loader.
    static bool ensure(const QString& what);
    // Awaits the content: `then(true)` at once when ready, otherwise after the loader's next
    // `finished`, with the wait overlay showing meanwhile.
    static void ensure(const QString& what, std::function<void(bool)> then);
    static bool ready();

    void start();
    double progress() const;
    int tries() const { return _tries; }
    bool running() const { return _running; }
    QString error_text() const { return _error; }
    QWidget* overlay() const { return _overlay; }
    QString overlay_title() const;

    static bool valid_name(const QString& name);

signals:
    void finished(bool ok);

private:
    void _ensure(const QString& what, std::function<void(bool)> then);
    bool _mount();
    void _try_ended();
    void _show_overlay(const QString& what);
    void _hide_overlay();
    void _tick();
    QString _folder() const;
    QString _pack_path() const;
    QString _part_path() const;

    Options _options;
    QString _name;
    qint64 _size = 0;
    QNetworkAccessManager* _http = nullptr;
    QPointer<QNetworkReply> _reply;
    std::unique_ptr<QFile> _part;
    bool _running = false;
    int _tries = 0;
    QString _error;
    QPointer<QWidget> _overlay;
    QLabel* _title = nullptr;
    QProgressBar* _bar = nullptr;
    QString _what;
    int _waiting = 0;
    QTimer _frame;
    QElapsedTimer _since_line;
};

}  // namespace web_content
