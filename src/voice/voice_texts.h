#pragma once

#include <QString>

namespace voice {

// The Portuguese texts of the voice: why it cannot work here, and each failure's code.
struct VoiceTexts {
    // The text of an unsupported reason ("not_web" and the others).
    static QString reason_text(const QString& reason);
    // The text of an error code, from the back ends or the service's own.
    static QString error_text(const QString& code);
    // The microphone prompt of this build.
    static QString permission_prompt();
};

}  // namespace voice
