#include "xeque/xeque_art.h"

#include "audio/sound_catalog.h"
#include "platform/asset_locator.h"

namespace xeque {

namespace {

constexpr std::array<const char*, 4> CARD_IDS_ART = {"rei", "rainha", "cavalo", "peao"};
constexpr std::array<const char*, 5> CLOCK_KEYS = {"neutro", "pulsando", "perigo", "quase",
                                                   "disparado"};
constexpr std::array<const char*, 5> XEQUE_BUTTON = {"normal", "hover", "pressionado",
                                                     "desabilitado", "ativado"};

}  // namespace

const Sfx* sfx_of(const QString& kind)
{
    for (const Sfx& s : SFX) {
        if (kind == QLatin1String(s.kind)) return &s;
    }
    return nullptr;
}

void XequeArt::_load(const QString& relative)
{
    if (_images.contains(relative)) return;
    const QString path = platform::AssetLocator().path(relative);
    if (path.isEmpty()) return;
    QImage image(path);
    if (!image.isNull()) _images.insert(relative, image);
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
    for (const char* id : CARD_IDS_ART) {
        _load(QStringLiteral("xeque/art/cartas/carta_%1.png").arg(id));
        _load(QStringLiteral("xeque/art/cartas/carta_%1_limpa2%2.png")
                  .arg(id, desktop ? QString() : QStringLiteral("_cel")));
    }
    _load(QStringLiteral("xeque/art/cartas/carta_verso.png"));
    for (const char* key : CLOCK_KEYS) {
        _load(QStringLiteral("xeque/art/relogio/relogio_%1.png").arg(key));
    }
    for (const char* key : XEQUE_BUTTON) {
        _load(QStringLiteral("xeque/art/interface/botao_xeque_r125_%1.png").arg(key));
    }
    for (const char* name : {"xeque_anuncio_r126", "coroa", "coroa_perdida", "botao_dourado",
                             "botao_escuro"}) {
        _load(QStringLiteral("xeque/art/interface/%1.png").arg(name));
    }
    if (desktop) _load(QStringLiteral("xeque/art/interface/logo_r125.png"));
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
