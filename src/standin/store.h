#pragma once

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

#include "chess/result.h"
#include "standin/secrets.h"

class QSqlQuery;

namespace standin {

class WalCheckpointer;

// The stand-in's whole memory: one SQLite file in the data folder. Every statement is a fixed
// text with bound values; nothing a client sends ever becomes part of the SQL. Each text is
// prepared once per open database and run again with new values.
// Times are Unix seconds. Token columns hold digests, never the tokens themselves.
//
// Usage records (tracking batches and interface records) and new guests are kept in memory and
// written together, in one transaction, once the current event-loop turn is over; reading
// them, closing and destruction write what is waiting first, so a clean stop loses none.
class Store {
public:
    struct User {
        QString id;
        QString email;
        QString provider;
        Secrets::PasswordHash password;
        bool confirmed = true;
        // The suspension notice; empty while the account is in good standing.
        QString suspended;
        qint64 created_at = 0;
    };
    struct Token {
        QString user_id;
        QString session_id;
        qint64 expires_at = 0;
        QString extra;
    };
    struct Profile {
        QString user_id;
        QString nickname;
        qint64 nickname_changed_at = 0;
        QString status;
        QString avatar_id;
        QString badge;
        QString title;
        QString frame;
        QString avatar_type;
        int avatar_version = 0;
    };
    enum class Write { Ok, Taken, Missing, Failed };

    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (or creates) the database in `folder` and brings its tables up to date. A new
    // folder is made owner-only, and so is a new database file (its -wal and -shm take the
    // file's mode when they are made).
    chess::Result<bool> open(const QString& folder);
    void close();

    std::optional<User> user_by_email(const QString& email);
    std::optional<User> user_by_id(const QString& id);
    Write create_user(const User& user);
    bool set_password(const QString& user_id, const Secrets::PasswordHash& hash);
    bool set_confirmed(const QString& user_id);
    bool set_suspended(const QString& user_id, const QString& message);
    bool delete_user(const QString& user_id);

    bool add_token(const QString& kind, const QString& digest, const Token& token);
    // The live token of that kind, left in place (access tokens).
    std::optional<Token> find_token(const QString& kind, const QString& digest, qint64 now);
    // The live token of that kind, removed: every single-use token goes this way.
    std::optional<Token> take_token(const QString& kind, const QString& digest, qint64 now);
    void drop_session(const QString& session_id);
    // Removes every token past its lifetime; the number removed.
    int purge_expired(qint64 now);
    // Ends every session of the account (access and refresh tokens) except `kept`.
    void drop_user_tokens(const QString& user_id, const QString& kept = {});

    std::optional<Profile> profile(const QString& user_id);
    bool nickname_taken(const QString& key, const QString& except_user);
    Write create_profile(const Profile& profile, const QString& key, const QString& terms,
                         const QString& ref, const QString& creator, qint64 now);
    Write change_nickname(const QString& user_id, const QString& nickname, const QString& key,
                          qint64 now);
    bool set_status(const QString& user_id, const QString& status);
    bool set_look(const QString& user_id, const QString& avatar_id, const QString& badge,
                  const QString& title, const QString& frame);
    bool set_avatar(const QString& user_id, const QByteArray& data, const QString& type);
    bool clear_avatar(const QString& user_id);
    // The photo and its MIME type, or nothing.
    std::optional<std::pair<QByteArray, QString>> avatar(const QString& user_id);

    std::optional<QString> guest_nickname(const QString& digest);
    // Written with the next batch of usage records: a burst of new guests costs one commit.
    bool add_guest(const QString& digest, const QString& nickname, qint64 now);
    int guest_count();

    QStringList defeated_bots(const QString& user_id);
    bool add_bot_win(const QString& user_id, const QString& bot_id, const QString& human_color,
                     const QString& moves, qint64 now);

    // Keeps at most `keep` rows (the oldest go; 0 keeps all). Written with the next batch.
    bool add_tracking(const QString& body, qint64 now, int keep = 0);
    int tracking_count();
    // The stored tracking bodies, oldest first.
    QStringList tracking_bodies();
    // As add_tracking, in the interface records' own table.
    bool add_ui_record(const QString& type, const QString& body, qint64 now, int keep = 0);
    int ui_record_count(const QString& type);
    // The stored messages of that type, oldest first.
    QStringList ui_records(const QString& type);
    // Writes the waiting usage records now; false when the batch could not be written (the
    // records are dropped then, logged).
    bool flush_usage();
    // Copies the write-ahead log into the file now, off the game's thread, and waits; false
    // when no copier runs (SQLite then copies on a commit).
    bool checkpoint_now();
    int waiting_usage() const { return int(_usage.size()); }

private:
    // The friends tables live in this database; their statements are written there.
    friend class SocialStore;
    friend class ReferralStore;
    friend class DmStore;

    struct Usage {
        enum Kind { Tracking, Ui, Guest } kind = Tracking;
        QString type;  // the interface record's type, or the guest's digest
        QString body;  // or the guest's nickname
        qint64 at = 0;
        int keep = 0;
    };

    // Runs one fixed statement with its bound values; false on failure (logged). `query`
    // becomes the statement's prepared query, to read its rows from.
    // What a statement left to read: the prepared query itself, which the next run of the
    // same text reuses.
    struct Rows {
        QSqlQuery* query = nullptr;
        bool next();
        QVariant value(int i) const;
        int numRowsAffected() const;
        QVariant lastInsertId() const;
        // For the readers of a row, once a run has succeeded.
        operator const QSqlQuery&() const { return *query; }
    };
    bool _run(Rows& rows, const QString& sql, const QVariantList& values);
    // The prepared query of a statement text, prepared on first use; null when it cannot be.
    QSqlQuery* _statement(const QString& sql);
    // Resets the last read statement, so no finished read holds the database open.
    void _settle();
    bool _begin();
    bool _commit();
    bool _migrate();
    void _queue(Usage usage);

    QString _connection;
    QHash<QString, std::shared_ptr<QSqlQuery>> _statements;
    QSqlQuery* _reading = nullptr;
    std::vector<Usage> _usage;
    QTimer _flush;
    // Declared last, so it stops before the connection it copies for goes.
    std::unique_ptr<WalCheckpointer> _checkpointer;
};

}  // namespace standin
