/*
 * Decides which player the card shows and what it says, from hovering, taps, frame time and server
 * replies. Hovering starts a countdown that tick runs down, while a tap acts at once; both open
 * through _open, which picks the state and may ask the server. Replies are checked against the
 * open card and change its state, data or notice, and the text, look and button methods work out
 * their answers from those when called. An empty _key means closed, and a negative delay means
 * that countdown is not running. The placement functions are plain arithmetic on the sizes passed
 * in.
 */
#include "social/player_card_state.h"

#include <algorithm>
#include <cmath>

#include "player/look_rules.h"

namespace social {

namespace ps = protocol::social;

namespace {

QString text_of(const QVariantMap& info, const char* key)
{
    return info.value(QLatin1String(key)).toString();
}

// Each share is rounded on its own, so two shares need not add up to 100: 1 win and 7 losses in 8
// games are 12.5 and 87.5, which become 13 and 88. Zero games gives 0 rather than a division by
// zero.
int percent(int part, int games)
{
    // Halves away from zero, as lround rounds.
    return games > 0 ? int(std::lround(100.0 * part / games)) : 0;
}

}  // namespace

PlayerCardState::PlayerCardState(QObject* parent) : QObject(parent) {}

QString PlayerCardState::user_id() const
{
    return text_of(_info, "user_id");
}

// --- the pointer and taps ---

void PlayerCardState::hover(const QString& key, const QVariantMap& info, const QRect& rect)
{
    // Any hover stops a running close, so the card stays up while the pointer travels to another
    // player and the new delay counts.
    _close_left = -1;
    if (key.isEmpty() || key == _key) return;
    // A repeated hover on the waiting key must not restart the countdown, or steady hover calls
    // would keep the card from opening. The info and rect of the first call are kept.
    if (_pending_left >= 0 && key == _pending_key) return;
    _pending_key = key;
    _pending_info = info;
    _pending_rect = rect;
    _pending_left = OPEN_DELAY;
}

void PlayerCardState::unhover(const QString& key)
{
    if (_pending_left >= 0 && key == _pending_key) _pending_left = -1;
    // The pointer may go from the anchor onto the card. If pointer_entered came first, _inside
    // blocks the delay here; if it comes later, it cancels the delay.
    if (is_open() && key == _key && !_inside) _close_left = CLOSE_DELAY;
}

void PlayerCardState::toggle(const QString& key, const QVariantMap& info, const QRect& rect,
                             qint64 now_ms)
{
    if (key.isEmpty()) return;
    // Two taps on one key within the guard count as one. A tap at 1000 ms opens, one at 1200 is
    // ignored and one at 1350 closes, because 350 is no longer below the guard. An ignored tap
    // leaves _tap_ms alone, so it does not extend the guard, and _tapped keeps the initial time of
    // 0 from counting as a tap.
    if (_tapped && key == _tap_key && now_ms - _tap_ms < TAP_GUARD_MS) return;
    _tapped = true;
    _tap_key = key;
    _tap_ms = now_ms;
    if (key == _key) {
        close();
        return;
    }
    _open(key, info, rect);
}

void PlayerCardState::pointer_entered()
{
    _inside = true;
    _close_left = -1;
}

void PlayerCardState::pointer_left()
{
    _inside = false;
    if (is_open()) _close_left = CLOSE_DELAY;
}

void PlayerCardState::tick(double dt)
{
    // With frames of 0.1 s the 0.22 s delay goes 0.12, 0.02, -0.08, so the card opens on the
    // third. Opening runs before the close countdown and resets it, so a card that has just opened
    // is not closed in the same frame.
    if (_pending_left >= 0) {
        _pending_left -= dt;
        if (_pending_left <= 0) {
            _pending_left = -1;
            // A card open for another key is replaced, never closed in between.
            _open(_pending_key, _pending_info, _pending_rect);
        }
    }
    if (_close_left >= 0) {
        _close_left -= dt;
        if (_close_left <= 0) {
            _close_left = -1;
            if (!_inside) close();
        }
    }
}

void PlayerCardState::close()
{
    // Read before the key is cleared, since is_open looks at the key. Closing an already closed
    // card still drops a pending open but emits nothing. The info, card and state stay until the
    // next _open; replies are held off by the empty key.
    const bool was_open = is_open();
    _key.clear();
    _pending_left = -1;
    _close_left = -1;
    _inside = false;
    if (was_open) emit closed();
}

void PlayerCardState::_open(const QString& key, const QVariantMap& info, const QRect& rect)
{
    _key = key;
    _info = info;
    _anchor = rect;
    // The previous player's card and notice must go before the new state is set, or name, look and
    // subtitle would mix two players.
    _card.reset();
    _notice.clear();
    _close_left = -1;
    // A tap can open the key whose hover delay is still running. Without this the delay would run
    // out later, open the card again and repeat the question to the server.
    if (_pending_left >= 0 && _pending_key == key) _pending_left = -1;
    // The order matters: a bot needs no user id, and a missing id or profile is settled without
    // asking. The result of ask is stored after it returns, so a reply has to arrive later than
    // that; one delivered from inside ask would be overwritten by Loading.
    if (info.value(QStringLiteral("bot")).toBool())
        _state = State::Bot;
    else if (user_id().isEmpty())
        _state = State::Missing;
    else if (!has_profile || !has_profile())
        _state = State::Guest;
    else
        _state = ask && ask(user_id(), text_of(info, "mode")) ? State::Loading : State::Offline;
    emit opened();
}

// --- replies ---

void PlayerCardState::card_arrived(const ps::CardReply& reply)
{
    // The card may have moved to another player while the answer was on its way, so a reply for a
    // different id is dropped.
    if (!is_open() || reply.user_id != user_id()) return;
    if (reply.missing) {
        _state = State::Missing;
    } else {
        _card = reply.card;
        _state = State::Ready;
    }
    emit changed();
}

void PlayerCardState::ok_arrived(const QString& uid, const QString& relation)
{
    // The empty check is needed because a bot or a player without an id has an empty user_id,
    // which an empty uid would match.
    if (!is_open() || uid.isEmpty() || uid != user_id()) return;
    if (_card && !relation.isEmpty()) _card->relation = relation;
    if (relation == ps::REQUEST_SENT)
        _notice = QStringLiteral("Pedido de amizade enviado!");
    else if (relation == ps::FRIEND)
        _notice = QStringLiteral("Agora vocês são amigos!");
    else
        _notice.clear();
    emit changed();
}

void PlayerCardState::error_arrived(const QString& code, const QString& message)
{
    // An error carries no user id, so the state decides whether it can concern this card. While
    // loading it ends the wait as Guest or Offline; once ready, the card stays and just the notice
    // changes.
    if (!is_open() || (_state != State::Loading && _state != State::Ready)) return;
    if (_state == State::Loading) _state = code == ps::AUTH_REQUIRED ? State::Guest : State::Offline;
    _notice = message;
    emit changed();
}

// --- lines ---

PlayerCardState::Score PlayerCardState::score_of(const ps::Results& stats)
{
    Score s;
    s.wins = stats.wins;
    s.losses = stats.losses;
    s.draws = stats.draws;
    // Draws count as games, so they lower both percentages: 5 wins, 3 losses and 2 draws give 50
    // and 30.
    s.games = s.wins + s.losses + s.draws;
    s.win_pct = percent(s.wins, s.games);
    s.loss_pct = percent(s.losses, s.games);
    return s;
}

std::optional<PlayerCardState::Score> PlayerCardState::score() const
{
    if (_state != State::Ready || !_card || !_card->stats_ready || !_card->stats) return {};
    return score_of(*_card->stats);
}

QString PlayerCardState::percent_line(const Score& s)
{
    QString line = s.games == 0 ? QStringLiteral("Ainda sem partidas neste modo")
                                : QStringLiteral("%1% de vitória · %2% de derrota")
                                      .arg(s.win_pct)
                                      .arg(s.loss_pct);
    if (s.draws > 0)
        line += QStringLiteral(" · %1 empate%2").arg(s.draws).arg(s.draws > 1 ? "s" : "");
    return line;
}

QString PlayerCardState::state_line(qint64 now_ms) const
{
    if (score()) return {};
    switch (_state) {
        case State::Loading:
            // One to three dots in a cycle: 0 ms gives one, 650 ms gives three and 900 ms is back
            // to one. Negative time is raised to 0, as its remainder could make the count less
            // than one.
            return QStringLiteral("Carregando") +
                   QString(int(1 + (std::max<qint64>(0, now_ms) / DOT_MS) % 3), QLatin1Char('.'));
        case State::Bot:
            return QStringLiteral("Bots não têm placar nem lista de amigos.");
        case State::Guest:
            return QStringLiteral("Entre na sua conta para ver o placar e adicionar amigos.");
        case State::Offline:
            return QStringLiteral("Sem conexão com o servidor agora.");
        case State::Missing:
            return QStringLiteral("Perfil indisponível.");
        case State::Idle:
        // Ready gets here when the card came without usable stats.
        case State::Ready:
            break;
    }
    return QStringLiteral("Placar deste modo ainda não disponível.");
}

QString PlayerCardState::button_label(State state, const QString& relation)
{
    if (state != State::Ready) return {};
    if (relation == ps::NONE) return QStringLiteral("ADICIONAR AMIGO");
    if (relation == ps::REQUEST_SENT) return QStringLiteral("PEDIDO ENVIADO");
    if (relation == ps::REQUEST_RECEIVED) return QStringLiteral("ACEITAR PEDIDO");
    if (relation == ps::FRIEND) return QStringLiteral("AMIGOS ✓");
    if (relation == ps::SELF) return QStringLiteral("VOCÊ");
    return {};
}

QString PlayerCardState::button_label() const
{
    return button_label(_state, _card ? _card->relation : QString());
}

bool PlayerCardState::button_active(const QString& label)
{
    // The label text itself is the test, so these two strings must stay equal to those in
    // button_label, and their relations to the ones button_message handles.
    return label == QLatin1String("ADICIONAR AMIGO") || label == QLatin1String("ACEITAR PEDIDO");
}

QJsonObject PlayerCardState::button_message() const
{
    if (_state != State::Ready || !_card || user_id().isEmpty()) return {};
    QString type;
    if (_card->relation == ps::NONE)
        type = QString(ps::REQUEST);
    else if (_card->relation == ps::REQUEST_RECEIVED)
        type = QString(ps::ACCEPT);
    if (type.isEmpty()) return {};
    return ps::write(ps::About{type, user_id(), {}});
}

QString PlayerCardState::name() const
{
    if (_card && !_card->nickname.isEmpty()) return _card->nickname;
    return text_of(_info, "name");
}

QString PlayerCardState::subtitle() const
{
    const QString sub = text_of(_info, "subtitle");
    const auto joined = [&sub](const QString& head) {
        return sub.isEmpty() ? head : head + QStringLiteral(" · ") + sub;
    };
    if (_info.value(QStringLiteral("bot")).toBool()) return joined(QStringLiteral("BOT DO VELDOR"));
    if (_card) {
        const QString title = player::LookRules::public_title(look());
        const QString text = title.isEmpty() ? QString() : player::LookRules::title_text(title);
        if (!text.isEmpty()) return joined(text.toUpper());
    }
    return sub;
}

QString PlayerCardState::score_title() const
{
    const QString label = text_of(_info, "mode_label");
    return label.isEmpty() ? QStringLiteral("PLACAR") : QStringLiteral("PLACAR · ") + label;
}

QJsonObject PlayerCardState::look() const
{
    if (_info.value(QStringLiteral("bot")).toBool()) return {};
    // With a card all three keys are present, even if their values are empty. Before it, just the
    // keys the info holds are copied, so the result can be an empty object.
    if (_card) return {{"badge", _card->badge}, {"title", _card->title}, {"frame", _card->frame}};
    QJsonObject out;
    for (const char* k : {"badge", "title", "frame"})
        if (_info.contains(QLatin1String(k))) out.insert(QLatin1String(k), text_of(_info, k));
    return out;
}

bool PlayerCardState::full_height() const
{
    return !button_label().isEmpty() || score().has_value() || !_notice.isEmpty();
}

// --- placement ---

double PlayerCardState::scale_for(const QSize& screen)
{
    const double s = std::min(screen.width() / 1280.0, screen.height() / 720.0);
    // 1920x1080 gives 1.5; 2560x1440 would give 2 and is held at 1.6.
    return std::clamp(s, 0.75, 1.6);
}

QSize PlayerCardState::size_for(const QSize& screen, bool full)
{
    const double s = scale_for(screen);
    return {int(std::lround(BASE_SIZE.width() * s)),
            int(std::lround((full ? BASE_SIZE.height() : SHORT_HEIGHT) * s))};
}

QRect PlayerCardState::place(const QRect& anchor, const QSize& screen, bool full)
{
    const QSize size = size_for(screen, full);
    const int w = size.width();
    // The vertical limit uses the full height even for a short card, so the top edge does not jump
    // when a score or button makes it grow.
    const int full_h = size_for(screen, true).height();
    const int a_left = anchor.x();
    const int a_right = anchor.x() + anchor.width();
    int x = a_right + GAP;
    int y = anchor.y();
    // The right side is tried first, then the left. On 1280x720 an anchor at x 1000, 100 wide,
    // would put the card at 1110 to 1470, past 1272, so it goes to 1000 - 10 - 360 = 630.
    if (x + w > screen.width() - MARGIN) {
        x = a_left - GAP - w;
        if (x < MARGIN) {
            // Neither side: below it, centred and kept inside.
            x = anchor.x() + anchor.width() / 2 - w / 2;
            x = std::max(MARGIN, std::min(x, screen.width() - MARGIN - w));
            y = anchor.y() + anchor.height() + MARGIN;
        }
    }
    // On that screen a full card starts no lower than 720 - 8 - 258 = 454. The outer max wins when
    // the screen is too small, keeping the top edge visible.
    y = std::max(MARGIN, std::min(y, screen.height() - MARGIN - full_h));
    return {x, y, w, size.height()};
}

}  // namespace social
