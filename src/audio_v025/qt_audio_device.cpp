/*
 * Plays effects through one QAudioSink per voice and music through QMediaPlayer. Starting an
 * effect renders the rest of the sound into a byte buffer in the device's format, and the sink
 * then pulls from that buffer by itself. Music is streamed and looped by the player, and its
 * decode errors arrive later through load_failed. Both kinds ask for an output device before
 * playing, and their volume is applied by the Qt outputs, not in the rendered samples.
 */
#include "audio_v025/qt_audio_device.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace audio_v025 {

namespace {

// Qt's FFmpeg backend crashes in its render thread when asked to play with no output (an
// unplugged headset, a sound server that went away): ask first, and stay silent instead.
bool has_output()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

// Takes 44.1 kHz stereo Int16 when the device supports it. Otherwise the device's preferred rate
// and channel count stay, and the sample type is narrowed to the two that render can write, Float
// and Int16.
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

// Renders the sample from `from_pos` into the device format. Pitch and rate conversion are
// one linear-interpolation resample; cues are short, so this costs well under a millisecond.
QByteArray render(const AudioSample& s, double from_pos, double pitch, const QAudioFormat& f)
{
    const int out_ch = std::max(1, f.channelCount());
    // Source frames advanced per output frame: a 22050 Hz sample on a 44100 Hz output gives 0.5 at
    // pitch 1, and 1.0 at pitch 2, which halves its length.
    const double step = double(s.rate()) * pitch / double(f.sampleRate());
    const int64_t frames = s.frame_count();
    double pos = std::max(0.0, from_pos) * s.rate();
    // An empty sample, a pitch of zero or less, or a start at or past the end gives no bytes,
    // which start takes as nothing to play.
    if (step <= 0.0 || pos >= double(frames)) return {};
    // Rounding down keeps the last read position inside the sample: 100 frames at step 0.75 give
    // 133 output frames, the last read at 99.
    const auto out_frames = int64_t((double(frames) - pos) / step);
    const bool is_float = f.sampleFormat() == QAudioFormat::Float;
    QByteArray out(qsizetype(out_frames * out_ch * (is_float ? 4 : 2)), Qt::Uninitialized);
    char* w = out.data();
    const auto& d = s.data();
    const int in_ch = s.channels();
    for (int64_t i = 0; i < out_frames; ++i, pos += step) {
        const auto i0 = int64_t(pos);
        // The last source frame has no successor and is blended with itself.
        const int64_t i1 = std::min(i0 + 1, frames - 1);
        const double t = pos - double(i0);
        for (int c = 0; c < out_ch; ++c) {
            // Extra output channels repeat the last source channel, so a mono cue is heard on both
            // sides.
            const int src_c = std::min(c, in_ch - 1);
            const double v = (1.0 - t) * d[size_t(i0 * in_ch + src_c)] +
                             t * d[size_t(i1 * in_ch + src_c)];
            if (is_float) {
                const float fv = float(v / 32768.0);
                std::memcpy(w, &fv, 4);
                w += 4;
            } else {
                // Interpolation stays between its two source values, so it adds no overflow of its
                // own.
                const auto iv = int16_t(std::lround(v));
                std::memcpy(w, &iv, 2);
                w += 2;
            }
        }
    }
    // Starting inside a sound would jump from silence to its current level: ramp in.
    if (from_pos > 0.0) {
        // Three milliseconds, or 132 frames at 44100 Hz, and fewer when less sound than that is
        // left.
        const qsizetype ramp = std::min<qsizetype>(out_frames, f.sampleRate() * 3 / 1000);
        for (qsizetype i = 0; i < ramp; ++i) {
            const double g = double(i) / double(ramp);
            for (int c = 0; c < out_ch; ++c) {
                const qsizetype k = i * out_ch + c;
                if (is_float) {
                    float v;
                    std::memcpy(&v, out.data() + 4 * k, 4);
                    v = float(v * g);
                    std::memcpy(out.data() + 4 * k, &v, 4);
                } else {
                    int16_t v;
                    std::memcpy(&v, out.data() + 2 * k, 2);
                    v = int16_t(std::lround(v * g));
                    std::memcpy(out.data() + 2 * k, &v, 2);
                }
            }
        }
    }
    return out;
}

class QtEffectSink : public EffectSink {
public:
    QtEffectSink()
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        _format = output_format(device);
        // The sink is bound to this format, so render must write the same one.
        _sink = std::make_unique<QAudioSink>(device, _format);
    }
    ~QtEffectSink() override { stop(); }

    void start(const SamplePtr& sample, double from_pos, double pitch, double volume) override
    {
        // Must come before setData, which QBuffer ignores while it is open.
        stop();
        if (!sample || !has_output()) return;
        _buffer.setData(render(*sample, from_pos, pitch, _format));
        if (_buffer.data().isEmpty()) return;
        _buffer.open(QIODevice::ReadOnly);
        _sink->setVolume(float(volume));
        // The sink reads from the buffer while it plays, so the buffer is a member and not a
        // local.
        _sink->start(&_buffer);
    }
    void set_volume(double volume) override { _sink->setVolume(float(volume)); }
    void stop() override
    {
        // The sink stops first so that it is no longer reading when the buffer closes.
        _sink->stop();
        _buffer.close();
    }
    // A sink that has run out of data goes idle, so a finished sound counts as not playing.
    bool playing() const override { return _sink->state() == QAudio::ActiveState; }

private:
    QAudioFormat _format;
    QBuffer _buffer;
    // Declared after the buffer, so it is destroyed before the data it reads from.
    std::unique_ptr<QAudioSink> _sink;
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
        // Catches what can be known at once; a file with undecodable content passes here and is
        // reported through _fail.
        if (!info.isFile() || !info.isReadable() || info.size() == 0) return false;
        _path = path;
        // Path and flag are set before setSource, so a failure it raises is reported for the new
        // file.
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
        // With the path empty, _fail drops signals raised while the source is being unset.
        _path.clear();
        _player.setSource(QUrl());
    }
    void set_volume(double volume) override { _output.setVolume(float(volume)); }
    bool playing() const override
    {
        return _player.playbackState() == QMediaPlayer::PlayingState;
    }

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
    return std::make_unique<QtEffectSink>();
}

std::unique_ptr<MusicSink> QtAudioDevice::make_music_sink()
{
    return std::make_unique<QtMusicSink>();
}

}  // namespace audio_v025
