/*
 * Runs one voice attempt at a time for the current match, as a state machine fed from two sides.
 * `join` asks the provider for the microphone, its MIC_READY makes `take_event` send the join
 * request to the game server, the grant that `receive` takes hands the token to the provider, and
 * its JOINED completes the set-up. `_seq` ties provider events to an attempt, and `_set_state`
 * starts the time limit of a waiting state. `_fail` first leaves, then shows the error.
 * `enter_match` has to come before `join`, which is refused without a match id.
 */
#include "voice/veldor_voice.h"

#include <QDebug>
#include <algorithm>

#include "account/account_service.h"
#include "platform/frame_clock.h"
#include "platform/ini_settings.h"
#include "protocol/voice.h"
#include "voice/voice_provider.h"
#include "voice/voice_texts.h"
#ifdef Q_OS_ANDROID
#include "voice/agora_native_provider.h"
#else
#include "voice/agora_voice_provider.h"
#endif

namespace voice {

namespace wire = protocol::voice;

const QStringList VeldorVoice::STATES{
    QString::fromLatin1(STATE_DISCONNECTED), QString::fromLatin1(STATE_REQUESTING_PERMISSION),
    QString::fromLatin1(STATE_CONNECTING),   QString::fromLatin1(STATE_CONNECTED),
    QString::fromLatin1(STATE_MUTED),        QString::fromLatin1(STATE_RECONNECTING),
    QString::fromLatin1(STATE_ERROR)};

namespace {

const QString SECTION = QStringLiteral("voice");
const QString KEY_MUTED = QStringLiteral("muted");

QString S(const char* s)
{
    return QString::fromLatin1(s);
}

// The uids of an event, whole and sorted.
QList<int> uids_of(const QVariantMap& data)
{
    // The numbers are read as doubles and cut to int, so 3 and 3.0 give the same uid. A missing
    // "uids" gives an empty list. Sorting lets `_take_speaking` compare two lists directly,
    // whatever order they came in.
    QList<int> out;
    for (const QVariant& v : data.value(QStringLiteral("uids")).toList())
        out.append(int(v.toDouble()));
    std::sort(out.begin(), out.end());
    return out;
}

QString list_text(const QList<int>& uids)
{
    QStringList parts;
    for (int u : uids) parts.append(QString::number(u));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The kinds taken whatever attempt they carry.
bool of_no_attempt(const QString& kind)
{
    // These kinds tell of the device, the page or a setting rather than of one join, so
    // `take_event` lets them past its attempt check. Handlers that change `state` for them must
    // therefore check the state themselves.
    for (const char* k : {ev::MUTED, ev::SPEAKER, ev::RENEWED, ev::AUTOPLAY_BLOCKED,
                          ev::AUTOPLAY_OK, ev::DEVICE_CHANGED, ev::SDK_LOADING, ev::SDK_READY})
        if (kind == QLatin1String(k)) return true;
    return false;
}

const char* yes_no(bool b)
{
    return b ? "true" : "false";
}

}  // namespace

VeldorVoice::VeldorVoice(QObject* parent, VoiceProvider* provider) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    // The timer has to run before `now` is first called, since each deadline is a sum of `now()`
    // and a span in seconds.
    _since_start.start();
    now = [this] { return double(_since_start.elapsed()) / 1000.0; };
    muted_pref = platform::IniSettings::user_file(QString::fromLatin1(PREF_FILE))
                     .bool_value(SECTION, KEY_MUTED, false);
    if (!provider) {
#ifdef Q_OS_ANDROID
        provider = new AgoraNativeProvider(this);
#else
        provider = new AgoraVoiceProvider(this);
#endif
    }
    _provider = provider;
    // A provider without a parent is adopted and dies with this object; one that already has a
    // parent stays with its owner. `use_provider` relies on the same mark when it decides whether
    // to delete the old one.
    if (!_provider->parent()) _provider->setParent(this);
    connect(_provider, &VoiceProvider::event, this, &VeldorVoice::take_event);
}

void VeldorVoice::setup(account::AccountService* account)
{
    _account = account;
    if (account)
        connect(account, &account::AccountService::changed, this,
                &VeldorVoice::_on_account_changed);
}

void VeldorVoice::attach_clock(platform::FrameClock* clock)
{
    if (clock) connect(clock, &platform::FrameClock::ticked, this, [this] { check_timeout(); });
}

void VeldorVoice::use_provider(VoiceProvider* p)
{
    if (!p || p == _provider) return;
    // The leave comes while `_provider` is still the old one, so that one is told to stop and the
    // server hears of it before the switch.
    if (active()) leave(QStringLiteral("provider_switch"));
    if (_provider) {
        disconnect(_provider, nullptr, this, nullptr);
        // `deleteLater` waits for the event loop, so a switch made from inside one of the old
        // provider's own signals doesn't destroy it in the middle of the call.
        if (_provider->parent() == this) _provider->deleteLater();
    }
    _provider = p;
    if (!p->parent()) p->setParent(this);
    connect(p, &VoiceProvider::event, this, &VeldorVoice::take_event);
    emit changed();
}

bool VeldorVoice::available() const
{
    return _provider && _provider->unsupported_reason().isEmpty();
}

bool VeldorVoice::active() const
{
    // ERROR and DISCONNECTED are left out: from both of them `press` and `join` may begin a new
    // attempt.
    return _is(STATE_REQUESTING_PERMISSION) || _is(STATE_CONNECTING) || _is(STATE_CONNECTED) ||
           _is(STATE_MUTED) || _is(STATE_RECONNECTING);
}

void VeldorVoice::_set_state(const QString& s, const QString& msg)
{
    // Calling this with the present state is not idle: it restarts that state's time limit and
    // emits `changed` again. States without a limit clear the deadline, where 0.0 means none.
    // Entering CONNECTING at 100.0 s sets it to 112.0, and going on to CONNECTED sets it back to
    // 0.0.
    state = s;
    message = msg;
    double span = 0.0;
    if (s == QLatin1String(STATE_REQUESTING_PERMISSION))
        span = T_PERMISSION;
    else if (s == QLatin1String(STATE_CONNECTING))
        span = T_TOKEN;
    else if (s == QLatin1String(STATE_RECONNECTING))
        span = T_RECONNECT;
    _deadline = span > 0.0 ? now() + span : 0.0;
    _deadline_state = span > 0.0 ? s : QString();
    emit changed();
}

bool VeldorVoice::_send(const QJsonObject& msg)
{
    return _account && _account->send_server(msg);
}

void VeldorVoice::_store_muted(bool on)
{
    muted_pref = on;
    platform::IniSettings file = platform::IniSettings::user_file(QString::fromLatin1(PREF_FILE));
    file.set_value(SECTION, KEY_MUTED, on);
}

void VeldorVoice::_on_account_changed()
{
    // While the account is still pending a missing profile doesn't count as a logout, so a short
    // gap during sign-in keeps the call alive.
    if (!_account || _account->has_profile() || _account->account_pending()) return;
    if (in_match() || active()) exit_match(QStringLiteral("logout"));
}

void VeldorVoice::enter_match(const QString& kind, const QString& match_id)
{
    // Repeating the present match changes nothing, so a second announcement of it can't cut a
    // running call.
    if (match_id.isEmpty() || (kind == _kind && match_id == _match_id)) return;
    if (active()) leave(QStringLiteral("switch_match"));
    _kind = kind;
    _match_id = match_id;
    participants.clear();
    peers_waiting.clear();
    // Peer notices can arrive before the match is entered. Those of this match are copied out and
    // replayed once the lists are emptied and the state is reset; notices held for other matches
    // are dropped.
    QList<QJsonObject> replay;
    for (const QJsonObject& m : std::as_const(_early_peers))
        if (wire::match_of(m) == match_id) replay.append(m);
    _early_peers.clear();
    _set_state(S(STATE_DISCONNECTED));
    for (const QJsonObject& m : std::as_const(replay)) _on_peer(m);
    if (_provider) _provider->warm();
    qInfo().noquote()
        << QStringLiteral("[voice] match kind=%1 match=%2").arg(kind, match_id.left(8));
}

void VeldorVoice::exit_match(const QString& reason)
{
    if (!in_match() && !active()) return;
    // Leaving comes before the ids are cleared, because `leave` needs `_match_id` to address its
    // message to the server.
    leave(reason);
    _kind.clear();
    _match_id.clear();
    participants.clear();
    peers_waiting.clear();
    _set_state(S(STATE_DISCONNECTED));
}

void VeldorVoice::press()
{
    if (_is(STATE_CONNECTED)) {
        set_muted(true);
    } else if (_is(STATE_MUTED)) {
        set_muted(false);
    } else if (_is(STATE_DISCONNECTED) || _is(STATE_ERROR)) {
        // A press from the off or error state means the user wants to talk, so a stored mute is
        // lifted first and the join starts with an open microphone. In the waiting states a press
        // does nothing.
        if (muted_pref) _store_muted(false);
        join();
    }
}

void VeldorVoice::join()
{
    if (active()) return;
    if (!in_match()) {
        _set_state(S(STATE_ERROR), QStringLiteral("Voz só funciona durante a partida online."));
        return;
    }
    // The checks run from the match to the back end to the account, and the first that fails sets
    // the ERROR text the user sees. None of them has raised `_seq` or touched the provider yet.
    const QString reason =
        _provider ? _provider->unsupported_reason() : QStringLiteral("unsupported");
    if (!reason.isEmpty()) {
        _set_state(S(STATE_ERROR), VoiceTexts::reason_text(reason));
        return;
    }
    if (!_account || !_account->has_profile()) {
        _set_state(S(STATE_ERROR), QStringLiteral("Entre na sua conta para usar a voz."));
        return;
    }
    ++_seq;
    _granted_once = false;
    _sent_join = false;
    remote.clear();
    speaking.clear();
    autoplay_blocked = false;
    // The state is set before `prepare`, since a provider may answer from within that call and
    // MIC_READY is taken only in REQUESTING_PERMISSION.
    _set_state(S(STATE_REQUESTING_PERMISSION), VoiceTexts::permission_prompt());
    qInfo("[voice] join requested seq=%d", _seq);
    _provider->prepare(_seq);
}

void VeldorVoice::leave(const QString& reason)
{
    const bool was_on = active() || _is(STATE_ERROR);
    // Raising the number first makes whatever the old attempt still reports stale, including
    // events the provider emits while it is leaving. If attempt 3 is left, `_seq` becomes 4 and a
    // late JOINED with 3 is dropped.
    ++_seq;
    _deadline = 0.0;
    _deadline_state.clear();
    if (was_on) {
        // ERROR counts as on, so dismissing an error tells the provider to leave once more. The
        // server is told only if a join request went out in this attempt, and the flag is cleared
        // below so that it isn't told twice.
        if (_provider) _provider->leave(_seq, reason);
        if (_sent_join && _account && in_match())
            _send(wire::write(wire::Leave{_match_id, reason}));
    }
    _sent_join = false;
    _granted_once = false;
    // Muting of single participants lasts for one attempt, while `speaker_muted` and `muted_pref`
    // are kept and handed to the next join.
    remote_muted.clear();
    remote.clear();
    speaking.clear();
    my_uid = 0;
    autoplay_blocked = false;
    qInfo().noquote() << QStringLiteral("[voice] leave reason=%1").arg(reason);
    _set_state(S(STATE_DISCONNECTED));
}

void VeldorVoice::_fail(const QString& text, const QString& code)
{
    // `leave` ends in DISCONNECTED with an empty message, so the error has to be set after it;
    // listeners get `changed` for both. The code is cut to 24 characters and lowered, so
    // "rtc_UID_BANNED" is logged and sent as "error_rtc_uid_banned".
    leave(QStringLiteral("error_") + code.left(24).toLower());
    _set_state(S(STATE_ERROR), text);
}

void VeldorVoice::set_muted(bool on)
{
    _store_muted(on);
    qInfo("[voice] mute=%s", yes_no(on));
    // `state` isn't changed here: it follows when the provider confirms with a MUTED event. Before
    // the call is up only the preference is stored, and the grant handler puts it in the join
    // settings.
    if ((_is(STATE_CONNECTED) || _is(STATE_MUTED)) && _provider) _provider->set_muted(on);
}

void VeldorVoice::set_speaker_muted(bool on)
{
    speaker_muted = on;
    qInfo("[voice] speaker_mute=%s", yes_no(on));
    if (active() && _provider) _provider->set_speaker_muted(on);
    emit changed();
}

void VeldorVoice::set_participant_muted(int uid, bool on)
{
    // Uid 0 and the user's own uid are refused, as this mutes what is heard from others. `my_uid`
    // is 0 outside a call.
    if (uid <= 0 || uid == my_uid) return;
    if (on)
        remote_muted.insert(uid);
    else
        remote_muted.remove(uid);
    qInfo("[voice] participant_mute seat=%d on=%s", uid, yes_no(on));
    if (active() && _provider) _provider->set_remote_muted(uid, on);
    emit changed();
}

void VeldorVoice::check_timeout()
{
    if (_deadline <= 0.0 || now() < _deadline) return;
    // The deadline is cleared before failing, so one expiry is handled once. The state it was set
    // for is compared too, so a deadline can't fail an attempt that has moved on to another state.
    const QString was = _deadline_state;
    _deadline = 0.0;
    _deadline_state.clear();
    if (state != was) return;
    qInfo().noquote() << QStringLiteral("[voice] timeout state=%1").arg(was);
    _fail(was == QLatin1String(STATE_REQUESTING_PERMISSION)
              ? QStringLiteral("O microfone não foi liberado a tempo.")
              : QStringLiteral("A voz demorou demais para conectar."),
          QStringLiteral("timeout"));
}

// --- the game server ---

void VeldorVoice::receive(const QJsonObject& msg)
{
    const QString type = msg.value(QStringLiteral("type")).toString();
    if (!type.startsWith(wire::PREFIX)) return;
    const QString match = wire::match_of(msg);
    // A notice for a match not entered yet is held for `enter_match`. The list keeps the newest 8,
    // so a ninth pushes out the first.
    if (type == wire::PEER && (!in_match() || match != _match_id)) {
        if (match.isEmpty()) return;
        _early_peers.append(msg);
        while (_early_peers.size() > EARLY_PEERS_MAX) _early_peers.removeFirst();
        return;
    }
    if (!in_match() || match != _match_id) return;
    if (type == wire::GRANTED)
        _on_granted(msg);
    else if (type == wire::DENIED)
        _on_denied(msg);
    else if (type == wire::PEER)
        _on_peer(msg);
}

void VeldorVoice::_on_granted(const QJsonObject& msg)
{
    const wire::Granted g = wire::read_granted(msg);
    participants.clear();
    for (const wire::Participant& p : g.participants) participants.insert(p.uid, p.name);
    // A renewal is recognised before the checks for a first grant, because it arrives during a
    // call, when those checks would discard it. It swaps the token and leaves state, uid and
    // deadline alone.
    if (g.renew) {
        if (_is(STATE_CONNECTED) || _is(STATE_MUTED) || _is(STATE_RECONNECTING)) {
            qInfo("[voice] token renewed");
            if (_provider) _provider->renew(g.token);
        }
        return;
    }
    // A grant counts once per attempt and only while connecting; a repeated one would make the
    // provider join twice.
    if (!_is(STATE_CONNECTING) || _granted_once) return;
    _granted_once = true;
    my_uid = g.uid;
    qInfo().noquote() << QStringLiteral("[voice] token granted kind=%1 seat=%2 ttl=%3")
                             .arg(g.kind)
                             .arg(g.uid)
                             .arg(g.ttl);
    // The state stays CONNECTING, so the limit is moved by hand: `_set_state` would start the 12 s
    // token wait again. With the request sent at 100 s and the grant at 105 s, the deadline goes
    // from 112 to 125.
    _deadline = now() + T_JOIN;
    _deadline_state = S(STATE_CONNECTING);
    const QVariantMap cfg{
        {QStringLiteral("app_id"), g.app_id},  {QStringLiteral("channel"), g.channel},
        {QStringLiteral("token"), g.token},    {QStringLiteral("uid"), my_uid},
        {QStringLiteral("muted"), muted_pref}, {QStringLiteral("speaker_muted"), speaker_muted}};
    if (_provider) _provider->join(_seq, cfg);
}

void VeldorVoice::_on_denied(const QJsonObject& msg)
{
    const wire::Denied d = wire::read_denied(msg);
    qInfo().noquote() << QStringLiteral("[voice] token rejected code=%1 renew=%2")
                             .arg(d.code, QString::fromLatin1(yes_no(d.renew)));
    // A refused first token matters only while one is awaited. A refused renewal ends the running
    // call, and when the match is over it ends quietly in DISCONNECTED rather than ERROR.
    if (!d.renew) {
        if (!_is(STATE_CONNECTING)) return;
        _fail(d.message.isEmpty() ? QStringLiteral("Voz indisponível.") : d.message,
              QStringLiteral("denied"));
        return;
    }
    if (!active()) return;
    leave(QStringLiteral("renew_denied"));
    if (d.code != wire::MATCH_OVER)
        _set_state(S(STATE_ERROR),
                   d.message.isEmpty() ? QStringLiteral("Voz encerrada.") : d.message);
}

void VeldorVoice::_on_peer(const QJsonObject& msg)
{
    const wire::Peer p = wire::read_peer(msg);
    // The name comes from the notice, else from the known participants, else a general word. A
    // peer who leaves the voice goes from `peers_waiting` but stays in `participants`, so the name
    // can still be found.
    QString name = p.name;
    if (name.isEmpty()) name = participants.value(p.uid);
    if (name.isEmpty()) name = QStringLiteral("Jogador");
    participants.insert(p.uid, name);
    if (p.joined)
        peers_waiting.insert(p.uid, name);
    else
        peers_waiting.remove(p.uid);
    qInfo().noquote()
        << QStringLiteral("[voice] participants=%1").arg(list_text(participants.keys()));
    emit changed();
}

// --- the provider ---

void VeldorVoice::take_event(const QVariantMap& data)
{
    const QString kind = data.value(QStringLiteral("ev")).toString();
    // An event without a number counts as the current attempt, and one marked NO_SEQ passes too.
    // Any other number that differs from `_seq` belongs to an attempt already left.
    const int seq = data.contains(QStringLiteral("seq"))
                        ? int(data.value(QStringLiteral("seq")).toDouble())
                        : _seq;
    if (!of_no_attempt(kind) && seq != _seq && seq != NO_SEQ) return;

    if (kind == QLatin1String(ev::PERMISSION)) {
        // Setting the same state again restarts the 45 s limit, counted from the moment the
        // provider reports on the permission.
        if (_is(STATE_REQUESTING_PERMISSION)) _set_state(state, message);
    } else if (kind == QLatin1String(ev::MIC_READY)) {
        if (!_is(STATE_REQUESTING_PERMISSION)) return;
        // CONNECTING comes before the request, as a grant is taken in that state only.
        _set_state(S(STATE_CONNECTING));
        qInfo("[voice] token requested");
        if (!_send(wire::write(wire::Join{_kind, _match_id}))) {
            // `_sent_join` is still false here, so the leave inside `_fail` sends the server
            // nothing about a join it never received.
            _fail(QStringLiteral("Sem conexão com o servidor do jogo."),
                  QStringLiteral("no_socket"));
            return;
        }
        _sent_join = true;
    } else if (kind == QLatin1String(ev::JOINED)) {
        if (!_is(STATE_CONNECTING)) return;
        remote = uids_of(data);
        // Whoever is now heard in the channel no longer needs announcing as waiting there.
        for (int u : std::as_const(remote)) peers_waiting.remove(u);
        qInfo().noquote() << QStringLiteral("[voice] joined seat=%1 remote=%2")
                                 .arg(my_uid)
                                 .arg(list_text(remote));
        _set_state(S(data.value(QStringLiteral("muted")).toBool() ? STATE_MUTED : STATE_CONNECTED));
    } else if (kind == QLatin1String(ev::REMOTE)) {
        remote = uids_of(data);
        for (int u : std::as_const(remote)) peers_waiting.remove(u);
        emit changed();
    } else if (kind == QLatin1String(ev::SPEAKING)) {
        _take_speaking(data);
    } else if (kind == QLatin1String(ev::MUTED)) {
        // This kind skips the attempt check, so the state check is what keeps a late report from
        // reviving a call that has ended.
        if (_is(STATE_CONNECTED) || _is(STATE_MUTED))
            _set_state(
                S(data.value(QStringLiteral("muted")).toBool() ? STATE_MUTED : STATE_CONNECTED));
    } else if (kind == QLatin1String(ev::MIC_LOST)) {
        if (!(_is(STATE_CONNECTED) || _is(STATE_MUTED) || _is(STATE_RECONNECTING))) return;
        qInfo().noquote() << QStringLiteral("[voice] mic lost code=%1")
                                 .arg(data.value(QStringLiteral("code")).toString());
        // The provider is muted directly and `muted_pref` stays as it was: losing the device isn't
        // the user's choice. From MUTED the next press asks for the microphone again.
        if (_provider) _provider->set_muted(true);
        _set_state(S(STATE_MUTED), QStringLiteral("Microfone perdido. Toque para tentar de novo."));
    } else if (kind == QLatin1String(ev::AUTOPLAY_BLOCKED) ||
               kind == QLatin1String(ev::AUTOPLAY_OK)) {
        autoplay_blocked = kind == QLatin1String(ev::AUTOPLAY_BLOCKED);
        emit changed();
    } else if (kind == QLatin1String(ev::STATE)) {
        _on_provider_state(data);
    } else if (kind == QLatin1String(ev::WILL_EXPIRE)) {
        if (_account && in_match()) {
            qInfo("[voice] token renew requested");
            // The answer comes back through `receive`, as a grant or a denial with `renew` set.
            _send(wire::write_renew(_match_id));
        }
    } else if (kind == QLatin1String(ev::EXPIRED)) {
        _fail(QStringLiteral("Acesso de voz expirou."), QStringLiteral("expired"));
    } else if (kind == QLatin1String(ev::ERROR)) {
        _on_error(data);
    }
}

void VeldorVoice::_take_speaking(const QVariantMap& data)
{
    QList<int> now_speaking = uids_of(data);
    // Uid 0 stands for the user's own voice and is replaced by `my_uid`, without doubling it.
    // Outside CONNECTED the own uid is removed, so a muted user is never shown as talking. With
    // `my_uid` 2, the uids 0 and 3 give 2,3 when connected and 3 when muted.
    if (now_speaking.removeOne(0) && !now_speaking.contains(my_uid)) now_speaking.append(my_uid);
    if (!_is(STATE_CONNECTED)) now_speaking.removeAll(my_uid);
    std::sort(now_speaking.begin(), now_speaking.end());
    if (now_speaking == speaking) return;
    speaking = now_speaking;
    emit changed();
}

void VeldorVoice::_on_provider_state(const QVariantMap& data)
{
    const QString to = data.value(QStringLiteral("now")).toString();
    const QString reason = data.value(QStringLiteral("reason")).toString();
    // Taken only from a standing call, so repeated reports during the same outage don't restart
    // the 30 s limit.
    if (to == QLatin1String("RECONNECTING") && (_is(STATE_CONNECTED) || _is(STATE_MUTED))) {
        qInfo().noquote() << QStringLiteral("[voice] reconnecting reason=%1").arg(reason);
        _set_state(S(STATE_RECONNECTING));
    } else if (to == QLatin1String("CONNECTED") && _is(STATE_RECONNECTING)) {
        qInfo("[voice] reconnected");
        // RECONNECTING has overwritten the earlier CONNECTED or MUTED, so the stored preference
        // decides which one returns.
        _set_state(S(muted_pref ? STATE_MUTED : STATE_CONNECTED));
    } else if (to == QLatin1String("DISCONNECTED") &&
               (_is(STATE_CONNECTED) || _is(STATE_MUTED) || _is(STATE_RECONNECTING))) {
        qInfo().noquote() << QStringLiteral("[voice] disconnected reason=%1").arg(reason);
        const bool elsewhere =
            reason == QLatin1String("UID_BANNED") || reason == QLatin1String("UID_CONFLICT");
        _fail(elsewhere ? QStringLiteral("Você saiu da voz em outra aba.")
                        : QStringLiteral("A voz caiu. Toque para entrar de novo."),
              QStringLiteral("rtc_") + reason.toLower());
    }
}

void VeldorVoice::_on_error(const QVariantMap& data)
{
    const QString stage = data.value(QStringLiteral("stage")).toString();
    const QString code = data.value(QStringLiteral("code")).toString();
    qInfo().noquote() << QStringLiteral("[voice] error stage=%1 code=%2").arg(stage, code);
    // A soft error keeps the call: a microphone fault turns it to MUTED, and a failed mute only
    // puts a text in `message`. A hard one ends the attempt, and is ignored when none is active.
    if (data.value(QStringLiteral("soft")).toBool()) {
        if (!(_is(STATE_CONNECTED) || _is(STATE_MUTED))) return;
        if (stage == QLatin1String("mic"))
            _set_state(S(STATE_MUTED), VoiceTexts::error_text(code));
        else if (code == QLatin1String("MUTE_FAILED"))
            _set_state(state, VoiceTexts::error_text(code));
        return;
    }
    if (active()) _fail(VoiceTexts::error_text(code), code);
}

QString VeldorVoice::status_text() const
{
    if (_is(STATE_DISCONNECTED)) {
        if (peers_waiting.isEmpty()) return QStringLiteral("Voz desligada");
        return QStringLiteral("%1 está na voz — toque no microfone")
            .arg(QStringList(peers_waiting.values()).join(QStringLiteral(", ")));
    }
    if (_is(STATE_REQUESTING_PERMISSION)) return QStringLiteral("Permita o microfone…");
    if (_is(STATE_CONNECTING)) return QStringLiteral("Conectando a voz…");
    if (_is(STATE_RECONNECTING)) return QStringLiteral("Reconectando a voz…");
    if (_is(STATE_ERROR)) return message.isEmpty() ? QStringLiteral("Voz indisponível") : message;
    QStringList names;
    for (int u : remote)
        names.append(participants.contains(u) ? participants.value(u) : QStringLiteral("Jogador"));
    const QString company = names.isEmpty()
                                ? QStringLiteral("aguardando os outros")
                                : QStringLiteral("com ") + names.join(QStringLiteral(", "));
    // This hint replaces the whole line, since nothing is heard until the user touches the screen.
    // With the speaker muted there is nothing to unblock, so the usual line is shown.
    if (autoplay_blocked && !speaker_muted) return QStringLiteral("Toque na tela para ouvir");
    QString out =
        (_is(STATE_MUTED) ? QStringLiteral("Mudo · ") : QStringLiteral("Na voz · ")) + company;
    if (speaker_muted) out += QStringLiteral(" · sem ouvir");
    return out;
}

}  // namespace voice
