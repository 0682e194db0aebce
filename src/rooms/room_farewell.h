#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QWebSocket;

namespace rooms {

// A confirmed leave on its way to the room server after the room has left the screen. On the
// link that still holds the seat it goes at once; with none (the link is down or coming back)
// a new link takes the seat back with its token first. Behind the leave goes a ping: its pong
// says the server has handled the leave, and only then (or after a short wait) is the link
// closed. A link that cannot be made is tried again until the leave is given up on.
class RoomFarewell : public QObject {
    Q_OBJECT

public:
    inline static constexpr int RETRY_MS = 4000;
    inline static constexpr int ANSWER_MS = 3000;
    inline static constexpr int GIVE_UP_MS = 10 * 60 * 1000;

    // `open`: the link seated in the room, or null.
    RoomFarewell(QString endpoint, QString room, QString token, std::unique_ptr<QWebSocket> open,
                 QObject* parent = nullptr);
    ~RoomFarewell() override;

    // The server handled the leave (or there is nothing left to leave).
    bool delivered() const { return _delivered; }
    bool done() const { return _done; }

signals:
    void finished();

private:
    void _connect();
    void _watch(QWebSocket* s);
    void _on_text(const QString& frame);
    void _on_lost();
    void _say_leave();
    void _close();
    void _finish();
    void _send(const char* json);

    QString _endpoint;
    QString _room;
    QString _token;
    std::unique_ptr<QWebSocket> _socket;
    QTimer _retry;
    QTimer _answer;
    QElapsedTimer _since;
    bool _left = false;       // the leave went out on the current link
    bool _delivered = false;
    bool _done = false;
};

}  // namespace rooms
