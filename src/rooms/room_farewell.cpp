#include "rooms/room_farewell.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QWebSocket>

#include "protocol/rooms.h"

namespace rooms {

namespace wire = protocol::rooms;

namespace {

// A link let go: closed politely, cut off if the server never answers the close.
void let_go(std::unique_ptr<QWebSocket> owned)
{
    if (!owned) return;
    QWebSocket* s = owned.release();
    s->disconnect();
    if (s->state() == QAbstractSocket::ConnectedState) {
        QObject::connect(s, &QWebSocket::disconnected, s, &QObject::deleteLater);
        QTimer::singleShot(3000, s, [s] { s->abort(); });
        s->close();
    } else {
        s->abort();
        s->deleteLater();
    }
}

}  // namespace

RoomFarewell::RoomFarewell(QString endpoint, QString room, QString token,
                           std::unique_ptr<QWebSocket> open, QObject* parent)
    : QObject(parent), _endpoint(std::move(endpoint)), _room(std::move(room)),
      _token(std::move(token)), _socket(std::move(open))
{
    _since.start();
    _retry.setSingleShot(true);
    _answer.setSingleShot(true);
    connect(&_retry, &QTimer::timeout, this, &RoomFarewell::_connect);
    // No answer in time: the leave most likely went through; nothing more is waited for.
    connect(&_answer, &QTimer::timeout, this, &RoomFarewell::_finish);
    if (_socket && _socket->state() == QAbstractSocket::ConnectedState) {
        _watch(_socket.get());
        _say_leave();
    } else {
        let_go(std::move(_socket));
        _connect();
    }
}

RoomFarewell::~RoomFarewell()
{
    let_go(std::move(_socket));
}

void RoomFarewell::_watch(QWebSocket* s)
{
    connect(s, &QWebSocket::textMessageReceived, this, &RoomFarewell::_on_text);
    connect(s, &QWebSocket::disconnected, this, &RoomFarewell::_on_lost);
}

void RoomFarewell::_connect()
{
    if (_done) return;
    if (_since.elapsed() >= GIVE_UP_MS) return _finish();
    _left = false;
    _socket = std::make_unique<QWebSocket>();
    QWebSocket* s = _socket.get();
    _watch(s);
    connect(s, &QWebSocket::connected, this, [this] {
        const QJsonObject resume = wire::write(wire::Resume{_room, _token});
        _socket->sendTextMessage(
            QString::fromUtf8(QJsonDocument(resume).toJson(QJsonDocument::Compact)));
        _socket->flush();
    });
    s->open(QUrl(_endpoint));
}

void RoomFarewell::_send(const char* json)
{
    if (!_socket || _socket->state() != QAbstractSocket::ConnectedState) return;
    _socket->sendTextMessage(QString::fromLatin1(json));
    _socket->flush();
}

void RoomFarewell::_say_leave()
{
    _left = true;
    _send(R"({"type":"leave"})");
    _send(R"({"type":"ping"})");
    _answer.start(ANSWER_MS);
}

void RoomFarewell::_on_text(const QString& frame)
{
    const QJsonObject m = QJsonDocument::fromJson(frame.toUtf8()).object();
    const QString type = protocol::type_of(m);
    if (_left) {
        // Messages are handled in order: the pong comes after the leave was.
        if (type == wire::PONG) {
            _delivered = true;
            _finish();
        }
        return;
    }
    if (type == wire::WELCOME) {
        _say_leave();
    } else if (type == wire::ERROR) {
        // The old link still holds the seat until the server notices it is gone: try again.
        const QString text = m.value(QLatin1String("message")).toString();
        if (text == QString::fromUtf8("Esta sessão ainda está conectada em outra janela.")) {
            let_go(std::move(_socket));
            _retry.start(RETRY_MS);
            return;
        }
        // The room or the seat is gone: there is nothing left to leave.
        _delivered = true;
        _finish();
    }
}

void RoomFarewell::_on_lost()
{
    if (_done) return;
    _answer.stop();
    if (_socket) {
        QWebSocket* s = _socket.release();
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    _retry.start(RETRY_MS);
}

void RoomFarewell::_finish()
{
    if (_done) return;
    _done = true;
    _retry.stop();
    _answer.stop();
    let_go(std::move(_socket));
    emit finished();
}

}  // namespace rooms
