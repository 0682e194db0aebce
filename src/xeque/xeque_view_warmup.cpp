#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/asset_locator.h"
#include "platform/lanczos.h"
#include "ui_kit/crisp_tex.h"
#include "xeque/xeque_draw_context.h"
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

// The key of a margined copy of the warm-up made ahead on the art's workers.
QString warm_copy_key(const WarmJob& job)
{
    return QStringLiteral("warm %1@%2x%3+%4")
        .arg(job.what)
        .arg(std::lround(job.px.width() * 16))
        .arg(std::lround(job.px.height() * 16))
        .arg(job.pad);
}

// The intro's turned face drawn once off screen, so its kept picture exists before the intro's
// first frame of it: its face only, or (the face kept) its texts over it.
enum class TurnedStep { face, outlines, texts };

// True once the step is done (the outlines' step takes several calls).
bool keep_turned_face(XequeView& view, const QString& kind, QSizeF px, TurnedStep step)
{
    DeskState& st = DeskState::of(view);
    st.turned_face_only = step == TurnedStep::face;
    st.turned_outlines_only = step == TurnedStep::outlines;
    st.turned_outlines_made = true;
    XequeUi& ui = view.draw().ui();
    const double k = ui.layout.k;
    if (k <= 0) {
        st.turned_face_only = st.turned_outlines_only = false;
        return true;
    }
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(k, k);
    ViewDraw& d = view.draw();
    d.begin(&p, k);
    d.set_area(QRegion());
    DrawContext ctx{p, ui, view, d, view.L(), ui.layout.design, QRectF(QPointF(0, 0), ui.layout.design)};
    card_face(ctx, kind, QPointF(0, 0), px.width() / k, 0.05);
    d.end();
    st.turned_face_only = st.turned_outlines_only = false;
    return st.turned_outlines_made;
}

}  // namespace

void prefetch_table_art(XequeView& view, XequeUi& ui)
{
    const QString iface = QStringLiteral("xeque/art/interface/");
    if (!desk(ui)) {
        // The phone table has no scene picture: its first frame's pictures first (any face
        // may be the one the table asks for), then the rest of the list.
        const WarmArt art(false);
        QStringList first{art.button_off, art.logo};
        for (std::size_t i = 0; i < KINDS.size(); ++i) first << art.clean[i] << art.full[i];
        first << iface + QStringLiteral("coroa.png") << iface + QStringLiteral("coroa_perdida.png") << art.back
              << iface + QStringLiteral("botao_dourado.png") << iface + QStringLiteral("botao_escuro.png");
        ui.art.prefetch(first);
        ui.art.prefetch(art.all());
        return;
    }
    // The scene's picture and its mirrors first, the longest job; beside it, each picture of
    // the first frame read once with the largest copy that frame makes of it, then what the
    // scene's first band needs besides, then the faces (the one the table asks for is hurried
    // once the match knows it).
    view.prefetch_scene_art(XequeView::SceneArt::picture);
    const WarmArt art(true);
    const double k = ui.layout.k;
    const LayoutTable& L = view.L();
    // A face's copy is the crisp one its drawer asks for; any other picture's is the exact
    // copy at its size on screen, which its drawing asks for from the first frame on.
    const auto with_copy = [&](const QString& relative, QSizeF px, bool face) {
        const QString path = platform::AssetLocator().path(relative);
        if (path.isEmpty() || px.isEmpty()) return;
        const QSize exact(int(std::lround(px.width())), int(std::lround(px.height())));
        const QString key = face ? made_copy_key(relative, px, face) : made_exact_key(relative, exact);
        const bool read = !ui.art.has_image(relative);
        const QImage known = read ? QImage() : ui.art.image(relative);
        const QStringList keys = read ? QStringList{relative, key} : QStringList{key};
        ui.art.prefetch_made(keys, [path, px, exact, face, key, relative, read, known] {
            const QImage image = read ? QImage(path) : known;
            const bool fits = exact.width() <= image.width() && exact.height() <= image.height();
            QImage copy;
            if (!image.isNull() && face) copy = ui_kit::CrispTex::make_copy(image, px);
            else if (!image.isNull() && fits) copy = platform::Lanczos::resize(image, exact);
            XequeArt::Made made{{key, copy}};
            if (read) made.emplace_back(relative, image);
            return made;
        });
    };
    with_copy(art.logo, QSizeF(342, 211) * k, false);
    with_copy(art.button_off, (L.xeque_rect ? L.xeque_rect->size() : QSizeF(362, 218)) * k, false);
    ui.art.prefetch({iface + QStringLiteral("coroa.png"), iface + QStringLiteral("coroa_perdida.png"), art.back});
    view.prefetch_scene_art(XequeView::SceneArt::canvas);
    for (const QString& clean : art.clean) with_copy(clean, QSizeF(104, 1.4 * 104) * k, true);
    ui.art.prefetch(art.all());
}

void hurry_table_face(XequeUi& ui)
{
    if (!ui.g || !ui.g->target()) return;
    // The face the table asks for is drawn in the match's first frame.
    const std::string_view id = card_id(*ui.g->target());
    const auto kind = std::find(KINDS.begin(), KINDS.end(), id);
    if (kind == KINDS.end()) return;
    const QString clean = WarmArt(desk(ui)).clean[std::size_t(kind - KINDS.begin())];
    QStringList keys{clean};
    // Its copy's job, whatever size it was asked at.
    for (const QString& key : ui.art.made_untaken())
        if (key.startsWith(clean + QLatin1Char('@'))) keys << key;
    ui.art.hurry(keys);
}

QString made_exact_key(const QString& relative, QSize px)
{
    return QStringLiteral("%1@exact %2x%3").arg(relative).arg(px.width()).arg(px.height());
}

QString made_copy_key(const QString& relative, QSizeF on_screen, bool face)
{
    return QStringLiteral("%1@%2x%3%4")
        .arg(relative)
        .arg(std::lround(on_screen.width() * 16))
        .arg(std::lround(on_screen.height() * 16))
        .arg(face ? QStringLiteral(":face") : QString());
}

void adopt_made_copy(const XequeArt& art, const QImage& image, const QPixmap& picture,
                     QSizeF on_screen, QSizeF wanted, bool face)
{
    if (ui_kit::CrispTex::has(picture, wanted)) return;
    const QString relative = art.relative_of(image);
    if (relative.isEmpty()) return;
    if (const std::optional<QImage> made = art.take_made(made_copy_key(relative, on_screen, face)))
        ui_kit::CrispTex::adopt(picture, wanted, 0, *made);
}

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

int warm_face_bands(QSizeF px)
{
    return px.height() >= INTRO_CARD_W * 1.4 ? WARM_TURNED_BANDS : WARM_BANDS;
}

bool run_warm_job(XequeView& view, const WarmJob& job)
{
    if (job.vignette) {
        view._vignette();
        return true;
    }
    if (drawn_as_face(job)) {
        DeskState& st = DeskState::of(view);
        const QPixmap picture = st.pixmap(job.image);
        // A face's copy is taken from the workers when made there, else made in bands, a
        // frame each, the same pixels as in one go.
        if (job.pad == 0) {
            adopt_made_copy(view.draw().ui().art, job.image, picture, job.px, job.px, true);
            return ui_kit::CrispTex::at_in_bands(picture, job.px, job.pad, warm_face_bands(job.px));
        }
        // Its copy taken from the workers once made there, else its source readied and the
        // copy made in bands; then, a frame each, its silhouette, the turned face kept, its
        // outlines a share a frame and its texts over it.
        XequeArt& art = view.draw().ui().art;
        if (!ui_kit::CrispTex::has(picture, job.px, job.pad) && art.ready(warm_copy_key(job))) {
            if (const std::optional<QImage> made = art.take_made(warm_copy_key(job)))
                ui_kit::CrispTex::adopt(picture, job.px, job.pad, *made);
        }
        // Taken, made some other way already, or made here after all: no other copy is wanted.
        art.forget(warm_copy_key(job));
        if (!ui_kit::CrispTex::has(picture, job.px, job.pad)) {
            if (!st.warm_source_begun) {
                ui_kit::CrispTex::begin_bands(picture, job.px, job.pad);
                st.warm_source_begun = true;
                return false;
            }
            ui_kit::CrispTex::at_in_bands(picture, job.px, job.pad, WARM_TURNED_BANDS);
            return false;
        }
        st.warm_source_begun = false;
        if (!job.what.startsWith(QLatin1String("intro:"))) return true;
        const QString kind = job.what.mid(6);
        if (!st.warm_silhouette_kept) {
            st.tinted(ui_kit::CrispTex::at(picture, job.px, job.pad), Qt::black);
            st.warm_silhouette_kept = true;
            return false;
        }
        if (!st.warm_face_kept) {
            keep_turned_face(view, kind, job.px, TurnedStep::face);
            st.warm_face_kept = true;
            st.warm_outlines_made = false;
            return false;
        }
        if (!st.warm_outlines_made) {
            st.warm_outlines_made = keep_turned_face(view, kind, job.px, TurnedStep::outlines);
            return false;
        }
        keep_turned_face(view, kind, job.px, TurnedStep::texts);
        st.warm_face_kept = false;
        st.warm_silhouette_kept = false;
        return true;
    }
    // The deal's backs are small; the larger pictures are made in bands too.
    if (job.what == QLatin1String("verso")) {
        view.draw().crisp(job.image, job.px);
        return true;
    }
    return view.draw().crisp_in_bands(job.image, job.px, WARM_BANDS);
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
    warm_face_kept = false;
    warm_silhouette_kept = false;
    warm_outlines_made = false;
    warm_source_begun = false;
    warm_ring_next = 0;
    warm_text_next = 0;
}

void DeskState::start_warmup(XequeView& view, XequeUi& ui)
{
    warm = view_prewarm_jobs(view, ui);
    // The margined copies (the intro's faces) are the costliest: the workers make them while
    // the list's first jobs run.
    for (const WarmJob& job : warm) {
        if (job.pad <= 0 || job.image.isNull() || ui_kit::CrispTex::has(pixmap(job.image), job.px, job.pad)) continue;
        const QString key = warm_copy_key(job);
        ui.art.prefetch_made({key}, [key, image = job.image, px = job.px, pad = job.pad] {
            return XequeArt::Made{{key, ui_kit::CrispTex::make_copy(image, px, pad)}};
        });
    }
    warm_next = 0;
    warm_face_kept = false;
    warm_silhouette_kept = false;
    warm_outlines_made = false;
    warm_source_begun = false;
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
        // Taken once read on the art's workers: no frame waits for one.
        if (!ui.art.has_image(warm_reads.first()) && !ui.art.ready(warm_reads.first())) return false;
        ui.art.image(warm_reads.takeFirst());
        return true;
    }
    start_warmup(view, ui);
    return true;
}

bool DeskState::warm_step(XequeView& view)
{
    if (warm_next < warm.size()) {
        if (run_warm_job(view, warm[warm_next])) ++warm_next;
        return true;
    }
    if (!warm_done) {
        warm_done = true;
        warm.clear();
        ui_kit::CrispTex::release_sources();
        return true;
    }
    // Then the intro's outlined texts, a share of each a frame (the title alone costs more
    // than a frame's room), and the joker's rings, a step of their breath over two frames.
    const XequeUi& ui = view.draw().ui();
    const double k = ui.layout.k;
    if (k <= 0) return false;
    const std::vector<IntroText> texts = intro_texts(view.draw(), ui.layout.name == QLatin1String("portrait"));
    if (warm_text_next < texts.size()) {
        const IntroText& t = texts[warm_text_next];
        const bool made = t.sprite ? ui_kit::OutlinedText::warm(t.text, t.look, k, 1, 1, WARM_TEXT_STEPS)
                                   : ui_kit::OutlinedText::warm(t.text, t.look, view.devicePixelRatioF(), k,
                                                                k, WARM_TEXT_STEPS);
        if (made) ++warm_text_next;
        return true;
    }
    if (warm_ring_next >= intro_ring_steps(k)) return false;
    const double cw = ui.layout.name == QLatin1String("portrait") ? INTRO_CARD_W_PORTRAIT : INTRO_CARD_W;
    if (make_intro_rings_part(cw, cw * 1.4, warm_ring_next, k)) ++warm_ring_next;
    return true;
}

}  // namespace xeque
