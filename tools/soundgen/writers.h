#pragma once

#include <string>

#include "dsp.h"

namespace soundgen {

// 16-bit PCM WAV, dithered. False when the file cannot be written.
bool write_wav(const std::string& path, const Mono& m);
// Ogg Vorbis (VBR, `quality` -0.1..1) of a stereo loop.
bool write_ogg(const std::string& path, const Stereo& s, float quality);

}  // namespace soundgen
