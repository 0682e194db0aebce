/*
 * Converts moments to a fixed offset, -3 * 3600 = -10800 seconds from UTC.
 */
#include "platform/shown_time.h"

namespace platform {

QTimeZone shown_zone()
{
    return QTimeZone(-3 * 3600);
}

QDateTime shown_time(const QDateTime& moment)
{
    return moment.toTimeZone(shown_zone());
}

}  // namespace platform
