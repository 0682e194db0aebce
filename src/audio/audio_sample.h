#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "chess/result.h"

namespace audio {

// A short sound held in memory as 16-bit interleaved PCM, for the effect players: cues must
// start at once and at any offset, which a streamed decoder cannot promise.
class AudioSample {
public:
    AudioSample(std::vector<int16_t> frames, int rate, int channels);

    // Reads a RIFF/WAVE file of 16-bit integer or 32-bit float PCM, mono or stereo.
    static chess::Result<std::shared_ptr<const AudioSample>> from_wav_file(const QString& path);
    static chess::Result<std::shared_ptr<const AudioSample>> from_wav_bytes(const QByteArray& data);

    const std::vector<int16_t>& data() const { return _data; }
    int rate() const { return _rate; }
    int channels() const { return _channels; }
    int64_t frame_count() const { return _channels ? int64_t(_data.size()) / _channels : 0; }
    double duration() const { return _rate ? double(frame_count()) / _rate : 0.0; }
    // A number that names this sample for as long as the program runs.
    uint64_t id() const { return _id; }

private:
    std::vector<int16_t> _data;
    int _rate = 0;
    int _channels = 0;
    uint64_t _id = 0;
};

using SamplePtr = std::shared_ptr<const AudioSample>;

}  // namespace audio
