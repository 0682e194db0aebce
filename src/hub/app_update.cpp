/*
 * Asks the game server which build is current and shows one reusable dialog when this build is
 * behind. setup() must come first: it stores the options and creates the network manager that
 * check() needs. A reply then runs through _finished() to take_reply(), which keeps the platform's
 * record, lets decide() judge it and calls _show(). _required, set from that verdict, decides
 * whether the dialog can be put off, whether it comes back after closing and what foregrounded()
 * does.
 */
#include "hub/app_update.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "account/account_rules.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"

namespace hub {

namespace {

// A missing member, a string such as "7" or a fraction reads as 0, so a record without "min" or
// "latest" does not ask a positive build code to update.
int int_of(const QJsonObject& record, const char* key)
{
    return record.value(QLatin1String(key)).toInt(0);
}

}  // namespace

// Leaves platform and server_url empty. The caller must fill in both, since setup() stops on an
// empty platform and check() on an empty server origin.
AppUpdate::Options AppUpdate::Options::current()
{
    Options o;
    o.nag_file = platform::DataDir::file(QString::fromLatin1(NAG_FILE));
    o.now_s = [] { return double(QDateTime::currentSecsSinceEpoch()); };
    o.today = [] { return QDate::currentDate(); };
    o.open_url = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return o;
}

AppUpdate::AppUpdate(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

// The dialog's parent is the stage, not this object, so it has to be deleted here. If the stage
// went first the QPointer is already null, and deleting null does nothing.
AppUpdate::~AppUpdate()
{
    delete _dialog.data();
}

void AppUpdate::setup(Options options)
{
    _options = std::move(options);
    // The clocks get defaults because check(), foregrounded() and take_reply() call them without
    // testing for an empty function.
    if (!_options.now_s) _options.now_s = [] { return double(QDateTime::currentSecsSinceEpoch()); };
    if (!_options.today) _options.today = [] { return QDate::currentDate(); };
    // Without a platform _http stays null, which turns every later check() into a no-op.
    if (_options.platform.isEmpty()) return;
    _http = new QNetworkAccessManager(this);
    _http->setTransferTimeout(HTTP_TIMEOUT_MS);
    connect(_http, &QNetworkAccessManager::finished, this, &AppUpdate::_finished);
    // The cast gives null under a plain QCoreApplication; returns to the foreground are then
    // simply not watched.
    if (auto* app = qobject_cast<QGuiApplication*>(QGuiApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive) foregrounded();
                });
    }
    check();
}

QString AppUpdate::http_base(const QString& server_url)
{
    return account::AccountRules::http_base(server_url);
}

// The address is tested first: without an https "url" there is nothing to offer, whatever the
// numbers say. For build 5, min 6 gives "required", min 3 with latest 7 gives "optional", and min
// 5 with latest 5 gives an empty verdict.
QString AppUpdate::decide(int build_code, const QJsonObject& record)
{
    if (!record.value(QStringLiteral("url")).toString().startsWith(QLatin1String("https://")))
        return {};
    if (build_code < int_of(record, "min")) return QStringLiteral("required");
    if (build_code < int_of(record, "latest")) return QStringLiteral("optional");
    return {};
}

void AppUpdate::check()
{
    if (!_http) return;
    const QString origin = http_base(_options.server_url);
    if (origin.isEmpty()) return;
    // Stamped when the request is sent, not when it is answered, so a failed check also waits
    // RECHECK_S before foregrounded() tries again.
    _checked_at = _options.now_s();
    // At most one request is in flight. The aborted one still reaches _finished(), which drops it
    // because its error is set.
    if (_reply) _reply->abort();
    QNetworkRequest request{QUrl(origin + QStringLiteral("/app-version"))};
    request.setTransferTimeout(HTTP_TIMEOUT_MS);
    _reply = _http->get(request);
}

void AppUpdate::_finished(QNetworkReply* reply)
{
    // The reply is still emitting its signal here, so it may only be deleted later, from the event
    // loop.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) return;
    take_reply(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
}

void AppUpdate::take_reply(int http_status, const QByteArray& body)
{
    // 1-2
    if (_options.platform.isEmpty() || http_status != 200) return;
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject()) return;
    const QJsonValue member = doc.object().value(_options.platform);
    if (!member.isObject()) return;
    // Stored before the verdict, so record() also describes a build that needs no update.
    _record = member.toObject();
    // 3-4
    const QString verdict = decide(_options.build_code, _record);
    if (verdict.isEmpty()) return;
    _required = verdict == QLatin1String("required");
    // 5: an optional update once a day for the same newest build.
    if (!_required) {
        // The file holds the last offered build and day. If 7 was offered today, another reply
        // with 7 stops here, while 8 today or 7 tomorrow is shown. The default -1 stands for no
        // reminder yet.
        platform::IniSettings nag(_options.nag_file);
        const int latest = int_of(_record, "latest");
        const QString today = _options.today().toString(Qt::ISODate);
        if (nag.int_value(QStringLiteral("nag"), QStringLiteral("code"), -1) == latest &&
            nag.string_value(QStringLiteral("nag"), QStringLiteral("day")) == today)
            return;
        // Written before the dialog opens, so the offer counts for today even if the player closes
        // it without choosing.
        nag.set_value(QStringLiteral("nag"), QStringLiteral("code"), latest);
        nag.set_value(QStringLiteral("nag"), QStringLiteral("day"), today);
    }
    _show();
}

void AppUpdate::foregrounded()
{
    if (_options.platform.isEmpty()) return;
    // A required update is already known, so the dialog is brought back from the stored record
    // without asking the server again.
    if (_required) {
        // On the desktop every return of focus counts; an open dialog stays as it is.
        if (!_dialog || !_dialog->isVisible()) _show();
    } else if (_options.now_s() - _checked_at > RECHECK_S) {
        check();
    }
}

void AppUpdate::_show()
{
    // The dialog is built once and kept; the text, the "Depois" button and the width are set again
    // on each call, because the verdict may have changed.
    if (!_dialog) {
        _dialog = new QMessageBox(_options.stage);
        _dialog->setObjectName(QString::fromLatin1(DIALOG_NAME));
        _dialog->setWindowModality(Qt::NonModal);
        _dialog->setWindowTitle(QStringLiteral("VELDOR RIVORU"));
        _dialog->setText(QString());
        // Plain text keeps a version name received from the server from being read as markup.
        _dialog->setTextFormat(Qt::PlainText);
        if (!_options.dialog_style.isEmpty()) _dialog->setStyleSheet(_options.dialog_style);
        auto* ok = _dialog->addButton(QStringLiteral("ATUALIZAR"), QMessageBox::AcceptRole);
        ok->setObjectName(QStringLiteral("AppUpdateConfirm"));
        auto* later = _dialog->addButton(QStringLiteral("Depois"), QMessageBox::RejectRole);
        later->setObjectName(QStringLiteral("AppUpdateLater"));
        // A button press can reach _closed() twice, from here and from finished; _reshow_queued
        // lets only one of them queue a new showing.
        connect(_dialog, &QMessageBox::buttonClicked, this, [this, ok](QAbstractButton* b) {
            if (b == ok) _confirmed();
            _closed();
        });
        connect(_dialog, &QMessageBox::finished, this, &AppUpdate::_closed);
    }
    const QString name = _record.value(QStringLiteral("name")).toString();
    QString text;
    if (_required) {
        text = QStringLiteral("Saiu uma versão nova do VELDOR Rivoru e esta não funciona mais.\n\n"
                              "Toque em ATUALIZAR para baixar e instalar a nova.");
    } else {
        text = QStringLiteral("Saiu uma versão nova do VELDOR Rivoru");
        if (!name.isEmpty()) text += QStringLiteral(" (") + name + QStringLiteral(")");
        text += QStringLiteral(".\n\nToque em ATUALIZAR para baixar e instalar.");
    }
    _dialog->setText(text);
    for (QAbstractButton* b : _dialog->buttons())
        if (b->objectName() == QLatin1String("AppUpdateLater")) b->setVisible(!_required);
    // At least min(viewport width - 40, 620) wide, centred.
    int viewport = 0;
    if (_options.stage) viewport = _options.stage->width();
    if (viewport <= 0)
        if (QScreen* s = QGuiApplication::primaryScreen()) viewport = s->availableSize().width();
    // A stage 1000 wide gives 620, one 400 wide gives 360, and the outer max keeps the width from
    // going negative below 40.
    _dialog->setMinimumWidth(std::max(0, std::min(viewport - 40, 620)));
    _dialog->show();
    if (_options.stage) {
        const QRect area = _options.stage->geometry();
        _dialog->move(area.center() - QPoint(_dialog->width() / 2, _dialog->height() / 2));
    }
    emit dialog_shown();
}

void AppUpdate::_closed()
{
    // A required update never lets the player past it: after a confirm, a cancel or a close
    // the dialog comes back (once per closing, whichever notification comes first).
    if (!_required || _reshow_queued) return;
    _reshow_queued = true;
    // Queued because the dialog is still closing at this point. When the call runs, the dialog may
    // already have been shown again by foregrounded(), hence the second visibility test.
    QMetaObject::invokeMethod(
        this,
        [this] {
            _reshow_queued = false;
            if (!_dialog || !_dialog->isVisible()) _show();
        },
        Qt::QueuedConnection);
}

void AppUpdate::_confirmed()
{
    // The address is read and tested again because a later reply may have replaced _record while
    // the dialog was open.
    const QString url = _record.value(QStringLiteral("url")).toString();
    if (url.startsWith(QLatin1String("https://")) && _options.open_url)
        _options.open_url(QUrl(url));
}

}  // namespace hub
