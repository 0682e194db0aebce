/*
 * Turns loaded pictures and the layout scale `in.k` into an ordered list of copies to make before
 * they are first drawn. Nothing is scaled or painted here: `DeskState::warm_step` later walks the
 * list front to back, calling `run_warm_job` until each job reports done, so push order is run
 * order.
 */
#include "xeque/xeque_warmup.h"

#include <QSet>
#include <cmath>

namespace xeque {

namespace {

// Order must match the indices of `in.full` and `in.clean`, which `view_prewarm_jobs` fills from
// its own table.
constexpr std::array<const char*, 4> KINDS = {"rei", "rainha", "cavalo", "peao"};

}  // namespace

std::vector<WarmJob> prewarm_jobs(const WarmInputs& in)
{
    std::vector<WarmJob> jobs;
    const auto add = [&](const QString& what, const QImage& image, QSizeF px, int pad = 0) {
        if (image.isNull()) return;
        // With `in.has` unset, no copy counts as present and the job is kept.
        if (in.has && in.has(image, px, pad)) return;
        jobs.push_back({what, image, px, pad, false});
    };
    const bool have_clean = !in.clean[0].isNull();
    // Pushed directly because `add` would drop its null image.
    if (in.desktop) jobs.push_back({QStringLiteral("vinheta"), {}, {}, 0, true});
    if (!in.back.isNull()) {
        // Copies are kept per 4-pixel width bucket; one job per bucket the deal passes.
        QSet<long> buckets;
        // With a 100-pixel back and both scales 1, widths run from 200 to 260, giving buckets 50
        // to 65: 16 jobs from 31 samples.
        for (int i = 0; i <= 30; ++i) {
            const double sc = in.pile_scale * (2.0 + 0.6 * i / 30.0);
            const QSizeF px(in.back.width() * sc * in.k, in.back.height() * sc * in.k);
            const long bucket = std::lround(px.width() / 4);
            if (buckets.contains(bucket)) continue;
            buckets.insert(bucket);
            add(QStringLiteral("verso"), in.back, px);
        }
    }
    if (!in.desktop && have_clean)
        for (std::size_t i = 0; i < KINDS.size(); ++i)
            add(QStringLiteral("limpa:%1").arg(QLatin1String(KINDS[i])), in.clean[i],
                QSizeF(230 * in.k, 322 * in.k));
    if (have_clean) {
        const double cw = in.portrait ? 230 : 300;
        for (std::size_t i = 0; i < KINDS.size(); ++i) {
            // A full face 400 wide with `cw` 300 gives 333.3; a missing one counts as 360, giving
            // `cw` itself.
            const double w = (in.full[i].isNull() ? 360 : in.full[i].width()) * cw / 360.0;
            // `run_warm_job` reads the kind after `intro:`, and the nonzero pad selects its
            // margined path.
            add(QStringLiteral("intro:%1").arg(QLatin1String(KINDS[i])), in.clean[i],
                QSizeF(w * in.k, 1.4 * w * in.k), 3);
        }
    }
    add(QStringLiteral("anuncio"), in.slam, in.slam_size * in.k);
    if (in.desktop) {
        add(QStringLiteral("logo"), in.logo, QSizeF(342 * in.k, 211 * in.k));
        add(QStringLiteral("xeque:desabilitado"), in.button_off, in.xeque_size * in.k);
        add(QStringLiteral("xeque:normal"), in.button_normal, in.xeque_size * in.k);
        for (std::size_t i = 0; i < KINDS.size(); ++i) {
            const QImage& face = have_clean ? in.clean[i] : in.full[i];
            for (const double w : PREWARM_CARD_W)
                add(QStringLiteral("face:%1:%2").arg(QLatin1String(KINDS[i])).arg(w), face,
                    QSizeF(w * in.k, 1.4 * w * in.k));
        }
    }
    return jobs;
}

}  // namespace xeque
