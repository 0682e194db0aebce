// What a player waits for between "SALVAR FOTO" and the saved photo, and its parts:
// decoding a 12 MP camera JPEG, bringing it down to 2048 on its long side, cutting the
// square and scaling it to 512 x 512, and the WebP encoding under the upload limit.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QRadialGradient>

#include "photo_fixtures.h"
#include "platform/lanczos.h"
#include "profile/avatar_editor.h"
#include "profile/avatar_store.h"

namespace {

using profile::AvatarEditor;
using profile::AvatarStore;

// A 4000 x 3000 picture with the detail of a photo: soft shapes under fine grain.
const QByteArray& camera_jpeg()
{
    static const QByteArray bytes = [] {
        QImage img = photo_fixtures::noise(4000, 3000, 21);
        QPainter p(&img);
        p.setOpacity(0.8);
        for (int i = 0; i < 12; ++i) {
            QRadialGradient g(QPointF(300 + i * 300, 400 + (i % 4) * 600), 900);
            g.setColorAt(0, QColor::fromHsv(i * 30, 160, 230));
            g.setColorAt(1, QColor(20, 30, 40, 0));
            p.fillRect(img.rect(), g);
        }
        p.end();
        return photo_fixtures::encode(img, "jpeg", 90);
    }();
    return bytes;
}

void BM_Decode12MpJpeg(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(AvatarStore::decode(camera_jpeg()));
}
BENCHMARK(BM_Decode12MpJpeg)->Unit(benchmark::kMillisecond);

void BM_EncodeWebp512(benchmark::State& state)
{
    const QImage square = AvatarStore::decode(camera_jpeg()).copy(500, 0, 3000, 3000)
                              .scaled(512, 512, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (auto _ : state) benchmark::DoNotOptimize(AvatarStore::encode_webp(square));
}
BENCHMARK(BM_EncodeWebp512)->Unit(benchmark::kMillisecond);

// The whole road as the editor runs it: open (decode, bring down to 2048), then save (cut,
// Lanczos to 512, WebP).
void BM_OpenCropSave12MpJpeg(benchmark::State& state)
{
    QWidget window;
    window.resize(1280, 720);
    AvatarEditor editor(&window);
    qint64 bytes = 0;
    camera_jpeg();
    QObject::connect(&editor, &AvatarEditor::saved,
                     [&](const QImage&, const QByteArray& b) { bytes = b.size(); });
    for (auto _ : state) {
        if (!editor.open_with(camera_jpeg()).isEmpty()) state.SkipWithError("open failed");
        editor.set_zoom(1.3);
        editor.save();
    }
    state.counters["webp_bytes"] = double(bytes);
}
BENCHMARK(BM_OpenCropSave12MpJpeg)->Unit(benchmark::kMillisecond);

// The two halves of the road: opening (decode, bring down to 2048) and saving (cut, Lanczos
// to 512, WebP).
void BM_Open12MpJpeg(benchmark::State& state)
{
    QWidget window;
    window.resize(1280, 720);
    AvatarEditor editor(&window);
    const QByteArray& bytes = camera_jpeg();
    for (auto _ : state)
        if (!editor.open_with(bytes).isEmpty()) state.SkipWithError("open failed");
    state.counters["reduce"] = AvatarEditor::decode_reduction(camera_jpeg());
}
BENCHMARK(BM_Open12MpJpeg)->Unit(benchmark::kMillisecond);

void BM_SaveOpened(benchmark::State& state)
{
    QWidget window;
    window.resize(1280, 720);
    AvatarEditor editor(&window);
    for (auto _ : state) {
        state.PauseTiming();
        if (!editor.open_with(camera_jpeg()).isEmpty()) state.SkipWithError("open failed");
        editor.set_zoom(1.3);
        state.ResumeTiming();
        editor.save();
    }
}
BENCHMARK(BM_SaveOpened)->Unit(benchmark::kMillisecond);

}  // namespace
