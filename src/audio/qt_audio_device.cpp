#include "audio/qt_audio_device.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace audio {

namespace {

// Qt's FFmpeg backend crashes in its render thread when asked to play with no output (an
// unplugged headset, a sound server that went away): ask first, and stay silent instead.
bool has_output()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

QAudioFormat output_format(const QAudioDevice& device)
{
    QAudioFormat f;
    f.setSampleRate(44100);
    f.setChannelCount(2);
    f.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(f)) return f;
    QAudioFormat p = device.preferredFormat();
    if (p.sampleFormat() != QAudioFormat::Float) p.setSampleFormat(QAudioFormat::Int16);
    return p;
}

// Renders the sample from `from_pos` as interleaved floats at the output's rate and channel
// count. Pitch and rate conversion are one linear-interpolation resample; cues are short, so
// this costs well under a millisecond.
std::vector<float> render(const AudioSample& s, double from_pos, double pitch, int rate, int out_ch)
{
    const double step = double(s.rate()) * pitch / double(rate);
    const int64_t frames = s.frame_count();
    double pos = std::max(0.0, from_pos) * s.rate();
    if (step <= 0.0 || pos >= double(frames)) return {};
    const auto out_frames = int64_t((double(frames) - pos) / step);
    std::vector<float> out(size_t(out_frames * out_ch));
    const auto& d = s.data();
    const int in_ch = s.channels();
    for (int64_t i = 0; i < out_frames; ++i, pos += step) {
        const auto i0 = int64_t(pos);
        const int64_t i1 = std::min(i0 + 1, frames - 1);
        const double t = pos - double(i0);
        for (int c = 0; c < out_ch; ++c) {
            const int src_c = std::min(c, in_ch - 1);
            const double v =
                (1.0 - t) * d[size_t(i0 * in_ch + src_c)] + t * d[size_t(i1 * in_ch + src_c)];
            out[size_t(i * out_ch + c)] = float(v / 32768.0);
        }
    }
    // Starting inside a sound would jump from silence to its current level: ramp in.
    if (from_pos > 0.0) {
        const int64_t ramp = std::min<int64_t>(out_frames, rate * 3 / 1000);
        for (int64_t i = 0; i < ramp; ++i) {
            for (int c = 0; c < out_ch; ++c) out[size_t(i * out_ch + c)] *= float(i) / float(ramp);
        }
    }
    return out;
}

}  // namespace

// All effect voices mixed into one output stream that never stops. Qt 6.4's sinks lose the
// sound of every other start when a stream is stopped and started again, and the first start
// of a new stream while it connects; a stream that runs from the first voice on, fed silence
// between cues, has neither problem and starts a cue within one short buffer.
class EffectMixer : public QObject {
public:
    EffectMixer()
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        _format = output_format(device);
        if (!has_output()) return;  // silent: voices keep their state, nothing is written
        _sink = std::make_unique<QAudioSink>(device, _format);
        _sink->setBufferSize(_format.bytesForDuration(BUFFER_US));  // the latency of a cue
        _out = _sink->start();
        _pump.setInterval(PUMP_MS);
        connect(&_pump, &QTimer::timeout, this, &EffectMixer::_fill);
        _pump.start();
    }
    ~EffectMixer() override
    {
        if (_sink) _sink->stop();
    }

    int add_voice()
    {
        _voices.emplace_back();
        return int(_voices.size()) - 1;
    }
    void start(int v, const SamplePtr& sample, double from_pos, double pitch, double volume)
    {
        Voice& voice = _voices[size_t(v)];
        _cut(voice);
        if (!_sink) return;
        voice.pcm = render(*sample, from_pos, pitch, _format.sampleRate(), _format.channelCount());
        voice.at = 0;
        voice.volume = float(volume);
        _fill();
    }
    void set_volume(int v, double volume) { _voices[size_t(v)].volume = float(volume); }
    void stop(int v) { _cut(_voices[size_t(v)]); }
    bool playing(int v) const
    {
        const Voice& voice = _voices[size_t(v)];
        return voice.at < voice.pcm.size();
    }

private:
    static constexpr int BUFFER_US = 40000;
    static constexpr int PUMP_MS = 10;

    static constexpr int CUT_US = 6000;

    struct Voice {
        std::vector<float> pcm;
        size_t at = 0;
        float volume = 0.0f;
        std::vector<float> tail;  // the last moments of a cut-off sound, fading out
        size_t tail_at = 0;
    };

    // A sound that is cut off fades out over a few milliseconds instead of stopping on a jump.
    void _cut(Voice& v)
    {
        const size_t ch = size_t(_format.channelCount());
        if (ch == 0) {  // no output: nothing was ever rendered
            v.pcm.clear();
            return;
        }
        const size_t left = v.pcm.size() - std::min(v.at, v.pcm.size());
        const size_t frames = std::min(left / ch, size_t(_format.framesForDuration(CUT_US)));
        v.tail.assign(frames * ch, 0.0f);
        for (size_t f = 0; f < frames; ++f) {
            const float g = v.volume * (1.0f - float(f) / float(frames));
            for (size_t c = 0; c < ch; ++c) v.tail[f * ch + c] = v.pcm[v.at + f * ch + c] * g;
        }
        v.tail_at = 0;
        v.pcm.clear();
        v.at = 0;
    }

    // Writes as much as the sink takes: the voices mixed, silence where none sounds.
    void _fill()
    {
        if (!_out || _sink->state() == QAudio::StoppedState) return;
        const int frame_bytes = _format.bytesPerFrame();
        const qsizetype free_bytes = _sink->bytesFree() / frame_bytes * frame_bytes;
        if (free_bytes <= 0) return;
        const bool is_float = _format.sampleFormat() == QAudioFormat::Float;
        const size_t n = size_t(free_bytes / (is_float ? 4 : 2));
        _mix.assign(n, 0.0f);
        for (Voice& v : _voices) {
            const size_t k = std::min(n, v.pcm.size() - std::min(v.at, v.pcm.size()));
            for (size_t i = 0; i < k; ++i) _mix[i] += v.pcm[v.at + i] * v.volume;
            v.at += k;
            const size_t t = std::min(n, v.tail.size() - std::min(v.tail_at, v.tail.size()));
            for (size_t i = 0; i < t; ++i) _mix[i] += v.tail[v.tail_at + i];
            v.tail_at += t;
        }
        _bytes.resize(free_bytes);
        for (size_t i = 0; i < n; ++i) {
            const float x = std::clamp(_mix[i], -1.0f, 1.0f);
            if (is_float) {
                std::memcpy(_bytes.data() + 4 * i, &x, 4);
            } else {
                const auto v = int16_t(std::lround(x * 32767.0f));
                std::memcpy(_bytes.data() + 2 * i, &v, 2);
            }
        }
        _out->write(_bytes);
    }

    QAudioFormat _format;
    std::unique_ptr<QAudioSink> _sink;
    QIODevice* _out = nullptr;  // owned by the sink
    QTimer _pump;
    std::vector<Voice> _voices;
    std::vector<float> _mix;
    QByteArray _bytes;
};

namespace {

class QtEffectSink : public EffectSink {
public:
    explicit QtEffectSink(std::shared_ptr<EffectMixer> mixer)
        : _mixer(std::move(mixer)), _voice(_mixer->add_voice())
    {
    }
    ~QtEffectSink() override { stop(); }

    void start(const SamplePtr& sample, double from_pos, double pitch, double volume) override
    {
        if (!sample || !has_output()) {
            stop();
            return;
        }
        _mixer->start(_voice, sample, from_pos, pitch, volume);
    }
    void set_volume(double volume) override { _mixer->set_volume(_voice, volume); }
    void stop() override { _mixer->stop(_voice); }
    bool playing() const override { return _mixer->playing(_voice); }

private:
    std::shared_ptr<EffectMixer> _mixer;
    int _voice;
};

class QtMusicSink : public MusicSink {
public:
    QtMusicSink()
    {
        _player.setAudioOutput(&_output);
        _player.setLoops(QMediaPlayer::Infinite);
        QObject::connect(&_player, &QMediaPlayer::errorOccurred, this,
                         [this](QMediaPlayer::Error, const QString&) { _fail(); });
        QObject::connect(&_player, &QMediaPlayer::mediaStatusChanged, this,
                         [this](QMediaPlayer::MediaStatus s) {
                             if (s == QMediaPlayer::InvalidMedia) _fail();
                         });
    }

    bool load(const QString& path) override
    {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable() || info.size() == 0) return false;
        _path = path;
        _reported = false;
        _player.setSource(QUrl::fromLocalFile(path));
        return true;
    }
    void play() override
    {
        if (has_output()) _player.play();
    }
    void stop() override { _player.stop(); }
    void clear() override
    {
        _player.stop();
        _path.clear();
        _player.setSource(QUrl());
    }
    void set_volume(double volume) override { _output.setVolume(float(volume)); }
    bool playing() const override { return _player.playbackState() == QMediaPlayer::PlayingState; }

private:
    // A decoder may raise both an error and an invalid status: report the file once.
    void _fail()
    {
        if (_path.isEmpty() || _reported) return;
        _reported = true;
        emit load_failed(_path);
    }

    QAudioOutput _output;  // before the player, which refers to it until destroyed
    QMediaPlayer _player;
    QString _path;
    bool _reported = false;
};

}  // namespace

void QtAudioDevice::prefer_ffmpeg()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

std::unique_ptr<EffectSink> QtAudioDevice::make_effect_sink()
{
    if (!_mixer) _mixer = std::make_shared<EffectMixer>();
    return std::make_unique<QtEffectSink>(_mixer);
}

std::unique_ptr<MusicSink> QtAudioDevice::make_music_sink()
{
    return std::make_unique<QtMusicSink>();
}

}  // namespace audio
