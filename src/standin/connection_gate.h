#pragma once

#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <functional>
#include <memory>

class QTcpSocket;

namespace standin {

// The connections of the whole process, shared by its servers: how many are open, from which
// address, and the two caps. The total cap never exceeds what the descriptor limit leaves
// after a reserve for the database and the process itself.
class ConnectionBudget {
public:
    // Descriptors kept free for everything that is not a client connection.
    inline static constexpr int DESCRIPTOR_RESERVE = 64;

    // 0 means no cap of that kind (the descriptor limit still caps the total).
    void set_caps(int total, int per_address, int descriptor_limit);
    int total_cap() const { return _total_cap; }

    // 0 when a connection from `address` may open, else the HTTP status that refuses it:
    // 503 when the server is full, 429 when that address holds its share already.
    int refusal(const QString& address) const;
    void opened(const QString& address);
    void closed(const QString& address);
    int open_count() const { return _open; }

    // The key an address is counted under (IPv4 in IPv6 form counts as IPv4).
    static QString key(const QHostAddress& address);

    // The budget a service shares with the others, or, run alone (tests), one of its own
    // with the configured caps, kept in `own`.
    static ConnectionBudget* shared_or_own(ConnectionBudget* shared,
                                           std::unique_ptr<ConnectionBudget>& own,
                                           int max_connections, int max_per_address);

private:
    int _total_cap = 0;
    int _per_address_cap = 0;
    int _open = 0;
    QHash<QString, int> _by_address;
};

// A listening socket in front of an HTTP server (QAbstractHttpServer::bind): it refuses
// connections over the budget with a short HTTP answer, closes connections that do not finish
// a request in time, and can hand the connections it lets in to other threads (the game
// server's links), taking back those that turn out to be plain HTTP. The accept loop never spins: when accepting fails (no descriptors left), it pauses
// and tries again a little later.
class ConnectionGate : public QTcpServer {
    Q_OBJECT

public:
    // `now_ms` is the clock the time limit is measured on (tests move it).
    ConnectionGate(ConnectionBudget& budget, int request_timeout_ms, std::function<qint64()> now_ms,
                   QObject* parent = nullptr);

    // Listens with the given backlog; the port bound, or 0.
    quint16 open(const QHostAddress& address, quint16 port, int backlog);

    // Set by a server whose connections are read on other threads: each connection let in
    // goes to it as a descriptor, with the peer's address it is counted under and the time
    // its request must be complete by (0: no limit). It stays counted until `released`, or
    // until it comes back here by `take_back`.
    std::function<void(qintptr handle, const QString& address, qint64 deadline_ms)> hand_off;
    // Applies the request time limit to the connections handed off (called by `sweep`).
    std::function<void(qint64 now_ms)> sweep_handed;
    // A handed-off connection has closed: its place goes back to the budget.
    void released(const QString& address);
    // A handed-off connection that carries a plain HTTP request, moved back to this thread:
    // it is served here like one accepted here, its request read from the start.
    void take_back(QTcpSocket* socket, const QString& address);
    // The answer to this connection's request comes later: no time limit until it is written.
    void hold(QTcpSocket* socket);
    int tracked() const { return int(_entries.size()); }
    // Closes the connections past their time limit now (a timer does it regularly).
    void sweep();

    // Refusals being answered at once at most; later ones are closed without a word.
    // Half the descriptor reserve, so refusing a flood leaves the store its files.
    inline static constexpr int MAX_REFUSING = 32;
    inline static constexpr int REFUSAL_LINGER_MS = 2000;
    inline static constexpr int ACCEPT_RETRY_MS = 250;

protected:
    void incomingConnection(qintptr handle) override;

private:
    struct Entry {
        QString address;
        qint64 deadline_ms = 0;
        bool held = false;
    };

    // Counts the connection's time limits and frees its place when it goes.
    void _track(QTcpSocket* socket, const QString& address);
    void _refuse(QTcpSocket* socket, int status);
    void _accept_failed();

    ConnectionBudget& _budget;
    int _request_timeout_ms;
    std::function<qint64()> _now_ms;
    QTimer _sweeper;
    QHash<QTcpSocket*, Entry> _entries;
    int _refusing = 0;
    bool _retry_pending = false;
};

// The host clients are pointed at for a listen address: loopback for "every address", the
// address itself otherwise (IPv6 in brackets).
QString client_host(const QString& listen_address);

}  // namespace standin
