/*
 * Finds, decodes and keeps the pictures and sounds of the screen, on demand or ahead of time on
 * worker threads. The picture caches belong to the calling thread; workers touch only the shared
 * queue and results behind one mutex, and a result enters the cache when the caller takes it.
 * Pictures are served only after load_images, which itself reads nothing, and release stops the
 * workers before it empties the caches.
 */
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

// These ids fill the gap in the clean face paths, so "rei" gives carta_rei_limpa2.png.
constexpr std::array<const char*, 4> CARD_IDS_ART = {"rei", "rainha", "cavalo", "peao"};

}  // namespace

// Searches the table in order; the pointer refers to static data and stays valid for the whole
// run.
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
    QImage image;
    // Blocks while a worker still has this picture queued or running, so one file is not decoded
    // twice.
    if (std::optional<QImage> read = take_made(relative)) {
        image = *read;
    } else {
        const QString path = platform::AssetLocator().path(relative);
        // A missing or unreadable file is remembered as a null picture and not looked for again.
        if (!path.isEmpty()) {
            ++_read_in_place;
            image = QImage(path);
        }
    }
    _images.insert(relative, image);
    // Copies of a QImage share its cacheKey until one is modified, which is what lets relative_of
    // recognise a picture handed out by value.
    if (!image.isNull()) _relative_of.insert(image.cacheKey(), relative);
}

QImage XequeArt::image(const QString& relative) const
{
    if (!_loaded) return {};
    _load(relative);
    return _images.value(relative);
}

namespace {

// Shrunk pictures share the cache with whole ones, so the size is part of the key: a.png within
// 200 by 100 is kept as a.png@200x100.
QString within_key(const QString& relative, QSize fit)
{
    return QStringLiteral("%1@%2x%3").arg(relative).arg(fit.width()).arg(fit.height());
}

QImage read_shrunk(const QString& path, QSize fit)
{
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    const QSize full = reader.size();
    // A picture that already fits, or whose size the reader cannot tell beforehand, is read whole,
    // so nothing is enlarged.
    if (!full.isValid() || (full.width() <= fit.width() && full.height() <= fit.height())) return reader.read();
    const QSize want = full.scaled(fit, Qt::KeepAspectRatio);
    // The whole picture is decoded before it is shrunk: a half-size copy packaged beside it
    // serves instead whenever it is at least as large as the read.
    QString mini = path;
    mini.replace(QLatin1String(".png"), QLatin1String("_mini.png"));
    if (QFileInfo::exists(mini)) {
        QImageReader small(mini);
        const QSize at = small.size();
        // With a 1000 by 500 picture and a fit of 200 by 200, the wanted size is 200 by 100. A 500
        // by 250 copy is large enough and is scaled down; a 150 by 75 one would have to be
        // enlarged, so the full picture is read instead.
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
    // A null result is kept too, so a missing file is not looked for again at this size.
    _images.insert(key, out);
    return out;
}

void XequeArt::read_within(const QStringList& relatives, QSize fit) const
{
    if (!_loaded || fit.isEmpty()) return;
    QStringList keys, paths;
    for (const QString& relative : relatives) {
        const QString key = within_key(relative, fit);
        // Skips sizes already kept and repeats within the list; keys and paths grow together, so
        // the same index names the same picture in both.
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
        // Each thread claims the next index from the atomic counter. No index is handed out twice,
        // so every result slot has a single writer and needs no lock, and the results keep the
        // order of the paths.
        for (int i = next++; i < paths.size(); i = next++) {
            read[std::size_t(i)] = fit.isEmpty() ? (paths[i].isEmpty() ? QImage() : QImage(paths[i]))
                                                 : read_shrunk(paths[i], fit);
        }
    };
    // The caller works as well, so three paths on a machine with eight cores start two extra
    // threads. An unknown core count, reported as 0, leaves the caller alone.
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
    // A failed load is stored as an empty sample, so later calls return it without touching the
    // disk.
    _sounds.insert(relative, sample);
    return sample;
}

void XequeArt::prefetch(const QStringList& relatives)
{
    if (!_loaded) return;
    for (const QString& relative : relatives) {
        if (_images.contains(relative)) continue;
        const QString path = platform::AssetLocator().path(relative);
        // The path is found here and captured by value, so the job uses nothing of this object.
        // Each picture is its own job and can be taken as soon as it is ready.
        prefetch_made({relative}, [relative, path] {
            return Made{{relative, path.isEmpty() ? QImage() : QImage(path)}};
        });
    }
}

// A job is queued whole or not at all: one key that is already done, running or queued rejects it,
// including its other keys.
void XequeArt::prefetch_made(const QStringList& keys, std::function<Made()> make)
{
    {
        const std::lock_guard<std::mutex> lock(_pre->m);
        for (const QString& key : keys) {
            // Asked already: in, being made or waiting its turn.
            if (_pre->done.contains(key) || _pre->running.contains(key)) return;
            for (const auto& job : _pre->queue)
                if (job.first.contains(key)) return;
        }
        _pre->queue.emplace_back(keys, std::move(make));
    }
    _start_workers();
}

// An unknown core count or 1 gives 2 workers, 4 cores give 3, and 8 give 4.
std::size_t XequeArt::workers()
{
    // Four at most, and one core left to the frames, which go on meanwhile; two at least, so
    // one long read never holds up all the others.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 3, 5) - 1;
}

void XequeArt::_start_workers()
{
    const std::size_t WORKERS = workers();
    std::size_t more = 0;
    {
        const std::lock_guard<std::mutex> lock(_pre->m);
        // Starts no more threads than there are jobs or free places: with 6 jobs queued, 4 workers
        // allowed and 1 live, it starts 3. The inner min keeps the unsigned subtraction from
        // wrapping.
        more = std::min(_pre->queue.size(), WORKERS - std::min(WORKERS, _pre->live));
        _pre->live += more;
    }
    for (std::size_t i = 0; i < more; ++i) {
        // The thread holds its own reference to the shared state. It sees the empty queue and
        // lowers the live count under one hold of the lock, so a job queued afterwards finds the
        // place free.
        _workers.emplace_back([pre = _pre] {
            std::unique_lock<std::mutex> lock(pre->m);
            while (!pre->queue.empty()) {
                auto job = std::move(pre->queue.front());
                pre->queue.erase(pre->queue.begin());
                pre->running << job.first;
                // The job runs unlocked, so other workers and the callers can use the queue
                // meanwhile.
                lock.unlock();
                const Made made = job.second();
                lock.lock();
                for (const QString& key : job.first) pre->running.removeAll(key);
                // Every key is first marked done with a null picture, so one that the job failed
                // to make still ends the wait in take_made.
                for (const QString& key : job.first)
                    if (!pre->dropped.contains(key)) pre->done.insert(key, QImage());
                for (const auto& [key, image] : made)
                    if (!pre->dropped.contains(key)) pre->done.insert(key, image);
                for (const QString& key : job.first) pre->dropped.removeAll(key);
                pre->cv.notify_all();
            }
            --pre->live;
        });
    }
}

void XequeArt::_stop_workers()
{
    {
        const std::lock_guard<std::mutex> lock(_pre->m);
        _pre->queue.clear();
    }
    // Joined without the lock, because a worker needs it to finish its job. The results are
    // cleared only afterwards, since that last job may still add some.
    for (std::thread& t : _workers)
        if (t.joinable()) t.join();
    _workers.clear();
    const std::lock_guard<std::mutex> lock(_pre->m);
    _pre->done.clear();
    _pre->running.clear();
    _pre->dropped.clear();
}

std::optional<QImage> XequeArt::take_made(const QString& key) const
{
    std::unique_lock<std::mutex> lock(_pre->m);
    // Must be called with the lock held, as the wait below does each time it checks.
    const auto asked = [&] {
        if (_pre->running.contains(key)) return true;
        for (const auto& job : _pre->queue)
            if (job.first.contains(key)) return true;
        return false;
    };
    if (!_pre->done.contains(key) && !asked()) return std::nullopt;
    // A job forgotten while it runs leaves nothing behind: waited for until it ends.
    _pre->cv.wait(lock, [&] { return _pre->done.contains(key) || !asked(); });
    // Nothing made (a missing file, a dropped job): the caller makes it as before.
    if (!_pre->done.contains(key)) return std::nullopt;
    // Taking removes the result, so a second take of the same key finds nothing unless it is asked
    // for again.
    const QImage made = _pre->done.take(key);
    if (made.isNull()) return std::nullopt;
    return made;
}

// Also true for a key nobody asked for, since take_made then returns at once.
bool XequeArt::ready(const QString& key) const
{
    const std::lock_guard<std::mutex> lock(_pre->m);
    if (_pre->done.contains(key)) return true;
    if (_pre->running.contains(key)) return false;
    for (const auto& job : _pre->queue)
        if (job.first.contains(key)) return false;
    return true;
}

void XequeArt::hurry(const QStringList& keys)
{
    const std::lock_guard<std::mutex> lock(_pre->m);
    auto& q = _pre->queue;
    // Both groups keep their order: with A, B, C, D queued, hurrying D and B gives B, D, A, C.
    std::stable_partition(q.begin(), q.end(), [&](const auto& job) {
        for (const QString& key : keys)
            if (job.first.contains(key)) return true;
        return false;
    });
}

void XequeArt::forget(const QString& key)
{
    const std::lock_guard<std::mutex> lock(_pre->m);
    _pre->done.remove(key);
    auto& q = _pre->queue;
    // A waiting job goes with all its keys, while a running one finishes and loses only this key.
    q.erase(std::remove_if(q.begin(), q.end(), [&](const auto& job) { return job.first.contains(key); }), q.end());
    if (_pre->running.contains(key) && !_pre->dropped.contains(key)) _pre->dropped << key;
}

void XequeArt::wait_idle() const
{
    std::unique_lock<std::mutex> lock(_pre->m);
    // A job moves from queued to running under one hold of the lock, so it cannot slip between the
    // two checks.
    _pre->cv.wait(lock, [&] { return _pre->queue.empty() && _pre->running.isEmpty(); });
}

QStringList XequeArt::made_untaken() const
{
    const std::lock_guard<std::mutex> lock(_pre->m);
    QStringList out = _pre->done.keys();
    out += _pre->running;
    for (const auto& job : _pre->queue) out += job.first;
    return out;
}

// Destroying a std::thread that is still joinable ends the program, so the workers are joined
// first.
XequeArt::~XequeArt() { _stop_workers(); }

void XequeArt::release()
{
    _stop_workers();
    _images.clear();
    _relative_of.clear();
    _sounds.clear();
    _loaded = false;
}

}  // namespace xeque
