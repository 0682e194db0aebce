// The avatar gallery opening on the profile page: building one card per avatar (over 80),
// loading the art of the cards on show, laying the grid out and drawing it once; and the
// page coming back after the art was let go.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QScrollArea>

#include "platform/asset_locator.h"
#include "player/avatar_catalog.h"
#include "profile/avatar_gallery.h"

namespace {

using player::AvatarCatalog;

class ArtHub : public profile::GalleryHub {
public:
    bool avatar_unlocked(const QString& id) const override { return id.size() % 3 != 0; }
    QString avatar_lock_hint(const QString&) const override { return QStringLiteral("Na Loja"); }
    QImage avatar_texture(const QString& id) const override
    {
        // The hub keeps each packaged picture once read; a cold run reads them all.
        static QHash<QString, QImage> cache;
        auto it = cache.find(id);
        if (it == cache.end())
            it = cache.insert(id, QImage(platform::AssetLocator().path(AvatarCatalog::art_path(id))));
        return it.value();
    }
    QString current_avatar_id() const override { return QStringLiteral("warrior"); }
    QImage custom_avatar() const override { return {}; }
};

void open_gallery(benchmark::State& state, bool warm)
{
    ArtHub hub;
    QScrollArea area;
    area.resize(700, 720);
    area.setWidgetResizable(true);
    if (warm) {
        profile::AvatarGallery warm_up;
        warm_up.setup(&hub, 4, {152, 190});
        warm_up.show();
    }
    int cards = 0;
    for (auto _ : state) {
        auto* gallery = new profile::AvatarGallery;
        gallery->setup(&hub, 4, {152, 190});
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

void BM_OpenAvatarGallery(benchmark::State& state)
{
    open_gallery(state, true);
}
BENCHMARK(BM_OpenAvatarGallery)->Unit(benchmark::kMillisecond);

void BM_ReopenAfterUnload(benchmark::State& state)
{
    ArtHub hub;
    profile::AvatarGallery gallery;
    gallery.setup(&hub, 4, {152, 190});
    gallery.resize(700, 4600);
    gallery.show();
    for (auto _ : state) {
        gallery.unload_art();
        gallery.update_states();
        QImage frame(gallery.size(), QImage::Format_ARGB32_Premultiplied);
        gallery.render(&frame);
    }
}
BENCHMARK(BM_ReopenAfterUnload)->Unit(benchmark::kMillisecond);

}  // namespace
