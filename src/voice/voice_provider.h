#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace voice {

// What a voice back end reports, as the dictionary `VoiceProviderEvent`: `ev` its kind, `seq`
// the attempt it answers (-1: none; missing: the current one) and the fields of its kind.
namespace ev {
inline constexpr char PERMISSION[] = "permission";
inline constexpr char MIC_READY[] = "mic_ready";
inline constexpr char JOINED[] = "joined";
inline constexpr char REMOTE[] = "remote";
inline constexpr char SPEAKING[] = "speaking";
inline constexpr char STATE[] = "state";
inline constexpr char WILL_EXPIRE[] = "will_expire";
inline constexpr char EXPIRED[] = "expired";
inline constexpr char MUTED[] = "muted";
inline constexpr char MIC_LOST[] = "mic_lost";
inline constexpr char AUTOPLAY_BLOCKED[] = "autoplay_blocked";
inline constexpr char AUTOPLAY_OK[] = "autoplay_ok";
inline constexpr char ERROR[] = "error";
inline constexpr char LEFT[] = "left";
inline constexpr char SPEAKER[] = "speaker";
inline constexpr char RENEWED[] = "renewed";
inline constexpr char DEVICE_CHANGED[] = "device_changed";
inline constexpr char SDK_LOADING[] = "sdk_loading";
inline constexpr char SDK_READY[] = "sdk_ready";
}  // namespace ev

// An event of no attempt.
inline constexpr int NO_SEQ = -1;

// One voice back end, driven by the voice service and answering through `event`. This base
// does nothing and cannot work anywhere; each back end overrides what it offers.
class VoiceProvider : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Why voice cannot work here; empty when it can.
    virtual QString unsupported_reason() const { return QStringLiteral("not_implemented"); }
    // Asks for the microphone for attempt `seq`.
    virtual void prepare(int seq) { Q_UNUSED(seq); }
    // Starts loading the voice client ahead of a join.
    virtual void warm() {}
    // Joins the channel: `cfg` holds app_id, channel, token, uid, muted, speaker_muted.
    virtual void join(int seq, const QVariantMap& cfg)
    {
        Q_UNUSED(seq);
        Q_UNUSED(cfg);
    }
    virtual void leave(int seq, const QString& reason = QString())
    {
        Q_UNUSED(seq);
        Q_UNUSED(reason);
    }
    virtual void set_muted(bool on) { Q_UNUSED(on); }
    virtual void renew(const QString& token) { Q_UNUSED(token); }
    virtual void set_speaker_muted(bool on) { Q_UNUSED(on); }
    virtual void set_remote_muted(int uid, bool on)
    {
        Q_UNUSED(uid);
        Q_UNUSED(on);
    }

signals:
    void event(const QVariantMap& data);
};

}  // namespace voice
