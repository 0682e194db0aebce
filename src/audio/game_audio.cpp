#include "audio/game_audio.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "audio/sound_catalog.h"

namespace audio {

namespace {

bool is_match_mode(const QString& mode)
{
    // "ranked" is left out on purpose: ranked matches play the wood track at full level.
    return mode == QLatin1String("local") || mode == QLatin1String("bot") ||
           mode == QLatin1String("online") || mode == QLatin1String("casual");
}

}  // namespace

GameAudio::GameAudio(QObject* parent) : QObject(parent), _theme_music(&SoundCatalog::theme_track)
{
    setObjectName(QStringLiteral("GameAudio"));
}

GameAudio::~GameAudio()
{
    shutdown();
}

void GameAudio::setup(AudioBuses& buses, AudioDevice& device, const platform::AssetLocator& assets,
                      PageMusicPlayer& page)
{
    _buses = &buses;
    _assets = &assets;
    _page = &page;
    _web = page.available();
    _music_bus = &buses.ensure_bus(QString::fromLatin1(MUSIC_BUS));
    _effects_bus = &buses.ensure_bus(QString::fromLatin1(EFFECTS_BUS));

    // A missing or broken sample only silences its cues.
    for (const QString& name : SoundCatalog::samples()) {
        const QString file = assets.path(SoundCatalog::file_for(name));
        if (file.isEmpty()) continue;
        auto sample = AudioSample::from_wav_file(file);
        if (!sample) {
            qWarning().noquote() << "[audio] amostra ilegível:" << name
                                 << QString::fromStdString(sample.error());
            continue;
        }
        _cue_sample_ids.insert(sample.value()->id());
        _samples.insert(name, std::move(sample.value()));
    }

    _voices.setup(*_effects_bus, device, CUE_DB);
    _music = new MusicPlayer(*_music_bus, device.make_music_sink(), this);
    _music->setObjectName(QStringLiteral("LeagueMusic"));
    connect(_music, &MusicPlayer::load_failed, this, &GameAudio::_on_music_failed);

    if (_web) {
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) {
                    if (s == Qt::ApplicationActive) wake();
                });
    }
    if (_source) _scene = _source();
    refresh_music();
}

void GameAudio::tick(double delta)
{
    if (!_music) return;
    if (_source) _scene = _source();

    // Delayed move cues: the timer is never cancelled, a restart does not swallow the cue.
    for (size_t i = 0; i < _pending.size();) {
        _pending[i].left -= std::max(0.0, delta);
        if (_pending[i].left <= 0.0) {
            const QString id = _pending[i].id;
            _pending.erase(_pending.begin() + qsizetype(i));
            play_cue(id);
        } else {
            ++i;
        }
    }

    // 1. The music player's own level.
    const double target = music_target_db();
    if (std::abs(_music->gain_db() - target) > MUSIC_LEVEL_EPSILON_DB) _music->set_gain_db(target);
    // 2. The page volume.
    if (_web) _push_page_volume();
    // 3. The track.
    refresh_music();
    // 4. The cues.
    for (const CueEvent& cue : _deriver.step(_scene.board)) {
        if (cue.move) {
            play_move_cue(cue.id);
        } else {
            play_cue(cue.id);
        }
    }
}

bool GameAudio::effects_muted() const
{
    return !_effects_bus || _effects_bus->chain_muted();
}

bool GameAudio::has_cue_sample(const QString& id) const
{
    return _samples.contains(SoundCatalog::sample_of(id));
}

void GameAudio::play_cue(const QString& id, double from_pos)
{
    const SamplePtr sample = _samples.value(SoundCatalog::sample_of(id));
    if (!sample || _voices.empty() || effects_muted()) return;
    _voices.take()->play(sample, CUE_DB, 1.0, from_pos);
}

void GameAudio::play_move_cue(const QString& id)
{
    const BoardSnapshot& b = _scene.board;
    const double remaining = (b.move_anim_pieces > 0 && b.move_anim_t < 1.0)
                                 ? (1.0 - b.move_anim_t) * b.move_anim_len
                                 : 0.0;
    const double hit = SoundCatalog::hit_of(id);
    if (remaining <= hit) {
        // The impact is due now or has already passed: start that far into the sample.
        play_cue(id, hit - remaining);
    } else {
        _pending.push_back({remaining - hit, id});
    }
}

void GameAudio::play_stream(const SamplePtr& stream, double db, double pitch, double from_pos)
{
    if (!stream || _voices.empty() || effects_muted()) return;
    if (_web && !_cue_sample_ids.contains(stream->id())) {
        const QString key = QString::number(stream->id());
        if (!_mode_streams.contains(key)) _mode_streams.append(key);
    }
    _voices.take()->play(stream, db, pitch, from_pos);
}

void GameAudio::set_music_override(const QString& path)
{
    if (path != _music_override) {
        release_mode_samples();
        _music_override = path;
    }
    refresh_music();
}

void GameAudio::release_mode_samples()
{
    if (_mode_streams.isEmpty()) return;
    const QStringList ids = std::exchange(_mode_streams, {});
    if (_web && _page) _page->release_samples(ids);
}

bool GameAudio::_match_shown() const
{
    return is_match_mode(_scene.mode);
}

double GameAudio::music_target_db() const
{
    if (_match_shown() || !_music_override.isEmpty()) {
        return AudioBus::linear_to_db(MATCH_MUSIC_GAIN);
    }
    return 0.0;
}

const QString& GameAudio::_track_file(const QString& track)
{
    auto it = _track_files.find(track);
    if (it == _track_files.end()) {
        it = _track_files.insert(
            track, _assets ? _assets->path(SoundCatalog::file_for(track)) : QString());
    }
    return *it;
}

bool GameAudio::_usable(const QString& track)
{
    return !track.isEmpty() && !_failed_tracks.contains(track) && !_track_file(track).isEmpty();
}

QString GameAudio::_choose_track()
{
    const QString theme =
        _match_shown() ? _scene.board.visual_theme : QString::fromLatin1(WOOD_THEME);
    QString track = _music_override.isEmpty() ? _theme_music(theme) : _music_override;
    if (_usable(track)) return track;
    track = _theme_music(QString::fromLatin1(WOOD_THEME));
    return _usable(track) ? track : QString();
}

void GameAudio::refresh_music()
{
    if (!_music) return;
    // Each failure shrinks the choice, so this settles within a few rounds.
    for (int round = 0; round < 4; ++round) {
        const QString track = _choose_track();
        if (track == _music_path) return;
        if (track.isEmpty()) {
            // Nothing playable, not even the wood track: stay silent, do not retry.
            _music->stop();
            _music->clear();
            _music_path.clear();
            _music_file.clear();
            return;
        }
        if (_web) {
            _start_page(track);
        } else {
            _start_native(track);
        }
        if (_music_path == track) return;
    }
}

void GameAudio::_start_native(const QString& track)
{
    const QString file = _track_file(track);
    _music->stop();
    _music_path = track;
    _music_file = file;
    if (!_music->load(file)) {
        _music_path.clear();
        _music_file.clear();
        _fail_track(track, QStringLiteral("não abriu"));
        return;
    }
    if (_music_path != track) return;  // a decoder that fails while loading
    _music->play();
}

void GameAudio::_on_music_failed(const QString& file)
{
    if (file != _music_file || _music_path.isEmpty()) return;
    // The player is not touched here: this may run inside its own load. Forgetting the track
    // is enough for the next refresh to start the fallback.
    const QString track = _music_path;
    _music_path.clear();
    _music_file.clear();
    _fail_track(track, QStringLiteral("não decodificou"));
}

void GameAudio::_fail_track(const QString& track, const QString& why)
{
    if (_failed_tracks.contains(track)) return;
    _failed_tracks.insert(track);
    qWarning().noquote() << "[audio] faixa" << track << why << "— não será carregada de novo";
}

void GameAudio::_start_page(const QString& track)
{
    // 1. The native player stays silent in browser builds.
    _music->stop();
    _music->clear();
    _music_path = track;
    _music_file.clear();
    _page_volume = -1.0;
    // 2-3. A track the page still holds plays from its cache.
    const QString key = QFileInfo(track).fileName();
    if (_page->use(key)) return;
    // 4. Otherwise its bytes cross the bridge; without bytes nothing is sent, and since the
    // track is recorded there is no retry until it changes.
    QFile f(_track_file(track));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty()) return;
    // 5. Slices of at most PAGE_SLICE_BYTES, so no single call carries the whole file.
    _page->begin();
    for (qsizetype at = 0; at < bytes.size(); at += PAGE_SLICE_BYTES) {
        _page->part(QString::fromLatin1(bytes.mid(at, PAGE_SLICE_BYTES).toBase64()));
    }
    _page->finish(key);
}

void GameAudio::_push_page_volume()
{
    double v = 0.0;
    const AudioBus& master = _buses->master();
    if (!_music_bus->muted() && !master.muted()) {
        v = AudioBus::db_to_linear(_music_bus->gain_db() + master.gain_db() + _music->gain_db());
    }
    v = std::round(std::clamp(v, 0.0, 1.0) * 1e6) / 1e6;  // sent with six decimals
    if (std::abs(v - _page_volume) <= PAGE_VOLUME_EPSILON) return;
    _page_volume = v;
    _page->set_volume(v);
}

void GameAudio::toggle_music()
{
    if (_music_bus) _music_bus->set_muted(!_music_bus->muted());
}

void GameAudio::wake()
{
    if (!_web || !_page) return;
    _page->audio_wake(false);
    if (_page->page_visible()) _page->try_play();
}

void GameAudio::shutdown()
{
    _voices.stop_all();
    if (_music) {
        _music->stop();
        _music->clear();
    }
}

}  // namespace audio
