#include <QPixmap>
#include <QStringList>

#include "ui_kit/crisp_tex.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk.h"

namespace xeque {

namespace {

constexpr std::array<const char*, 4> KINDS = {"rei", "rainha", "cavalo", "peao"};

// The card faces are drawn by `card_face` from the state's pixmaps; every other picture by the
// view's primitives from theirs, so each job warms the copy its drawer asks for.
bool drawn_as_face(const WarmJob& job)
{
    return job.what.startsWith(QLatin1String("intro:")) ||
           job.what.startsWith(QLatin1String("face:")) ||
           job.what.startsWith(QLatin1String("limpa:"));
}

// The pictures the list is made from, in the order `view_prewarm_jobs` asks for them.
struct WarmArt {
    QString back;
    std::array<QString, 4> full;
    std::array<QString, 4> clean;
    QString slam, logo, button_off, button_normal;

    explicit WarmArt(bool desktop)
    {
        const QString cards = QStringLiteral("xeque/art/cartas/");
        back = cards + QStringLiteral("carta_verso.png");
        for (std::size_t i = 0; i < KINDS.size(); ++i) {
            const QString kind = QString::fromLatin1(KINDS[i]);
            full[i] = cards + QStringLiteral("carta_%1.png").arg(kind);
            clean[i] = cards + QStringLiteral("carta_%1_limpa2%2.png")
                                   .arg(kind, desktop ? QString() : QStringLiteral("_cel"));
        }
        const QString iface = QStringLiteral("xeque/art/interface/");
        slam = iface + QStringLiteral("xeque_anuncio_r126.png");
        logo = iface + QStringLiteral("logo_r125.png");
        button_off = iface + QStringLiteral("botao_xeque_r125_desabilitado.png");
        button_normal = iface + QStringLiteral("botao_xeque_r125_normal.png");
    }
    QStringList all() const
    {
        QStringList out{back};
        for (std::size_t i = 0; i < KINDS.size(); ++i) out << full[i] << clean[i];
        out << slam << logo << button_off << button_normal;
        return out;
    }
};

}  // namespace

std::vector<WarmJob> view_prewarm_jobs(XequeView& view, XequeUi& ui)
{
    DeskState& st = DeskState::of(view);
    const LayoutTable& L = view.L();
    const bool desktop = desk(ui);
    const WarmArt art(desktop);
    WarmInputs in;
    in.desktop = desktop;
    in.portrait = ui.layout.name == QLatin1String("portrait");
    in.k = ui.layout.k;
    in.pile_scale = L.pile.size;
    in.back = ui.art.image(art.back);
    for (std::size_t i = 0; i < KINDS.size(); ++i) {
        in.full[i] = ui.art.image(art.full[i]);
        in.clean[i] = ui.art.image(art.clean[i]);
    }
    in.slam = ui.art.image(art.slam);
    const double slam_w = in.portrait ? 1000 : 1180;
    if (!in.slam.isNull())
        in.slam_size = QSizeF(slam_w, slam_w * in.slam.height() / in.slam.width());
    in.logo = ui.art.image(art.logo);
    in.button_off = ui.art.image(art.button_off);
    in.button_normal = ui.art.image(art.button_normal);
    in.xeque_size = L.xeque_rect ? L.xeque_rect->size() : QSizeF(362, 218);
    // Only the faces' copies can be looked up from here; a job for a copy the view already
    // has only finds it again.
    in.has = [&st](const QImage& image, QSizeF px, int pad) {
        return ui_kit::CrispTex::has(st.pixmap(image), px, pad);
    };
    return prewarm_jobs(in);
}

void run_warm_job(XequeView& view, const WarmJob& job)
{
    if (job.vignette) {
        view._vignette();
        return;
    }
    if (drawn_as_face(job)) {
        ui_kit::CrispTex::at(DeskState::of(view).pixmap(job.image), job.px, job.pad);
        return;
    }
    view.draw().crisp(job.image, job.px);
}

void DeskState::request_warmup()
{
    warm.clear();
    warm_next = 0;
    warm_done = false;
    warm_pending = true;
    warm_asked_at = frame;
    warm_reads.clear();
    warm_reads_started = false;
}

void DeskState::start_warmup(XequeView& view, XequeUi& ui)
{
    warm = view_prewarm_jobs(view, ui);
    warm_next = 0;
    warm_done = false;
    warm_pending = false;
}

bool DeskState::warm_tick(XequeView& view, XequeUi& ui)
{
    if (!warm_pending) return warm_step(view);
    // Not before the first frame is on screen; then the list's pictures are read one a frame,
    // so making the list reads nothing.
    if (frame == warm_asked_at) return false;
    if (!warm_reads_started) {
        warm_reads = WarmArt(desk(ui)).all();
        warm_reads_started = true;
    }
    if (!warm_reads.isEmpty()) {
        ui.art.image(warm_reads.takeFirst());
        return true;
    }
    start_warmup(view, ui);
    return true;
}

bool DeskState::warm_step(XequeView& view)
{
    if (warm_next < warm.size()) {
        run_warm_job(view, warm[warm_next++]);
        return true;
    }
    if (!warm_done) {
        warm_done = true;
        warm.clear();
        ui_kit::CrispTex::release_sources();
    }
    return false;
}

}  // namespace xeque
