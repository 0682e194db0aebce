/*
 * Encodes sample buffers as WAV or Ogg Vorbis files. Both writers assemble the complete file in
 * memory and pass it to one shared helper, whose result they return, so the disk is not touched
 * until encoding is done. Dither seed and stream serial are fixed, so neither varies between runs.
 */
#include "writers.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace soundgen {

namespace {

// Appends the low n bytes of v, lowest first whatever the host's byte order: v = 16, n = 4 gives
// 10 00 00 00 in hex. n may be at most 4.
void put(std::vector<unsigned char>& b, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}

bool write_file(const std::string& path, const unsigned char* data, size_t n)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, n, f) == n;
    // fclose comes first so the file is closed even after a short write; it also flushes buffered
    // bytes, so it can fail by itself.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool write_wav(const std::string& path, const Mono& m)
{
    std::vector<unsigned char> b;
    const auto data_len = uint32_t(m.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts everything after this field: 1000 samples give data_len 2000, size 2036 and a
    // 2044-byte file.
    put(b, 36 + data_len, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(b, 16, 4);
    put(b, 1, 2);  // PCM
    put(b, 1, 2);  // mono
    put(b, RATE, 4);
    put(b, RATE * 2, 4);
    put(b, 2, 2);
    put(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(b, data_len, 4);
    Rng rng(7);
    for (float v : m) {
        const double d = (rng.uniform() - rng.uniform()) / 32768.0;  // TPDF dither
        // The top stops one step below 1.0, because 32768 would wrap to -32768 in 16 bits.
        const double x = std::clamp(double(v) + d, -1.0, 32767.0 / 32768.0);
        put(b, uint32_t(int32_t(std::lround(x * 32768.0))) & 0xffff, 2);
    }
    return write_file(path, b.data(), b.size());
}

bool write_ogg(const std::string& path, const Stereo& s, float quality)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, RATE, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "veldor soundgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x56454c44);

    std::vector<unsigned char> out;
    // A page only points into the stream's buffers, so its bytes are copied before the next libogg
    // call.
    auto flush_page = [&](ogg_page& og) {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, header_comm, header_code;
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comm);
    ogg_stream_packetin(&os, &header_code);
    // Flushing forces the headers out, so audio starts on a fresh page.
    ogg_page og;
    while (ogg_stream_flush(&os, &og) != 0) flush_page(og);

    const size_t chunk = 4096;
    bool eos = false;
    bool ended = false;
    for (size_t at = 0; !eos;) {
        // 10000 frames go in as 4096, 4096 and 1808; the following 0 tells the encoder the input
        // has ended.
        const size_t n = std::min(chunk, s.size() - at);
        if (n == 0) {
            if (ended) break;  // every block is out; a missing end page cannot loop us
            ended = true;
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buf[0], s.l.data() + at, n * sizeof(float));
            std::memcpy(buf[1], s.r.data() + at, n * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            at += n;
        }
        // One chunk may yield no block or several, so drain before feeding more.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    flush_page(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return write_file(path, out.data(), out.size());
}

}  // namespace soundgen
