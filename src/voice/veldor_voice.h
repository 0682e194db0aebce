#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "online/channel.h"

namespace account {
class AccountService;
}
namespace platform {
class FrameClock;
}

namespace voice {

class VoiceProvider;

// The match voice, node `VeldorVoice`: lets the people of one online match talk. It asks the
// game server for a grant of the match's channel and drives one voice back end through the
// microphone, the join, muting, token renewal and leaving, summed up in `state`, a status
// line and `changed`. Late answers of a left attempt are dropped by their attempt number.
class VeldorVoice : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "VeldorVoice";
    inline static constexpr char STATE_DISCONNECTED[] = "DISCONNECTED";
    inline static constexpr char STATE_REQUESTING_PERMISSION[] = "REQUESTING_PERMISSION";
    inline static constexpr char STATE_CONNECTING[] = "CONNECTING";
    inline static constexpr char STATE_CONNECTED[] = "CONNECTED";
    inline static constexpr char STATE_MUTED[] = "MUTED";
    inline static constexpr char STATE_RECONNECTING[] = "RECONNECTING";
    inline static constexpr char STATE_ERROR[] = "ERROR";
    static const QStringList STATES;

    static constexpr double T_PERMISSION = 45.0;
    static constexpr double T_TOKEN = 12.0;
    static constexpr double T_JOIN = 20.0;
    static constexpr double T_RECONNECT = 30.0;
    inline static constexpr char PREF_FILE[] = "voice.cfg";
    static constexpr int EARLY_PEERS_MAX = 8;

    // With no provider handed in, the back end of this build (the browser one, which reports
    // "not_web" here; the Android one on Android).
    explicit VeldorVoice(QObject* parent = nullptr, VoiceProvider* provider = nullptr);

    void setup(account::AccountService* account);
    // Checks the time-out on every tick of `clock`.
    void attach_clock(platform::FrameClock* clock);
    // Monotonic seconds; tests hand in their own clock.
    std::function<double()> now;

    QString state = QString::fromLatin1(STATE_DISCONNECTED);
    QString message;
    QMap<int, QString> participants;
    QList<int> remote;
    QList<int> speaking;
    QMap<int, QString> peers_waiting;
    int my_uid = 0;
    bool muted_pref = false;
    bool speaker_muted = false;
    QSet<int> remote_muted;
    bool autoplay_blocked = false;

    VoiceProvider* provider() const { return _provider; }
    void use_provider(VoiceProvider* p);

    bool available() const;
    bool in_match() const { return !_match_id.isEmpty(); }
    bool active() const;
    QString kind() const { return _kind; }
    QString match_id() const { return _match_id; }
    int attempt() const { return _seq; }

    void enter_match(const QString& kind, const QString& match_id);
    void exit_match(const QString& reason = QStringLiteral("match_end"));
    void press();
    void join();
    void leave(const QString& reason = QStringLiteral("user"));
    void set_muted(bool on);
    void set_speaker_muted(bool on);
    void toggle_speaker() { set_speaker_muted(!speaker_muted); }
    void set_participant_muted(int uid, bool on);
    bool is_participant_muted(int uid) const { return speaker_muted || remote_muted.contains(uid); }
    bool is_speaking(int uid) const { return speaking.contains(uid); }
    QString status_text() const;

    // A passed deadline fails the attempt when its state still holds.
    void check_timeout();
    // One provider event.
    void take_event(const QVariantMap& data);

    // online::Channel: the "voice_" family.
    void receive(const QJsonObject& msg) override;
    void link_lost() override {}

signals:
    void changed();

private:
    void _set_state(const QString& s, const QString& msg = QString());
    void _fail(const QString& text, const QString& code);
    bool _send(const QJsonObject& msg);
    void _store_muted(bool on);
    void _on_account_changed();
    void _on_granted(const QJsonObject& msg);
    void _on_denied(const QJsonObject& msg);
    void _on_peer(const QJsonObject& msg);
    void _on_provider_state(const QVariantMap& data);
    void _on_error(const QVariantMap& data);
    void _take_speaking(const QVariantMap& data);
    bool _is(const char* s) const { return state == QLatin1String(s); }

    QPointer<account::AccountService> _account;
    VoiceProvider* _provider = nullptr;
    QElapsedTimer _since_start;
    QString _kind;
    QString _match_id;
    int _seq = 0;
    double _deadline = 0.0;
    QString _deadline_state;
    bool _granted_once = false;
    bool _sent_join = false;
    QList<QJsonObject> _early_peers;
};

}  // namespace voice
