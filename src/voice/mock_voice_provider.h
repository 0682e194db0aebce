#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>

#include "voice/voice_provider.h"

namespace voice {

// The scripted back end: no network. It records every call and, with `auto`, answers at once
// from its settings; `fire` emits any event a test or a stand-in channel needs.
class MockVoiceProvider : public VoiceProvider {
    Q_OBJECT

public:
    // The command-line switch that hands this back end to the stage's voice service.
    inline static constexpr char SWITCH[] = "--voice-scripted";

    using VoiceProvider::VoiceProvider;

    // Each call as a small list beginning with its name; a token only by its length.
    QList<QVariantList> calls;
    QString reason;
    bool auto_answer = true;
    QString fail_prepare;
    QString fail_join;
    QList<int> remote;

    QString unsupported_reason() const override { return reason; }
    void prepare(int seq) override;
    void join(int seq, const QVariantMap& cfg) override;
    void leave(int seq, const QString& why = QString()) override;
    void set_muted(bool on) override;
    void renew(const QString& token) override;
    void set_speaker_muted(bool on) override;
    void set_remote_muted(int uid, bool on) override;

    void fire(const QVariantMap& data) { emit event(data); }
    QStringList names() const;

private:
    void _answer(const char* kind, int seq, QVariantMap fields = {});
};

}  // namespace voice
