#pragma once

#include <QDir>
#include <QLoggingCategory>
#include <QString>

#include "platform/data_dir.h"
#include "two_devices.h"

namespace account::e2e {

// One device in the real payment mode against the stand-in process, its player signed up
// and past the first-run page, on the home.
class PixBuyer : public TwoDevices {
protected:
    void start_signed_in(const Player& who)
    {
        QDir(platform::DataDir::path()).removeRecursively();
        qputenv("VELDOR_PAYMENT_MODE", "real");
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        ASSERT_TRUE(standin.start());
        ana = device();
        sign_up(*ana, who);
        ASSERT_TRUE(frames_until([&] { return ana->account->has_profile(); }));
        const QString skip = QStringLiteral("PULAR, IR PARA O MENU");
        if (frames_until([&] { return button(ana->stage(), skip) != nullptr; }, 5000))
            click(*ana, button(ana->stage(), skip));
    }
    void TearDown() override
    {
        TwoDevices::TearDown();
        qunsetenv("VELDOR_PAYMENT_MODE");
    }
};

}  // namespace account::e2e
