/*
 * Answers a join from inside the call itself, with an error that echoes the caller's seq and
 * ignores the configuration.
 */
#include "voice/agora_native_provider.h"

namespace voice {

void AgoraNativeProvider::join(int seq, const QVariantMap& cfg)
{
    Q_UNUSED(cfg);
    emit event({{QStringLiteral("ev"), QString::fromLatin1(ev::ERROR)},
                {QStringLiteral("seq"), seq},
                {QStringLiteral("stage"), QStringLiteral("sdk")},
                {QStringLiteral("code"), QStringLiteral("SDK_LOAD")}});
}

}  // namespace voice
