/*
 * Lifts the process's open-file limit and makes the kernel size the descriptor table early;
 * outside Unix nothing is changed.
 */
#include "standin/descriptors.h"

#include <QtGlobal>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace standin {

int Descriptors::raise_limit()
{
#ifdef Q_OS_UNIX
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        // An unlimited hard limit gives no number to aim for, so 65536 is asked for.
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? 65536 : limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? 1 << 20
                                           : int(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
#else
    return 1 << 20;
#endif
}

void Descriptors::reserve(int count)
{
#ifdef Q_OS_UNIX
    if (count <= 1) return;
    // A descriptor at the top makes the kernel size the table for it; closing it keeps the
    // table.
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0) return;
    // The duplicate lands on count - 1 or higher. A count above the soft limit fails here, so
    // raise_limit belongs first.
    const int top = ::fcntl(probe, F_DUPFD_CLOEXEC, count - 1);
    if (top >= 0) ::close(top);
    ::close(probe);
#else
    (void)count;
#endif
}

}  // namespace standin
