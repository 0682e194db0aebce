/*
 * Runs the match countdown as a function of elapsed time. Each clock tick adds to `_t`, and
 * `_show_frame` derives the step, picture size, opacity and shade from it and stores them for the
 * next paint. A sound is started only when the step changes. At the end the countdown stops
 * itself, signals, and schedules its own deletion.
 */
#include "ui_kit/countdown.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "audio/audio_sample.h"
#include "audio/sound_catalog.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ui_kit/mode_sound.h"

namespace ui_kit {

namespace {

// A stand-in picture when the packaged one is missing: a gold figure with a dark outline.
QImage painted_step(int step)
{
    // The last step draws its own wording, not its `SEQ` entry, and gets a wide image instead of a
    // tall one.
    const bool go = step == 3;
    QImage image(go ? QSize(1200, 420) : QSize(520, 620), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QString text = go ? QStringLiteral("VAI COMEÇAR!") : QString::fromUtf8(Countdown::SEQ[step]);
    QFont font = platform::Fonts::title_font(go ? 150 : 480);
    font.setPixelSize(go ? 150 : 480);
    QPainterPath path;
    const QFontMetricsF m(font);
    path.addText(QPointF((image.width() - m.horizontalAdvance(text)) / 2,
                         (image.height() + m.ascent() - m.descent()) / 2),
                 font, text);
    p.setPen(QPen(QColor(0x1a0e04), 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The dark stroke goes down first and the gold fill then covers its inner half, leaving about
    // 11 px of outline.
    p.drawPath(path);
    QLinearGradient gold(0, 0, 0, image.height());
    gold.setColorAt(0.0, QColor(0xffe9a8));
    gold.setColorAt(0.5, QColor(0xf2c66d));
    gold.setColorAt(1.0, QColor(0xb07a26));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(path);
    return image;
}

audio::SamplePtr step_sound()
{
    // Resolved once per process. A failed lookup or load is remembered as a null sample and not
    // tried again.
    static const audio::SamplePtr sample = [] {
        const QString file = audio::SoundCatalog::file_for(QString::fromUtf8(Countdown::STEP_SFX));
        const QString path = platform::AssetLocator().path(file);
        if (path.isEmpty()) return audio::SamplePtr();
        auto loaded = audio::AudioSample::from_wav_file(path);
        return loaded ? *loaded : audio::SamplePtr();
    }();
    return sample;
}

}  // namespace

bool Countdown::enabled()
{
    const QString value = qEnvironmentVariable(ENV);
    if (value == QLatin1String("0")) return false;
    if (value == QLatin1String("1")) return true;
    // With no application object, or one without a GUI, the cast gives null and the countdown is
    // off.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

Countdown* Countdown::play(QWidget* parent, QObject* stage, platform::FrameClock* clock)
{
    if (!enabled() || !parent) return nullptr;
    auto* countdown = new Countdown(parent, stage);
    // Without a clock nothing advances the countdown unless the caller calls `tick`. Qt drops the
    // connection when the countdown is destroyed.
    if (clock) connect(clock, &platform::FrameClock::ticked, countdown, &Countdown::tick);
    return countdown;
}

const QImage& Countdown::picture(int step)
{
    // The first call loads all four pictures, whichever step is asked for, and later calls reuse
    // them. A file that exists but fails to load also falls back to the painted picture.
    static const std::array<QImage, 4> pictures = [] {
        std::array<QImage, 4> out;
        const platform::AssetLocator assets;
        for (int i = 0; i < 4; ++i) {
            const QString path = assets.path(QString::fromUtf8(ART[i]));
            if (!path.isEmpty()) out[i].load(path);
            if (out[i].isNull()) out[i] = painted_step(i);
        }
        return out;
    }();
    return pictures[std::clamp(step, 0, 3)];
}

Countdown::Countdown(QWidget* parent, QObject* stage)
    : CanvasLayer(platform::LAYER_MATCH_COUNTDOWN, parent, Input::Block), _stage(stage)
{
    setObjectName(QString::fromUtf8(NODE_NAME));
    show();
    raise();
    CanvasLayer::restack(parent);
    // Shows step 0 and starts its sound during construction, before `play` returns. Picture and
    // shade still have zero opacity at this moment.
    _show_frame(0.0);
}

void Countdown::tick(double delta)
{
    if (!_running) return;
    _t += delta;
    if (_t >= TOTAL) {
        // Cleared before the signal, so slots already see `running` as false, and ticks that
        // arrive before the deferred deletion do nothing.
        _running = false;
        emit finished();
        deleteLater();
        return;
    }
    _show_frame(_t);
}

void Countdown::_play_tick(int step)
{
    // Counts steps even without a stage or after the stage is destroyed, when no sound is played.
    ++_ticks;
    if (!_stage) return;
    const bool go = step == 3;
    ui_kit::ModeSound::play(_stage, step_sound(), go ? GO_DB : DIGIT_DB, go ? GO_PITCH : 1.0);
}

void Countdown::_show_frame(double tt)
{
    // The cap is needed because the last step outlasts STEP: at 3.6 s the division gives 4, which
    // becomes step 3 with 1.05 s elapsed in it. At 2.0 s it is step 2, 0.3 s in.
    const int i = std::min(3, int(std::floor(tt / STEP)));
    const double lt = tt - i * STEP;
    const double d = i < 3 ? STEP : GO;
    _step = i;
    // One long frame can jump over steps; only the step it lands on gets a sound.
    if (i != _last) {
        _last = i;
        _play_tick(i);
    }
    const QSizeF vs(size());
    const bool portrait = vs.height() > vs.width();
    QSizeF box;
    if (i < 3) {
        box = QSizeF(vs.width() * (portrait ? 0.86 : 0.5), vs.height() * (portrait ? 0.42 : 0.56));
    } else {
        box = QSizeF(vs.width() * (portrait ? 0.94 : 0.62), vs.height() * (portrait ? 0.48 : 0.62));
    }
    const double a = std::clamp(lt / 0.14, 0.0, 1.0);
    const double b = std::clamp((d - lt) / 0.18, 0.0, 1.0);
    // The picture starts at 1.32 times its box, settles to 1.0 within 0.14 s and shrinks to 0.92
    // over the last 0.18 s of the step. At 0.07 s `a` is 0.5, giving scale 1.08 and opacity 0.5.
    _pic_scale = 1 + 0.32 * (1 - a) * (1 - a) - 0.08 * (1 - b);
    _pic_alpha = std::min(a, b);
    const QSizeF shown = box * _pic_scale;
    _pic_rect = QRectF(QPointF((vs.width() - shown.width()) / 2, (vs.height() - shown.height()) / 2),
                       shown);
    // Uses the total time, not the step's, so the shade fades in and out once and holds steady
    // between digits.
    _shade_alpha = SHADE_MAX * std::min(std::clamp(tt / 0.25, 0.0, 1.0),
                                        std::clamp((TOTAL - tt) / 0.35, 0.0, 1.0));
    update();
}

void Countdown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Drawn before the painter's opacity is changed, so the picture's fade does not touch the
    // shade.
    p.fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * _shade_alpha))));
    const QImage& image = picture(_step);
    if (image.isNull() || _pic_rect.isEmpty()) return;
    // Kept at its aspect, centred in its box.
    const QSizeF fitted = QSizeF(image.size()).scaled(_pic_rect.size(), Qt::KeepAspectRatio);
    // A 520x620 picture in a 640x403 box is drawn about 338x403.
    const QRectF target(_pic_rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2),
                        fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(_pic_alpha);
    p.drawImage(target, image);
}

}  // namespace ui_kit
