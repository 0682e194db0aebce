// Charges made by the stand-in's payment service: each PIX charge is written to the database,
// gets its copy-and-paste code and its QR image as PNG in base64, and is answered as JSON, as
// a player's `payment_create` is. The goal is 500 charges a second or more.
//
//   bench_standin_payment [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <QJsonObject>
#include <QTemporaryDir>
#include <QWebSocket>

#include "standin/links.h"
#include "standin/payment_service.h"
#include "standin/pix_code.h"
#include "standin/standin_server.h"

#include "../support/standin_in_process.h"

namespace {

// A stand-in in this process; its accounts have their profiles.
struct Server {
    QTemporaryDir dir;
    std::unique_ptr<standin::StandinServer> server;

    Server()
    {
        standin::StandinConfig c = bench_support::in_process_config(dir.path());
        server = std::make_unique<standin::StandinServer>(c);
        if (!server->start()) std::abort();
    }
    QString account(int n)
    {
        standin::Store::User user;
        user.id = QStringLiteral("bench-user-%1").arg(n);
        user.email = QStringLiteral("bench%1@exemplo.com").arg(n);
        user.provider = QStringLiteral("email");
        server->store().create_user(user);
        standin::Store::Profile profile;
        profile.user_id = user.id;
        profile.nickname = QStringLiteral("Bench%1").arg(n);
        server->store().create_profile(profile, profile.nickname.toLower(), {}, {}, {}, 0);
        return user.id;
    }
};

void ChargesCreated(benchmark::State& state)
{
    Server s;
    standin::Link link;
    const QJsonObject create{
        {"type", "payment_create"}, {"product_id", "club_monthly"}, {"method", "pix"}};
    const QString type = QStringLiteral("payment_create");
    const QString text;
    standin::GameServer& game = s.server->game();
    standin::Links links;
    int n = 0;
    for (auto _ : state) {
        // Each charge is a new account's: one account's second ask gets its open charge back,
        // and a few more are held back.
        state.PauseTiming();
        link.user_id = s.account(++n);
        state.ResumeTiming();
        // The answer goes to a link that is not open, after it was written and encoded.
        standin::Call call{nullptr, link, create, type, text, links, s.server->store()};
        benchmark::DoNotOptimize(game.payments().answer(call));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["charges_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ChargesCreated)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The QR image alone, the share of one charge it takes.
void QrImage(benchmark::State& state)
{
    const QString code = standin::PixCode{QStringLiteral("pagamentos@veldor.com"),
                                          QStringLiteral("VELDOR"), QStringLiteral("SAO PAULO"),
                                          QStringLiteral("ch0123456789abcdef0123"), 1790}
                             .text();
    for (auto _ : state) benchmark::DoNotOptimize(standin::qr_png(code).toBase64());
}
BENCHMARK(QrImage)->Unit(benchmark::kMicrosecond);

}  // namespace
