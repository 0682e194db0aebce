/*
 * Builds small WAV files in memory and checks what the reader makes of them. The helpers write
 * little-endian numbers, and wav() joins them into a header, an optional foreign chunk, the format
 * and the data. Accepted input ends as interleaved 16-bit samples, whatever its source format;
 * unsuitable input comes back as a failed result.
 */
#include "audio/audio_sample.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>

namespace audio {
namespace {

// Low byte first: -1000 is 0xFC18 in 16 bits and is stored as 18 FC.
void put16(QByteArray& b, int v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void put32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff));
}

QByteArray wav(int format, int channels, int bits, const QByteArray& data, bool extra_chunk)
{
    QByteArray b("RIFF");
    // The overall RIFF size is left at zero, so these tests also require a reader that does not
    // depend on it.
    put32(b, 0);
    b.append("WAVE");
    if (extra_chunk) {
        b.append("LIST");
        // The size counts the three data bytes without the padding byte; a reader that skips just
        // three would look for the next chunk one byte early.
        put32(b, 3);
        b.append("abc");
        b.append('\0');  // odd chunks are padded
    }
    b.append("fmt ");
    put32(b, 16);
    put16(b, format);
    put16(b, channels);
    put32(b, 22050);
    put32(b, uint32_t(22050 * channels * bits / 8));
    put16(b, channels * bits / 8);
    put16(b, bits);
    b.append("data");
    put32(b, uint32_t(data.size()));
    b.append(data);
    return b;
}

TEST(AudioSample, ReadsSixteenBitStereoPastOtherChunks)
{
    QByteArray pcm;
    for (int v : {1000, -1000, 32767, -32768}) put16(pcm, v);
    auto s = AudioSample::from_wav_bytes(wav(1, 2, 16, pcm, true));
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s.value()->rate(), 22050);
    EXPECT_EQ(s.value()->channels(), 2);
    // A frame holds one sample per channel, so four values in stereo make two frames.
    EXPECT_EQ(s.value()->frame_count(), 2);
    EXPECT_EQ(s.value()->data(), (std::vector<int16_t>{1000, -1000, 32767, -32768}));
}

TEST(AudioSample, ReadsFloatAndClampsOverload)
{
    QByteArray pcm;
    for (float f : {0.5f, -2.0f}) {
        uint32_t u;
        // Copies the bit pattern of the float; a cast would convert the number instead.
        std::memcpy(&u, &f, 4);
        put32(pcm, u);
    }
    auto s = AudioSample::from_wav_bytes(wav(3, 1, 32, pcm, false));
    ASSERT_TRUE(s) << s.error();
    // 0.5 x 32767 = 16383.5 is rounded to 16384, and -2.0 is first limited to -1.0, which gives
    // -32767 and not -32768.
    EXPECT_EQ(s.value()->data(), (std::vector<int16_t>{16384, -32767}));
}

TEST(AudioSample, RefusesWhatItCannotPlay)
{
    EXPECT_FALSE(AudioSample::from_wav_bytes(QByteArray("OggS not a wave file")));
    EXPECT_FALSE(AudioSample::from_wav_bytes(wav(1, 1, 8, QByteArray(10, 'x'), false)));
    QByteArray cut = wav(1, 1, 16, QByteArray(10, 'x'), false);
    // The format data spans bytes 20 to 36, so the cut falls inside it.
    cut.truncate(30);  // no data chunk
    EXPECT_FALSE(AudioSample::from_wav_bytes(cut));
    EXPECT_FALSE(AudioSample::from_wav_file(QStringLiteral("no/such/file.wav")));
}

}  // namespace
}  // namespace audio
