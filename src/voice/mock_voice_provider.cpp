/*
 * Plays a voice back end without any audio: requests are logged in calls, and _answer then emits
 * the matching event within the same call, while renew and set_remote_muted only log. Since the
 * log entry comes first, a directly connected slot already finds it there. A non-empty
 * fail_prepare or fail_join turns that step's success into an error with that code.
 */
#include "voice/mock_voice_provider.h"

namespace voice {

namespace {

QVariantList uid_list(const QList<int>& uids)
{
    QVariantList out;
    for (int u : uids) out.append(u);
    return out;
}

}  // namespace

void MockVoiceProvider::_answer(const char* kind, int seq, QVariantMap fields)
{
    // With auto_answer off, requests are still logged but get no event.
    if (!auto_answer) return;
    fields.insert(QStringLiteral("ev"), QString::fromLatin1(kind));
    // Events tied to no numbered request carry no seq key at all, rather than a placeholder value.
    if (seq != NO_SEQ) fields.insert(QStringLiteral("seq"), seq);
    emit event(fields);
}

void MockVoiceProvider::prepare(int seq)
{
    calls.append({QStringLiteral("prepare"), seq});
    // Permission is reported even when the microphone is set to fail, so a failing prepare sends
    // two events.
    _answer(ev::PERMISSION, seq);
    if (!fail_prepare.isEmpty()) {
        _answer(ev::ERROR, seq,
                {{QStringLiteral("stage"), QStringLiteral("mic")},
                 {QStringLiteral("code"), fail_prepare}});
    } else {
        _answer(ev::MIC_READY, seq);
    }
}

void MockVoiceProvider::join(int seq, const QVariantMap& cfg)
{
    calls.append({QStringLiteral("join"), seq, cfg});
    if (!fail_join.isEmpty()) {
        _answer(ev::ERROR, seq,
                {{QStringLiteral("stage"), QStringLiteral("join")},
                 {QStringLiteral("code"), fail_join}});
    } else {
        _answer(ev::JOINED, seq,
                {{QStringLiteral("muted"), cfg.value(QStringLiteral("muted")).toBool()},
                 {QStringLiteral("uids"), uid_list(remote)}});
    }
}

void MockVoiceProvider::leave(int seq, const QString& why)
{
    calls.append({QStringLiteral("leave"), seq, why});
    _answer(ev::LEFT, seq, {{QStringLiteral("reason"), why}});
}

void MockVoiceProvider::set_muted(bool on)
{
    calls.append({QStringLiteral("mute"), on});
    _answer(ev::MUTED, NO_SEQ, {{QStringLiteral("muted"), on}});
}

void MockVoiceProvider::renew(const QString& token)
{
    // Only the token's length is logged, which keeps the token itself out of calls.
    calls.append({QStringLiteral("renew"), token.size()});
}

void MockVoiceProvider::set_speaker_muted(bool on)
{
    calls.append({QStringLiteral("speaker"), on});
    _answer(ev::SPEAKER, NO_SEQ,
            {{QStringLiteral("muted"), on}, {QStringLiteral("uids"), QVariantList()}});
}

void MockVoiceProvider::set_remote_muted(int uid, bool on)
{
    calls.append({QStringLiteral("remote_mute"), uid, on});
}

QStringList MockVoiceProvider::names() const
{
    QStringList out;
    // value(0) gives an empty string for an empty entry, where indexing would be out of range.
    for (const QVariantList& c : calls) out.append(c.value(0).toString());
    return out;
}

}  // namespace voice
