/*
 * Reads the pause from the environment on each call; a negative number passes through unchanged.
 */
#include "ranked/end_pause.h"

#include <QString>
#include <QtGlobal>

namespace ranked {

double EndPause::secs()
{
    const QString text = qEnvironmentVariable(ENV).trimmed();
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && qIsFinite(v) ? v : DEFAULT_SECS;
}

}  // namespace ranked
