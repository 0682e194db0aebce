#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "audio/audio_sample.h"

namespace xeque {

// One sound of the screen: the kind asked for, the packaged file, its volume.
struct Sfx {
    const char* kind;
    const char* path;
    double db;
};

inline constexpr std::array<Sfx, 16> SFX = {{
    {"card_1", "xeque/audio/carta_baixar_1.wav", -8},
    {"card_2", "xeque/audio/carta_baixar_2.wav", -8},
    {"card_3", "xeque/audio/carta_baixar_3.wav", -8},
    {"your_turn", "xeque/audio/sua_vez.wav", -9},
    {"reveal", "xeque/audio/revelar.wav", -8},
    {"deck_intro", "xeque/audio/baralho_intro.wav", -6},
    {"xeque_hit", "xeque/audio/xeque_impacto.wav", -2},
    {"voice_xeque", "xeque/audio/voz_xeque.wav", -1},
    {"flip", "xeque/audio/virar_carta.wav", -6},
    {"clock_tension", "xeque/audio/relogio_tensao.wav", -4},
    {"relief", "xeque/audio/seguro_alivio.wav", -5},
    {"mate_boom", "xeque/audio/xeque_mate_boom.wav", 0},
    {"voice_mate_lost", "xeque/audio/voz_xeque_mate_derrota.mp3", -1},
    {"elim", "xeque/audio/eliminado.wav", -6},
    {"victory_final", "marcha/audio/vitoria_final.wav", -4},
    {"defeat_final", "xeque/audio/derrota_final.wav", -4},
}};

// The sound of a kind, or null for kinds that play the game audio's "ui" cue.
const Sfx* sfx_of(const QString& kind);

// The packaged pictures and sounds of the screen, loaded when first needed and released on
// close. A file that is not packaged is skipped: the view then draws its own stand-in.
class XequeArt {
public:
    // Card faces, card back, clocks, buttons, crowns, frames, the announcement; the logo and
    // the desktop clean faces when `desktop`, else the phone clean faces.
    void load_images(bool desktop);
    bool loaded() const { return _loaded; }
    // The picture at a packaged path, read on its first use after `load_images` (null when
    // missing or not loaded), so opening the screen reads only what its first frame shows.
    QImage image(const QString& relative) const;
    // The same picture read shrunk to fit `fit` pixels (never enlarged) and kept per size, for
    // a page that shows art far smaller than it is made.
    QImage image_within(const QString& relative, QSize fit) const;
    // Several of those read side by side, so a page's first frame waits for the slowest read
    // rather than for all of them in turn.
    void read_within(const QStringList& relatives, QSize fit) const;
    // The files at `paths` read side by side, shrunk to fit `fit` (whole when `fit` is empty);
    // a null picture for an empty path or an unreadable file.
    static std::vector<QImage> read_files(const QStringList& paths, QSize fit = {});
    QImage card(const QString& id) const;
    QImage clock(const QString& key) const;
    // Loaded on first use and kept until release; null when not packaged or unreadable.
    audio::SamplePtr sound(const QString& relative);
    void release();
    int images_loaded() const { return int(_images.size()); }
    // True once `image` has read the picture (or found it missing).
    bool has_image(const QString& relative) const { return _images.contains(relative); }
    // Pictures `image` decoded itself, not taken from the workers, for tests.
    int read_in_place() const { return _read_in_place; }
    // The packaged path a picture handed out by `image` was read from; empty for any other.
    QString relative_of(const QImage& image) const { return _relative_of.value(image.cacheKey()); }

    // Pictures read on worker threads ahead of their first use (while the screen opens, before
    // a match), so no frame decodes them; `image` takes one when it is in, or waits for it.
    void prefetch(const QStringList& relatives);
    // Other pictures made on the workers under their own keys (one job may make several).
    using Made = std::vector<std::pair<QString, QImage>>;
    void prefetch_made(const QStringList& keys, std::function<Made()> make);
    // A picture asked for with `prefetch_made`, waited for when still being made; none when it
    // was never asked for, is taken already or could not be made.
    std::optional<QImage> take_made(const QString& key) const;
    // False while `key` is asked for and not made yet: taking it now would wait.
    bool ready(const QString& key) const;
    // The jobs for `keys` still waiting their turn go to the head of the queue.
    void hurry(const QStringList& keys);
    // `key` is not wanted any more: its job is dropped if still waiting, and whatever it made
    // is not kept.
    void forget(const QString& key);
    // How many threads make the jobs at once.
    static std::size_t workers();
    // Returns once no job waits or runs: for tests and benches, whose frames come faster than
    // the workers' real time.
    void wait_idle() const;
    // Names a picture read outside `image` by its packaged path, so copies made ahead of it
    // on the workers are found (`relative_of`).
    void known_as(const QImage& image, const QString& relative) const
    {
        if (!image.isNull()) _relative_of.insert(image.cacheKey(), relative);
    }
    // The keys asked for with `prefetch_made` and not taken yet (waiting, being made or done).
    QStringList made_untaken() const;

    XequeArt() = default;
    XequeArt(const XequeArt&) = delete;
    XequeArt& operator=(const XequeArt&) = delete;
    ~XequeArt();

private:
    void _load(const QString& relative) const;
    // The workers' shared state: the jobs still to start, those running and those done.
    struct Prefetch {
        std::mutex m;
        std::condition_variable cv;
        std::vector<std::pair<QStringList, std::function<Made()>>> queue;
        QHash<QString, QImage> done;
        QStringList running;
        QStringList dropped;  // running, and not wanted any more
        std::size_t live = 0;  // workers not yet finished
    };
    void _start_workers();
    void _stop_workers();

    std::shared_ptr<Prefetch> _pre = std::make_shared<Prefetch>();
    std::vector<std::thread> _workers;
    mutable QHash<QString, QImage> _images;
    mutable int _read_in_place = 0;
    mutable QHash<qint64, QString> _relative_of;
    QHash<QString, audio::SamplePtr> _sounds;
    bool _loaded = false;
    bool _desktop = true;
};

}  // namespace xeque
