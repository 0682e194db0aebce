#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "hub/product_settings.h"
#include "ui_kit/platform_tags.h"

namespace account {
class AccountService;
}
namespace audio {
class AudioDevice;
}
namespace online {
class Session;
}

namespace stage {

// What a run of the stage is started with. Tests replace the account service (a fake), the
// audio device (silent) and the quit action, and drive the frame clock themselves.
struct StageOptions {
    QStringList user_args;
    ui_kit::PlatformTags tags = ui_kit::PlatformTags::current();
    // Made in the account set-up and left as made (tests keep their fakes offline); the
    // root's own live account service when empty. A maker that sets its service up hands
    // it the root's session, so every channel hears the link that service drives.
    std::function<account::AccountService*(online::Session* session)> make_account;
    // The sound output; a silent one when null.
    audio::AudioDevice* audio_device = nullptr;
    // Leaving the program after a confirmed quit; QCoreApplication::exit(0) when empty.
    std::function<void()> quit;
    // The frame clock starts with the stage; tests step it instead.
    bool run_clock = true;
    bool threads = true;
    // The living home forest behind the desktop hub; stage tests leave it out.
    bool home_ambience = true;
    // The product site of the web quit question.
    QString site_domain = QStringLiteral("veldor.com.br");
    // The community addresses and the contact of the legal texts.
    ::hub::ProductSettings product;
};

}  // namespace stage
