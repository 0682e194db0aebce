#pragma once

#include <QHash>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "online/channel.h"
#include "protocol/presence.h"
#include "protocol/social.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}

namespace friends {

// The player's friends as the server keeps them, node "Friends": the channel of the "social_",
// "friend_profile" and "presence_" families on the game session. It holds the four lists of
// the last friends list, the last search, the profile asked for and the friends' presence (the
// player card's `social_card` replies pass through as they come), and
// sends every request of the family through one guarded step. Screens ask it, listen to its
// signals and draw; they decide what to show, this service only keeps what it was told.
//
// Player records are the server's objects as they came (`user_id`, `nickname`, the look, and
// for friends `presence`, `presence_rev` and `unread`); the service writes back only the merged
// presence, the relation of a search result or profile, and look updates.
//
// Presence: each value carries a revision within an epoch the server names. A new epoch empties
// the map (a restarted server counts from scratch); a snapshot applies values of equal or larger
// revision, an update only a strictly larger one, and a friends list only where its
// `presence_rev` is not older than the live value.
//
// The lists, the search, the profile and the presence belong to one signed-in player: a
// sign-out or another player signing in on this device forgets them, so nobody sees the friends
// of whoever played before.
class FriendsService : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "Friends";
    inline static constexpr QLatin1StringView CHANNEL_PREFIXES[] = {
        protocol::social::PREFIX, protocol::social::FRIEND_PROFILE, protocol::presence::PREFIX};

    // Texts the screens show for what this service did.
    inline static constexpr QStringView NOT_SENT = u"Sem conexão. Tente de novo em instantes.";
    inline static constexpr QStringView SHORT_QUERY = u"Digite ao menos 2 letras do nickname.";
    inline static constexpr QStringView SEARCHING = u"Buscando…";
    inline static constexpr QStringView FAILED = u"Não foi possível concluir.";
    inline static constexpr QStringView REPORTED =
        u"Denúncia enviada. Obrigado! A equipe VELDOR vai analisar.";
    inline static constexpr QStringView RECONNECTING = u"Reconectando…";
    // Notice colours: a fault, work under way, success.
    inline static constexpr QStringView ERROR_COLOUR = u"ff9d86";
    inline static constexpr QStringView WORKING_COLOUR = u"f4ce7f";
    inline static constexpr QStringView SUCCESS_COLOUR = u"9fe0a8";

    // The report of a conversation, beside the seven actions and "report".
    inline static constexpr QLatin1StringView REPORT_DM{"report_dm"};

    struct PresenceEntry {
        QString state;
        int rev = 0;
    };

    explicit FriendsService(QObject* parent = nullptr);

    // Claims the families on `session` and follows `account`'s sign-ins.
    void setup(online::Session& session, account::AccountService* account);

    // --- what is held ---
    const QList<QJsonObject>& friends() const { return _friends; }
    const QList<QJsonObject>& received() const { return _received; }
    const QList<QJsonObject>& sent() const { return _sent; }
    const QList<QJsonObject>& blocked() const { return _blocked; }
    // True once a friends list arrived for this sign-in.
    bool has_list() const { return _has_list; }
    const QList<QJsonObject>& results() const { return _results; }
    // The query of the last search ("" when none is held).
    QString last_query() const { return _last_query; }
    void drop_query() { _last_query.clear(); }
    // The profile page's record: while loading only `user_id`, `loading` and `from_search`; a
    // player not found is `user_id` and `missing`; else the server's object with `from_search`.
    QJsonObject profile() const { return _profile; }
    QString profile_id() const { return _profile_id; }
    bool profile_loading() const;
    bool profile_missing() const;
    // The live state held for a user ("online", "in_match", "offline"), "" when none.
    QString presence_of(const QString& uid) const;
    QString presence_epoch() const { return _epoch; }
    int presence_size() const { return int(_presence.size()); }
    // From a lost link until the next presence snapshot.
    bool reconnecting() const { return _reconnecting; }
    // 0 when nobody is signed in, else the sum of `unread` over the friends.
    int total_unread() const;
    // The first held record of a user: the friends, the requests, the blocked, the search
    // results, then the profile; empty when none.
    QJsonObject record_of(const QString& uid) const;
    // The notice of a `social_ok` action ("Pronto." for an unknown one).
    static QString success_text(const QString& action);

    // --- requests ---
    // The one send step: nothing goes out while the player has no profile; otherwise what the
    // account's send_server says.
    bool send(const QJsonObject& msg);
    // Asks for the friends list; false when it could not be sent (the caller says so).
    bool request_list();
    // A nickname search: trimmed; fewer than 2 characters are refused with SHORT_QUERY, a query
    // is cut at 16. Raises `notice` with the outcome (SEARCHING, SHORT_QUERY or NOT_SENT).
    bool search(const QString& query);
    // Holds a loading profile record for `uid` and asks for it; NOT_SENT on failure (the
    // record stays loading). An empty id is refused and changes nothing.
    bool open_profile(const QString& uid, bool from_search = false);
    // "social_" + action with `user_id` for the seven actions and "report"; "report_dm" sends
    // social_report with from = "dm". Any other action is refused. NOT_SENT on failure.
    bool act(const QString& action, const QString& uid);
    // The direct messages' unread counts: every friend takes its count in `counts` (0 when
    // absent), except `on_show`, whose conversation is open and stays at 0.
    void set_unread(const QMap<QString, int>& counts, const QString& on_show = {});
    // A conversation opened: that friend's count is 0 (the lists are not redrawn for it).
    void clear_unread(const QString& uid);
    // The player card's question: `uid`'s card in `mode`; false when it was not sent.
    bool ask_card(const QString& uid, const QString& mode);

    // online::Channel
    void receive(const QJsonObject& msg) override;
    void link_lost() override;

signals:
    // The four lists were replaced (also when a sign-out forgot them).
    void list_changed();
    // A search reply replaced the results.
    void search_arrived();
    // The profile record changed (loading, arrived, missing, relation or presence).
    void profile_changed();
    // `social_ok`: the relation with `uid` is now `relation`.
    void ok(const QString& action, const QString& uid, const QString& relation);
    void report_ok();
    // `social_error`, after the service's own handling: "reverse_pending" has already asked for
    // the other player's profile, "not_found" has turned a loading profile missing. `message`
    // is the server's, or FAILED.
    void error(const QString& code, const QString& message, const QString& uid);
    // `social_card`: the card of one player, for whoever asked (the player card checks).
    void card_arrived(const protocol::social::CardReply& reply);
    void event_request_received(const QJsonObject& user);
    void event_request_accepted(const QJsonObject& user);
    // Users whose live state changed.
    void presence_changed(const QStringList& uids);
    void reconnecting_changed(bool on);
    // `friend_profile`: the held records of `uid` took the keys of `look`.
    void look_changed(const QString& uid, const QJsonObject& look);
    // A text for the notice line about a request of this service, with its colour.
    void notice(const QString& text, const QString& colour);
    // The unread total changed; the first computation always emits.
    void unread_changed(int total);

private:
    void _on_account_changed();
    void _forget();
    void _refresh_unread();

    void _on_list(const QJsonObject& msg);
    void _on_search(const QJsonObject& msg);
    void _on_profile(const QJsonObject& msg);
    void _on_ok(const QJsonObject& msg);
    void _on_error(const QJsonObject& msg);
    void _on_card(const QJsonObject& msg);
    void _on_event(const QJsonObject& msg);
    void _on_look(const QJsonObject& msg);
    void _on_snapshot(const QJsonObject& msg);
    void _on_update(const QJsonObject& msg);

    // Presence.
    void _new_epoch(const QString& epoch);
    // Applies one value; true when it changed the state held.
    bool _apply(const QString& uid, const QString& state, int rev, bool equal_ok);
    void _merge_list_presence(const QString& epoch);
    void _write_presence(const QString& uid, const QString& state);

    QPointer<account::AccountService> _account;
    QString _signed_in_as;
    bool _bg_asked = false;
    int _last_unread = -1;

    QList<QJsonObject> _friends;
    QList<QJsonObject> _received;
    QList<QJsonObject> _sent;
    QList<QJsonObject> _blocked;
    bool _has_list = false;
    QList<QJsonObject> _results;
    QString _last_query;
    QJsonObject _profile;
    QString _profile_id;

    QHash<QString, PresenceEntry> _presence;
    QString _epoch;
    bool _reconnecting = false;
};

}  // namespace friends
