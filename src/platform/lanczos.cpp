#include "platform/lanczos.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

namespace {

// Taps of one output sample along one axis: the first source index and normalised weights.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

// 1. The source position of an output sample's centre is (i + 0.5) * ratio - 0.5.
// 2. Shrinking widens the kernel by the ratio, so every source pixel is counted.
// 3. Taps past the border are left out and the rest renormalised: edges keep their level.
std::vector<Taps> make_taps(int source_len, int target_len)
{
    const double ratio = double(source_len) / double(target_len);
    const double widen = std::max(1.0, ratio);
    const double support = Lanczos::A * widen;
    std::vector<Taps> all(static_cast<size_t>(target_len));
    for (int i = 0; i < target_len; ++i) {
        const double centre = (i + 0.5) * ratio - 0.5;
        const int lo = std::max(0, int(std::ceil(centre - support)));
        const int hi = std::min(source_len - 1, int(std::floor(centre + support)));
        Taps& taps = all[size_t(i)];
        taps.first = lo;
        double sum = 0.0;
        for (int s = lo; s <= hi; ++s) {
            const double w = Lanczos::kernel((s - centre) / widen);
            taps.weights.push_back(float(w));
            sum += w;
        }
        if (taps.weights.empty() || std::abs(sum) < 1e-9) {
            // Cannot happen for sane sizes; fall back to the nearest pixel.
            taps.first = std::clamp(int(std::lround(centre)), 0, source_len - 1);
            taps.weights.assign(1, 1.0f);
            continue;
        }
        for (float& w : taps.weights) w = float(w / sum);
    }
    return all;
}

}  // namespace

double Lanczos::kernel(double x)
{
    x = std::abs(x);
    if (x < 1e-9) return 1.0;
    if (x >= A) return 0.0;
    const double px = std::numbers::pi * x;
    return A * std::sin(px) * std::sin(px / A) / (px * px);
}

QImage Lanczos::resize(const QImage& source, QSize size)
{
    if (source.isNull() || size.width() < 1 || size.height() < 1) return {};
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sw = src.width();
    const int sh = src.height();
    const int tw = size.width();
    const int th = size.height();

    // Premultiplied channels as floats, four per pixel, in the order b, g, r, a.
    std::vector<float> in(size_t(sw) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        float* out = &in[size_t(y) * sw * 4];
        for (int x = 0; x < sw; ++x) {
            const QRgb p = line[x];
            out[x * 4 + 0] = float(qBlue(p));
            out[x * 4 + 1] = float(qGreen(p));
            out[x * 4 + 2] = float(qRed(p));
            out[x * 4 + 3] = float(qAlpha(p));
        }
    }

    // Rows first (sw -> tw), then columns (sh -> th).
    const std::vector<Taps> cols = make_taps(sw, tw);
    std::vector<float> mid(size_t(tw) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const float* row = &in[size_t(y) * sw * 4];
        float* out = &mid[size_t(y) * tw * 4];
        for (int x = 0; x < tw; ++x) {
            const Taps& taps = cols[size_t(x)];
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < taps.weights.size(); ++k) {
                const float w = taps.weights[k];
                const float* p = row + size_t(taps.first + int(k)) * 4;
                acc[0] += w * p[0];
                acc[1] += w * p[1];
                acc[2] += w * p[2];
                acc[3] += w * p[3];
            }
            std::copy(acc, acc + 4, out + x * 4);
        }
    }

    const std::vector<Taps> rows = make_taps(sh, th);
    QImage result(tw, th, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < th; ++y) {
        const Taps& taps = rows[size_t(y)];
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < tw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < taps.weights.size(); ++k) {
                const float w = taps.weights[k];
                const float* p = &mid[(size_t(taps.first + int(k)) * tw + x) * 4];
                acc[0] += w * p[0];
                acc[1] += w * p[1];
                acc[2] += w * p[2];
                acc[3] += w * p[3];
            }
            // The kernel rings: clamp, and keep colour within alpha (valid premultiplied).
            const int a = std::clamp(int(std::lround(acc[3])), 0, 255);
            const int b = std::clamp(int(std::lround(acc[0])), 0, a);
            const int g = std::clamp(int(std::lround(acc[1])), 0, a);
            const int r = std::clamp(int(std::lround(acc[2])), 0, a);
            line[x] = qRgba(r, g, b, a);
        }
    }
    return result;
}

QImage Lanczos::scaled(const QImage& source, double k)
{
    if (source.isNull()) return {};
    const QSize size(std::max(1, int(std::lround(source.width() * k))),
                     std::max(1, int(std::lround(source.height() * k))));
    return resize(source, size);
}

}  // namespace platform
