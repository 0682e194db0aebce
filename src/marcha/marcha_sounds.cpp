/*
 * Finds cues by name in a fixed table and loads their samples on demand, keyed by the cue's own
 * path so that cues with the same path share one sample.
 */
#include "marcha/marcha_sounds.h"

#include "platform/asset_locator.h"

namespace marcha {

const Cue* cue_of(const QString& name)
{
    for (const Cue& c : CUES)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

audio::SamplePtr CueSounds::sample(const Cue& cue)
{
    const QString relative = QString::fromLatin1(cue.path);
    if (auto it = _loaded.constFind(relative); it != _loaded.constEnd()) return *it;
    QString wave = relative;
    if (!wave.endsWith(QLatin1String(".wav")))
        wave = wave.left(wave.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".wav");
    audio::SamplePtr sample;
    const QString path = platform::AssetLocator().path(wave);
    if (!path.isEmpty()) {
        auto loaded = audio::AudioSample::from_wav_file(path);
        if (loaded) sample = *loaded;
    }
    // Failures are kept as null samples too, so a missing file is looked for once until release().
    _loaded.insert(relative, sample);
    return sample;
}

}  // namespace marcha
