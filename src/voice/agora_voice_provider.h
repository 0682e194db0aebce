#pragma once

#include "voice/voice_provider.h"

namespace voice {

// The browser back end. Voice runs through the web page's bridge script, which only a web
// build has; this program is never one, so it reports "not_web" and sends nothing.
class AgoraVoiceProvider : public VoiceProvider {
    Q_OBJECT

public:
    using VoiceProvider::VoiceProvider;

    QString unsupported_reason() const override { return QStringLiteral("not_web"); }
};

}  // namespace voice
