/*
 * Runs the game port and joins it to the services behind it. setup builds the services and ties
 * their callbacks together, and start then opens the port, with links served on link threads and
 * plain HTTP answered by _route. A link's message passes through _receive, which checks the
 * token's life and the read rate and hands it to the service registered for its type; _after_call
 * then updates presence and seats if the link's account changed. These paths share the table of
 * open links, and a one-second sweep closes stale links and ends expired accounts.
 */
#include "standin/game_server.h"

#include <QDateTime>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>
#include <QWebSocket>

#include "protocol/account.h"
#include "protocol/link.h"
#include "protocol/news.h"
#include "standin/account_rules.h"
#include "standin/link_threads.h"
#include "protocol/store.h"
#include "standin/log.h"
#include "standin/news_file.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace standin {

namespace account = protocol::account;

namespace {

using Status = QHttpServerResponder::StatusCode;

// The requests that only read: each answer is built anew, so a link may ask so many a second.
bool reads_only(const QString& type)
{
    // Full type names, not prefixes: `dm_open` spends the link's read allowance in _receive, while
    // other dm_ messages do not. A new read request has to be added here to be limited.
    static const QSet<QString> READS{
        QStringLiteral("social_list"),  QStringLiteral("social_search"),
        QStringLiteral("social_profile"), QStringLiteral("social_card"),
        QStringLiteral("leaderboard_get"), QStringLiteral("dm_open"),
        QStringLiteral("ticket_list"),  QStringLiteral("store_get"),
        QStringLiteral("crowns_get"),   QStringLiteral("pass_get"),
        QStringLiteral("tourn_get"),    QStringLiteral("ref_get"),
    };
    return READS.contains(type);
}

// Takes 32 lowercase hexadecimal digits; upper case or a shorter code fails. Both app login paths
// check this before they touch `_claims`.
bool claim_code_ok(const QString& c)
{
    static const QRegularExpression HEX(QStringLiteral("^[0-9a-f]{32}$"));
    return HEX.match(c).hasMatch();
}

// The plain HTTP paths of the game port: the routed response or a 404. WebSocket upgrades
// are answered on the link threads; one that comes after a plain request on the same
// connection gets the 404.
class LinkHttp : public QAbstractHttpServer {
public:
    // Filled in by setup. Calling an empty std::function throws, so it has to be set before the
    // first request arrives.
    std::function<std::optional<QHttpServerResponse>(const QHttpServerRequest&)> route;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        // An empty result means no path matched. Returning false then makes the HTTP server call
        // missingHandler, which writes the 404.
        std::optional<QHttpServerResponse> response = route(request);
        if (!response) return false;
        response->write(makeResponder(request, socket));
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }
};

}  // namespace

GameServer::GameServer(QObject* parent) : QObject(parent), _http(std::make_unique<LinkHttp>())
{
}

GameServer::~GameServer()
{
    // The links go on their threads, telling this server nothing more.
    for (QWebSocket* s : _links.all().keys()) s->disconnect(this);
    // Dropped here rather than with the other members: the thread hooks capture this server, so
    // the threads have to go while the services and tables are still alive.
    _threads.reset();
}

// Runs once, before start. `config` and `store` are kept by address and must outlive the server.
// The order of construction matters, since many services take references to ones built above them;
// callbacks may name services built further down, because they read the member only when called.
void GameServer::setup(const StandinConfig& config, Store& store, ConnectionBudget* budget)
{
    _config = &config;
    _store = &store;
    _budget = ConnectionBudget::shared_or_own(budget, _own_budget, config.limits.max_connections,
                                              config.limits.max_connections_per_address);
    const StandinLimits& l = config.limits;
    _links.max_queued_bytes = l.max_queued_bytes;
    _tracking.configure(l.tracking_burst, l.tracking_per_minute, 60 * 1000);
    _sweeper.setInterval(1000);
    connect(&_sweeper, &QTimer::timeout, this, &GameServer::sweep);
    _app_version = config.app_version;
    static_cast<LinkHttp*>(_http.get())->route = [this](const QHttpServerRequest& r) {
        return _route(r);
    };
    _shop.start_balance = config.crowns_start;
    _shop.now_s = [this] { return _now(); };
    // A database that fails to open is logged and setup goes on. A problem in registering the
    // services is treated differently: it is kept in `_setup_problem` and makes start fail.
    if (const auto opened = _shop.open(config.data_dir); !opened)
        qCWarning(standin_log) << "crown shop:" << opened.error().c_str();
    if (const auto opened = _quota.open(config.data_dir); !opened)
        qCWarning(standin_log) << "quota service:" << opened.error().c_str();
    _quota.now_s = [this] { return _now(); };
    // Membership is looked up in the purchases at each question, so a new or lapsed one counts at
    // once without this service being told. The same holds for the other `club_active` callbacks.
    _quota.club_active = [this](const QString& user_id, qint64 now) {
        return _purchases.grant(user_id, now).club_active;
    };
    if (const auto opened = _marcha_access.open(config.data_dir); !opened)
        qCWarning(standin_log) << "MARCHA REAL access:" << opened.error().c_str();
    _marcha_access.now_s = [this] { return _now(); };
    _marcha_access.club_active = [this](const QString& user_id, qint64 now) {
        return _purchases.grant(user_id, now).club_active;
    };
    // Without the table, results still come but say they were not saved.
    if (auto opened = _standings.open(config.data_dir); !opened)
        qCWarning(standin_log) << "standings:" << opened.error().c_str();
    if (auto opened = _purchases.open(config.data_dir); !opened)
        qCWarning(standin_log) << "purchases:" << opened.error().c_str();

    // The origin is passed as a callback because the port is not known until start has bound it.
    _accounts = std::make_unique<Accounts>(config, store, _standings, _purchases, _shop, _links,
                                           [this] { return http_origin(); });
    _accounts->modes = {config.ranked_modes, config.casual_modes};
    // A membership that runs out while its account is connected is told at its end.
    _ends.now_s = [this] { return _now(); };
    // One call is enough however many links the account has, since _push_rights sends to the whole
    // account; hence the return at the first match. An account with no open link gets nothing.
    _ends.ended = [this](const QString& user_id) {
        for (const Link& link : _links.all())
            if (link.user_id == user_id) return _push_rights(user_id);
    };
    // Whenever the account service tells a client its rights, the end of the membership told is
    // put under watch too, so its expiry is announced without a new request.
    _accounts->rights_told = [this](const QString& user_id, qint64 club_until) {
        _ends.watch(user_id, club_until);
    };
    _link_service = std::make_unique<LinkService>(config, store);
    _account_service = std::make_unique<AccountService>(config, store, *_accounts);
    // Deletes the account from service after service and returns true only when each store reports
    // success. The && chain stops at the first failure, so the stores after it keep their data and
    // the caller gets false.
    _account_service->forget = [this](const QString& user_id) {
        // Its open matches end first, so no finished match writes its standings back.
        _matches->forget(user_id);
        _party->forget(user_id);
        _invites->forget(user_id);
        const bool social = _social->forget(user_id) && _dm_store->forget(user_id) &&
                            _referral->forget(user_id) && _dchat->forget(user_id);
        return social && _standings.forget(user_id) && _party_records.forget(user_id) &&
               _tickets->forget(user_id) && _payments->forget(user_id) &&
               _quota.forget(user_id) && _marcha_access.forget(user_id) &&
               _purchases.forget(user_id) && _crowns->forget(user_id) &&
               _pass->forget(user_id) && _tourn->forget(user_id) && _tev->forget(user_id) &&
               _creators->forget(user_id) && _shop.forget(user_id);
    };
    _looks = std::make_unique<LookService>(config, store, *_accounts);
    _bots = std::make_unique<BotService>(config, store, *_accounts);
    // The mode lists are asked for through a callback, so a change by set_modes holds without
    // rebuilding the engine. A kind other than RANKED gets the casual list.
    _matches = std::make_unique<MatchEngine>(
        _standings, [this](QWebSocket* s, const QJsonObject& m) { _send(s, m); },
        [this](const QString& kind) {
            return kind == protocol::matches::RANKED ? _accounts->modes.ranked
                                                     : _accounts->modes.casual;
        });
    // The link service, and further down the tables, read the match engine's clock, so the three
    // share one time base.
    _link_service->clock_ms = [this] { return _matches->now_ms(); };
    _matches->send_text = [this](QWebSocket* s, const QString& text) { _links.send_text(s, text); };
    // The record is included only when the engine asks for it; the chat and voice services below
    // always ask for the peer without it.
    _matches->peer_of = [this](const Link& link, bool with_record) {
        return _accounts->peer(link, with_record);
    };
    _matches->settings.message_burst = l.match_burst;
    _matches->settings.messages_per_second = l.match_per_second;
    _matches->settings.grace_ms = l.match_grace_ms;
    _chat = std::make_unique<MatchChatService>(
        *_matches, _shop, [this](QWebSocket* s, const QJsonObject& m) { _send(s, m); });
    _chat->open(config.data_dir);
    _chat->now_ms = [this] { return _now_ms(); };
    _chat->now_s = [this] { return _now(); };
    _chat->peer_of = [this](const Link& link) { return _accounts->peer(link, false); };

    _graph = std::make_unique<SocialStore>(store);
    _presence = std::make_unique<PresenceTracker>(_links, *_graph);
    _presence->playing = [this](const QString& id) { return _matches->playing(id); };
    _social = std::make_unique<SocialService>(config, store, *_accounts, _standings, _purchases,
                                              _links, *_graph, *_presence);
    _invites = std::make_unique<InviteService>(*_accounts, _links, *_graph, *_matches);
    _invites->now_ms = [this] { return _now_ms(); };
    // The store is built first because the service keeps a reference to it. The social service,
    // built earlier, gets its access to the messages afterwards through the two callbacks below.
    _dm_store = std::make_unique<DmStore>(store);
    _dms = std::make_unique<DmService>(config, store, _links, *_social, *_dm_store);
    _social->unread_counts = [this](const QString& id) { return _dms->unread(id); };
    // Reads the latest page of the whole conversation, keeps the lines written by `from`, and then
    // trims to the newest ones. The page runs oldest first, so removing from the front drops the
    // oldest: were the limit 2, lines of 10:00, 10:05 and 10:09 would leave the last two. Since
    // both people's lines count toward the page, a talkative reporter leaves fewer of the other's.
    _social->messages_from = [this](const QString& from, const QString& to) {
        bool more = false;
        QJsonArray out;
        for (const protocol::dm::Message& m :
             _dm_store->page(from, to, 0, REPORTED_MESSAGES_READ, more))
            if (m.sender_id == from)
                out.append(QJsonObject{{QStringLiteral("text"), m.body},
                                       {QStringLiteral("at"), m.created_at}});
        while (out.size() > REPORTED_MESSAGES) out.removeFirst();
        return out;
    };
    _card = std::make_unique<CardService>(store, _standings, *_graph, *_social);
    _dchat_store = std::make_unique<DchatStore>(_shop);
    _dchat = std::make_unique<DchatService>(config, store, _links, _shop, *_dchat_store);
    if (auto opened = _party_records.open(config.data_dir); !opened)
        qCWarning(standin_log) << "table records:" << opened.error().c_str();
    _party = std::make_unique<PartyService>(
        PartyService::settings_from(l), [this](QWebSocket* s, const QJsonObject& m) { _send(s, m); });
    _party->now_ms = [this] { return _now_ms(); };
    // The account service builds a peer from a link, so a temporary one carrying just the user id
    // stands in; it is never added to the open links.
    _party->record_of = [this](const QString& user_id) {
        Link link;
        link.user_id = user_id;
        return _accounts->peer(link, true).record;
    };
    _party->in_match = [this](const QString& user_id) { return _matches->playing(user_id); };
    _party->clock_ms = [this] { return _matches->now_ms(); };
    _party->bots_only_start = [this](const QString& user_id) {
        return _marcha_access.start_bots_only(user_id, _now());
    };
    // The table records keep the exact place, while the social results know first place as a win
    // and any other place as a loss.
    _party->placed = [this](const QString& user_id, const QString& game, int place) {
        _party_records.add(user_id, game, place);
        _social->add_result(user_id, game,
                            place == 1 ? QStringLiteral("win") : QStringLiteral("loss"));
    };
    // Settles crowns for each person at the finished table, giving the person's own moves and the
    // fewest moves made by another person. Bots are neither paid nor counted. With people at 12, 9
    // and 4 moves, the first is settled with 12 and 4, the last with 4 and 9. Someone alone with
    // bots is settled with their own count twice.
    _party->ended = [this](const PartyRoom& room) {
        const auto& seats = room.seats();
        for (int i = 0; i < PartyRoom::SEATS; ++i) {
            if (!seats[i].person()) continue;
            // Against bots only the person's own moves count.
            int others = room.moves(i);
            bool first = true;
            for (int j = 0; j < PartyRoom::SEATS; ++j) {
                if (j == i || !seats[j].person()) continue;
                // `others` starts as the person's own count, so the first other person has to
                // replace it rather than be compared. For someone with 4 moves against 9 and 12, a
                // plain minimum would give 4 instead of 9.
                others = first ? room.moves(j) : std::min(others, room.moves(j));
                first = false;
            }
            // The "table:" prefix keeps these settlements apart from the "chess:" ones, even where
            // a room and a match share an id.
            _crowns->settle(JudgedResult{QStringLiteral("table:") + room.id(), seats[i].user_id,
                                         room.game(), room.placement(i) == 1, room.moves(i),
                                         others});
        }
    };
    _invites->start_table = [this](const QString& game, const QString& table, QWebSocket* a,
                                   const QString& a_id, QWebSocket* b, const QString& b_id) {
        return _party->start_pair(game, table, a, a_id, b, b_id);
    };
    _invites->at_table = [this](const QString& user_id) { return _party->busy(user_id); };
    _party_chat = std::make_unique<PartyChatService>(
        *_party, _shop, [this](QWebSocket* s, const QJsonObject& m) { _send(s, m); });
    _party_chat->now_ms = [this] { return _now_ms(); };
    _voice = std::make_unique<VoiceService>(
        *_matches, *_party, [this](QWebSocket* s, const QJsonObject& m) { _send(s, m); });
    _voice->peer_of = [this](const Link& link) { return _accounts->peer(link, false); };
    _referral = std::make_unique<ReferralService>(config, store, _purchases, _links);
    // Uses _push_rights and not send_rights, because the latter also reports a purchase to the
    // referral service, and a changed right here is not one.
    _referral->rights_changed = [this](const QString& user_id) { _push_rights(user_id); };
    _tickets = std::make_unique<TicketService>(_links);
    if (auto opened = _tickets->open(config.data_dir); !opened)
        qCWarning(standin_log) << "tickets:" << opened.error().c_str();
    _tickets->now_s = [this] { return _now(); };
    _tickets->now_ms = [this] { return _now_ms(); };
    _payments = std::make_unique<PaymentService>(config.payment, store, _purchases, _links);
    if (!_payments->open()) qCWarning(standin_log) << "payments: the charges table is missing";
    _payments->now_s = [this] { return _now(); };
    _payments->now_ms = [this] { return _now_ms(); };
    _payments->origin = [this] { return http_origin(); };
    // A paid charge goes through send_rights, so the account's links get the new rights and the
    // referral service learns of the purchase.
    _payments->granted = [this](const QString& user_id) { send_rights(user_id); };
    _leaderboard = std::make_unique<LeaderboardService>(_standings, _party_records, store);
    _gchat = std::make_unique<GchatService>(_links);
    _gchat->now_ms = [this] { return _now_ms(); };
    _gchat->gap_ms = l.gchat_gap_ms;
    // Reports are kept with what the team is promised: the words, and the name and photo of
    // the player as they were.
    _gchat->reported = [this](const GchatService::Report& r, const protocol::gchat::Message& line) {
        SocialStore::Report kept;
        kept.reporter = r.by;
        kept.target = r.user_id;
        kept.origin = QStringLiteral("gchat");
        kept.at = _now();
        kept.nickname = line.nickname;
        // Without a profile the report is still stored, with the nickname and words from the chat
        // line and no photo.
        if (const auto profile = _store->profile(r.user_id)) {
            kept.avatar_id = profile->avatar_id;
            kept.photo = _accounts->avatar_url(*profile);
        }
        kept.messages.append(QJsonObject{{QStringLiteral("text"), line.text},
                                         {QStringLiteral("at"), line.ts},
                                         {QStringLiteral("channel"), line.channel}});
        if (!_graph->report(kept)) qCWarning(standin_log) << "global chat report not stored";
    };
    // Both listeners matter: the referral service gets the code the profile was created with, and
    // the leaderboard hears that the set of profiles has changed.
    _account_service->profile_created = [this](const QString& id, const QString& ref) {
        _referral->profile_created(id, ref);
        _leaderboard->profiles_changed();
    };
    // One handler for both sources of a changed look, so the social service and the leaderboard
    // are told whichever service made the change.
    const auto look_changed = [this](const QString& id) {
        _social->profile_changed(id);
        _leaderboard->profiles_changed();
    };
    _looks->changed = look_changed;
    _account_service->profile_changed = look_changed;
    _matches->started = [this](const ChessMatch& m) {
        for (const Seat& s : m.seats) _presence->refresh(s.user_id);
    };
    // `winner` is a seat index, 0 or 1, and a negative value means a draw. Presence and referrals
    // are dealt with for unrated matches too; the early return further down guards only the
    // crowns.
    _matches->ended = [this](const ChessMatch& m, int winner, bool rated) {
        for (int i = 0; i < 2; ++i) {
            const Seat& s = m.seats[i];
            // Seats of the computer and seats without an account have no results and no presence
            // to update.
            if (s.ai || s.user_id.isEmpty()) continue;
            // Ranked results live in the standings; casual ones are counted here.
            if (rated && !s.deleted && !m.ranked())
                _social->add_result(s.user_id, protocol::social::CASUAL,
                                    winner < 0    ? QStringLiteral("draw")
                                    : winner == i ? QStringLiteral("win")
                                                  : QStringLiteral("loss"));
            _presence->refresh(s.user_id);
        }
        _referral->match_ended(m, rated);
        // Crowns only for a match between two people that was played out.
        const Seat& w = m.seats[0];
        const Seat& b = m.seats[1];
        if (!rated || w.ai || b.ai || w.user_id.isEmpty() || b.user_id.isEmpty() || w.deleted ||
            b.deleted)
            return;
        // Seat 0 is White and moves first, so White has the extra move when the ply count is odd:
        // 7 plies give 4 and 3, 8 plies give 4 and 4.
        const int white_moves = (m.rules.ply + 1) / 2;
        const int black_moves = m.rules.ply / 2;
        // The loser is settled as well, with a false win flag. A draw matches neither index, so
        // both are settled as not having won.
        for (int i = 0; i < 2; ++i)
            _crowns->settle(JudgedResult{QStringLiteral("chess:") + m.id, m.seats[i].user_id,
                                         QStringLiteral("chess"), winner == i,
                                         i == 0 ? white_moves : black_moves,
                                         i == 0 ? black_moves : white_moves});
    };

    // Placed after the shop has opened, whose connection the economy uses, and before the table
    // below, which takes the addresses of the economy services.
    _setup_economy(config);

    // Each message family, one service: the table sends every message to the service of the
    // longest prefix of its type.
    for (Service* service : std::initializer_list<Service*>{
             _link_service.get(),     // ping, ui_
             _account_service.get(),  // acct_, guest_
             _looks.get(),            // acct_set_cosmetics
             _bots.get(),             // bot_
             &_shop,                  // store_
             _crowns.get(),           // crowns_
             _pass.get(),             // pass_
             _tourn.get(),            // tourn_
             _tev.get(),              // tev_
             _creators.get(),         // creator_
             &_quota,                 // analysis_, train_
             &_marcha_access,         // marcha_status, marcha_start
             _chat.get(),             // chat_
             _matches.get(),          // ranked_, casual_
             _social.get(),           // social_
             _referral.get(),         // ref_
             _invites.get(),          // invite_
             _dms.get(),              // dm_
             _card.get(),             // social_card
             _dchat.get(),            // dchat_
             _party.get(),            // party_queue, party_action, party_leave
             _party_chat.get(),       // party_chat, party_emote
             _voice.get(),            // voice_
             _tickets.get(),          // ticket_
             _payments.get(),         // payment_
             _leaderboard.get(),      // leaderboard_get
             _gchat.get(),            // gchat_
         }) {
        // The first refusal is kept for start to report; the remaining services are still added. A
        // new service has to be listed here, or its messages are answered as unknown types.
        if (auto added = _services.add(*service); !added && _setup_problem.empty())
            _setup_problem = added.error();
    }
}

// Opens the port and then connects the gate, the HTTP server and the link threads. Needs setup
// first, as it uses the budget, the configuration and the services' callbacks. A failure leaves
// `_port` unset and the sweep timer stopped.
chess::Result<int> GameServer::start(int port)
{
    if (!_setup_problem.empty())
        return chess::Result<int>::failure("game server services: " + _setup_problem);
    _gate = new ConnectionGate(*_budget, _config->limits.request_timeout_ms, _config->now_ms, this);
    const quint16 bound = _gate->open(QHostAddress(_config->listen_address), quint16(port),
                                      _config->limits.listen_backlog);
    // A bound port of 0 means that listening failed, for instance because another program holds
    // the port.
    if (bound == 0)
        return chess::Result<int>::failure("game server cannot listen on port " +
                                           std::to_string(port));
    _http->bind(_gate);
    LinkThreads::Hooks hooks;
    hooks.max_message_bytes = quint64(MAX_MESSAGE_BYTES);
    hooks.max_inbound_bytes = _config->limits.max_inbound_bytes;
    hooks.opened = [this](QWebSocket* s, const QString& address,
                          const std::shared_ptr<LinkFlow>& flow) { _link_opened(s, address, flow); };
    // The protocol is text: a binary frame gets an error and the link stays open.
    hooks.received = [this](QWebSocket* s, const QString& text, bool binary) {
        if (binary)
            _send_error(s, "bad_message", QStringLiteral("Mensagem inválida."));
        else
            _receive(s, text);
    };
    // Tells the gate that the connection is over, as the disconnect handler in _link_opened does
    // for a link that was opened. Leaving either out would keep the address charged for a
    // connection it no longer has.
    hooks.dropped = [this](const QString& address) { _gate->released(address); };
    hooks.plain = [this](QTcpSocket* s, const QString& address) { _gate->take_back(s, address); };
    // The hooks are moved into the threads here, so each one must be set above this line.
    _threads = std::make_unique<LinkThreads>(LinkThreads::default_count(), std::move(hooks));
    // The links are read on their threads from the first byte; plain HTTP comes back here.
    _gate->hand_off = [this](qintptr handle, const QString& address, qint64 deadline_ms) {
        _threads->take(handle, address, deadline_ms);
    };
    _gate->sweep_handed = [this](qint64 now_ms) { _threads->sweep(now_ms); };
    // Keeps the port really bound, not the one asked for; url() and http_origin() build on it and
    // mean nothing before this point.
    _port = bound;
    _sweeper.start();
    return _port;
}

QString GameServer::url() const
{
    return QStringLiteral("ws://%1:%2").arg(client_host(_config->listen_address)).arg(_port);
}
QString GameServer::http_origin() const
{
    return QStringLiteral("http://%1:%2").arg(client_host(_config->listen_address)).arg(_port);
}

// Called on the link's own thread, so it only connects the signal and queues the rest; the table
// of links is touched in the two lambdas, on the server's thread. Both hold the shared flow, so
// its counters can still be read after the socket has been released.
void GameServer::_link_opened(QWebSocket* socket, const QString& address,
                              const std::shared_ptr<LinkFlow>& flow)
{
    // On the link's thread: connected before it reads anything more, and arriving here
    // queued, after the link itself and after every message it sent (see LinkThreads).
    connect(socket, &QWebSocket::disconnected, this, [this, socket, address, flow] {
        const Link* gone = _links.find(socket);
        // Copied before the link is removed, as the pointer no longer holds after that. Presence
        // is refreshed once the link, its matches and its seats have been dealt with, so that it
        // judges what is left of the account.
        const QString user_id = gone ? gone->user_id : QString();
        _links.remove(socket);
        if (_matches) _matches->link_closed(socket);
        if (_party) _party->link_closed(socket);
        if (_voice) _voice->link_closed(socket);
        if (_gchat) _gchat->link_closed(socket);
        if (_presence) _presence->refresh(user_id);
        _gate->released(address);
        // Deleted only now that nothing here names it, so its address never names two links
        // at once.
        LinkThreads::release(socket, flow.get());
        // What a busy link had waiting was freed on several threads, and the allocator keeps
        // such memory for itself unless asked.
        if (flow->peak.load() > HEAVY_LINK_BYTES) _trims_due = 2;
    });
    QMetaObject::invokeMethod(this, [this, socket, address, flow] {
        Link fresh;
        // Both times start now. Left at zero, `heard_ms` would make the next sweep take a
        // brand-new link for one long silent.
        fresh.opened_ms = fresh.heard_ms = _now_ms();
        fresh.address = address;
        fresh.flow = flow;
        _links.add(socket, fresh);
        qCInfo(standin_log) << "link opened," << _links.size() << "open";
    });
}

// The once-a-second housekeeping. Work with a deadline but no message to trigger it happens here:
// payments, invitations, finished tournaments, link timeouts and expired tokens, each up to about
// a second late.
void GameServer::sweep()
{
#ifdef __GLIBC__
    // Counts down from 2, so the heap is trimmed in two successive sweeps; memory freed after the
    // first is caught by the second.
    if (_trims_due > 0) {
        --_trims_due;
        malloc_trim(0);
    }
#endif
    if (_gate) _gate->sweep();
    if (_payments) _payments->sweep();
    if (_invites) _invites->sweep();
    if (_tourn) _tourn->pay_finished();
    const StandinLimits& l = _config->limits;
    const qint64 now = _now_ms();
    const qint64 now_s = _now();
    for (auto it = _links.all().begin(); it != _links.all().end(); ++it) {
        Link& link = *it;
        // A link on its way out has been dealt with already and gets no second close or expiry
        // notice.
        if (link.closing) continue;
        // A limit of 0 switches its check off. With 10000 ms, a link opened at 5000 that has not
        // authenticated is closed by the first sweep at or after 15000. The checks exclude one
        // another, so a link is closed or loses its account, not both. An expired token does not
        // close the link.
        if (l.auth_timeout_ms > 0 && !link.authenticated &&
            now - link.opened_ms >= l.auth_timeout_ms)
            _links.close(it.key(), link, "never authenticated");
        else if (l.silent_timeout_ms > 0 && now - link.heard_ms >= l.silent_timeout_ms)
            _links.close(it.key(), link, "silent");
        else if (!link.user_id.isEmpty() && link.expires_at <= now_s)
            _end_account(it.key(), link);
    }
}

void GameServer::_send_error(QWebSocket* socket, const char* code, const QString& message,
                             const QString& request)
{
    _send(socket, protocol::link::write(
                      protocol::link::Error{QString::fromLatin1(code), message, request}));
}

// The way of each text message: find the link, parse, end an expired account, check the read rate,
// let a service answer, then follow up a changed account. The order matters, since a service must
// not see an account whose token has run out.
void GameServer::_receive(QWebSocket* socket, const QString& text)
{
    Link* found = _links.find(socket);
    // Messages can arrive after their link has left the table; these are dropped without an
    // answer.
    if (!found) return;
    // Noted before parsing, so that even unreadable text shows the link is alive and holds off the
    // silence timeout.
    found->heard_ms = _now_ms();
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parse);
    // Catches text that does not parse and also valid JSON of another shape, such as [1, 2]. No
    // type is known yet, so the error names no request.
    if (!doc.isObject()) {
        _send_error(socket, "bad_json", QStringLiteral("Mensagem inválida."));
        return;
    }
    const QJsonObject msg = doc.object();
    const QString type = protocol::type_of(msg);
    Link& link = *found;
    if (link.closing) return;
    link.heard_ms = _now_ms();
    // Pings would fill the log. The type is cut to 40 characters because the client chooses its
    // length.
    if (type != protocol::link::PING) qCInfo(standin_log) << "message" << type.left(40);
    // An access token's life ends the link's hold on the account, whatever the message.
    if (!link.user_id.isEmpty() && link.expires_at <= _now()) _end_account(socket, link);

    const StandinLimits& l = _config->limits;
    // The order of the && keeps other messages from spending the read allowance. A refused read
    // never reaches its service, and the error names the type so the client can tell which request
    // failed.
    if (reads_only(type) &&
        !link.reads.take(_now_ms(), l.read_burst, l.read_per_second, 1000)) {
        _send_error(socket, "rate_limited", QStringLiteral("Muitos pedidos seguidos. Aguarde um pouco."),
                    type);
        return;
    }
    // Taken after a possible expiry, so _after_call does not mistake that for a change made by
    // this message; _end_account has refreshed presence itself. The message still goes on, from a
    // link that is now signed out.
    const QString before = link.user_id;
    // A type without a service and a type its service declines by returning false get the same
    // answer.
    Service* service = _services.find(type);
    if (!service || !service->answer(Call{socket, link, msg, type, text, _links, *_store}))
        _send_error(socket, "unknown_type", QStringLiteral("Tipo de mensagem desconhecido."),
                    type.left(40));
    _after_call(socket, before, type);
}

// Runs after each answered message and compares the link's account with the one before. A sign-in,
// a sign-out and a switch all show up as a difference, so the services need not report them. It
// then sends the first presence and invitation snapshots when they are due.
void GameServer::_after_call(QWebSocket* socket, const QString& before, const QString& type)
{
    // Looked up again, because the service may have removed the link while answering.
    Link* link = _links.find(socket);
    if (!link) return;
    if (link->user_id != before) {
        link->presence_for.clear();
        // Both accounts need it: the old one may have lost its last link, and the new one may have
        // gained its first.
        _presence->refresh(before);
        _presence->refresh(link->user_id);
        // A seat kept at a table comes back on the account's new link.
        if (!link->user_id.isEmpty()) _party->signed_in(socket, link->user_id);
        // So does an open administrator chat.
        if (!link->user_id.isEmpty()) _dchat->signed_in(socket, link->user_id);
    }
    // The snapshot waits for the profile: before it, the account can have no friends. A new
    // profile reaches every link of the account, one signed in on another device too.
    const QString user_id = link->user_id;
    // `presence_for` holds the account whose snapshot the link already got, so repeated sign-in
    // messages do not send it twice.
    if (user_id.isEmpty() || link->presence_for == user_id) return;
    if (type != account::AUTH && type != account::CREATE_PROFILE) return;
    // An account without a profile stops here; the message that creates the profile comes through
    // this method later and goes on.
    if (!_store->profile(user_id)) return;
    for (auto it = _links.all().begin(); it != _links.all().end(); ++it) {
        if (it->user_id != user_id || it->presence_for == user_id) continue;
        // A sign-in serves just the link that sent it, while a new profile serves each link of the
        // account still waiting. With a phone and a computer signed in and no profile yet,
        // creating one on the phone sends snapshots to both.
        if (it.key() != socket && type != account::CREATE_PROFILE) continue;
        it->presence_for = user_id;
        _presence->send_snapshot(it.key(), user_id);
        _invites->send_snapshot(it.key(), user_id);
    }
}

// Records a purchase for the account behind an address. An unknown address or a refused record
// returns false, and no rights are sent. The address is normalised first, so that different
// spellings find the same account.
bool GameServer::record_payment(const QString& email, const QString& product)
{
    const auto user = _store->user_by_email(AccountRules::normal_email(email));
    if (!user || !_purchases.record(user->id, product, _now())) return false;
    qCInfo(standin_log) << "payment recorded:" << product;
    send_rights(user->id);
    return true;
}

// For rights that come from a purchase: the links are told first, then the referral service.
// Rights that change for another reason go through _push_rights alone.
void GameServer::send_rights(const QString& user_id)
{
    _push_rights(user_id);
    _referral->purchased(user_id);
}

void GameServer::_push_rights(const QString& user_id)
{
    // The rights reach every open link of the account at once.
    const Grant grant = _purchases.grant(user_id, _now());
    _links.send_to_account(
        user_id, {{protocol::TYPE, account::ENTITLEMENTS},
                  {QStringLiteral("entitlements"),
                   grant.json_with_perks(_config->payment.founder_group_url)}});
    // Keeps the watch on the membership's end in step with what was just sent. When that end
    // arrives, `ended` calls this method again; the fresh grant then carries a later end if it was
    // renewed, or 0 if it has lapsed.
    _ends.watch(user_id, grant.club_active ? grant.club_until : 0);
    // Friends see the founder and Club marks on the record.
    _social->profile_changed(user_id);
}

// Stores the suspension text and signs the account out on its open links. Returns false for an
// unknown address or when the store refuses.
bool GameServer::suspend(const QString& email, const QString& message)
{
    const auto user = _store->user_by_email(AccountRules::normal_email(email));
    if (!user || !_store->set_suspended(user->id, message)) return false;
    // With an empty text the stored value is all that changes: no link is signed out and no notice
    // goes out.
    if (message.isEmpty()) return true;
    const QJsonObject notice{{protocol::TYPE, account::SUSPENDED},
                             {QStringLiteral("message"), message}};
    for (auto it = _links.all().begin(); it != _links.all().end(); ++it) {
        if (it->user_id != user->id) continue;
        // The link stays open but no longer acts for the account, so later messages on it are
        // treated as signed out.
        it->user_id.clear();
        it->presence_for.clear();
        _send(it.key(), notice);
    }
    // After the loop, when no link names the account any more; a refresh inside it would still
    // find the links not yet reached.
    _presence->refresh(user->id);
    return true;
}

// Takes the account off a link whose token or session has ended, while the connection itself stays
// open so the client can sign in again on it. `authenticated` is left as it is, so the timeout for
// links that never signed in does not close it meanwhile.
void GameServer::_end_account(QWebSocket* socket, Link& link)
{
    // Copied first, because the presence refresh at the end still needs the id after the link has
    // lost it.
    const QString user_id = link.user_id;
    link.user_id.clear();
    link.presence_for.clear();
    link.session_id.clear();
    link.expires_at = 0;
    _send(socket, account::write(account::Error{
                      QStringLiteral("invalid_token"),
                      QStringLiteral("Sessão expirada. Entre na conta de novo."), {}}));
    _presence->refresh(user_id);
}

// Signs the account out on its links except those of the session `kept`. With an empty `kept`,
// each link that has a session id is signed out.
void GameServer::end_sessions(const QString& user_id, const QString& kept)
{
    for (auto it = _links.all().begin(); it != _links.all().end(); ++it) {
        if (it->user_id == user_id && it->session_id != kept) _end_account(it.key(), *it);
    }
}

void GameServer::end_session(const QString& session_id)
{
    // An empty id would otherwise match signed-in links that carry no session id.
    if (session_id.isEmpty()) return;
    // A signed-out session cannot be refreshed, and its link is the signing-out device's own
    // (which is sending acct_logout meanwhile): it is told it is out, not asked to refresh.
    const QJsonObject out = protocol::message(account::LOGGED_OUT);
    // The accounts are gathered first and refreshed after the loop, once each link of the session
    // has been cleared, so presence does not count one that is about to go.
    QStringList left;
    for (auto it = _links.all().begin(); it != _links.all().end(); ++it) {
        if (it->user_id.isEmpty() || it->session_id != session_id) continue;
        left.append(it->user_id);
        it->user_id.clear();
        it->presence_for.clear();
        it->session_id.clear();
        it->expires_at = 0;
        _send(it.key(), out);
    }
    for (const QString& user_id : left) _presence->refresh(user_id);
}

// Replaces both lists for matches to come and tells the open links. The match engine asks for the
// lists through its callback, so it needs no separate notice.
void GameServer::set_modes(const QStringList& ranked, const QStringList& casual)
{
    _accounts->modes = {ranked, casual};
    // The list travels under the message's own type name.
    const QJsonObject r = account::write_modes(account::RANKED_MODES, ranked);
    const QJsonObject c = account::write_modes(account::CASUAL_MODES, casual);
    for (auto it = _links.all().begin(); it != _links.all().end(); ++it) {
        // A link that is neither signed in nor a guest gets nothing. A guest gets the casual list
        // alone, a signed-in account both.
        if (it->user_id.isEmpty() && it->guest_digest.isEmpty()) continue;
        if (!it->user_id.isEmpty()) _send(it.key(), r);
        _send(it.key(), c);
    }
}

// Picks the handler by method and path. An empty result becomes the 404 in LinkHttp, which also
// covers a known path asked with the wrong method. The control paths all lead to _control, which
// checks the key.
std::optional<QHttpServerResponse> GameServer::_route(const QHttpServerRequest& request)
{
    using M = QHttpServerRequest::Method;
    const QString path = request.url().path();
    const M method = request.method();
    if (method == M::Get && path == QLatin1String("/app-login/done"))
        return _app_login_done(request);
    if (method == M::Get && path == QLatin1String("/app-login/claim"))
        return _app_login_claim(request);
    if (method == M::Get && path == QLatin1String("/app-version"))
        return QHttpServerResponse(_app_version);
    if (method == M::Get && path == QLatin1String("/avatar")) return _avatar(request);
    if (method == M::Get && path == protocol::news::PATH) {
        const QByteArray feed = NewsFile::read(_config->data_dir);
        // An empty feed means there is nothing to serve, answered with 503 rather than an empty
        // document the client would try to parse.
        if (feed.isEmpty())
            return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(),
                                       Status::ServiceUnavailable);
        return QHttpServerResponse(QByteArrayLiteral("application/json"), feed);
    }
    if (method == M::Post && path == QLatin1String("/t")) return _tracking_batch(request);
    if (method == M::Post && path == QLatin1String("/standin/suspend"))
        return _control(request, QStringLiteral("suspend"));
    if (method == M::Post && path == QLatin1String("/standin/payment"))
        return _control(request, QStringLiteral("payment"));
    if (path == QLatin1String(PaymentService::CHECKOUT_PATH) && method == M::Get)
        return _payment_reply(_payments->checkout_page(request.query()));
    if (path == QLatin1String(PaymentService::CHECKOUT_PATH) + QLatin1String("/pay") &&
        method == M::Post)
        return _payment_reply(_payments->checkout_pay(request.body()));
    if (method == M::Post && path == QLatin1String("/standin/ticket"))
        return _control(request, QStringLiteral("ticket"));
    // 15 is the length of "/standin/dchat/", so "/standin/dchat/x" becomes "dchat_x"; _control
    // cuts the 6 characters of "dchat_" off again before passing the action on.
    if (method == M::Post && path.startsWith(QLatin1String("/standin/dchat/")))
        return _control(request, QStringLiteral("dchat_") + path.mid(15));
    // 9 is the length of "/standin/": "/standin/tev/start" becomes "economy_tev/start", and
    // _control removes the 8 characters of "economy_", leaving "tev/start" for _economy_control.
    if (method == M::Post && (path == QLatin1String("/standin/tev") ||
                              path.startsWith(QLatin1String("/standin/tev/")) ||
                              path == QLatin1String("/standin/creator") ||
                              path == QLatin1String("/standin/pass-boost")))
        return _control(request, QStringLiteral("economy_") + path.mid(9));
    if (method == M::Get && path == QLatin1String("/standin/reports"))
        return _control(request, QStringLiteral("reports"));
    if (method == M::Post && path == QLatin1String("/standin/modes"))
        return _control(request, QStringLiteral("modes"));
    if (method == M::Post && path == QLatin1String("/standin/app-version"))
        return _control(request, QStringLiteral("app_version"));
    return std::nullopt;
}

// Takes one batch of client records. The rate is checked before the size, so a batch that is too
// large still counts against its address.
QHttpServerResponse GameServer::_tracking_batch(const QHttpServerRequest& request)
{
    const StandinLimits& l = _config->limits;
    // Counted per address key, the same form the connection budget uses, so a new connection does
    // not bring a new allowance.
    if (!_tracking.allow(ConnectionBudget::key(request.remoteAddress()), _now_ms())) {
        QHttpServerResponse busy(QByteArrayLiteral("text/plain"), QByteArray(),
                                 Status::TooManyRequests);
        busy.setHeader(QByteArrayLiteral("Retry-After"), QByteArrayLiteral("60"));
        return busy;
    }
    // A limit of 0 lets a body of any size through this check.
    if (l.tracking_max_body > 0 && request.body().size() > l.tracking_max_body)
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(),
                                   Status::PayloadTooLarge);
    // Tracking batches are kept as they came; the oldest go once the table is full.
    _store->add_tracking(QString::fromUtf8(request.body()), _now(), l.tracking_max_rows);
    // Parsed only to log the number of records. A body that is not JSON has been stored all the
    // same and is logged as 0 records.
    const QJsonObject batch = QJsonDocument::fromJson(request.body()).object();
    qCInfo(standin_log) << "tracking batch" << batch.value(QStringLiteral("e")).toArray().size()
                        << "records" << request.value(QByteArrayLiteral("x-veldor-app")).left(16);
    return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(), Status::NoContent);
}

// The browser ends its login here, carrying the claim code `c` and either a login code or an error
// text. The result waits in `_claims` under `c` until the app collects it through
// _app_login_claim.
QHttpServerResponse GameServer::_app_login_done(const QHttpServerRequest& request)
{
    const QUrlQuery q = request.query();
    const QString c = q.queryItemValue(QStringLiteral("c"));
    const QString code = q.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString problem =
        q.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded);
    const auto html = [](const QString& text, Status status) {
        return QHttpServerResponse(
            QByteArrayLiteral("text/html; charset=utf-8"),
            QStringLiteral("<!doctype html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
                           "<title>VELDOR</title></head><body style=\"font-family:sans-serif;"
                           "text-align:center;margin-top:4em\"><h1>%1</h1></body></html>")
                .arg(text.toHtmlEscaped())
                .toUtf8(),
            status);
    };
    // Refuses a malformed claim code, and a visit that brings neither a login code nor an error,
    // so nothing empty is stored for the app to collect.
    if (!claim_code_ok(c) || (code.isEmpty() && problem.isEmpty()))
        return html(QStringLiteral("Link de login inválido."), Status::BadRequest);
    const qint64 now = _now();
    // Old claims are cleared on each valid visit, which keeps abandoned logins from piling up.
    // erase returns the next entry, so the loop advances just once per step. A claim exactly
    // CLAIM_LIFETIME_S old still stays.
    for (auto it = _claims.begin(); it != _claims.end();)
        it = now - it->at > CLAIM_LIFETIME_S ? _claims.erase(it) : std::next(it);
    // The first answer for a claim code stands; a second visit cannot swap the code.
    if (!_claims.contains(c))
        _claims.insert(c, Claim{code, code.isEmpty() ? problem.left(200) : QString(), now});
    if (!code.isEmpty())
        return html(QStringLiteral("Login concluído! Pode voltar para o VELDOR."), Status::Ok);
    return html(QStringLiteral("O login com Google não foi concluído. Volte para o VELDOR."),
                Status::Ok);
}

QHttpServerResponse GameServer::_app_login_claim(const QHttpServerRequest& request)
{
    const QString c = request.query().queryItemValue(QStringLiteral("c"));
    if (!claim_code_ok(c))
        return QHttpServerResponse(
            QJsonObject{{QStringLiteral("error"), QStringLiteral("bad_claim")}},
            Status::BadRequest);
    const auto found = _claims.find(c);
    // An unknown claim and an expired one both read as pending, so an app that asks before the
    // browser has finished simply asks again.
    if (found == _claims.end() || _now() - found->at > CLAIM_LIFETIME_S)
        return QHttpServerResponse(QJsonObject{{QStringLiteral("pending"), true}});
    // Copied because erasing invalidates the iterator. A claim is handed out once: a second
    // request with the same code gets pending.
    const Claim claim = *found;
    _claims.erase(found);
    if (!claim.code.isEmpty())
        return QHttpServerResponse(QJsonObject{{QStringLiteral("code"), claim.code}});
    return QHttpServerResponse(QJsonObject{{QStringLiteral("error"), claim.error}});
}

QHttpServerResponse GameServer::_avatar(const QHttpServerRequest& request)
{
    const auto found = _store->avatar(request.query().queryItemValue(QStringLiteral("u")));
    if (!found)
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(), Status::NotFound);
    // The stored pair holds the image first and its content type second, the reverse of the order
    // this constructor takes.
    return QHttpServerResponse(found->second.toLatin1(), found->first);
}

// Turns the payment service's reply into an HTTP response with the page's protective headers. The
// control path for payments uses it as well, so its answers carry the same headers.
QHttpServerResponse GameServer::_payment_reply(const PaymentService::Reply& reply)
{
    QHttpServerResponse r(reply.content_type, reply.body, Status(reply.status));
    // The checkout page runs no script and is framed by no one.
    r.setHeader(QByteArrayLiteral("Content-Security-Policy"),
                QByteArrayLiteral("default-src 'none'; style-src 'unsafe-inline'; form-action 'self'"));
    r.setHeader(QByteArrayLiteral("X-Frame-Options"), QByteArrayLiteral("DENY"));
    return r;
}

// Runs the administrative actions that _route names in `what`. Each `if` returns, and what none of
// them matches is handled at the end as a change of modes, so a new action needs its branch before
// that.
QHttpServerResponse GameServer::_control(const QHttpServerRequest& request, const QString& what)
{
    const QByteArray key = request.value(QByteArrayLiteral("x-standin-admin"));
    // Without a configured key each request is refused, so these paths stay shut until one is set.
    // The check comes before the body is parsed.
    if (_config->admin_key.isEmpty() || key.isEmpty() || key != _config->admin_key.toUtf8())
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(),
                                   Status::Forbidden);
    // A missing or malformed body becomes an empty object, and its fields then read as empty
    // strings.
    const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
    if (what == QLatin1String("suspend")) {
        const bool ok = suspend(body.value(QStringLiteral("email")).toString(),
                                body.value(QStringLiteral("message")).toString());
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(),
                                   ok ? Status::NoContent : Status::NotFound);
    }
    if (what == QLatin1String("payment")) return _payment_reply(_payments->confirm(body));
    if (what == QLatin1String("ticket")) {
        const TicketService::Reply reply = _tickets->control(body);
        return QHttpServerResponse(reply.body, Status(reply.status));
    }
    if (what.startsWith(QLatin1String("dchat_"))) {
        // An address without an account still goes on, as an empty user id, and the service
        // decides what that means for the action.
        const auto user = _store->user_by_email(
            AccountRules::normal_email(body.value(QStringLiteral("email")).toString()));
        const DchatService::Reply reply =
            _dchat->control(what.mid(6), user ? user->id : QString(), body);
        return QHttpServerResponse(reply.body, Status(reply.status));
    }
    if (what.startsWith(QLatin1String("economy_"))) return _economy_control(what.mid(8), body);
    if (what == QLatin1String("reports")) {
        bool number = false;
        const int asked = request.query().queryItemValue(QStringLiteral("limit")).toInt(&number);
        // A missing, unreadable, zero or negative limit gives 200, and a large one is cut: 50
        // stays 50, 5000 becomes 1000.
        const int limit = number && asked > 0 ? std::min(asked, 1000) : 200;
        return QHttpServerResponse(QJsonObject{
            {QStringLiteral("reports"), _graph->reports(limit)},
            {QStringLiteral("match_chat"), _chat->reports()},
        });
    }
    if (what == QLatin1String("app_version")) {
        set_app_version(body);
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(),
                                   Status::NoContent);
    }
    // A key that is absent or holds no array keeps the present list, so one kind can be changed
    // alone. Items that are not strings are dropped: ["a", 5] gives one mode. An empty array
    // empties the list.
    const auto list = [&](QLatin1StringView key, const QStringList& old) {
        const QJsonValue v = body.value(key);
        if (!v.isArray()) return old;
        QStringList out;
        for (const QJsonValue& item : v.toArray())
            if (item.isString()) out << item.toString();
        return out;
    };
    set_modes(list(account::RANKED_MODES, _accounts->modes.ranked),
              list(account::CASUAL_MODES, _accounts->modes.casual));
    return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(), Status::NoContent);
}

// Fills the context the economy services share and then builds them on it. Called from setup once
// the shop has been opened, because the context takes its database connection name from there.
void GameServer::_setup_economy(const StandinConfig& config)
{
    _economy.connection = _shop.connection_name();
    _economy.settings = config.economy;
    _economy.now_s = [this] { return _now(); };
    _economy.club_active = [this](const QString& user_id, qint64 now) {
        return _purchases.grant(user_id, now).club_active;
    };
    _economy.nickname_of = [this](const QString& user_id) {
        const auto profile = _store->profile(user_id);
        return profile ? profile->nickname : QString();
    };
    _economy.push = [this](const QString& user_id, const QJsonObject& message) {
        _links.send_to_account(user_id, message);
    };
    // Called for its effect and not its result: asking the shop for the balance makes the wallet
    // if there is none, and the number is dropped.
    _economy.ensure_wallet = [this](const QString& user_id) { _shop.balance(user_id); };
    _economy.start_balance = config.crowns_start;
    // A closing link does not count, so nothing is built for an account whose last link is on its
    // way out.
    _economy.online = [this](const QString& user_id) {
        for (const Link& l : _links.all())
            if (l.user_id == user_id && !l.closing) return true;
        return false;
    };
    // Lets the shop answer as though the client had asked for the store state, and sends those
    // replies to the account's links, so a pushed state has the same form as a requested one.
    _economy.items_changed = [this](const QString& user_id) {
        for (const QJsonObject& m :
             _shop.replies(user_id, protocol::message(protocol::store::GET)))
            _links.send_to_account(user_id, m);
    };
    // The pass and the tournaments come first because the crowns service takes references to both.
    _pass = std::make_unique<PassService>(_economy);
    _tourn = std::make_unique<TournService>(_economy);
    _crowns = std::make_unique<CrownsService>(_economy, *_pass, *_tourn);
    _tev = std::make_unique<TevService>(_economy);
    _creators = std::make_unique<CreatorService>(_economy);
    // The services are opened in this order while the list is built. A failure is logged and the
    // others still open.
    for (auto [opened, what] : {std::pair{_crowns->open(), "earning"},
                                std::pair{_pass->open(), "season pass"},
                                std::pair{_tourn->open(), "tournaments"},
                                std::pair{_tev->open(), "organised tournaments"},
                                std::pair{_creators->open(), "creator codes"}})
        if (!opened) qCWarning(standin_log) << what << ":" << opened.error().c_str();
    _shop.state_of = [this](const QString& user_id) { return _crowns->state(user_id); };
}

// Carries out the economy's control actions, after _control has checked the key. 404 stands for an
// unknown action or winner, 400 for input that is refused, and 409 for an action the tournament's
// state does not allow.
QHttpServerResponse GameServer::_economy_control(const QString& what, const QJsonObject& body)
{
    const auto answer = [](Status status, const QJsonObject& o) {
        return QHttpServerResponse(o, status);
    };
    // Gives an empty id for an address without an account; the caller has to check for it.
    const auto user_of = [&](const char* key) {
        const auto user = _store->user_by_email(
            AccountRules::normal_email(body.value(QLatin1StringView(key)).toString()));
        return user ? user->id : QString();
    };
    const QString code = body.value(QStringLiteral("code")).toString();
    if (what == QLatin1String("tev")) {
        const TevService::Created made = _tev->create(body);
        if (!made.problem.isEmpty())
            return answer(Status::BadRequest, {{QStringLiteral("error"), made.problem}});
        return answer(Status::Created, {{QStringLiteral("id"), made.id}});
    }
    if (what == QLatin1String("tev/start")) {
        return _tev->start(code) ? answer(Status::Ok, {})
                                 : answer(Status::Conflict,
                                          {{QStringLiteral("error"), QStringLiteral("cannot draw")}});
    }
    if (what == QLatin1String("tev/result")) {
        // The winner arrives as an address and is resolved first, so an unknown person is told
        // apart from a result the tournament refuses.
        const QString winner = user_of("winner");
        if (winner.isEmpty())
            return answer(Status::NotFound,
                          {{QStringLiteral("error"), QStringLiteral("unknown winner")}});
        const QString problem = _tev->record(code, winner);
        return problem.isEmpty() ? answer(Status::Ok, {})
                                 : answer(Status::Conflict, {{QStringLiteral("error"), problem}});
    }
    if (what == QLatin1String("creator")) {
        return _creators->add_creator(code, body.value(QStringLiteral("name")).toString())
                   ? answer(Status::Ok, {})
                   : answer(Status::BadRequest,
                            {{QStringLiteral("error"), QStringLiteral("code or name refused")}});
    }
    if (what == QLatin1String("pass-boost")) {
        // A missing or non-numeric value reads as 0 and is refused. The upper bound is 24 * 14 =
        // 336 hours, which reaches the pass service as 1209600 seconds. The range is checked
        // before the multiplication, so that cannot overflow.
        const qint64 hours = body.value(QStringLiteral("hours")).toInteger();
        return hours > 0 && hours <= 24 * 14 && _pass->start_boost(hours * 3600)
                   ? answer(Status::Ok, {})
                   : answer(Status::BadRequest,
                            {{QStringLiteral("error"), QStringLiteral("hours: 1 to 336")}});
    }
    return answer(Status::NotFound, {});
}

}  // namespace standin
