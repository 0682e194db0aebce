#include "xeque/xeque_art.h"

#include "audio/sound_catalog.h"
#include "platform/asset_locator.h"

namespace xeque {

namespace {

constexpr std::array<const char*, 4> CARD_IDS_ART = {"rei", "rainha", "cavalo", "peao"};

}  // namespace

const Sfx* sfx_of(const QString& kind)
{
    for (const Sfx& s : SFX) {
        if (kind == QLatin1String(s.kind)) return &s;
    }
    return nullptr;
}

void XequeArt::_load(const QString& relative) const
{
    if (_images.contains(relative)) return;
    const QString path = platform::AssetLocator().path(relative);
    // A missing or unreadable file is remembered as a null picture and not looked for again.
    _images.insert(relative, path.isEmpty() ? QImage() : QImage(path));
}

QImage XequeArt::image(const QString& relative) const
{
    if (!_loaded) return {};
    _load(relative);
    return _images.value(relative);
}

void XequeArt::load_images(bool desktop)
{
    if (_loaded && desktop == _desktop) return;
    if (_loaded && desktop != _desktop) {
        // The clean faces differ between the desktop and the phone layouts.
        for (const char* id : CARD_IDS_ART) {
            _images.remove(QStringLiteral("xeque/art/cartas/carta_%1_limpa2.png").arg(id));
            _images.remove(QStringLiteral("xeque/art/cartas/carta_%1_limpa2_cel.png").arg(id));
        }
    }
    _desktop = desktop;
    _loaded = true;
}

QImage XequeArt::card(const QString& id) const
{
    return image(QStringLiteral("xeque/art/cartas/carta_%1.png").arg(id));
}

QImage XequeArt::clock(const QString& key) const
{
    return image(QStringLiteral("xeque/art/relogio/relogio_%1.png").arg(key));
}

audio::SamplePtr XequeArt::sound(const QString& relative)
{
    if (auto it = _sounds.constFind(relative); it != _sounds.constEnd()) return *it;
    audio::SamplePtr sample;
    // Packaged voice lines name an mp3; the generated file behind it is a wave.
    const QString file = audio::SoundCatalog::file_for(relative);
    const QString path = platform::AssetLocator().path(file);
    if (!path.isEmpty() && file.endsWith(QLatin1String(".wav"))) {
        auto loaded = audio::AudioSample::from_wav_file(path);
        if (loaded) sample = *loaded;
    }
    _sounds.insert(relative, sample);
    return sample;
}

void XequeArt::release()
{
    _images.clear();
    _sounds.clear();
    _loaded = false;
}

}  // namespace xeque
