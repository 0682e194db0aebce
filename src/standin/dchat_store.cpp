/*
 * Runs the chat SQL on the crowns shop's own connection, so that one transaction can span a
 * message, its gift row and the wallet change. The constructor makes the tables and sets _ready,
 * which each query method tests first. open writes the chat row that add requires; add then goes
 * through its checks, the gift and the message in that order, and a step that fails undoes the
 * earlier ones. Labels are not stored, so the reads join messages to gifts and fill them in
 * through described.
 */
#include "standin/dchat_store.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "economy/crown_store_catalog.h"
#include "standin/crown_shop.h"
#include "standin/crowns_ledger.h"
#include "standin/economy_context.h"
#include "standin/log.h"

namespace standin {

namespace dchat = protocol::dchat;

namespace {

// The gift_id of a message is NULL when it brought no gift. AUTOINCREMENT keeps SQLite from
// handing out the id of a deleted gift again, which matters because add builds the ledger
// reference from it: after forget, a new gift cannot reuse gift:12.
constexpr const char* TABLES[] = {
    "CREATE TABLE IF NOT EXISTS dchat_chat (user_id TEXT PRIMARY KEY, open INTEGER NOT NULL,"
    " admin_name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS dchat_message (user_id TEXT NOT NULL, id INTEGER NOT NULL,"
    " sender TEXT NOT NULL, body TEXT NOT NULL, emote TEXT NOT NULL, gift_id INTEGER,"
    " ts TEXT NOT NULL, PRIMARY KEY (user_id, id))",
    "CREATE TABLE IF NOT EXISTS dchat_gift (gift_id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " user_id TEXT NOT NULL, message_id INTEGER NOT NULL, kind TEXT NOT NULL,"
    " amount INTEGER NOT NULL, item_kind TEXT NOT NULL, item TEXT NOT NULL,"
    " UNIQUE (user_id, message_id))",
};

// The same gift, whatever labels it was shown with.
bool same_gift(const std::optional<dchat::Gift>& a, const std::optional<dchat::Gift>& b)
{
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->kind == b->kind && a->amount == b->amount && a->item_kind == b->item_kind &&
           a->item == b->item;
}

// Qt binds a null text as SQL NULL; the text columns hold '' instead.
QString filled(const QString& text)
{
    // The columns are NOT NULL, so a null text would make the insert fail. The repeat test in add
    // is not affected, since QString compares null and empty as equal.
    return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace

DchatStore::DchatStore(CrownShop& shop) : _shop(shop)
{
    const QString name = _shop.connection_name();
    if (name.isEmpty()) return;
    QSqlQuery q(QSqlDatabase::database(name));
    _ready = true;
    // exec stands before && so the remaining tables are still tried after one fails, while a
    // single failure keeps _ready false to the end.
    for (const char* sql : TABLES) _ready = q.exec(QString::fromLatin1(sql)) && _ready;
    if (!_ready) qCWarning(standin_log) << "admin chat tables could not be made";
}

dchat::Gift DchatStore::described(dchat::Gift gift)
{
    if (gift.is_crowns()) {
        gift.kind_label = QStringLiteral("Coroas");
        gift.name.clear();
        return gift;
    }
    gift.kind_label =
        gift.item_kind == dchat::ITEM_AVATAR ? QStringLiteral("Avatar") : QStringLiteral("Emote");
    gift.name = economy::CrownStoreCatalog::item(gift.item).name.toString();
    // The pass emotes are looked up second, and a match there replaces the name found above.
    for (const auto& e : economy::CrownStoreCatalog::PASS_EMOTES)
        if (e.id == gift.item) gift.name = e.text.toString();
    return gift;
}

std::optional<dchat::Chat> DchatStore::chat(const QString& user_id)
{
    if (!_ready) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(_shop.connection_name()));
    q.prepare(QStringLiteral("SELECT open, admin_name FROM dchat_chat WHERE user_id = ?"));
    q.addBindValue(user_id);
    if (!q.exec() || !q.next()) return std::nullopt;
    dchat::Chat chat;
    chat.open = q.value(0).toBool();
    chat.admin_name = q.value(1).toString();
    // Newest first, so that the limit drops the oldest; the reverse below restores reading order.
    // Sorting is by rowid, not id, because add accepts ids chosen by the caller: messages stored
    // as 10 and then 3 come out as 10, 3.
    q.prepare(QStringLiteral(
        "SELECT m.id, m.sender, m.body, m.emote, m.ts, g.gift_id, g.kind, g.amount,"
        " g.item_kind, g.item FROM dchat_message m LEFT JOIN dchat_gift g"
        " ON g.gift_id = m.gift_id WHERE m.user_id = ? ORDER BY m.rowid DESC LIMIT ?"));
    q.addBindValue(user_id);
    q.addBindValue(MAX_MESSAGES);
    if (!q.exec()) return std::nullopt;
    while (q.next()) {
        dchat::Message m;
        m.id = q.value(0).toInt();
        m.from = q.value(1).toString();
        m.text = q.value(2).toString();
        m.emote = q.value(3).toString();
        m.ts = q.value(4).toString();
        if (!q.value(5).isNull())
            m.gift = described(dchat::Gift{q.value(6).toString(),
                                           q.value(7).toInt(),
                                           q.value(8).toString(),
                                           q.value(9).toString(),
                                           {},
                                           {}});
        chat.messages.append(m);
    }
    std::reverse(chat.messages.begin(), chat.messages.end());
    return chat;
}

bool DchatStore::open(const QString& user_id, const QString& admin_name)
{
    if (!_ready) return false;
    QSqlQuery q(QSqlDatabase::database(_shop.connection_name()));
    // Reopening flips the flag and replaces the name on the same row; the earlier messages stay
    // and still count toward MAX_MESSAGES.
    q.prepare(
        QStringLiteral("INSERT INTO dchat_chat (user_id, open, admin_name) VALUES (?, 1, ?)"
                       " ON CONFLICT (user_id) DO UPDATE SET open = 1,"
                       " admin_name = excluded.admin_name"));
    q.addBindValue(user_id);
    q.addBindValue(admin_name);
    return q.exec();
}

bool DchatStore::close(const QString& user_id)
{
    if (!_ready) return false;
    QSqlQuery q(QSqlDatabase::database(_shop.connection_name()));
    q.prepare(QStringLiteral("UPDATE dchat_chat SET open = 0 WHERE user_id = ?"));
    q.addBindValue(user_id);
    // SQLite counts matched rows, changed or not, so closing a chat that has already ended also
    // gives true.
    return q.exec() && q.numRowsAffected() == 1;
}

chess::Result<DchatStore::Added> DchatStore::add(const QString& user_id, dchat::Message message,
                                                 int id, Refusal& refusal)
{
    using R = chess::Result<Added>;
    // Set before the first return, so refusal is meaningful however add fails; the more specific
    // reasons replace it later.
    refusal = Refusal::Failed;
    if (!_ready) return R::failure("the admin chat tables are missing");
    // The wallet row exists before the transaction, with the start balance of a new account.
    if (message.gift) _shop.balance(user_id);
    QSqlDatabase db = QSqlDatabase::database(_shop.connection_name());
    if (!db.transaction()) return R::failure("cannot begin");
    QSqlQuery q(db);
    // Once the transaction is open, a failing exit has to come through here or roll back itself,
    // else the connection would stay inside it.
    const auto fail = [&](Refusal why, const char* problem) {
        db.rollback();
        refusal = why;
        return R::failure(problem);
    };
    q.prepare(QStringLiteral("SELECT open FROM dchat_chat WHERE user_id = ?"));
    q.addBindValue(user_id);
    if (!q.exec()) return fail(Refusal::Failed, "cannot read the chat");
    if (!q.next() || !q.value(0).toBool()) return fail(Refusal::NotOpen, "the chat is not open");
    // This lookup comes before the Full test, so repeating a held message in a chat of 500 still
    // gets the stored one back. It comes after the NotOpen test, so a repeat sent to an ended chat
    // is refused.
    if (id > 0) {
        q.prepare(QStringLiteral(
            "SELECT m.sender, m.body, m.emote, m.ts, g.gift_id, g.kind, g.amount, g.item_kind,"
            " g.item FROM dchat_message m LEFT JOIN dchat_gift g ON g.gift_id = m.gift_id"
            " WHERE m.user_id = ? AND m.id = ?"));
        q.addBindValue(user_id);
        q.addBindValue(id);
        if (!q.exec()) return fail(Refusal::Failed, "cannot read the message");
        if (q.next()) {
            dchat::Message held;
            held.id = id;
            held.from = q.value(0).toString();
            held.text = q.value(1).toString();
            held.emote = q.value(2).toString();
            held.ts = q.value(3).toString();
            const int gift_id = q.value(4).isNull() ? 0 : q.value(4).toInt();
            if (gift_id)
                held.gift = described(dchat::Gift{q.value(5).toString(),
                                                  q.value(6).toInt(),
                                                  q.value(7).toString(),
                                                  q.value(8).toString(),
                                                  {},
                                                  {}});
            db.rollback();
            // The time is left out of the comparison: a retry stamped later is still the same
            // message, and the held one goes back with its first ts.
            if (held.from != message.from || held.text != message.text ||
                held.emote != message.emote || !same_gift(held.gift, message.gift)) {
                refusal = Refusal::IdTaken;
                return R::failure("the message id is taken");
            }
            refusal = Refusal::None;
            return Added{held, true, gift_id};
        }
    }
    // COALESCE turns the NULL that MAX gives for no rows into 0, so the first message gets id 1.
    // With ids 1, 2 and 7 held the next is 8: gaps are not filled.
    q.prepare(
        QStringLiteral("SELECT COUNT(*), COALESCE(MAX(id), 0) FROM dchat_message"
                       " WHERE user_id = ?"));
    q.addBindValue(user_id);
    if (!q.exec() || !q.next()) return fail(Refusal::Failed, "cannot count the messages");
    if (q.value(0).toInt() >= MAX_MESSAGES) return fail(Refusal::Full, "the chat is full");
    message.id = id > 0 ? id : q.value(1).toInt() + 1;

    int gift_id = 0;
    if (message.gift) {
        const dchat::Gift& g = *message.gift;
        // The row keyed by the message comes first: when it is already there (a repeated
        // call), nothing is credited.
        q.prepare(
            QStringLiteral("INSERT INTO dchat_gift (user_id, message_id, kind, amount,"
                           " item_kind, item) VALUES (?, ?, ?, ?, ?, ?)"
                           " ON CONFLICT (user_id, message_id) DO NOTHING"));
        q.addBindValue(user_id);
        q.addBindValue(message.id);
        q.addBindValue(g.kind);
        // Crowns are stored without item fields and an item with amount 0; same_gift compares a
        // repeat with this stored form.
        q.addBindValue(g.is_crowns() ? g.amount : 0);
        q.addBindValue(filled(g.is_crowns() ? QString() : g.item_kind));
        q.addBindValue(filled(g.is_crowns() ? QString() : g.item));
        if (!q.exec()) return fail(Refusal::Failed, "cannot write the gift");
        // DO NOTHING affects 0 rows when the key is already there. The id is then read back by
        // key, because the last insert id would not name the existing row.
        const bool fresh = q.numRowsAffected() == 1;
        q.prepare(
            QStringLiteral("SELECT gift_id FROM dchat_gift WHERE user_id = ? AND message_id = ?"));
        q.addBindValue(user_id);
        q.addBindValue(message.id);
        if (!q.exec() || !q.next()) return fail(Refusal::Failed, "cannot read the gift");
        gift_id = q.value(0).toInt();
        if (fresh) {
            // With its event, so the wallet stays the sum of its events.
            SqlCache once;
            const QString label = QStringLiteral("Presente");
            if (g.is_crowns()) {
                // Only Applied passes here. Another outcome rolls the gift row back as well, so
                // the message id stays free for a new try.
                if (CrownsLedger::credit(once, db, user_id, g.amount, label,
                                         QStringLiteral("gift:%1").arg(gift_id),
                                         _shop.now_s ? _shop.now_s() : 0) !=
                    CrownsLedger::Done::Applied)
                    return fail(Refusal::Failed, "cannot credit the crowns");
            } else {
                const auto given = CrownsLedger::give(once, db, user_id, g.item, 0, label,
                                                      _shop.now_s ? _shop.now_s() : 0);
                if (given == CrownsLedger::Done::Failed || given == CrownsLedger::Done::Refused)
                    return fail(Refusal::Failed, "cannot give the item");
            }
        }
        // described takes its argument by value, so g may refer to the gift being overwritten. The
        // answer carries the same labels that chat would give later.
        message.gift = described(g);
    }
    q.prepare(
        QStringLiteral("INSERT INTO dchat_message (user_id, id, sender, body, emote,"
                       " gift_id, ts) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(user_id);
    q.addBindValue(message.id);
    q.addBindValue(filled(message.from));
    q.addBindValue(filled(message.text));
    q.addBindValue(filled(message.emote));
    // The typed null variant is bound as SQL NULL, so the joins in chat and add find no gift for
    // this message.
    q.addBindValue(gift_id ? QVariant(gift_id) : QVariant(QMetaType(QMetaType::Int)));
    q.addBindValue(message.ts);
    if (!q.exec()) return fail(Refusal::Failed, "cannot write the message");
    if (!db.commit()) return fail(Refusal::Failed, "cannot commit");
    refusal = Refusal::None;
    return Added{message, false, gift_id};
}

bool DchatStore::forget(const QString& user_id)
{
    if (!_ready) return true;
    QSqlQuery q(QSqlDatabase::database(_shop.connection_name()));
    bool ok = true;
    // prepare and exec stand before && ok, so a failure in one table does not spare the others and
    // still shows in the result. Deleting again does no harm, since matching no rows is not an
    // error.
    for (const char* table : {"dchat_message", "dchat_gift", "dchat_chat"}) {
        ok = q.prepare(
                 QStringLiteral("DELETE FROM %1 WHERE user_id = ?").arg(QLatin1String(table))) &&
             ok;
        q.addBindValue(user_id);
        ok = q.exec() && ok;
    }
    return ok;
}

}  // namespace standin
