#pragma once

#include "voice/voice_provider.h"

namespace voice {

// The Android back end, built for Android only. The Qt build carries no voice plug-in, so it
// reports "no_native" and a join fails as the missing plug-in's "SDK_LOAD".
class AgoraNativeProvider : public VoiceProvider {
    Q_OBJECT

public:
    using VoiceProvider::VoiceProvider;

    QString unsupported_reason() const override { return QStringLiteral("no_native"); }
    void join(int seq, const QVariantMap& cfg) override;
};

}  // namespace voice
