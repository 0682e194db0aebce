#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace test {

// Puts the device in another time zone for one test and back after it: the times the game
// shows must not follow the device.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) : _had(qEnvironmentVariableIsSet("TZ")), _old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard()
    {
        if (_had) qputenv("TZ", _old);
        else qunsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    bool _had;
    QByteArray _old;
};

}  // namespace test
