#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include "protocol/social.h"

namespace standin {

class Store;

// The friendship graph in the stand-in's database: friendships, open requests and blocks
// between accounts, the reports players send about each other, and the results of the modes
// the ranked standings do not count. Every change that touches several rows is one
// transaction, so a block never leaves half a friendship behind.
class SocialStore {
public:
    // How one account stands to another, seen from the first.
    enum class Relation { None, Friend, Sent, Received, Blocked, BlockedBy };

    explicit SocialStore(Store& store);

    Relation relation(const QString& me, const QString& other);
    // Whether `blocker` has blocked `blocked`; the others' services ask it before letting a
    // message or an invitation through.
    bool blocks(const QString& blocker, const QString& blocked);
    // Either of the two blocked the other.
    bool blocked_between(const QString& a, const QString& b);

    // The ids of each list, oldest first.
    QStringList friends(const QString& user_id);
    QStringList received(const QString& user_id);  // those who asked the account
    QStringList sent(const QString& user_id);      // those the account asked
    QStringList blocked(const QString& user_id);

    bool request(const QString& from, const QString& to, qint64 now);
    bool drop_request(const QString& from, const QString& to);
    // Makes them friends, and drops the requests between them.
    bool befriend(const QString& a, const QString& b, qint64 now);
    bool unfriend(const QString& a, const QString& b);
    // Ends their friendship and every request between them.
    bool block(const QString& blocker, const QString& blocked, qint64 now);
    bool unblock(const QString& blocker, const QString& blocked);

    // Accounts with a profile whose name key holds `key` (lower case) anywhere, names that
    // begin with it first, then by name; never the searcher, nor an account that blocked
    // the searcher. `%` and `_` in the key are plain characters.
    QStringList search(const QString& key, const QString& searcher, int limit);

    // A report as the team reads it: who reported whom, when and from where ("" a profile,
    // "dm" a conversation, "gchat" the global chat), with the reported player's name and
    // photo as they were then and what they wrote (each {"text", "at"}, oldest first).
    struct Report {
        QString reporter;
        QString target;
        QString origin;
        qint64 at = 0;
        QString nickname;
        QString avatar_id;
        QString photo;  // the address of the uploaded photo of that moment; empty without one
        QJsonArray messages;
    };
    bool report(const Report& report);
    int report_count(const QString& target);
    // The kept reports, newest first, at most `limit`.
    QJsonArray reports(int limit);

    // `outcome` is "win", "loss" or "draw".
    bool add_result(const QString& user_id, const QString& mode, const QString& outcome);
    protocol::social::Results results(const QString& user_id, const QString& mode);

    // Every row of the account, gone (its deletion).
    bool forget(const QString& user_id);

private:
    QStringList _ids(const QString& sql, const QVariantList& values);
    bool _one(const QString& sql, const QVariantList& values);
    bool _many(const QList<std::pair<QString, QVariantList>>& statements);

    Store& _store;
    bool _reports_ready = false;
};

}  // namespace standin
