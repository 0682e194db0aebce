/*
 * Turns WAV bytes into interleaved 16-bit samples, each object with its own id. The file loader
 * only reads the bytes and passes them on; the parser walks the chunks, checks the format, then
 * converts. Bad input comes back as a failure result with a message.
 */
#include "audio/audio_sample.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace audio {

namespace {

// Atomic, so samples built on different threads still get distinct ids.
std::atomic<uint64_t> next_id{1};

uint32_t le32(const char* p)
{
    // Read as unsigned: a negative char would sign-extend and spoil the higher bytes.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

uint16_t le16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint16_t(u[0] | u[1] << 8);
}

}  // namespace

AudioSample::AudioSample(std::vector<int16_t> frames, int rate, int channels)
    : _data(std::move(frames)), _rate(rate), _channels(channels), _id(next_id++)
{
}

chess::Result<SamplePtr> AudioSample::from_wav_file(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return chess::Result<SamplePtr>::failure("cannot open " + path.toStdString());
    }
    return from_wav_bytes(f.readAll());
}

chess::Result<SamplePtr> AudioSample::from_wav_bytes(const QByteArray& bytes)
{
    using R = chess::Result<SamplePtr>;
    const char* d = bytes.constData();
    const qsizetype n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        return R::failure("not a RIFF/WAVE file");
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const char* data = nullptr;
    qsizetype data_len = 0;
    // Walk the chunks; each is padded to an even length.
    for (qsizetype at = 12; at + 8 <= n;) {
        const uint32_t len = le32(d + at + 4);
        const char* body = d + at + 8;
        // A chunk may declare more bytes than remain, so reads are limited to what the buffer
        // holds.
        const qsizetype avail = std::min<qsizetype>(len, n - at - 8);
        if (std::memcmp(d + at, "fmt ", 4) == 0 && avail >= 16) {
            format = le16(body);
            channels = le16(body + 2);
            rate = int(le32(body + 4));
            bits = le16(body + 14);
            // The first two bytes of the subformat field carry the actual format code.
            if (format == 0xFFFE && avail >= 26) format = le16(body + 24);  // extensible
        } else if (std::memcmp(d + at, "data", 4) == 0) {
            data = body;
            data_len = avail;
        }
        // Steps by the declared length: 5 bytes advance 8 + 5 + 1 = 14. A length past the end
        // finishes the loop.
        at += 8 + qsizetype(len) + (len & 1);
    }
    if (!data || channels < 1 || channels > 2 || rate < 8000 || rate > 192000) {
        return R::failure("missing or unsupported fmt/data chunk");
    }
    std::vector<int16_t> pcm;
    if (format == 1 && bits == 16) {
        // Integer division drops an odd last byte.
        pcm.resize(size_t(data_len / 2));
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(le16(data + 2 * i));
    } else if (format == 3 && bits == 32) {
        pcm.resize(size_t(data_len / 4));
        for (size_t i = 0; i < pcm.size(); ++i) {
            const uint32_t u = le32(data + 4 * i);
            float v;
            std::memcpy(&v, &u, 4);
            // Clamping before scaling keeps loud input in range: 1.5 becomes 32767 and -1.5
            // becomes -32767.
            pcm[i] = int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        }
    } else {
        return R::failure("sample format is neither 16-bit integer nor 32-bit float PCM");
    }
    // Drops an incomplete last frame, so 5 stereo values become 4. The channel check above rules
    // out a zero divisor.
    pcm.resize(pcm.size() - pcm.size() % size_t(channels));
    return SamplePtr(std::make_shared<AudioSample>(std::move(pcm), rate, channels));
}

}  // namespace audio
