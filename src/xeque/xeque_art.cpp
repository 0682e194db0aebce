#include "xeque/xeque_art.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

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

namespace {

QString within_key(const QString& relative, QSize fit)
{
    return QStringLiteral("%1@%2x%3").arg(relative).arg(fit.width()).arg(fit.height());
}

QImage read_shrunk(const QString& path, QSize fit)
{
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    const QSize full = reader.size();
    if (!full.isValid() || (full.width() <= fit.width() && full.height() <= fit.height())) return reader.read();
    const QSize want = full.scaled(fit, Qt::KeepAspectRatio);
    // The whole picture is decoded before it is shrunk: a half-size copy packaged beside it
    // serves instead whenever it is at least as large as the read.
    QString mini = path;
    mini.replace(QLatin1String(".png"), QLatin1String("_mini.png"));
    if (QFileInfo::exists(mini)) {
        QImageReader small(mini);
        const QSize at = small.size();
        if (at.width() >= want.width() && at.height() >= want.height()) {
            if (at != want) small.setScaledSize(want);
            const QImage out = small.read();
            if (!out.isNull()) return out;
        }
    }
    reader.setScaledSize(want);
    return reader.read();
}

}  // namespace

QImage XequeArt::image_within(const QString& relative, QSize fit) const
{
    if (!_loaded || fit.isEmpty()) return {};
    const QString key = within_key(relative, fit);
    if (auto it = _images.constFind(key); it != _images.constEnd()) return *it;
    const QImage out = read_shrunk(platform::AssetLocator().path(relative), fit);
    _images.insert(key, out);
    return out;
}

void XequeArt::read_within(const QStringList& relatives, QSize fit) const
{
    if (!_loaded || fit.isEmpty()) return;
    QStringList keys, paths;
    for (const QString& relative : relatives) {
        const QString key = within_key(relative, fit);
        if (_images.contains(key) || keys.contains(key)) continue;
        keys.push_back(key);
        paths.push_back(platform::AssetLocator().path(relative));
    }
    const std::vector<QImage> read = read_files(paths, fit);
    for (int i = 0; i < keys.size(); ++i) _images.insert(keys[i], read[std::size_t(i)]);
}

std::vector<QImage> XequeArt::read_files(const QStringList& paths, QSize fit)
{
    std::vector<QImage> read(std::size_t(paths.size()));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < paths.size(); i = next++) {
            read[std::size_t(i)] = fit.isEmpty() ? (paths[i].isEmpty() ? QImage() : QImage(paths[i]))
                                                 : read_shrunk(paths[i], fit);
        }
    };
    const int threads = std::min<int>(int(paths.size()), int(std::max(1u, std::min(4u, std::thread::hardware_concurrency()))));
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return read;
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
