/*
 * Downloads the extra content pack named by the page, keeps it on disk and mounts it as Qt
 * resources. `setup` accepts the announcement and either mounts a cached copy or schedules
 * `start`, which streams the reply into a part file; `_try_ended` then checks that file, renames
 * and mounts it, or plans another try. Callers of `ensure` wait behind an overlay until `finished`
 * reports the outcome. The ready flag and the pointer to the current loader are shared by the
 * whole process.
 */
#include "web_content/conteudo_extra.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QResource>
#include <QVBoxLayout>

#include "platform/canvas_layer.h"
#include "ui_kit/outline_label.h"

namespace web_content {

namespace {

// Starts true, so a program without an accepted announcement counts as ready. `setup` lowers it; a
// successful mount or the loader's destructor raises it again.
bool& ready_flag()
{
    static bool ready = true;
    return ready;
}

// The loader built last. The QPointer turns null when that object dies, which `ready` takes as
// nothing to wait for.
QPointer<ConteudoExtra>& the_loader()
{
    static QPointer<ConteudoExtra> loader;
    return loader;
}

// The framed box of the wait overlay: a dark plate with a gold rim.
class WaitBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Insetting by half of the 3 unit pen keeps the whole rim inside the widget.
        const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        p.setPen(QPen(QColor(0xf2, 0xc6, 0x6d), 3));
        p.setBrush(QColor(0x1b, 0x14, 0x0e, 240));
        p.drawRoundedRect(r, 10, 10);
    }
};

// Full screen, takes every click, black shade at 60 %.
class WaitShade : public platform::CanvasLayer {
public:
    WaitShade(QWidget* parent) : CanvasLayer(ConteudoExtra::LAYER, parent, Input::Block) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 153));
    }
};

}  // namespace

ConteudoExtra::ConteudoExtra(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    the_loader() = this;
    _frame.setInterval(100);
    connect(&_frame, &QTimer::timeout, this, &ConteudoExtra::_tick);
}

ConteudoExtra::~ConteudoExtra()
{
    // Aborting emits the reply's finished signal, so `_try_ended` runs here, while the members
    // still exist, and removes the part file.
    if (_reply) _reply->abort();
    // The overlay's parent is the widget it covers, not this object, so it has to be deleted here;
    // the pointer is already null if that parent went first.
    delete _overlay.data();
    // Only the registered loader resets the flag, so an older one dying late does not disturb its
    // successor. Left false, the flag would make a later loader without an announcement look
    // unready.
    if (the_loader() == this) ready_flag() = true;
}

// The name comes from the page and becomes both a file path and a relative address, so it must be
// a bare file name: "index-p7.pck" passes, "index-p/../a.pck" does not.
bool ConteudoExtra::valid_name(const QString& name)
{
    return name.startsWith(QLatin1String("index-p")) && name.endsWith(QLatin1String(".pck")) &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

QString ConteudoExtra::_folder() const
{
    return QDir(_options.data_dir).filePath(QString::fromLatin1(FOLDER));
}

QString ConteudoExtra::_pack_path() const
{
    return QDir(_folder()).filePath(_name);
}

QString ConteudoExtra::_part_path() const
{
    return _pack_path() + QString::fromLatin1(PART_SUFFIX);
}

void ConteudoExtra::setup(Options options)
{
    _options = std::move(options);
    if (!_options.page) return;
    // 1: a valid announcement is a name and a size.
    const QStringList tag = _options.page->announcement();
    // A rejected announcement returns before the flag is touched, so nothing is downloaded and
    // nobody is made to wait.
    if (tag.size() != 2 || !valid_name(tag.at(0))) return;
    bool ok = false;
    // Size 0 stands for unknown and turns the length checks off. An empty text gives 0; "12x" or
    // "-5" rejects the whole announcement.
    const qint64 size = tag.at(1).trimmed().isEmpty() ? 0 : tag.at(1).trimmed().toLongLong(&ok);
    if (!tag.at(1).trimmed().isEmpty() && (!ok || size < 0)) return;
    // 2
    _name = tag.at(0);
    _size = size;
    ready_flag() = false;
    // 3: a cached copy of the right length mounts at once.
    QFileInfo cached(_pack_path());
    // With 1000 bytes announced, a cached file of 900 is removed and fetched again. A copy that
    // fails to mount has been deleted by `_mount`, so that case also goes on to the download.
    if (cached.exists()) {
        if (_size == 0 || cached.size() == _size) {
            if (_mount()) return;
        } else {
            QFile::remove(_pack_path());
        }
    }
    // 4
    QTimer::singleShot(int(FIRST_TRY_S * 1000 * _options.time_scale), this, &ConteudoExtra::start);
}

// A pack that cannot be registered is deleted, so the next attempt downloads it afresh instead of
// failing on the same file. Both callers take false as a reason to carry on with their failure
// path.
bool ConteudoExtra::_mount()
{
    // Beside the packaged files: an asset the program already holds keeps its packaged copy.
    if (!QResource::registerResource(_pack_path(), QString::fromLatin1(MOUNT_ROOT).mid(1))) {
        QFile::remove(_pack_path());
        qInfo().noquote() << QStringLiteral("[conteudo] falhou ao abrir ") + _name;
        return false;
    }
    // Raised before the signal, so that slots of `finished` already see `ready` return true.
    ready_flag() = true;
    qInfo().noquote() << QStringLiteral("[conteudo] pronto: ") + _name;
    const QDir folder(_folder());
    // The folder belongs to the loader alone: earlier packs and left-over part files go, and so
    // would any other file placed there.
    for (const QString& other : folder.entryList(QDir::Files))
        if (other != _name) QFile::remove(folder.filePath(other));
    // With a cached copy this fires inside `setup`, so a listener has to be connected before that
    // call.
    emit finished(true);
    return true;
}

bool ConteudoExtra::ready()
{
    return ready_flag() || !the_loader();
}

void ConteudoExtra::start()
{
    // The first timer, the retry timer and `_ensure` can all call this, so a call that comes while
    // a download runs or after the mount has no effect.
    if (ready_flag() || _running || _name.isEmpty()) return;
    // 1
    ++_tries;
    _error.clear();
    QDir().mkpath(_folder());
    // 2: the pack lies beside the page.
    QUrl base = _options.page ? _options.page->address() : QUrl();
    // Query and fragment are dropped and the path is cut after its last slash: "/jogo/index.html"
    // becomes "/jogo/", and the pack's name is resolved against that.
    base.setFragment(QString());
    base.setQuery(QString());
    QString path = base.path();
    path.truncate(path.lastIndexOf(QLatin1Char('/')) + 1);
    base.setPath(path);
    const QUrl url = base.resolved(QUrl(_name));
    // 3
    qInfo().noquote() << QStringLiteral("[conteudo] baixando ") + _name +
                             QStringLiteral(" (tentativa ") + QString::number(_tries) +
                             QStringLiteral(")");
    // 4
    if (!_http) {
        _http = new QNetworkAccessManager(this);
        _http->setObjectName(QString::fromLatin1(HTTP_NAME));
        // Zero switches off Qt's own transfer timeout, so a slow download is not cut short by it.
        _http->setTransferTimeout(0);
    }
    // Set before the early exits below, since `_try_ended` is what clears it.
    _running = true;
    QFile::remove(_part_path());
    _part = std::make_unique<QFile>(_part_path());
    // A bad address or a part file that cannot be opened counts as a failed try and takes the same
    // retry path, with no reply to read from.
    if (!url.isValid() || base.isEmpty() || !_part->open(QIODevice::WriteOnly)) {
        _try_ended();
        return;
    }
    _reply = _http->get(QNetworkRequest(url));
    if (!_reply) {
        _try_ended();
        return;
    }
    // Caps what the reply holds in memory; the rest waits until readyRead has moved a chunk to
    // disk.
    _reply->setReadBufferSize(CHUNK);
    QPointer<QNetworkReply> reply = _reply;
    connect(_reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply && _part) _part->write(reply->read(CHUNK));
    });
    connect(_reply, &QNetworkReply::finished, this, &ConteudoExtra::_try_ended);
    _since_line.start();
    _frame.start();
}

// Common end of a try, with or without a reply: it releases the download, judges the part file,
// and then mounts it, schedules a retry or gives up.
void ConteudoExtra::_try_ended()
{
    QNetworkReply* reply = _reply;
    _reply = nullptr;
    int code = 0;
    int status = 0;
    bool complete = false;
    if (reply) {
        // Deleted later because this usually runs inside the reply's own signal.
        reply->deleteLater();
        // Picks up bytes still buffered after the last readyRead; without them the length check
        // could fail on a complete download.
        if (_part) _part->write(reply->readAll());
        code = int(reply->error());
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        complete = reply->error() == QNetworkReply::NoError;
    }
    // Closing flushes the file, so the size read below is the full one.
    if (_part) _part->close();
    _part.reset();
    _running = false;
    // The timer goes on while the overlay is visible, because its text still changes between
    // tries.
    if (!_overlay || _overlay->isHidden()) _frame.stop();
    // 1-2
    const qint64 received = QFileInfo(_part_path()).exists() ? QFileInfo(_part_path()).size() : 0;
    // Needs a reply without error, status 200 and, when a size was announced, exactly that many
    // bytes.
    if (complete && status == 200 && (_size == 0 || received == _size)) {
        // QFile::rename does not overwrite, so an older pack has to go first.
        QFile::remove(_pack_path());
        if (QFile::rename(_part_path(), _pack_path()) && _mount()) return;
    }
    // 3
    QFile::remove(_part_path());
    // Network error code, then HTTP status: a missing file reads "rede (203/404)", and a try that
    // never got an answer has status 0.
    _error = QString::asprintf("rede (%d/%d)", code, status);
    qInfo().noquote() << QStringLiteral("[conteudo] falhou: ") + _error + QStringLiteral(" · ") +
                             QString::number(received) + QStringLiteral(" de ") +
                             QString::number(_size) + QStringLiteral(" bytes");
    // 4
    if (_tries < MAX_TRIES) {
        // The pause grows with the tries made: one step after the first, two after the second.
        QTimer::singleShot(int(RETRY_STEP_S * _tries * 1000 * _options.time_scale), this,
                           &ConteudoExtra::start);
    } else {
        // Sent only when the tries are used up, so those waiting hear one final result and not
        // every failed attempt.
        emit finished(false);
    }
}

double ConteudoExtra::progress() const
{
    if (ready_flag()) return 1.0;
    // Between tries, or with an unknown size, the share is 0. Otherwise 250 bytes of 1000 give
    // 0.25, and the clamp holds a download longer than announced at 1.
    if (!_running || _size <= 0) return 0.0;
    const qint64 got = _part ? _part->size() : 0;
    return std::clamp(double(got) / double(_size), 0.0, 1.0);
}

// Only answers the question: it starts no download and shows no overlay.
bool ConteudoExtra::ensure(const QString& what)
{
    (void)what;
    return ready();
}

void ConteudoExtra::ensure(const QString& what, std::function<void(bool)> then)
{
    // When ready, `then` runs before this call returns; otherwise it runs later, from `finished`.
    // Past this test the loader exists, because `ready` is true without one.
    if (ready()) {
        if (then) then(true);
        return;
    }
    the_loader()->_ensure(what, std::move(then));
}

void ConteudoExtra::_ensure(const QString& what, std::function<void(bool)> then)
{
    // 1-2: the player's request earns three fresh tries.
    if (_tries >= MAX_TRIES && !_running) _tries = 0;
    if (!_running) start();
    // 3
    _show_overlay(what);
    // Counts open requests, so the overlay stays until the last is answered: with two waiting, the
    // first result leaves 1 and the second hides it.
    ++_waiting;
    // 4-6
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &ConteudoExtra::finished, this,
                          [this, what, then = std::move(then), connection](bool ok) {
                              // Makes the connection fire once. The handle sits in a shared
                              // pointer because the lambda is created before `connect` returns it.
                              disconnect(*connection);
                              if (--_waiting <= 0) _hide_overlay();
                              if (!ok) {
                                  const QString text =
                                      QStringLiteral("Não foi possível baixar o %1 agora. Confira a "
                                                     "internet e tente de novo.")
                                          .arg(what);
                                  // The notice goes to the given callback or, failing that, to the
                                  // "MainHub" object in the overlay parent's window. With neither,
                                  // only `then` learns of the failure.
                                  if (_options.show_notice) {
                                      _options.show_notice(QStringLiteral("SEM CONEXÃO"), text);
                                  } else if (QWidget* root = _options.overlay_parent) {
                                      if (QObject* hub = root->window()->findChild<QObject*>(
                                              QStringLiteral("MainHub")))
                                          QMetaObject::invokeMethod(
                                              hub, "show_notice",
                                              Q_ARG(QString, QStringLiteral("SEM CONEXÃO")),
                                              Q_ARG(QString, text));
                                  }
                              }
                              if (then) then(ok);
                          });
}

QString ConteudoExtra::overlay_title() const
{
    return QStringLiteral("PREPARANDO O %1… %2%")
        .arg(_what)
        .arg(int(std::lround(progress() * 100.0)));
}

void ConteudoExtra::_show_overlay(const QString& what)
{
    // Replaced on every request, so a shared overlay names the latest one.
    _what = what;
    // Built once and reused, as hiding does not delete it. Without a parent widget there is no
    // overlay, yet the download and the callbacks work the same.
    if (!_overlay && _options.overlay_parent) {
        auto* shade = new WaitShade(_options.overlay_parent);
        shade->setObjectName(QString::fromLatin1(OVERLAY_NAME));
        auto* box = new WaitBox(shade);
        box->setObjectName(QStringLiteral("ConteudoCaixa"));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(24, 20, 24, 20);
        column->setSpacing(12);
        // The gold title with a dark outline around its letters.
        auto* title = new ui_kit::OutlineLabel(box);
        title->set_color(QColor(0xf2, 0xc6, 0x6d));
        title->set_outline(QColor(0x1a, 0x0f, 0x04), 2);
        title->setAlignment(Qt::AlignCenter);
        _title = title;
        QFont title_font(QStringLiteral("Cinzel"));
        title_font.setPixelSize(22);
        title_font.setBold(true);
        _title->setFont(title_font);
        _bar = new QProgressBar(box);
        // Matches the factor 1000 in `_tick`, giving steps of a tenth of a percent.
        _bar->setRange(0, 1000);
        _bar->setTextVisible(false);
        _bar->setFixedSize(280, 12);
        _bar->setStyleSheet(QStringLiteral(
            "QProgressBar { background: #2a1d12; border: 1px solid #5a4126; border-radius: 3px; }"
            "QProgressBar::chunk { background: #f2c66d; border-radius: 2px; }"));
        auto* line = new QLabel(QStringLiteral("Só na primeira vez: depois abre na hora."), box);
        line->setTextFormat(Qt::PlainText);
        line->setAlignment(Qt::AlignCenter);
        QFont line_font(QStringLiteral("Alegreya"));
        line_font.setPixelSize(14);
        line->setFont(line_font);
        line->setStyleSheet(QStringLiteral("color: #f1e6c8;"));
        column->addWidget(_title);
        column->addWidget(_bar, 0, Qt::AlignHCenter);
        column->addWidget(line);
        _overlay = shade;
    }
    if (_overlay) {
        _overlay->show();
        _overlay->raise();
        platform::CanvasLayer::restack(_options.overlay_parent);
    }
    _frame.start();
    // Fills in the text, bar and position now instead of 100 ms later.
    _tick();
}

void ConteudoExtra::_hide_overlay()
{
    if (_overlay) _overlay->hide();
    // A running download still needs the timer for its progress lines in the log.
    if (!_running) _frame.stop();
}

void ConteudoExtra::_tick()
{
    if (_running && _since_line.isValid() && _since_line.elapsed() >= PROGRESS_LINE_S * 1000) {
        _since_line.restart();
        qInfo().noquote() << QStringLiteral("[conteudo] ") +
                                 QString::number(_part ? _part->size() : 0) +
                                 QStringLiteral(" de ") + QString::number(_size) +
                                 QStringLiteral(" bytes · status ") +
                                 (_reply && _reply->isRunning() ? QStringLiteral("baixando")
                                                                : QStringLiteral("parado"));
    }
    // The rest serves the visible overlay only; the log above works without it.
    if (!_overlay || _overlay->isHidden()) return;
    _title->setText(overlay_title());
    _bar->setValue(int(progress() * 1000));
    // Natural size, shrunk (never enlarged) to the screen less 32 px, centred on whole pixels.
    QWidget* box = _overlay->findChild<QWidget*>(QStringLiteral("ConteudoCaixa"));
    // Measured after the title is set and again on each tick, since the percentage changes its
    // width and the window may be resized. In a 400 by 300 overlay, a box of 330 by 120 fits and
    // is placed at 35, 90.
    const QSize natural = box->sizeHint();
    const QSize room = _overlay->size() - QSize(32, 32);
    const QSize s(std::min(natural.width(), std::max(0, room.width())),
                  std::min(natural.height(), std::max(0, room.height())));
    box->setGeometry((_overlay->width() - s.width()) / 2, (_overlay->height() - s.height()) / 2,
                     s.width(), s.height());
}

}  // namespace web_content
