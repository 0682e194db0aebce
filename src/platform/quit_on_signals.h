#pragma once

class QCoreApplication;

namespace platform {

// SIGTERM and SIGINT end the event loop, so a server closes its sockets and stores like on
// any other exit. Does nothing where there are no such signals.
void quit_on_signals(QCoreApplication& app);

}  // namespace platform
