/*
 * Finds cues in the fixed cue table by their id and turns packaged sound names into the names of
 * the files behind them, judging by extension, folder and name prefix.
 */
#include "audio/sound_catalog.h"

#include "cosmetics/theme_catalog.h"

namespace audio {

QString SoundCatalog::sample_of(const QString& cue)
{
    for (const CueSample& c : CUES) {
        if (cue == QLatin1String(c.id)) return QString::fromLatin1(c.sample);
    }
    return {};
}

double SoundCatalog::hit_of(const QString& cue)
{
    for (const CueSample& c : CUES) {
        if (cue == QLatin1String(c.id)) return c.hit;
    }
    return 0.0;
}

QStringList SoundCatalog::samples()
{
    QStringList out;
    for (const CueSample& c : CUES) {
        const QString s = QString::fromLatin1(c.sample);
        // Some cues share a sample, such as wood and metal, so the eight rows give six names, in
        // table order.
        if (!out.contains(s)) out.append(s);
    }
    return out;
}

QString SoundCatalog::file_for(const QString& packaged)
{
    static const QString MP3 = QStringLiteral(".mp3");
    // Only .mp3 names are mapped; "audio_v025/ui.wav" comes back as it is.
    if (!packaged.endsWith(MP3)) return packaged;
    const QString stem = packaged.chopped(MP3.size());
    if (packaged.startsWith(QLatin1String("audio_v025/"))) return stem + QStringLiteral(".wav");
    if (packaged.startsWith(QLatin1String(MUSIC_FOLDER))) return stem + QStringLiteral(".ogg");
    for (const char* folder : MODE_AUDIO_FOLDERS) {
        if (!packaged.startsWith(QLatin1String(folder))) continue;
        // The last path segment decides: "xeque/audio/musica_a.mp3" becomes .ogg,
        // "xeque/audio/a.mp3" becomes .wav.
        const QString name = packaged.section(QLatin1Char('/'), -1);
        return stem + (name.startsWith(QLatin1String(MODE_MUSIC_PREFIX)) ? QStringLiteral(".ogg")
                                                                          : QStringLiteral(".wav"));
    }
    return packaged;
}

QString SoundCatalog::theme_track(const QString& theme)
{
    return cosmetics::ThemeCatalog::get_theme(theme).music_path;
}

}  // namespace audio
