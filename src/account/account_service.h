#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantMap>

namespace account {

// The offline account service: never configured, never signed in, no link, sends nothing.
//
// It owns the one link to the game server for every feature: a feature sends through
// `send_server` (true only when the message reached an open link) and listens on
// `server_message` or one of the service's own signals. Fakes in tests override the virtual
// queries and senders and set the protected state.
class AccountService : public QObject {
    Q_OBJECT

public:
    inline static constexpr QStringView NODE_NAME = u"Account";
    inline static constexpr QStringView NOT_CONFIGURED_NOTICE = u"Servidor VELDOR não configurado.";

    explicit AccountService(QObject* parent = nullptr);
    ~AccountService() override = default;

    // The signed-in account's id, empty when signed out.
    QString user_id() const { return _user_id; }
    // A stored invitation code, cleared when a profile arrives.
    QString invite_code() const { return _invite_code; }
    // "ranked" when a sign-in was started from the ranked lobby; the stage clears it.
    QString after_login() const { return _after_login; }
    void clear_after_login() { _after_login.clear(); }
    QString refresh_token() const { return _refresh_token; }
    bool redirect_pending() const { return _redirect_pending; }
    bool needs_nickname() const { return _needs_nickname; }
    // True from the first "acct_state" on the current link until it drops or a sign-out.
    bool server_ready() const { return _server_ready; }
    bool socket_open() const { return _socket_open; }
    bool leagues_preview() const { return _leagues_preview; }
    bool guest_wanted() const { return _guest_wanted; }
    bool guest_ready() const { return _guest_ready; }

    // Ranked mode id -> that mode's standing (`league`, `pl`, `stats`, ...).
    QVariantMap ranked() const { return _ranked; }
    void set_ranked_entry(const QString& mode, const QVariantMap& standing);

    // The auth service address and its public key are both set.
    virtual bool configured() const;
    // An access token and a user id are present (a guest is not signed in).
    virtual bool signed_in() const;
    // Signed in, server ready and a non-empty profile.
    virtual bool has_profile() const;
    // No profile yet, and signed in, or a refresh token stored, or a sign-in redirect pending.
    virtual bool account_pending() const;
    // The profile's nickname, or empty.
    virtual QString nickname() const;

    // Connects the game-server link; without a server address it raises the not-configured
    // notice unless `quiet`.
    virtual void ensure_online(bool quiet = false);

    // One game-server message as a JSON text frame; false when no link is open or the send
    // failed.
    virtual bool send_server(const QJsonObject& msg);
    // Sends "bot_victory"; `human_color` is "w" or "b", `moves` the game's UCI moves from the
    // standard start. False when it was not sent.
    virtual bool claim_bot_victory(const QString& bot_id, const QString& human_color,
                                   const QStringList& moves);

signals:
    void changed();
    void profile_created();
    void notice(const QString& text, bool is_error);
    void server_message(const QJsonObject& msg);
    // The `bots` object of an "acct_state" (with `new_bot` null when absent) or a whole
    // "bot_progress" message.
    void bot_progress_changed(const QJsonObject& data);
    // One "bot_error" message; every field as text, empty when absent.
    void bot_progress_failed(const QString& code, const QString& message, const QString& bot_id);

protected:
    QString _user_id;
    QString _invite_code;
    QString _after_login;
    QString _refresh_token;
    bool _redirect_pending = false;
    bool _needs_nickname = false;
    bool _server_ready = false;
    bool _socket_open = false;
    bool _leagues_preview = false;
    bool _guest_wanted = false;
    bool _guest_ready = false;
    QVariantMap _ranked;
    QJsonObject _profile;
};

}  // namespace account
