#include "platform/lanczos.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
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

// Runs `body(begin, end)` over [0, n) in a few threads when there is enough work: every row
// is computed alone, so the result is the same however the rows are shared out.
template <class F>
void for_rows(int n, double work, F body)
{
    constexpr double MIN_WORK_PER_THREAD = 2e6;  // tap products; below it a thread costs more
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int threads =
        int(std::clamp(work / MIN_WORK_PER_THREAD, 1.0, double(std::min(4u, cores))));
    if (threads <= 1 || n < 2 * threads) {
        body(0, n);
        return;
    }
    std::vector<std::thread> pool;
    const int step = (n + threads - 1) / threads;
    for (int begin = step; begin < n; begin += step)
        pool.emplace_back(body, begin, std::min(n, begin + step));
    body(0, std::min(n, step));
    for (std::thread& t : pool) t.join();
}

// Rounds a clamped, non-negative channel value as std::lround would.
inline int round_channel(float v, int hi)
{
    // Exact in double for any float; below zero both give a value the clamp takes to 0.
    return std::clamp(int(double(v) + 0.5), 0, hi);
}

// The horizontal pass of one source row: its premultiplied channels (b, g, r, a) read into
// `row`, filtered by `cols` into `out` (tw samples of four floats).
void filter_row(const QImage& src, int y, const std::vector<Taps>& cols, std::vector<float>& row,
                float* out)
{
    const int sw = src.width();
    const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < sw; ++x) {
        const QRgb p = line[x];
        row[size_t(x) * 4 + 0] = float(qBlue(p));
        row[size_t(x) * 4 + 1] = float(qGreen(p));
        row[size_t(x) * 4 + 2] = float(qRed(p));
        row[size_t(x) * 4 + 3] = float(qAlpha(p));
    }
    for (size_t x = 0; x < cols.size(); ++x) {
        const Taps& taps = cols[x];
        float acc[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < taps.weights.size(); ++k) {
            const float w = taps.weights[k];
            const float* q = row.data() + size_t(taps.first + int(k)) * 4;
            acc[0] += w * q[0];
            acc[1] += w * q[1];
            acc[2] += w * q[2];
            acc[3] += w * q[3];
        }
        std::copy(acc, acc + 4, out + x * 4);
    }
}

// The vertical pass of one output row from the filtered rows in `mid`, whose first row is
// source row `lo`.
void filter_column(const std::vector<float>& mid, int tw, const Taps& taps, int lo, QRgb* line)
{
    for (int x = 0; x < tw; ++x) {
        float acc[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < taps.weights.size(); ++k) {
            const float w = taps.weights[k];
            const float* q = &mid[(size_t(taps.first + int(k) - lo) * tw + x) * 4];
            acc[0] += w * q[0];
            acc[1] += w * q[1];
            acc[2] += w * q[2];
            acc[3] += w * q[3];
        }
        // The kernel rings: clamp, and keep colour within alpha (valid premultiplied).
        const int a = round_channel(acc[3], 255);
        const int b = round_channel(acc[0], a);
        const int g = round_channel(acc[1], a);
        const int r = round_channel(acc[2], a);
        line[x] = qRgba(r, g, b, a);
    }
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

    // Rows first (sw -> tw), then columns (sh -> th). Each source row is read into
    // premultiplied float channels (b, g, r, a) just before it is filtered.
    const std::vector<Taps> cols = make_taps(sw, tw);
    std::vector<float> mid(size_t(tw) * sh * 4);
    const auto col_taps = double(cols.empty() ? 0 : cols.back().weights.size());
    for_rows(sh, double(sh) * tw * col_taps, [&](int y0, int y1) {
        std::vector<float> row(size_t(sw) * 4);
        for (int y = y0; y < y1; ++y) filter_row(src, y, cols, row, &mid[size_t(y) * tw * 4]);
    });

    const std::vector<Taps> rows = make_taps(sh, th);
    QImage result(tw, th, QImage::Format_ARGB32_Premultiplied);
    // Lines are found from the bits taken once: scanLine() would detach from every thread.
    uchar* const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    const auto row_taps = double(rows.empty() ? 0 : rows.back().weights.size());
    for_rows(th, double(th) * tw * row_taps, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            filter_column(mid, tw, rows[size_t(y)], 0,
                          reinterpret_cast<QRgb*>(bits + stride * y));
    });
    return result;
}

void Lanczos::resize_rows(const QImage& source, QSize size, int y0, int y1, QImage& out)
{
    if (source.isNull() || size.width() < 1 || size.height() < 1) return;
    if (out.size() != size || out.format() != QImage::Format_ARGB32_Premultiplied)
        out = QImage(size, QImage::Format_ARGB32_Premultiplied);
    y0 = std::clamp(y0, 0, size.height());
    y1 = std::clamp(y1, y0, size.height());
    if (y0 == y1) return;
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sw = src.width();
    const int tw = size.width();
    // The same taps and sums as a whole resize, over the source rows these rows read only.
    const std::vector<Taps> cols = make_taps(sw, tw);
    const std::vector<Taps> rows = make_taps(src.height(), size.height());
    int lo = rows[size_t(y0)].first, hi = lo;
    for (int y = y0; y < y1; ++y) {
        lo = std::min(lo, rows[size_t(y)].first);
        hi = std::max(hi, rows[size_t(y)].first + int(rows[size_t(y)].weights.size()));
    }
    std::vector<float> mid(size_t(tw) * size_t(hi - lo) * 4);
    std::vector<float> row(size_t(sw) * 4);
    for (int y = lo; y < hi; ++y) filter_row(src, y, cols, row, &mid[size_t(y - lo) * tw * 4]);
    for (int y = y0; y < y1; ++y)
        filter_column(mid, tw, rows[size_t(y)], lo, reinterpret_cast<QRgb*>(out.scanLine(y)));
}

QImage Lanczos::scaled(const QImage& source, double k)
{
    if (source.isNull()) return {};
    const QSize size(std::max(1, int(std::lround(source.width() * k))),
                     std::max(1, int(std::lround(source.height() * k))));
    return resize(source, size);
}

}  // namespace platform
