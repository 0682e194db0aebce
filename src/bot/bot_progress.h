#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace account {
class AccountService;
}

namespace bot {

// The ladder bots the player has beaten, per owner: the signed-in account's user id, else
// "local" (signed out or a guest). The set mirrors the owner's section of "bot_progress.cfg"
// (bot id -> Unix time of the first win recorded on this device).
//
// For an account the game server is asked what it keeps. Until it has said (Waiting), a win is
// deferred and the progress is requested; when it keeps bot progress (Server-kept) wins are
// claimed from the server and the local section mirrors its list; when it does not
// (Local-kept) wins are granted locally under the account's section. Requests and answers are
// matched by bot id only, so at most one claim per bot is in flight.
//
// A win made while the link is not ready is kept in the owner's section as a claim (bot id,
// colour, moves) and sent once the link is ready again, so no earned rung is lost. A claim or
// deferred win in flight that can no longer be answered (the link dropped or the owner changed)
// is dropped with the offline notice, so a later win over the same bot is never swallowed.
class BotProgress : public QObject {
    Q_OBJECT

public:
    inline static constexpr QStringView NODE_NAME = u"BotProgress";
    inline static constexpr QStringView FILE_NAME = u"bot_progress.cfg";
    inline static constexpr QStringView LOCAL_OWNER = u"local";

    inline static constexpr QStringView STATUS_DEFEATED = u"defeated";
    inline static constexpr QStringView STATUS_AVAILABLE = u"available";
    inline static constexpr QStringView STATUS_LOCKED = u"locked";

    inline static constexpr QStringView OFFLINE_NOTICE =
        u"Sem conexão com o servidor. A vitória não pôde ser registrada na sua conta.";
    inline static constexpr QStringView KEPT_NOTICE =
        u"Sem conexão com o servidor agora. A vitória fica guardada e será registrada na sua "
        u"conta assim que a conexão voltar.";
    // Keys of the owner's section that hold a win waiting for the link, one per bot.
    inline static constexpr char CLAIM_PREFIX[] = "claim_";
    inline static constexpr QStringView REFUSED_PREFIX = u"Vitória não registrada: ";
    inline static constexpr QStringView LABEL_LOCAL =
        u"Progresso salvo neste aparelho (entre na conta para salvar em todos).";
    inline static constexpr QStringView LABEL_SERVER = u"Progresso salvo na sua conta.";
    inline static constexpr QStringView LABEL_ACCOUNT_LOCAL =
        u"Progresso salvo neste aparelho (servidor ainda sem progresso de bots).";

    explicit BotProgress(QObject* parent = nullptr);
    ~BotProgress() override = default;

    // Binds to the account service, or to nothing with null; may be called again with another.
    void setup(account::AccountService* account);

    // Where the progress file lives; the per-user data folder's file by default.
    void set_file_path(const QString& path) { _file_path = path; }
    QString file_path() const { return _file_path; }
    // Unix seconds; the system clock by default.
    void set_clock(std::function<qint64()> now) { _now = std::move(now); }

    bool is_defeated(const QString& id) const;
    bool is_unlocked(const QString& id) const;
    // "defeated", "available" or "locked".
    QString status(const QString& id) const;
    bool avatar_unlocked(const QString& avatar_id) const;
    QString unlock_hint(const QString& avatar_id) const;
    QString storage_label() const;

    // A checkmate win over a ladder bot from the standard start.
    void report_victory(const QString& bot_id, const QString& human_color,
                        const QStringList& moves);

    QString key() const { return _key; }
    QMap<QString, qint64> defeated() const { return _defeated; }
    bool server_known() const { return _server_known; }
    bool server_available() const { return _server_available; }
    QStringList pending_claims() const;
    QStringList deferred_wins() const;
    // Wins kept in the file while the link was not ready, waiting to be claimed.
    QStringList stored_claims() const;

signals:
    void changed();
    void victory_confirmed(const QString& bot_id, bool fresh, const QJsonObject& reward);
    void notice(const QString& text);

private:
    struct Deferred {
        QString bot_id;
        QString human_color;
        QStringList moves;
    };

    void _on_account_changed();
    void _on_progress(const QJsonObject& data);
    void _on_error(const QString& code, const QString& message, const QString& bot_id);

    void _sync_owner();
    void _load();
    void _save() const;
    bool _link_ready() const;
    // Drops every claim and deferred win; true when there was any.
    bool _drop_unanswered();

    void _settle_deferred();
    void _settle_locally(const QString& bot_id);
    void _grant(const QString& bot_id);
    void _replay(const QString& bot_id);
    void _claim(const QString& bot_id, const QString& human_color, const QStringList& moves);
    // A win on a ready link: deferred, claimed or granted by what the server keeps.
    void _submit(const QString& bot_id, const QString& human_color, const QStringList& moves);
    static QString _claim_key(const QString& bot_id);
    void _store_claim(const QString& bot_id, const QString& human_color, const QStringList& moves);
    void _forget_claim(const QString& bot_id);
    void _send_stored_claims();
    qint64 _now_seconds() const;

    QPointer<account::AccountService> _account;
    QList<QMetaObject::Connection> _connections;
    QString _file_path;
    std::function<qint64()> _now;

    QString _key = LOCAL_OWNER.toString();
    QMap<QString, qint64> _defeated;
    bool _server_known = false;
    bool _server_available = false;
    QSet<QString> _pending;
    QList<Deferred> _deferred;
    bool _was_ready = false;
    QString _ready_owner;
};

}  // namespace bot
