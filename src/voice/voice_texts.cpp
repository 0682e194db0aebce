/*
 * Turns reason and error codes into Portuguese sentences by comparing whole strings, case
 * included. Both lookups end in a general sentence, so an unknown code still yields a text. Error
 * codes that mean voice cannot run here are passed on to the reason lookup, which keeps that
 * wording in one place.
 */
#include "voice/voice_texts.h"

#include <QSet>

namespace voice {

namespace {

#ifdef Q_OS_ANDROID
// A constant instead of conditional blocks in the functions: both wordings are compiled on every
// platform, and the choice is an ordinary expression. The platform macro comes from Qt's headers,
// so the test has to stay below the includes.
constexpr bool ANDROID_BUILD = true;
#else
constexpr bool ANDROID_BUILD = false;
#endif

}  // namespace

// An empty reason also ends at the last sentence, although a provider reports an empty one when
// voice can work; test for empty before asking for a text.
QString VoiceTexts::reason_text(const QString& reason)
{
    if (reason == QLatin1String("not_web"))
        return QStringLiteral("Voz disponível só no navegador.");
    if (reason == QLatin1String("no_native"))
        return QStringLiteral("Voz indisponível nesta versão do app. Atualize o app.");
    if (reason == QLatin1String("insecure"))
        return QStringLiteral("Voz precisa de conexão segura (https).");
    if (reason == QLatin1String("no_media") || reason == QLatin1String("no_webrtc"))
        return QStringLiteral("Este navegador não suporta voz.");
    return QStringLiteral("Voz indisponível neste aparelho.");
}

QString VoiceTexts::error_text(const QString& code)
{
    if (code == QLatin1String("PERMISSION_DENIED")) {
        return ANDROID_BUILD ? QStringLiteral(
                                   "Microfone bloqueado. Libere em Configurações > Apps > "
                                   "VELDOR Rivoru > Permissões.")
                             : QStringLiteral(
                                   "Microfone bloqueado. Libere no cadeado da barra de "
                                   "endereço.");
    }
    if (code == QLatin1String("DEVICE_NOT_FOUND"))
        return QStringLiteral("Nenhum microfone encontrado.");
    if (code == QLatin1String("NOT_SUPPORTED"))
        return QStringLiteral("Microfone indisponível ou bloqueado neste navegador.");
    if (code == QLatin1String("NOT_READABLE"))
        return QStringLiteral("Microfone em uso por outro programa.");
    if (code == QLatin1String("SDK_LOAD") || code == QLatin1String("BRIDGE_LOAD"))
        return QStringLiteral("Não foi possível carregar a voz. Verifique a internet.");
    // "no_media" comes back as the browser sentence, while "unsupported" has no branch in
    // `reason_text` and gets its general one.
    if (code == QLatin1String("unsupported") || code == QLatin1String("insecure") ||
        code == QLatin1String("no_media") || code == QLatin1String("no_webrtc"))
        return reason_text(code);
    if (code == QLatin1String("UID_CONFLICT"))
        return QStringLiteral("Você entrou na voz em outra aba.");
    if (code == QLatin1String("CAN_NOT_GET_GATEWAY_SERVER") ||
        code == QLatin1String("NETWORK_ERROR") || code == QLatin1String("NETWORK_TIMEOUT"))
        return QStringLiteral("Sem conexão com o servidor de voz.");
    if (code == QLatin1String("INVALID_TOKEN") || code == QLatin1String("TOKEN_EXPIRE") ||
        code == QLatin1String("expired"))
        return QStringLiteral("Acesso de voz expirou.");
    if (code == QLatin1String("timeout"))
        return QStringLiteral("A voz demorou demais para conectar.");
    if (code == QLatin1String("MUTE_FAILED"))
        return QStringLiteral("Não foi possível mudar o microfone. Toque de novo.");
    // Reached by any code not listed above, the empty one included.
    return QStringLiteral("Falha na voz. Toque para tentar de novo.");
}

QString VoiceTexts::permission_prompt()
{
    return ANDROID_BUILD ? QStringLiteral("Permita o microfone.")
                         : QStringLiteral("Permita o microfone no navegador.");
}

}  // namespace voice
