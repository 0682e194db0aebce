#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <deque>
#include <memory>
#include <vector>

class QTcpSocket;

namespace faultnet {

// What the network does to every byte that crosses the proxy.
struct Faults {
    int delay_ms = 0;         // one way
    int jitter_ms = 0;        // +/- around the delay, order kept as TCP keeps it
    double loss = 0.0;        // chance that a chunk is lost and comes again later
    int loss_hold_ms = 250;   // how much later: a retransmission's wait
};

// A TCP proxy of our own between a client and a server that delays, loses and cuts, so a
// bad network can be played through on loopback. It runs on the thread that made it; each
// accepted connection opens one to the target and bytes go both ways in order. Loss is what
// TCP makes of it: a late chunk, not a missing one.
class FaultProxy : public QObject {
    Q_OBJECT

public:
    explicit FaultProxy(QObject* parent = nullptr);
    ~FaultProxy() override;

    // Listens on loopback (`port` 0 picks a free one) and forwards to the target.
    bool listen(const QString& target_host, quint16 target_port, quint16 port = 0);
    quint16 port() const;

    void set_faults(const Faults& f) { _faults = f; }
    const Faults& faults() const { return _faults; }
    // Closes every proxied connection now and refuses new ones for `ms`.
    void cut(int ms);
    // Nothing moves either way for `ms`; connections stay open.
    void stall(int ms);
    // A cut of `length_ms` every `period_ms`; a period of 0 stops them.
    void cut_every(int period_ms, int length_ms);
    bool cutting() const;
    int open_connections() const;
    // Bytes handed on, both ways, since the start.
    qint64 forwarded_bytes() const { return _forwarded; }

signals:
    void connection_cut();

private:
    struct Chunk {
        qint64 due = 0;
        QByteArray bytes;
    };
    struct Way {
        QTcpSocket* to = nullptr;
        std::deque<Chunk> queue;
        qint64 last_due = 0;
        bool source_closed = false;
    };
    struct Link {
        QTcpSocket* client = nullptr;
        QTcpSocket* server = nullptr;
        Way up;    // client -> server
        Way down;  // server -> client
        bool server_ready = false;
    };

    void _accept();
    void _read(Link* link, QTcpSocket* from);
    void _closed(Link* link, QTcpSocket* from);
    void _pump();
    void _arm();
    void _drop(Link* link, bool gently = false);
    bool _deliver(Link& link, Way& way, qint64 now);
    qint64 _now() const { return _clock.elapsed(); }

    QTcpServer _server;
    QString _target_host;
    quint16 _target_port = 0;
    Faults _faults;
    QElapsedTimer _clock;
    QTimer _due;
    QTimer _cuts;
    int _cut_length_ms = 0;
    qint64 _refuse_until = 0;
    qint64 _stall_until = 0;
    qint64 _forwarded = 0;
    QRandomGenerator _random;
    std::vector<std::unique_ptr<Link>> _links;
};

}  // namespace faultnet
