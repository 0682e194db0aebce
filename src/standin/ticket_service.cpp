/*
 * Stores support tickets in an SQLite file of its own and carries them between players and the
 * operator. open() must succeed before tickets can be stored or read, and a non-empty _connection
 * is what the other methods take as the sign that there is a database. Player messages come in
 * through answer(), which lists tickets or passes a new one to _send(); the operator's changes
 * come in through control(). Both paths write to the table first and then push the ticket to the
 * account's links.
 */
#include "standin/ticket_service.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>

#include "standin/links.h"
#include "standin/log.h"
#include "standin/private_files.h"
#include "standin/secrets.h"

namespace standin {

namespace tickets = protocol::tickets;

namespace {

QJsonObject problem(const char* text)
{
    return {{QStringLiteral("error"), QString::fromLatin1(text)}};
}

// The context is kept for the staff, small and flat: only its four known keys.
QString context_text(const QJsonObject& c)
{
    // Platform and version are left out unless they are strings, while mobile and screen are
    // always written. An empty context is therefore kept as mobile false and screen "". Cutting
    // texts to 32 characters bounds what a client can have stored.
    QJsonObject kept;
    const QJsonValue platform = c.value(QLatin1StringView("platform"));
    const QJsonValue version = c.value(QLatin1StringView("version"));
    if (platform.isString()) kept.insert(QStringLiteral("platform"), platform.toString().left(32));
    if (version.isString()) kept.insert(QStringLiteral("version"), version.toString().left(32));
    kept.insert(QStringLiteral("mobile"), c.value(QLatin1StringView("mobile")).toBool(false));
    kept.insert(QStringLiteral("screen"), c.value(QLatin1StringView("screen")).toString().left(32));
    return QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact));
}

}  // namespace

// Both clocks are public members and can be replaced after construction: now_s dates the tickets
// and now_ms drives the send limit, whose period is given in milliseconds to match.
TicketService::TicketService(Links& links) : _links(links)
{
    now_s = [] { return QDateTime::currentSecsSinceEpoch(); };
    now_ms = [] { return QDateTime::currentMSecsSinceEpoch(); };
    _sends.configure(SEND_BURST, SENDS_PER_MINUTE, 60 * 1000);
}

TicketService::~TicketService()
{
    close();
}

chess::Result<bool> TicketService::open(const QString& folder)
{
    // Closing first lets open() be called again, for instance with another folder, without leaving
    // the earlier connection registered.
    close();
    const QString path = QDir(folder).filePath(QStringLiteral("standin_tickets.sqlite"));
    if (!private_folder(folder) || !private_file(path))
        return chess::Result<bool>::failure("cannot create the tickets database");
    // Qt keeps connection names for the whole process, and adding a name twice replaces the first
    // connection. The random ending keeps two services apart.
    _connection = QStringLiteral("standin-tickets-") + Secrets::random_hex(8);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(path);
    if (!db.open()) return chess::Result<bool>::failure("cannot open the tickets database");
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    if (!q.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS tickets (ticket_id TEXT PRIMARY KEY, user_id TEXT NOT "
            "NULL, category TEXT NOT NULL, subject TEXT NOT NULL, message TEXT NOT NULL, "
            "status TEXT NOT NULL, created_at INTEGER NOT NULL, reply TEXT NOT NULL, "
            "context TEXT NOT NULL)")) ||
        !q.exec(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS tickets_by_user ON tickets (user_id, created_at)")))
        return chess::Result<bool>::failure("cannot create the tickets table");
    return true;
}

// Can be called repeatedly, and the destructor relies on it: the name is cleared at the end, so a
// second call returns at once.
void TicketService::close()
{
    if (_connection.isEmpty()) return;
    {
        // The handle lives in its own block because removeDatabase() needs all QSqlDatabase copies
        // of that connection gone. The `false` stops Qt from opening the database just to close
        // it.
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
    _connection.clear();
}

QList<QLatin1StringView> TicketService::prefixes() const
{
    return {tickets::PREFIX};
}

// Returns true for a send even when the ticket is refused, because _send has then already replied
// with an error.
bool TicketService::answer(const Call& call)
{
    if (call.type == tickets::SEND) {
        _send(call);
        return true;
    }
    if (call.type != tickets::LIST) return false;
    tickets::List list;
    // Without a profile there is no one to answer; the list says support is not offered.
    list.available = call.has_profile() && !_connection.isEmpty();
    if (list.available) list.items = tickets(call.link.user_id);
    call.reply(tickets::write(list));
    return true;
}

// Turns stored seconds into UTC text without a zone mark, so the reader has to know that it is
// UTC: 0 gives "1970-01-01T00:00:00" and 86400 gives "1970-01-02T00:00:00".
QString TicketService::_created_text(qint64 at) const
{
    return QDateTime::fromSecsSinceEpoch(at, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

// Takes a ticket through account, content and rate checks, then stores it. Each refusal sends
// exactly one error and ends there, so nothing is stored or pushed for it.
void TicketService::_send(const Call& call)
{
    if (!call.has_profile())
        return call.reply(tickets::write_error(QStringLiteral("Entre na sua conta.")));
    const tickets::SendCheck check = tickets::read_send(call.message);
    if (!check.send) return call.reply(tickets::write_error(check.problem));
    const QString& me = call.link.user_id;
    // The limit is counted per account, not per link, so opening more links gives no extra sends.
    // It comes after the content check, so a malformed message does not use up the allowance.
    if (!_sends.allow(me, now_ms()))
        return call.reply(tickets::write_error(
            QStringLiteral("Muitas mensagens seguidas. Aguarde um pouco.")));
    const tickets::Send& s = *check.send;
    tickets::Ticket t;
    t.ticket_id = Secrets::random_hex(12);
    t.category_label = tickets::category_label(s.category);
    t.subject = s.subject;
    t.message = s.message;
    // The clock is read once, so the time stored and the time shown in the pushed ticket are the
    // same.
    const qint64 at = now_s();
    t.created_at = _created_text(at);
    QSqlQuery q(QSqlDatabase::database(_connection, false));
    q.prepare(QStringLiteral("INSERT INTO tickets (ticket_id, user_id, category, subject, "
                             "message, status, created_at, reply, context) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, '', ?)"));
    // The order must match the column list above. Nine columns take eight values, as the reply is
    // written as '' in the SQL. The category is stored as sent and its label worked out on
    // reading, and the status is the one a new Ticket starts with. The context goes only into the
    // table, not into the ticket the player sees.
    for (const QVariant& v : {QVariant(t.ticket_id), QVariant(me), QVariant(s.category),
                              QVariant(s.subject), QVariant(s.message), QVariant(t.status),
                              QVariant(at), QVariant(context_text(s.context))})
        q.addBindValue(v);
    // The connection test comes first, so with no open database the query is not run and the
    // player gets the same error as for a failed insert.
    if (_connection.isEmpty() || !q.exec()) {
        qCWarning(standin_log) << "ticket not stored";
        return call.reply(tickets::write_error(QStringLiteral("Não foi possível enviar.")));
    }
    call.reply(tickets::write_ok());
    // Every link of the account sees the new ticket, the sending one included.
    _links.send_to_account(me, tickets::write_update(t));
}

// Returns an empty list when the database is closed or the query fails, which a caller cannot tell
// from an account without tickets.
QList<tickets::Ticket> TicketService::tickets(const QString& user_id, int limit)
{
    QList<tickets::Ticket> out;
    if (_connection.isEmpty()) return out;
    QSqlQuery q(QSqlDatabase::database(_connection, false));
    // Times are whole seconds, so two tickets can share one; rowid then puts the one inserted
    // later first. The index on user_id and created_at serves this filter and order.
    q.prepare(QStringLiteral("SELECT ticket_id, category, subject, message, status, created_at, "
                             "reply FROM tickets WHERE user_id = ? "
                             "ORDER BY created_at DESC, rowid DESC LIMIT ?"));
    q.addBindValue(user_id);
    q.addBindValue(limit);
    if (!q.exec()) return out;
    while (q.next()) {
        tickets::Ticket t;
        t.ticket_id = q.value(0).toString();
        t.category_label = tickets::category_label(q.value(1).toString());
        t.subject = q.value(2).toString();
        t.message = q.value(3).toString();
        t.status = q.value(4).toString();
        t.created_at = _created_text(q.value(5).toLongLong());
        t.reply = q.value(6).toString();
        out.append(t);
    }
    return out;
}

// Finds a ticket by id alone, whoever owns it, so it suits the operator's path and not a player's
// request. The owner is written to `user_id` only when the ticket is found and the pointer is not
// null.
std::optional<tickets::Ticket> TicketService::_ticket(const QString& ticket_id, QString* user_id)
{
    if (_connection.isEmpty()) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(_connection, false));
    q.prepare(QStringLiteral("SELECT category, subject, message, status, created_at, reply, "
                             "user_id FROM tickets WHERE ticket_id = ?"));
    q.addBindValue(ticket_id);
    if (!q.exec() || !q.next()) return std::nullopt;
    tickets::Ticket t;
    t.ticket_id = ticket_id;
    t.category_label = tickets::category_label(q.value(0).toString());
    t.subject = q.value(1).toString();
    t.message = q.value(2).toString();
    t.status = q.value(3).toString();
    t.created_at = _created_text(q.value(4).toLongLong());
    t.reply = q.value(5).toString();
    if (user_id) *user_id = q.value(6).toString();
    return t;
}

// Works on a copy of the ticket and saves it only after all checks, so a valid reply sent with an
// invalid status changes nothing. The status codes are 404 for an unknown ticket, 400 for a bad
// request, 500 for a failed write and 200 with the new ticket.
TicketService::Reply TicketService::control(const QJsonObject& request)
{
    const QString id = request.value(QLatin1StringView("ticket_id")).toString();
    QString owner;
    auto ticket = id.isEmpty() ? std::nullopt : _ticket(id, &owner);
    if (!ticket) return {404, problem("no ticket has that ticket_id")};
    const QJsonValue reply = request.value(QLatin1StringView("reply"));
    const QJsonValue status = request.value(QLatin1StringView("status"));
    // isUndefined() is true only for a missing key. A reply sent as null counts as given and is
    // refused below as not being text.
    if (reply.isUndefined() && status.isUndefined())
        return {400, problem("give a reply, a status \"closed\", or both")};
    if (!reply.isUndefined()) {
        const QString text = reply.toString().trimmed();
        if (!reply.isString() || text.isEmpty() || text.size() > REPLY_MAX)
            return {400, problem("reply must be text of 1 to 4000 characters")};
        ticket->reply = text;
        // Replying to a closed ticket changes its text but does not reopen it. A new reply
        // replaces the earlier one, since a ticket holds just one.
        if (ticket->status != tickets::CLOSED) ticket->status = QString(tickets::ANSWERED);
    }
    // Handled after the reply, so closing wins when both are given: an open ticket first becomes
    // answered and then closed, and only closed is saved. With a status alone, the earlier reply
    // is kept.
    if (!status.isUndefined()) {
        if (status.toString() != tickets::CLOSED)
            return {400, problem("status may only be \"closed\"")};
        ticket->status = QString(tickets::CLOSED);
    }
    QSqlQuery q(QSqlDatabase::database(_connection, false));
    q.prepare(QStringLiteral("UPDATE tickets SET status = ?, reply = ? WHERE ticket_id = ?"));
    q.addBindValue(ticket->status);
    q.addBindValue(ticket->reply);
    q.addBindValue(id);
    if (!q.exec()) return {500, problem("the ticket could not be changed")};
    // Pushed only after the update has been stored, to the owner read from the table and not from
    // the request.
    _links.send_to_account(owner, tickets::write_update(*ticket));
    return {200, tickets::write(*ticket)};
}

// Deletes the account's tickets whatever their status; having none to delete is also a success.
bool TicketService::forget(const QString& user_id)
{
    if (_connection.isEmpty()) return true;
    QSqlQuery q(QSqlDatabase::database(_connection, false));
    q.prepare(QStringLiteral("DELETE FROM tickets WHERE user_id = ?"));
    q.addBindValue(user_id);
    return q.exec();
}

}  // namespace standin
