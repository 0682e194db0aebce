/*
 * Runs chess matches from the queue to the stored result. A client message enters through answer,
 * is checked in receive and goes on to the queue, move, draw, sync or rematch handler. A new match
 * comes out of _create, is played move by move through _play and closes in _finish, which reports
 * the result and updates ranked standings. What depends on time (computer opponents, start of
 * play, fallen clocks, absent players, expiry) is driven by tick. Computer moves are searched on
 * _pool, then posted back to this object with the match id and a ticket, so an answer that comes
 * too late can be dropped.
 */
#include "standin/match_engine.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <algorithm>

#include "protocol/account.h"
#include "protocol/fields.h"
#include "protocol/matches.h"
#include "search/search.h"
#include "standin/link_threads.h"
#include "standin/log.h"
#include "standin/secrets.h"

namespace standin {

namespace wire = protocol::matches;

namespace {

const QString RANKED_ONLY = QStringLiteral("Entre na sua conta para jogar partidas ranqueadas.");
// Kept ends at most, the oldest going first: a bound on memory under a flood of short matches.
constexpr qsizetype MAX_KEPT = 50000;

// The line break ends the identity, so a key built with an empty match id is a prefix that fits
// one identity: "u:1" plus the break does not match keys of "u:12". The method forget depends on
// the identity coming first.
QString kept_key(const QString& identity, const QString& match_id)
{
    return identity + QLatin1Char('\n') + match_id;
}

// Turns the reason codes passed to _finish into the text shown to players. A code missing from the
// table gives an empty string, so a new reason needs an entry here too.
QString reason_text(const QString& reason)
{
    static const QHash<QString, QString> TEXTS{
        {QStringLiteral("mate"), QStringLiteral("Xeque-mate")},
        {QStringLiteral("resign"), QStringLiteral("Desistência")},
        {QStringLiteral("timeout"), QStringLiteral("Tempo esgotado")},
        {QStringLiteral("timeout_material"),
         QStringLiteral("Tempo esgotado, sem material para dar mate")},
        {QStringLiteral("stalemate"), QStringLiteral("Afogamento")},
        {QStringLiteral("material"), QStringLiteral("Material insuficiente")},
        {QStringLiteral("fifty_moves"), QStringLiteral("Regra dos 50 lances")},
        {QStringLiteral("repetition"), QStringLiteral("Repetição tripla")},
        {QStringLiteral("agreement"), QStringLiteral("Empate combinado")},
        {QStringLiteral("abandon"), QStringLiteral("Abandono")},
    };
    return TEXTS.value(reason);
}

const QStringList COMPUTER_NAMES{
    QStringLiteral("Ametista"), QStringLiteral("Bento"),  QStringLiteral("Corvo"),
    QStringLiteral("Duna"),     QStringLiteral("Estrela"), QStringLiteral("Fagulha"),
    QStringLiteral("Garoa"),    QStringLiteral("Heron"),  QStringLiteral("Iara"),
};
const QStringList AVATARS{QStringLiteral("warrior"), QStringLiteral("archer"),
                          QStringLiteral("mage"), QStringLiteral("paladin")};

}  // namespace

MatchEngine::MatchEngine(Standings& standings, Sender send, OpenModes open_modes, QObject* parent)
    : QObject(parent),
      _standings(standings),
      _sender(std::move(send)),
      _open_modes(std::move(open_modes))
{
    // Both clocks count milliseconds from this moment and are not the time of day. The closures
    // share ownership of the timer, so it lives on while either is in use, even if the other clock
    // is replaced.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    now_ms = [timer] { return timer->elapsed(); };
    rate_now_ms = [timer] { return timer->elapsed(); };
    // The local play script may shorten the wait for the computer or change its strength.
    bool ok = false;
    // An unset or non-numeric variable leaves ok false and the default in place. Zero is accepted
    // and gives a waiting player a computer at the next tick.
    const qint64 wait = qEnvironmentVariable("VELDOR_STANDIN_AI_WAIT_MS").toLongLong(&ok);
    if (ok && wait >= 0) settings.ai_wait_ms = wait;
    // Load runs start each game at once instead of after the countdown.
    const qint64 start = qEnvironmentVariable("VELDOR_STANDIN_START_MS").toLongLong(&ok);
    if (ok && start >= 0) settings.start_ms = start;
    const QString level = qEnvironmentVariable("VELDOR_STANDIN_AI_LEVEL");
    if (!level.isEmpty()) settings.ai_level = search::Search::normalize_difficulty(level.toStdString());
    // Half the cores go to searches, but at least two threads: 8 cores give 4, while 2 cores give
    // max(2, 1) = 2.
    _pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
    connect(&_ticker, &QTimer::timeout, this, &MatchEngine::tick);
    _ticker.start(settings.tick_ms);
}

// Pool tasks capture this and post their move to it, so the destructor may not go on until they
// are done. The searches are told to abort first, so the wait need not last for full searches.
MatchEngine::~MatchEngine()
{
    _ticker.stop();
    for (const auto& m : std::as_const(_matches))
        if (m->engine) m->engine->abort();
    _pool.waitForDone();
}

QList<QLatin1StringView> MatchEngine::prefixes() const
{
    return {wire::RANKED_PREFIX, wire::CASUAL_PREFIX};
}

// Returns true for refused messages too, since a refusal has also been answered. A ranked queue
// request without an account is turned away before receive and so takes nothing from the socket's
// message allowance. Without peer_of an empty Peer is passed on, and receive refuses it for lack
// of an identity.
bool MatchEngine::answer(const Call& call)
{
    // Ranked play needs an account; the lobby shows this text.
    if (call.type == wire::type(wire::RANKED, wire::QUEUE) && call.link.user_id.isEmpty()) {
        call.reply(protocol::account::write(
            protocol::account::Error{QStringLiteral("auth_required"), RANKED_ONLY, {}}));
        return true;
    }
    // Only joining a queue needs the player's name and looks.
    const bool queue = call.type.endsWith(QLatin1Char('_') + wire::QUEUE);
    receive(call.socket, peer_of ? peer_of(call.link, queue) : Peer{}, call.message);
    return true;
}

int MatchEngine::waiting_count() const
{
    int n = 0;
    for (const auto& q : _queues) n += int(q.size());
    return n;
}

// The pointer is borrowed from _matches and may dangle once the match is removed, which tick, a
// rematch or a player leaving can do. Look it up again by id instead of storing it.
const ChessMatch* MatchEngine::match(const QString& id) const
{
    const auto found = _matches.find(id);
    return found == _matches.end() ? nullptr : found->get();
}

// Cuts the socket but changes nothing in the seat itself. Clearing the seat and starting the grace
// period is the work of link_closed.
void MatchEngine::drop_link(const QString& match_id, int seat)
{
    const auto found = _matches.find(match_id);
    if (found == _matches.end() || seat < 0 || seat > 1) return;
    if (QWebSocket* s = (*found)->seats[seat].socket) LinkThreads::abort(s);
}

// A null socket is skipped, so callers can send to the seat of a computer or an absent player
// without checking first.
void MatchEngine::_send(QWebSocket* socket, const QJsonObject& msg)
{
    if (socket) _sender(socket, msg);
}

void MatchEngine::_error(QWebSocket* socket, const QString& kind, const char* code,
                         const QString& text)
{
    _send(socket, wire::write(wire::Error{kind, QString::fromLatin1(code), text}));
}

// The checks run in a fixed order: message rate, account for ranked, identity, then the handlers
// that need no match, then the match itself. The rate comes first, so messages refused further
// down count against it as well.
void MatchEngine::receive(QWebSocket* socket, const Peer& peer, const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    // Only the first underscore splits the type: a_b_c gives kind a and what b_c. Without an
    // underscore cut is -1, and both parts hold the whole type, which then ends in one of the
    // refusals below.
    const qsizetype cut = type.indexOf(QLatin1Char('_'));
    const QString kind = type.left(cut);
    const QString what = type.mid(cut + 1);
    // Every refused message is answered, so a client never waits on one that was dropped.
    if (!_rates[socket].take(rate_now_ms(), settings.message_burst, settings.messages_per_second,
                             1000))
        return _error(socket, kind, "rate_limited",
                      QStringLiteral("Muitas mensagens seguidas. Aguarde um instante."));
    if (kind == wire::RANKED && !peer.account) {
        _send(socket, protocol::account::write(protocol::account::Error{
                          QStringLiteral("auth_required"), RANKED_ONLY, {}}));
        return;
    }
    if (peer.identity.isEmpty())
        return _error(socket, kind, "auth_required",
                      QStringLiteral("Conecte-se ao servidor antes de jogar."));
    if (what == wire::QUEUE) return _queue(socket, peer, kind, msg);
    if (what == wire::CANCEL) return _cancel(socket, peer, kind);
    if (what == wire::SYNC) return _sync(socket, peer, kind, wire::match_of(msg));

    static const QList<QLatin1StringView> IN_MATCH{
        wire::MOVE,         wire::RESIGN,  wire::DRAW_OFFER,     wire::DRAW_ACCEPT,
        wire::DRAW_DECLINE, wire::REMATCH, wire::REMATCH_CANCEL};
    // Tested before the match is looked up, so an unknown type is reported as such and not as a
    // missing match.
    if (!IN_MATCH.contains(what))
        return _error(socket, kind, "unknown_type", QStringLiteral("Tipo de mensagem desconhecido."));
    const auto found = _matches.find(wire::match_of(msg));
    // The kind in the message must be the match's own. Otherwise a casual message naming a ranked
    // match would get past the account check above.
    const bool mine = found != _matches.end() && (*found)->kind == kind &&
                      (*found)->seat_for(socket, peer.identity) >= 0;
    if (!mine) {
        if (what == wire::MOVE)
            return _error(socket, kind, "move_rejected", QStringLiteral("Partida não encontrada."));
        return _error(socket, kind, "not_in_match", QStringLiteral("Partida não encontrada."));
    }
    ChessMatch& m = **found;
    if (what == wire::MOVE) return _move(socket, peer, m, msg);
    if (what == wire::RESIGN) {
        // A second _finish would overwrite the stored result and, in a ranked match, change the
        // standings again.
        if (m.status == QLatin1String("finished"))
            return _error(socket, kind, "not_in_match", QStringLiteral("A partida já terminou."));
        return _finish(m, 1 - m.seat_for(socket, peer.identity), QStringLiteral("resign"));
    }
    if (what == wire::DRAW_OFFER || what == wire::DRAW_ACCEPT || what == wire::DRAW_DECLINE)
        return _draw(socket, peer, m, what);
    // Only the rematch request and its withdrawal are left here; the flag tells them apart.
    _rematch(socket, peer, m, what == wire::REMATCH);
}

// --- the queue ---

void MatchEngine::_queue(QWebSocket* socket, const Peer& peer, const QString& kind,
                         const QJsonObject& msg)
{
    // An unreadable message leaves mode empty, which the prefix test below refuses. That same test
    // keeps a casual message out of a ranked queue.
    const auto asked = wire::read_queue(msg);
    const QString mode = asked ? asked->mode : QString();
    if (!mode.startsWith(kind + QLatin1Char('_')) || Rhythms::length_ms(mode) == 0 ||
        !_open_modes(kind).contains(mode))
        return _error(socket, kind, "bad_mode", QStringLiteral("Este ritmo não está disponível."));
    if (peer.record.value(QStringLiteral("nickname")).toString().isEmpty())
        return _error(socket, kind, "profile_required", QStringLiteral("Crie seu perfil primeiro."));
    // Looks through the queues of all modes by identity, not by socket, so a player with a second
    // connection cannot wait twice or be paired with themselves.
    for (const auto& q : std::as_const(_queues))
        for (const Waiting& w : q)
            if (w.peer.identity == peer.identity)
                return _error(socket, kind, "already_queued",
                              QStringLiteral("Você já está na fila."));
    for (const auto& m : std::as_const(_matches))
        if (m->status != QLatin1String("finished") && m->seat_for(peer.identity) >= 0)
            return _error(socket, kind, "in_match",
                          QStringLiteral("Você já está em uma partida."));
    // Joining a queue gives up the player's finished matches, which also closes any rematch still
    // open there. This comes after the refusals, so a rejected request costs the player nothing.
    _leave_finished(peer.identity);

    const qint64 now = now_ms();
    _send(socket, wire::write(wire::Queued{kind, mode}));
    QList<Waiting>& q = _queues[mode];
    // Whoever is waiting is paired at once, so a mode's queue never holds more than one entry. The
    // newcomer is told it is queued even then, and the notice of the match follows.
    if (!q.isEmpty()) {
        const Waiting other = q.takeFirst();
        _create(kind, mode, _seat(other.socket, other.peer, mode), _seat(socket, peer, mode), true);
        return;
    }
    q.append(Waiting{socket, peer, now});
}

chess::Result<QString> MatchEngine::start_pair(const QString& mode, QWebSocket* a,
                                               const Peer& pa, QWebSocket* b, const Peer& pb)
{
    using Failed = chess::Result<QString>;
    // Pairs two given players outside the queue, in casual modes only. Failures come back as a
    // code, and nothing has been changed by then.
    if (!mode.startsWith(wire::CASUAL_PREFIX) || Rhythms::length_ms(mode) == 0 ||
        !_open_modes(wire::CASUAL).contains(mode))
        return Failed::failure("bad_mode");
    if (!a || !b || pa.identity.isEmpty() || pb.identity.isEmpty() || pa.identity == pb.identity)
        return Failed::failure("bad_players");
    if (playing(pa.user_id) || playing(pb.user_id)) return Failed::failure("in_match");
    // Both players leave whatever queue they wait in, or the next joiner or tick would put them
    // into a second match.
    for (auto& q : _queues)
        q.removeIf([&](const Waiting& w) {
            return w.peer.identity == pa.identity || w.peer.identity == pb.identity;
        });
    _leave_finished(pa.identity);
    _leave_finished(pb.identity);
    return _create(QString(wire::CASUAL), mode, _seat(a, pa, mode), _seat(b, pb, mode), true).id;
}

// Removes an entry only if both socket and identity fit, so another connection of the same player
// cannot cancel it. The confirmation is sent even when nothing was waiting, which makes a repeated
// cancel harmless.
void MatchEngine::_cancel(QWebSocket* socket, const Peer& peer, const QString& kind)
{
    for (auto it = _queues.begin(); it != _queues.end(); ++it) {
        if (!it.key().startsWith(kind + QLatin1Char('_'))) continue;
        it->removeIf([&](const Waiting& w) {
            return w.socket == socket && w.peer.identity == peer.identity;
        });
    }
    _send(socket, {{protocol::TYPE, wire::type(kind, wire::CANCELLED)}});
}

void MatchEngine::_sync(QWebSocket* socket, const Peer& peer, const QString& kind,
                        const QString& id)
{
    // An unknown id, a match of another kind and a player without a seat all end up as seat -1.
    // The test below looks at seat first, because found may then be the end iterator.
    const auto found = _matches.find(id);
    const int seat = found == _matches.end() || (*found)->kind != kind
                         ? -1
                         : (*found)->seat_for(peer.identity);
    if (seat < 0 || (*found)->seats[seat].left) {
        // A match that ended while the player was away: how it ended, as it was told then.
        const auto kept = _kept.constFind(kept_key(peer.identity, id));
        // The match may be gone from _matches, or the player may have left it, while its end is
        // still in _kept. State and result go out in the same order as in _finish.
        if (!peer.identity.isEmpty() && kept != _kept.cend() && kept->kind == kind) {
            if (send_text) send_text(socket, kept->state);
            else _sender(socket, QJsonDocument::fromJson(kept->state.toUtf8()).object());
            _send(socket, kept->result);
            return;
        }
        _send(socket, wire::write_about(kind, wire::IDLE, id));
        return;
    }
    ChessMatch& m = **found;
    Seat& s = m.seats[seat];
    // This is how a returning player takes the seat back: the new socket replaces the old one, and
    // -1 stops the grace period that link_closed began. The broadcast reaches the opponent too.
    s.socket = socket;
    s.away_since = -1;
    _broadcast(m);
    // The result may have been produced while this seat had no socket, so it is sent again after
    // the state.
    if (m.status == QLatin1String("finished") && !m.results[seat].isEmpty())
        _send(socket, m.results[seat]);
}

Seat MatchEngine::_seat(QWebSocket* socket, const Peer& peer, const QString& mode)
{
    // Copies the player's record into the seat with league and points as they stand now. Later
    // changes to the standings do not reach a running match.
    Seat s;
    s.identity = peer.identity;
    s.user_id = peer.user_id;
    s.socket = socket;
    s.record = peer.record;
    s.record.insert(QStringLiteral("ai"), false);
    s.record.insert(QStringLiteral("user_id"), peer.user_id);
    // A casual seat shows the league of the same rhythm's ranked standing.
    const QString ranked = mode.startsWith(wire::RANKED_PREFIX)
                               ? mode
                               : wire::RANKED_PREFIX + mode.section(QLatin1Char('_'), 1);
    // A player without an account gets a default Standing, and the store is not asked.
    const Standing st = peer.account ? _standings.get(peer.user_id, ranked) : Standing{};
    s.record.insert(QStringLiteral("league"), st.league);
    s.record.insert(QStringLiteral("pl"), st.pl);
    return s;
}

// Builds an opponent in the league passed in, which tick takes from the human, with points from 20
// to 79, as the upper bound is exclusive. The running number keeps the ids of computers apart.
Seat MatchEngine::_computer(const QString& mode, int league)
{
    Q_UNUSED(mode);
    Seat s;
    s.ai = true;
    const int n = _computers++;
    auto* random = QRandomGenerator::global();
    s.record = {{QStringLiteral("nickname"), COMPUTER_NAMES[random->bounded(int(COMPUTER_NAMES.size()))]},
                {QStringLiteral("ai"), true},
                {QStringLiteral("user_id"), QStringLiteral("ai-%1").arg(n)},
                {QStringLiteral("league"), league},
                {QStringLiteral("pl"), int(random->bounded(20, 80))},
                {QStringLiteral("avatar_id"), AVATARS[random->bounded(int(AVATARS.size()))]},
                {QStringLiteral("badge"), QString()},
                {QStringLiteral("title"), QString()},
                {QStringLiteral("frame"), QStringLiteral("liga")}};
    return s;
}

// --- a match's life ---

ChessMatch& MatchEngine::_create(const QString& kind, const QString& mode, const Seat& a,
                                 const Seat& b, bool random_colours)
{
    auto m = std::make_shared<ChessMatch>();
    // Draws again until the id is unused, because insert would replace a running match with the
    // same id.
    do m->id = Secrets::random_hex(8);
    while (_matches.contains(m->id));
    m->kind = kind;
    m->mode = mode;
    m->mode_name = Rhythms::name(mode);
    // Seat 0 plays white. With random_colours off, a gets white and b black, which _rematch relies
    // on to swap sides.
    const bool swap = random_colours && QRandomGenerator::global()->bounded(2) == 1;
    m->seats[0] = swap ? b : a;
    m->seats[1] = swap ? a : b;
    // A rematch passes in seats copied from the old game, where both players had agreed;
    // uncleared, the new match would start with that agreement already given.
    for (Seat& s : m->seats) {
        s.wants_rematch = false;
        s.left = false;
        s.away_since = -1;
    }
    m->rules.reset();
    m->white_ms = m->black_ms = Rhythms::length_ms(mode);
    m->draw_min_ply = m->ranked() ? settings.ranked_draw_min_ply : settings.casual_draw_min_ply;
    const qint64 now = now_ms();
    m->starts_at = now + settings.start_ms;
    m->turn_at = now;
    // Only a match with a computer gets a search. _think takes a missing engine as a sign that
    // there is nothing to do.
    if (m->seats[0].ai || m->seats[1].ai) m->engine = std::make_shared<search::Search>();
    // The match is stored before anyone hears of it, so its id can already be found when the
    // started hook runs or a client reacts.
    _matches.insert(m->id, m);
    for (int i = 0; i < 2; ++i) {
        if (m->seats[i].ai) continue;
        _send(m->seats[i].socket,
              wire::write(wire::Found{kind, m->id, mode, m->mode_name,
                                      QString(QChar(ChessMatch::color_of(i))), m->player(1 - i)}));
    }
    qCInfo(standin_log) << "match" << kind << mode << "started";
    if (started) started(*m);
    // With no countdown play begins here; otherwise the match stays in "starting" until tick
    // reaches starts_at.
    if (settings.start_ms <= 0) _start_playing(*m, now);
    else _broadcast(*m);
    return *m;
}

// Sets turn_at anew so that white is not charged for the countdown. The state goes out before the
// computer is asked, so the players see the start before its first move.
void MatchEngine::_start_playing(ChessMatch& m, qint64 now)
{
    m.status = QStringLiteral("playing");
    m.active = chess::WHITE;
    m.turn_at = now;
    _broadcast(m);
    _think(m);
}

// Returns the text it sent so that _finish can keep exactly what the players were shown.
QString MatchEngine::_broadcast(const ChessMatch& m)
{
    // Written once for both players.
    const QString state = m.state_text(now_ms());
    for (const Seat& s : m.seats) {
        if (s.ai || s.left || !s.socket) continue;
        if (send_text) send_text(s.socket, state);
        else _sender(s.socket, QJsonDocument::fromJson(state.toUtf8()).object());
    }
    return state;
}

void MatchEngine::_move(QWebSocket* socket, const Peer& peer, ChessMatch& m,
                        const QJsonObject& msg)
{
    const int seat = m.seat_for(socket, peer.identity);
    if (m.status != QLatin1String("playing"))
        return _error(socket, m.kind, "move_rejected",
                      QStringLiteral("A partida não está em andamento."));
    if (m.rules.turn != ChessMatch::color_of(seat))
        return _error(socket, m.kind, "move_rejected", QStringLiteral("Não é a sua vez."));
    const qint64 now = now_ms();
    // The clock can run out between two ticks. The move is then not played, and tick ends the
    // match as it does for any fallen clock.
    if (m.remaining(m.rules.turn, now) <= 0) {
        tick();
        return;
    }
    const auto move = wire::read_move(msg);
    if (!move) return _error(socket, m.kind, "move_rejected", QStringLiteral("Lance inválido."));
    const chess::Cell from = move->from;
    const chess::Cell to = move->to;
    // Only the moving piece's targets: the whole move list costs more than the rest of a move.
    const std::vector<chess::Cell> targets = m.rules.legal_from(from);
    if (std::find(targets.begin(), targets.end(), to) == targets.end())
        return _error(socket, m.kind, "move_rejected", QStringLiteral("Lance ilegal."));
    // A pawn can reach only the far edge, so testing both edge ranks covers both colours. Other
    // moves pass 'Q' as a filler in place of what the client sent.
    const bool promoting = m.rules.board.at(from).kind == 'P' && (to.y == 0 || to.y == 7);
    _play(m, chess::Move{from, to, promoting ? move->promotion : 'Q'}, now);
}

// Expects a legal move, since it is applied unchecked; both callers test it first. Time is charged
// while the mover is still on turn, and the captured piece is read before the board changes.
void MatchEngine::_play(ChessMatch& m, const chess::Move& move, qint64 now)
{
    m.charge(now);
    const char mover = m.rules.turn;
    std::string captured = m.rules.piece(move.to);
    const chess::Piece piece = m.rules.board.at(move.from);
    // A pawn that changes file onto an empty square captures en passant, and the taken pawn stands
    // on the target file but the starting rank. Going from x 4 to x 3, it is read at x 3 and the
    // old y.
    if (captured.empty() && piece.kind == 'P' && move.from.x != move.to.x)
        captured = m.rules.piece({move.to.x, move.from.y});  // en passant
    m.rules.apply_unchecked(move, true);
    m.last_move = ChessMatch::LastMove{move.from, move.to, captured};
    // An offer made by the mover stays open, so the opponent can still answer it after this move.
    if (m.draw_offer && m.draw_offer != mover) m.draw_offer = 0;  // moving on declines it
    const std::string outcome = m.rules.outcome();
    // The turn has already passed on, so the mated side is the one now to move and the saved mover
    // wins. Any other outcome that is not empty is a draw.
    if (outcome == "mate") return _finish(m, ChessMatch::seat_of(mover), QStringLiteral("mate"));
    if (!outcome.empty()) return _finish(m, -1, QString::fromStdString(outcome));
    m.active = m.rules.turn;
    // Uses the same moment that closed the mover's clock, so no time is lost between the two
    // turns.
    m.turn_at = now;
    _broadcast(m);
    _think(m);
}

void MatchEngine::_draw(QWebSocket* socket, const Peer& peer, ChessMatch& m, const QString& what)
{
    const int seat = m.seat_for(socket, peer.identity);
    const char mine = ChessMatch::color_of(seat);
    if (m.status != QLatin1String("playing"))
        return _error(socket, m.kind, "draw_not_allowed",
                      QStringLiteral("A partida não está em andamento."));
    if (what == wire::DRAW_OFFER) {
        // One offer can be open at a time, whoever made it, so repeating one's own offer is
        // refused too.
        if (m.draw_offer)
            return _error(socket, m.kind, "draw_not_allowed",
                          QStringLiteral("Já existe uma oferta de empate aberta."));
        if (m.rules.ply < m.draw_min_ply)
            return _error(socket, m.kind, "draw_not_allowed",
                          m.ranked() ? QStringLiteral("No Ranked, o empate só pode ser oferecido "
                                                      "depois de 10 lances de cada lado.")
                                     : QStringLiteral("Ainda é cedo para oferecer empate."));
        m.draw_offer = mine;
        _broadcast(m);
        if (m.seats[1 - seat].ai) {
            // The computer plays on.
            m.draw_offer = 0;
            _send(socket, wire::write_about(m.kind, wire::DRAW_DECLINED, m.id));
            _broadcast(m);
        }
        return;
    }
    // An offer can be answered only by the other side; otherwise a player could accept their own
    // and force a draw.
    if (!m.draw_offer || m.draw_offer == mine)
        return _error(socket, m.kind, "draw_not_allowed",
                      QStringLiteral("Não há oferta de empate para responder."));
    if (what == wire::DRAW_ACCEPT) return _finish(m, -1, QStringLiteral("agreement"));
    if (what != wire::DRAW_DECLINE)
        return _error(socket, m.kind, "unknown_type", QStringLiteral("Tipo de mensagem desconhecido."));
    m.draw_offer = 0;
    _send(m.seats[1 - seat].socket, wire::write_about(m.kind, wire::DRAW_DECLINED, m.id));
    _broadcast(m);
}

// Ends a match: winner is a seat, or -1 for a draw, and rated false leaves the standings alone.
// Callers must make sure that the match has not finished yet. The clock is charged before active
// is cleared, and the final state goes out before the results.
void MatchEngine::_finish(ChessMatch& m, int winner, const QString& reason, bool rated)
{
    const qint64 now = now_ms();
    m.charge(now);
    m.active = 0;
    m.status = QStringLiteral("finished");
    m.draw_offer = 0;
    m.finished_at = now;
    m.thinking = 0;
    // A worker may still hold the old search through its own shared pointer, so that one is
    // aborted and the match gets a fresh one. With thinking at 0, a move that still arrives fails
    // the ticket check in _computer_moved.
    if (m.engine) m.engine->abort(), m.engine = std::make_shared<search::Search>();
    const QString state = _broadcast(m);
    for (int i = 0; i < 2; ++i) {
        Seat& s = m.seats[i];
        // A deleted player gets no result and no kept copy, and no standing is written for an
        // account that is being forgotten.
        if (s.ai || s.deleted) continue;
        const QString outcome = winner < 0    ? QStringLiteral("draw")
                                : winner == i ? QStringLiteral("win")
                                              : QStringLiteral("loss");
        wire::MatchResult r{m.kind,    m.id,   m.mode,       m.mode_name, outcome,
                            reason,    reason_text(reason), m.rules.ply, true, std::nullopt};
        if (m.ranked()) {
            const Standing before = _standings.get(s.user_id, m.mode);
            const bool top_open =
                _standings.count_in_league(m.mode, PlRules::TOP_LEAGUE) < settings.challenger_slots;
            // Starts with the same standing on both sides, so an unrated end reports the player's
            // league and points unchanged.
            PlChange c{before, before};
            if (rated) {
                c = PlRules::apply(before, outcome, m.rules.ply, top_open);
                r.saved = _standings.put(s.user_id, m.mode, c.after);
            }
            // If the standing could not be saved, the full standing at the end of this block
            // carries the old values, and the result says that it was not saved.
            r.league = wire::LeagueChange{
                before.pl,
                c.after.pl,
                c.change,
                before.league,
                c.after.league,
                c.promoted,
                c.demoted,
                settings.challenger_slots,
                c.early,
                c.early ? QStringLiteral("Partida curta: metade dos PL.") : QString(),
                (r.saved ? c.after : before).json()};
        }
        // Stored even when the player is away and the send is skipped, so that _sync can deliver
        // it later.
        m.results[i] = wire::write(r);
        _send(s.socket, m.results[i]);
        _keep(m, i, state, now);
    }
    qCInfo(standin_log) << "match" << m.kind << m.mode << "finished:" << reason;
    if (ended) ended(m, winner, rated);
}

// Keeps the final state and result under the player's identity, so _sync can still answer once the
// match itself is gone. Seats without an identity are skipped, because nobody could ask for them.
void MatchEngine::_keep(const ChessMatch& m, int seat, const QString& state, qint64 now)
{
    const Seat& s = m.seats[seat];
    if (s.identity.isEmpty()) return;
    const QString key = kept_key(s.identity, m.id);
    _kept.insert(key, Kept{m.kind, state, m.results[seat]});
    _kept_order.emplace_back(now, key);
    // The front of _kept_order is the oldest entry. It may name a key that forget has already
    // removed; taking that out again does nothing, and the loop goes on.
    while (_kept.size() > MAX_KEPT && !_kept_order.empty()) {
        _kept.remove(_kept_order.front().second);
        _kept_order.pop_front();
    }
}

// Entries were added in order of time, so the loop can stop at the first one that is still young
// enough.
void MatchEngine::_expire_kept(qint64 now)
{
    while (!_kept_order.empty() && now - _kept_order.front().first >= settings.keep_finished_ms) {
        _kept.remove(_kept_order.front().second);
        _kept_order.pop_front();
    }
}

// --- rematch ---

void MatchEngine::_rematch(QWebSocket* socket, const Peer& peer, ChessMatch& m, bool want)
{
    const int seat = m.seat_for(socket, peer.identity);
    if (m.ranked())
        return _error(socket, m.kind, "rematch_unavailable",
                      QStringLiteral("Revanche só existe em partidas casuais."));
    if (m.status != QLatin1String("finished"))
        return _error(socket, m.kind, "rematch_unavailable",
                      QStringLiteral("A partida ainda não terminou."));
    // Once closed, a rematch cannot be opened again; the request is answered with the current
    // status.
    if (m.rematch_closed) return _send_rematch(m);
    Seat& me = m.seats[seat];
    Seat& them = m.seats[1 - seat];
    me.wants_rematch = want;
    // The computer agrees as soon as the human asks, so the new game begins within this call.
    if (want && them.ai) them.wants_rematch = true;
    if (me.wants_rematch && them.wants_rematch) {
        m.rematch_closed = true;
        // The id and both seats are copied while m is alive. Removing the old match comes last
        // because it may destroy m, whose kind and mode are still read by _create.
        const QString id = m.id;
        // Colours swap for the new game.
        Seat white = m.seats[1], black = m.seats[0];
        _send_rematch(m);
        ChessMatch& next = _create(m.kind, m.mode, white, black, false);
        Q_UNUSED(next);
        _matches.remove(id);
        return;
    }
    _send_rematch(m);
}

void MatchEngine::_send_rematch(const ChessMatch& m)
{
    for (int i = 0; i < 2; ++i) {
        const Seat& me = m.seats[i];
        if (me.ai || me.left) continue;
        const Seat& them = m.seats[1 - i];
        // An absent opponent makes the rematch look closed to this player, but m.rematch_closed is
        // not set. Someone who returns within the grace period can therefore still agree.
        const bool gone = them.left || (!them.ai && !them.socket);
        QString message;
        if (gone) message = QStringLiteral("O adversário saiu.");
        else if (them.wants_rematch && !me.wants_rematch)
            message = QStringLiteral("O adversário quer revanche.");
        _send(me.socket,
              wire::write(wire::RematchStatus{m.kind, m.id, me.wants_rematch, them.wants_rematch,
                                              m.rematch_closed || gone, false, message}));
    }
}

void MatchEngine::_leave_finished(const QString& identity, const QString& except_id)
{
    // Gives up the player's seat in finished matches, except the one named by except_id, and tells
    // the opponent that the rematch is off. The iterator advances by hand because erase returns
    // the next position.
    for (auto it = _matches.begin(); it != _matches.end();) {
        ChessMatch& m = **it;
        const int seat = m.seat_for(identity);
        if (m.id != except_id && seat >= 0 && m.status == QLatin1String("finished")) {
            m.seats[seat].left = true;
            m.seats[seat].socket = nullptr;
            if (!m.rematch_closed) {
                m.rematch_closed = true;
                _send_rematch(m);
            }
        }
        // A finished match goes once no human seat is left in it. Computers never leave, so they
        // do not count.
        const bool empty = std::all_of(m.seats.begin(), m.seats.end(),
                                       [](const Seat& s) { return s.ai || s.left; });
        if (m.status == QLatin1String("finished") && empty) it = _matches.erase(it);
        else ++it;
    }
}

// --- links, time and the computer ---

void MatchEngine::link_closed(QWebSocket* socket)
{
    // The allowance is keyed by the socket's address, which a later connection may be given again;
    // that one must not inherit a used-up allowance.
    _rates.remove(socket);
    for (auto& q : _queues) q.removeIf([&](const Waiting& w) { return w.socket == socket; });
    const qint64 now = now_ms();
    for (const auto& m : std::as_const(_matches)) {
        for (Seat& s : m->seats) {
            if (s.ai || s.socket != socket) continue;
            s.socket = nullptr;
            // Starts the grace period that _abandoned and tick measure. The opponent is told at
            // once, while the match itself goes on.
            s.away_since = now;
            // A link cut as the match ends still gets the last move and the result when it
            // comes back within the grace; until then a rematch waits for it.
            if (m->status == QLatin1String("finished")) _send_rematch(*m);
            else _broadcast(*m);
        }
    }
}

void MatchEngine::tick()
{
    // One reading serves the whole pass, so all matches are judged at the same moment.
    const qint64 now = now_ms();
    _expire_kept(now);
    for (auto it = _queues.begin(); it != _queues.end(); ++it) {
        // Gives a computer to whoever has waited long enough. The entry is taken out before the
        // match is created, so the player cannot be paired a second time.
        while (!it->isEmpty() && now - it->first().since >= settings.ai_wait_ms) {
            const Waiting w = it->takeFirst();
            const QString mode = it.key();
            const Seat human = _seat(w.socket, w.peer, mode);
            _create(mode.section(QLatin1Char('_'), 0, 0), mode, human,
                    _computer(mode, human.record.value(QStringLiteral("league")).toInt()), true);
        }
    }
    // Works on a copy of the shared pointers, because the steps below remove matches from
    // _matches. The copy also keeps a removed match alive until the loop is done with it.
    const auto all = _matches.values();
    for (const auto& m : all) {
        if (m->status == QLatin1String("starting") && now >= m->starts_at) {
            _start_playing(*m, now);
        } else if (m->status == QLatin1String("playing") && m->active &&
                   m->remaining(m->active, now) <= 0) {
            const char fallen = m->active;
            const char other = chess::Rules::other(fallen);
            m->charge(now);
            // A fallen clock loses only if the opponent could still give mate; otherwise the game
            // is drawn. Both colours are saved beforehand because _finish clears active.
            if (can_mate(m->rules, other))
                _finish(*m, ChessMatch::seat_of(other), QStringLiteral("timeout"));
            else
                _finish(*m, -1, QStringLiteral("timeout_material"));
        }
        // The status is read again because the time-out above may just have finished the match,
        // and an absent player must not end it a second time.
        if (m->status != QLatin1String("finished")) {
            _abandoned(*m, now);
        } else if (now - m->finished_at >= settings.keep_finished_ms) {
            _matches.remove(m->id);
        } else {
            // After the end, an absent player holds the seat only for the grace period. The result
            // can still be fetched through _sync from the kept copy.
            for (const Seat& s : m->seats)
                if (!s.ai && !s.left && !s.socket && s.away_since >= 0 &&
                    now - s.away_since >= settings.grace_ms)
                    _leave_finished(s.identity);
        }
    }
}

void MatchEngine::_abandoned(ChessMatch& m, qint64 now)
{
    const auto away = [&](int i) {
        const Seat& s = m.seats[i];
        return !s.ai && !s.socket && s.away_since >= 0;
    };
    // The one who left first is the one whose grace runs out first.
    int first = -1;
    for (int i = 0; i < 2; ++i)
        if (away(i) && (first < 0 || m.seats[i].away_since < m.seats[first].away_since)) first = i;
    // Say the grace is 30000 and the seats went away at 10000 and 20000. Nothing happens until
    // 40000; the second seat is still away then, so the match ends as an unrated draw. Had that
    // player returned by then, they would win.
    if (first < 0 || now - m.seats[first].away_since < settings.grace_ms) return;
    const int other = 1 - first;
    // Both gone: a silent link is found out only at its last frame plus the server's time-out,
    // and who sent last (who moved, whose ping came when) decides that order, not who left.
    // Nobody can be blamed.
    if (away(other)) return _finish(m, -1, QStringLiteral("abandon"), false);
    _finish(m, other, QStringLiteral("abandon"));
}

// Tells whether an account has a seat in an unfinished match. An empty id is never playing, since
// it names no account.
bool MatchEngine::playing(const QString& user_id) const
{
    if (user_id.isEmpty()) return false;
    for (const auto& m : _matches) {
        if (m->status == QLatin1String("finished")) continue;
        for (const Seat& s : m->seats)
            if (!s.ai && !s.deleted && s.user_id == user_id) return true;
    }
    return false;
}

// Removes an account from kept results, queues and matches. The seat is marked deleted before
// _finish runs, so no result is kept or standing written for it, while the opponent wins as after
// a resignation.
void MatchEngine::forget(const QString& user_id)
{
    if (user_id.isEmpty()) return;
    const QString identity = QStringLiteral("u:") + user_id;
    const QString prefix = kept_key(identity, {});
    for (auto it = _kept.begin(); it != _kept.end();)
        it = it.key().startsWith(prefix) ? _kept.erase(it) : std::next(it);
    for (auto& q : _queues) q.removeIf([&](const Waiting& w) { return w.peer.identity == identity; });
    const auto all = _matches.values();
    for (const auto& m : all) {
        const int seat = m->seat_for(identity);
        if (seat < 0) continue;
        m->seats[seat].deleted = true;
        m->seats[seat].socket = nullptr;
        if (m->status != QLatin1String("finished"))
            _finish(*m, 1 - seat, QStringLiteral("resign"));
    }
    _leave_finished(identity);
}

// Asks for a computer move if one is due and none is pending, so callers may call it after each
// turn. The ticket links the answer to this request.
void MatchEngine::_think(ChessMatch& m)
{
    if (m.status != QLatin1String("playing") || !m.engine || m.thinking) return;
    const int seat = ChessMatch::seat_of(m.rules.turn);
    if (!m.seats[seat].ai) return;
    const int ticket = ++_tickets;
    m.thinking = ticket;
    // The worker gets its own copy of the position, because the match may change on this thread
    // during the search.
    const chess::Rules position = m.rules;
    if (settings.ai_pick) {
        const QString id = m.id;
        const std::optional<chess::Move> move = settings.ai_pick(position);
        // Posted, not called directly, so that the move arrives after the current handler has
        // returned, as a searched one does, and _play does not call itself through _think.
        QMetaObject::invokeMethod(
            this, [this, id, ticket, move] { _computer_moved(id, ticket, move); },
            Qt::QueuedConnection);
        return;
    }
    const std::shared_ptr<search::Search> engine = m.engine;
    const std::string level = settings.ai_level;
    const QString id = m.id;
    // The task holds the search by shared pointer but the match only by id, since the match may be
    // gone when the search ends. The queued call brings the move back to this object's thread, the
    // one place where matches are changed.
    _pool.start([this, engine, position, level, id, ticket] {
        std::optional<chess::Move> move = engine->choose(position, level);
        QMetaObject::invokeMethod(
            this, [this, id, ticket, move] { _computer_moved(id, ticket, move); },
            Qt::QueuedConnection);
    });
}

void MatchEngine::_computer_moved(const QString& id, int ticket, std::optional<chess::Move> move)
{
    const auto found = _matches.find(id);
    if (found == _matches.end()) return;
    ChessMatch& m = **found;
    // A different ticket means that the match ended or another request has replaced this one.
    // Thinking must be cleared before _play, or the next _think would believe that a search is
    // still running.
    if (m.thinking != ticket) return;
    m.thinking = 0;
    if (m.status != QLatin1String("playing") || !m.seats[ChessMatch::seat_of(m.rules.turn)].ai)
        return;
    const qint64 now = now_ms();
    // Time may have run out during the search; tick then ends the match, as for a person's late
    // move.
    if (m.remaining(m.rules.turn, now) <= 0) return tick();
    // The computer's move goes through the same check as a person's.
    if (!move || !m.rules.copy_position().play(*move)) {
        qCWarning(standin_log) << "computer found no move";
        return _finish(m, 1 - ChessMatch::seat_of(m.rules.turn), QStringLiteral("resign"));
    }
    _play(m, *move, now);
}

}  // namespace standin
