// veldor-fault-proxy: play through a bad network on loopback.
//   veldor-fault-proxy --target HOST:PORT [--listen PORT] [--delay MS] [--jitter MS]
//                      [--loss FRACTION] [--cut-every MS --cut-length MS]
// Prints the port it listens on, then forwards until killed.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "fault_proxy/fault_proxy.h"

// Exits with 2 for an unusable target and 1 when the port cannot be opened. Numeric options that
// do not parse become 0, which turns delay, jitter, loss or periodic cuts off.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    const QCommandLineOption target("target", "Where to forward (host:port).", "host:port");
    const QCommandLineOption listen("listen", "Port to listen on (0: a free one).", "port", "0");
    const QCommandLineOption delay("delay", "One-way delay in ms.", "ms", "0");
    const QCommandLineOption jitter("jitter", "Jitter around the delay in ms.", "ms", "0");
    const QCommandLineOption loss("loss", "Chance a chunk is lost (0..1).", "fraction", "0");
    const QCommandLineOption every("cut-every", "A cut every this many ms.", "ms", "0");
    const QCommandLineOption length("cut-length", "How long each cut lasts in ms.", "ms", "3000");
    p.addOptions({target, listen, delay, jitter, loss, every, length});
    p.process(app);
    const QString t = p.value(target);
    // Splits at the last colon, so "::1:7000" gives host "::1" and port 7000. A result of -1 means
    // no colon and 0 an empty host; both are refused.
    const int colon = t.lastIndexOf(':');
    if (colon <= 0) {
        std::fprintf(stderr, "--target host:port is needed\n");
        return 2;
    }
    faultnet::FaultProxy proxy;
    faultnet::Faults f;
    f.delay_ms = p.value(delay).toInt();
    f.jitter_ms = p.value(jitter).toInt();
    f.loss = p.value(loss).toDouble();
    // Set before listening, so the first connection already meets the chosen faults.
    proxy.set_faults(f);
    if (!proxy.listen(t.left(colon), quint16(t.mid(colon + 1).toUInt()),
                      quint16(p.value(listen).toUInt()))) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    proxy.cut_every(p.value(every).toInt(), p.value(length).toInt());
    std::printf("veldor-fault-proxy listening on %u\n", unsigned(proxy.port()));
    // Piped output is buffered and exec does not return while forwarding, so without the flush a
    // script waiting for the port would read nothing.
    std::fflush(stdout);
    return app.exec();
}
