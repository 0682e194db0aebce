#pragma once

#include "analysis/engine_transport.h"

namespace analysis {

// The engine as a Web Worker of the browser page ("veldorEngine<id>", with the callback
// "veldorEngine<id>Cb"), running "engines/stockfish-19-lite-single.js". Only a browser
// build has a page to host it; native builds keep this transport for the shape of the
// start-up and report it unavailable, so `open` always gives up.
class WebWorkerTransport : public EngineTransport {
    Q_OBJECT
public:
    inline static constexpr const char* WORKER_SCRIPT = "engines/stockfish-19-lite-single.js";

    explicit WebWorkerTransport(int instance_id, QObject* parent = nullptr);

    // True only where a browser page with workers is reachable.
    static bool available();

    QString worker_global() const;
    QString callback_global() const;

    Handshake handshake() const override;
    bool open() override;
    void close() override;

protected:
    void _write_line(const QString& line) override;

private:
    int _instance_id = 0;
};

}  // namespace analysis
