// The badge, frame, title and emote galleries opening on the profile page: every card built
// with its preview, tag or icon, laid out in a scroll area and drawn once; and one frame of
// the emote gallery with the focused icon playing.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QScrollArea>

#include "platform/frame_clock.h"
#include "profile/badge_gallery.h"
#include "profile/emote_gallery.h"
#include "profile/frame_gallery.h"
#include "profile/look_gallery_hub.h"
#include "profile/title_gallery.h"

namespace {

class Hub : public profile::LookGalleryHub {
public:
    player::Holdings holdings() const override
    {
        return {true, false, false, {QStringLiteral("emote_uau"), QStringLiteral("estrategista")}, 4};
    }
    QString cosmetic_pref(const QString& kind) const override
    {
        return kind == QLatin1String("frame") ? QStringLiteral("elo_prata")
                                              : QStringLiteral("auto");
    }
    QImage current_picture() const override { return _picture; }

private:
    QImage _picture = [] {
        QImage img(512, 512, QImage::Format_RGBA8888);
        img.fill(QColor(90, 130, 170));
        return img;
    }();
};

template <class Gallery>
void open_gallery(benchmark::State& state, int columns, QSize card)
{
    Hub hub;
    QScrollArea area;
    area.resize(700, 720);
    area.setWidgetResizable(true);
    int cards = 0;
    for (auto _ : state) {
        auto* gallery = new Gallery;
        gallery->setup(&hub, columns, card);
        area.setWidget(gallery);
        area.show();
        QImage frame(area.size(), QImage::Format_ARGB32_Premultiplied);
        area.render(&frame);
        cards = int(gallery->card_ids().size());
        state.PauseTiming();
        delete area.takeWidget();
        state.ResumeTiming();
    }
    state.counters["cards"] = cards;
}

void BM_OpenBadgeGallery(benchmark::State& state)
{
    open_gallery<profile::BadgeGallery>(state, 4, {152, 190});
}
BENCHMARK(BM_OpenBadgeGallery)->Unit(benchmark::kMillisecond);

void BM_OpenFrameGallery(benchmark::State& state)
{
    open_gallery<profile::FrameGallery>(state, 4, {152, 190});
}
BENCHMARK(BM_OpenFrameGallery)->Unit(benchmark::kMillisecond);

void BM_OpenTitleGallery(benchmark::State& state)
{
    open_gallery<profile::TitleGallery>(state, 3, {208, 150});
}
BENCHMARK(BM_OpenTitleGallery)->Unit(benchmark::kMillisecond);

void BM_OpenEmoteGallery(benchmark::State& state)
{
    open_gallery<profile::EmoteGallery>(state, 4, {152, 190});
}
BENCHMARK(BM_OpenEmoteGallery)->Unit(benchmark::kMillisecond);

// One frame of the emote gallery: the focused icon moves and only its card is drawn again.
void BM_EmoteGalleryFrame(benchmark::State& state)
{
    Hub hub;
    platform::FrameClock clock;
    profile::EmoteGallery gallery;
    gallery.setup(&hub, 4, {152, 190});
    gallery.bind_clock(&clock);
    gallery.resize(700, 1400);
    gallery.show();
    gallery.set_focus(QStringLiteral("emote_boa_jogada"));
    gallery.update_states();
    QImage frame(gallery.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        clock.step(1.0 / 60);
        QWidget* card = gallery.card(QStringLiteral("emote_boa_jogada"));
        card->render(&frame, card->pos());
    }
}
BENCHMARK(BM_EmoteGalleryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
