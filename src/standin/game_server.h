#pragma once

#include <QAbstractHttpServer>
#include <QHash>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

#include "chess/result.h"
#include "standin/account_service.h"
#include "standin/accounts.h"
#include "standin/bot_service.h"
#include "standin/connection_gate.h"
#include "standin/creator_service.h"
#include "standin/crown_shop.h"
#include "standin/crowns_service.h"
#include "standin/dchat_service.h"
#include "standin/dchat_store.h"
#include "standin/gchat_service.h"
#include "standin/referral_service.h"
#include "standin/invite_service.h"
#include "standin/dm_service.h"
#include "standin/dm_store.h"
#include "standin/link_service.h"
#include "standin/link_threads.h"
#include "standin/links.h"
#include "standin/leaderboard_service.h"
#include "standin/look_service.h"
#include "standin/marcha_access_service.h"
#include "standin/match_chat_service.h"
#include "standin/match_engine.h"
#include "standin/party_chat_service.h"
#include "standin/voice_service.h"
#include "standin/party_records.h"
#include "standin/party_service.h"
#include "standin/pass_service.h"
#include "standin/payment_service.h"
#include "standin/memberships.h"
#include "standin/presence_tracker.h"
#include "standin/membership_ends.h"
#include "standin/quota_service.h"
#include "standin/rate_limiter.h"
#include "standin/service.h"
#include "standin/card_service.h"
#include "standin/social_service.h"
#include "standin/social_store.h"
#include "standin/standin_config.h"
#include "standin/standings.h"
#include "standin/store.h"
#include "standin/tev_service.h"
#include "standin/ticket_service.h"
#include "standin/tourn_service.h"

class QHttpServerRequest;
class QWebSocket;

namespace standin {

// The game server: one WebSocket per client carrying JSON messages matched by `type`, and the
// HTTP paths beside it (/app-login/done and /app-login/claim of the app Google sign-in,
// /app-version, /news, /t, the photo path /avatar, and the key-guarded control paths
// /standin/...).
//
// Each message goes to the service registered for the longest prefix of its type (see
// ServiceTable); a type no service knows is answered "error" with code "unknown_type". A new
// message family is one more service in `setup`.
class GameServer : public QObject {
    Q_OBJECT

public:
    explicit GameServer(QObject* parent = nullptr);
    ~GameServer() override;

    // `budget` counts connections over every server of the process (one of its own if null).
    void setup(const StandinConfig& config, Store& store, ConnectionBudget* budget = nullptr);
    chess::Result<int> start(int port);
    int port() const { return _port; }
    QString url() const;
    QString http_origin() const;
    int link_count() const { return int(_links.size()); }
    // Links still held by the link threads, closed ones included until they are deleted.
    int held_link_count() const { return _threads ? _threads->held() : 0; }

    // Largest message accepted on a link; an avatar upload (546,136 characters) fits.
    inline static constexpr qint64 MAX_MESSAGE_BYTES = 1024 * 1024;
    inline static constexpr qint64 NICKNAME_LOCK_S = Accounts::NICKNAME_LOCK_S;
    inline static constexpr qsizetype AVATAR_MAX_BYTES = AccountService::AVATAR_MAX_BYTES;
    inline static constexpr qint64 CLAIM_LIFETIME_S = 600;
    // Look changes an account may make at once before "rate_limited" (then one a second).
    inline static constexpr int LOOK_BURST = LookService::BURST;

    // Suspends (a non-empty message) or reinstates an account; its live links are told.
    bool suspend(const QString& email, const QString& message);
    // A paid purchase confirmed by the payment side: recorded, and the account's new rights
    // sent to its open links. False for an unknown account or product.
    bool record_payment(const QString& email, const QString& product);
    // Tells the account's links its new rights after a purchase.
    void send_rights(const QString& user_id);
    // Replaces the open mode lists and tells every link.
    void set_modes(const QStringList& ranked, const QStringList& casual);
    // The account's links on these sessions lose the account: every session of the account
    // but `kept` (a password change; told "invalid_token"), or one (a sign-out; told
    // "acct_logged_out").
    void end_sessions(const QString& user_id, const QString& kept);
    void end_session(const QString& session_id);
    // Closes the connections and links past their time limits and takes the account from
    // links whose access token has expired; a timer does it every second.
    void sweep();
    // Replaces the answer of /app-version (a JSON object with one member per platform).
    void set_app_version(const QJsonObject& answer) { _app_version = answer; }
    QJsonObject app_version() const { return _app_version; }
    // Online chess: queues, matches and the computer opponent.
    MatchEngine& matches() { return *_matches; }
    MatchChatService& match_chat() { return *_chat; }
    // The crowns and the items owned of each account.
    CrownShop& shop() { return _shop; }
    // Friends, requests and blocks; `social().blocks(a, b)` is what messages must respect.
    SocialService& social() { return *_social; }
    // Invitation codes and their rewards.
    ReferralService& referral() { return *_referral; }
    // What each account bought or was given.
    Purchases& purchases() { return _purchases; }
    InviteService& invites() { return *_invites; }
    PresenceTracker& presence() { return *_presence; }
    // The four-seat tables: their queues and rooms.
    PartyService& party() { return *_party; }
    PartyRecords& party_records() { return _party_records; }
    // The ranked standings of the chess rhythms.
    Standings& standings() { return _standings; }
    PartyChatService& party_chat() { return *_party_chat; }
    VoiceService& voice() { return *_voice; }
    // The administrator chats, driven by the operator's control paths.
    DchatService& admin_chat() { return *_dchat; }
    // The support tickets, answered and closed by the operator's control path.
    TicketService& tickets() { return *_tickets; }
    // The charges of the payment simulation; the operator's path confirms them.
    PaymentService& payments() { return *_payments; }
    GchatService& global_chat() { return *_gchat; }
    LeaderboardService& leaderboard() { return *_leaderboard; }
    // The crowns economy: earning, the season pass, the tournaments and creator codes.
    CrownsService& crowns() { return *_crowns; }
    PassService& season_pass() { return *_pass; }
    TournService& tournaments() { return *_tourn; }
    TevService& organised() { return *_tev; }
    CreatorService& creators() { return *_creators; }

private:
    struct Claim {
        QString code;
        QString error;
        qint64 at = 0;
    };

    // Called on the link's thread as a link opens.
    void _link_opened(QWebSocket* socket, const QString& address,
                      const std::shared_ptr<LinkFlow>& flow);
    void _receive(QWebSocket* socket, const QString& text);
    void _send(QWebSocket* socket, const QJsonObject& message) { _links.send(socket, message); }
    // Takes the account from a link whose session ended, and tells its client.
    void _end_account(QWebSocket* socket, Link& link);
    // After a message: the presence of an account that gained or lost the link, and the
    // friends' presence for a link that just became a signed-in profile's.
    void _after_call(QWebSocket* socket, const QString& before, const QString& type);
    QHttpServerResponse _tracking_batch(const QHttpServerRequest& request);
    qint64 _now_ms() const { return _config->now_ms(); }
    qint64 _now() const { return _config->now_s(); }
    void _send_error(QWebSocket* socket, const char* code, const QString& message,
                     const QString& request = {});

    // The HTTP paths; nothing for a path this server does not have.
    std::optional<QHttpServerResponse> _route(const QHttpServerRequest& request);
    QHttpServerResponse _app_login_done(const QHttpServerRequest& request);
    QHttpServerResponse _app_login_claim(const QHttpServerRequest& request);
    QHttpServerResponse _avatar(const QHttpServerRequest& request);
    QHttpServerResponse _control(const QHttpServerRequest& request, const QString& what);
    QHttpServerResponse _payment_reply(const PaymentService::Reply& reply);
    QHttpServerResponse _economy_control(const QString& what, const QJsonObject& body);
    void _setup_economy(const StandinConfig& config);
    // The account's rights now, to its open links; friends see the marks change.
    void _push_rights(const QString& user_id);

    const StandinConfig* _config = nullptr;
    Store* _store = nullptr;
    std::unique_ptr<QAbstractHttpServer> _http;
    std::unique_ptr<ConnectionBudget> _own_budget;
    ConnectionBudget* _budget = nullptr;
    ConnectionGate* _gate = nullptr;
    QTimer _sweeper;
    RateLimiter _tracking;
    int _port = 0;
    Links _links;
    QHash<QString, Claim> _claims;
    QJsonObject _app_version;
    QuotaService _quota;
    MembershipEnds _ends;
    MarchaAccessService _marcha_access;
    CrownShop _shop;
    Standings _standings;
    Purchases _purchases;
    std::unique_ptr<Accounts> _accounts;
    std::unique_ptr<LinkService> _link_service;
    std::unique_ptr<AccountService> _account_service;
    std::unique_ptr<LookService> _looks;
    std::unique_ptr<BotService> _bots;
    std::unique_ptr<MatchEngine> _matches;
    std::unique_ptr<MatchChatService> _chat;
    std::unique_ptr<SocialStore> _graph;
    std::unique_ptr<PresenceTracker> _presence;
    std::unique_ptr<SocialService> _social;
    std::unique_ptr<ReferralService> _referral;
    std::unique_ptr<InviteService> _invites;
    std::unique_ptr<DmStore> _dm_store;
    std::unique_ptr<DmService> _dms;
    std::unique_ptr<CardService> _card;
    std::unique_ptr<DchatStore> _dchat_store;
    std::unique_ptr<DchatService> _dchat;
    PartyRecords _party_records;
    std::unique_ptr<PartyService> _party;
    std::unique_ptr<PartyChatService> _party_chat;
    std::unique_ptr<VoiceService> _voice;
    std::unique_ptr<TicketService> _tickets;
    std::unique_ptr<PaymentService> _payments;
    std::unique_ptr<LeaderboardService> _leaderboard;
    std::unique_ptr<GchatService> _gchat;
    EconomyContext _economy;
    std::unique_ptr<PassService> _pass;
    std::unique_ptr<TournService> _tourn;
    std::unique_ptr<CrownsService> _crowns;
    std::unique_ptr<TevService> _tev;
    std::unique_ptr<CreatorService> _creators;
    ServiceTable _services;
    // A link that once had this much waiting gives its memory back to the system when it goes
    // (on the next sweeps, once its thread has dropped what it held).
    inline static constexpr qint64 HEAVY_LINK_BYTES = 1024 * 1024;
    // A player report keeps the last direct messages the player sent the reporter, looked for
    // among the last messages between the two.
    inline static constexpr int REPORTED_MESSAGES = 20;
    inline static constexpr int REPORTED_MESSAGES_READ = 100;
    int _trims_due = 0;
    // Why the services could not all be registered; start() refuses with it.
    std::string _setup_problem;
    // Last, so the links go before anything they were sent from.
    std::unique_ptr<LinkThreads> _threads;
};

}  // namespace standin
