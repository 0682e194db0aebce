/*
 * Names the page globals and handshake values for an engine run by a browser page; here available
 * returns false, so open fails, and close and _write_line do nothing.
 */
#include "analysis/web_worker_transport.h"

namespace analysis {

WebWorkerTransport::WebWorkerTransport(int instance_id, QObject* parent)
    : EngineTransport(parent), _instance_id(instance_id)
{
}

bool WebWorkerTransport::available()
{
    return false;  // no page bridge in native builds
}

QString WebWorkerTransport::worker_global() const
{
    return QStringLiteral("veldorEngine%1").arg(_instance_id);
}

QString WebWorkerTransport::callback_global() const
{
    // With id 3 the pair is veldorEngine3 and veldorEngine3Cb, so instances with different ids do
    // not share a global.
    return worker_global() + QStringLiteral("Cb");
}

EngineTransport::Handshake WebWorkerTransport::handshake() const
{
    Handshake h;
    h.kind = QStringLiteral("web");
    h.default_name = QStringLiteral("Stockfish 19 Lite (WASM)");
    h.engine_names_itself = false;
    h.uciok_ms = 15000;
    h.readyok_ms = 10000;
    return h;
}

bool WebWorkerTransport::open()
{
    return available();
}

void WebWorkerTransport::close()
{
}

void WebWorkerTransport::_write_line(const QString&)
{
}

}  // namespace analysis
