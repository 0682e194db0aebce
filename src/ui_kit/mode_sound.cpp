/*
 * Connects the modes to the game's audio, mute settings and volume popover, and paints the sound
 * icons. Sound calls look up the audio node afresh each time and reach it through ModeAudio,
 * directly or by way of a short-lived adapter, so no pointer to it is kept here. Mute calls cast
 * the hub to SoundSettings. The popover's pointer is held in a mark on the hub, and destruction
 * signals keep the two from outliving each other's use. glyph and release_fonts stand apart and
 * use no stage or hub.
 */
#include "ui_kit/mode_sound.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

#include "audio/game_audio.h"
#include "platform/node_marks.h"
#include "ui_kit/mode_audio.h"
#include "ui_kit/sound_settings.h"
#include "ui_kit/volume_popover.h"

namespace ui_kit {

namespace {

// The game audio seen through the small interface the mode sounds use.
class GameAudioAsModeAudio : public ModeAudio {
public:
    // Borrows the pointer without owning it.
    explicit GameAudioAsModeAudio(audio::GameAudio* audio) : _audio(audio) {}
    void set_music_override(const QString& path) override { _audio->set_music_override(path); }
    void play_stream(const audio::SamplePtr& stream, double db, double pitch,
                     double from_pos) override
    {
        _audio->play_stream(stream, db, pitch, from_pos);
    }
    void release_mode_samples() override { _audio->release_mode_samples(); }

private:
    audio::GameAudio* _audio;
};

// Runs `call` on the stage's audio node. For audio::GameAudio the adapter lives on the stack, so
// `call` must not keep the reference it gets. If the node is missing or of neither kind, `call` is
// not run.
template <typename Call>
void with_audio(const QObject* stage, Call call)
{
    QObject* node = ModeSound::audio(stage);
    if (!node) return;
    if (auto* game = qobject_cast<audio::GameAudio*>(node)) {
        GameAudioAsModeAudio adapter(game);
        call(adapter);
        return;
    }
    if (auto* other = dynamic_cast<ModeAudio*>(node)) call(*other);
}

}  // namespace

QObject* ModeSound::audio(const QObject* stage)
{
    if (!stage) return nullptr;
    // The search stops at direct children, so an object of the same name deeper in the tree is not
    // picked up.
    return stage->findChild<QObject*>(QString::fromUtf8(AUDIO_NAME), Qt::FindDirectChildrenOnly);
}

ModeAudio* ModeSound::_mode_audio(const QObject* stage)
{
    return dynamic_cast<ModeAudio*>(audio(stage));
}

SoundSettings* ModeSound::_settings(const QWidget* hub)
{
    // The const_cast lets the const queries and the toggles share one lookup. A null hub, or one
    // without SoundSettings, gives null: it then reads as not muted and toggles do nothing.
    return dynamic_cast<SoundSettings*>(const_cast<QWidget*>(hub));
}

void ModeSound::music_on(const QObject* stage, const QString& path)
{
    with_audio(stage, [&](ModeAudio& a) { a.set_music_override(path); });
}

void ModeSound::music_off(const QObject* stage)
{
    with_audio(stage, [](ModeAudio& a) { a.set_music_override(QString()); });
}

void ModeSound::play(const QObject* stage, const audio::SamplePtr& stream, double db,
                     double pitch, double from_pos)
{
    if (!stream) return;
    with_audio(stage, [&](ModeAudio& a) { a.play_stream(stream, db, pitch, from_pos); });
}

void ModeSound::release_samples(const QObject* stage)
{
    with_audio(stage, [](ModeAudio& a) { a.release_mode_samples(); });
}

bool ModeSound::music_muted(const QWidget* hub)
{
    const SoundSettings* s = _settings(hub);
    return s && s->music_muted();
}

bool ModeSound::effects_muted(const QWidget* hub)
{
    const SoundSettings* s = _settings(hub);
    return s && s->effects_muted();
}

void ModeSound::toggle_music(QWidget* hub)
{
    if (SoundSettings* s = _settings(hub)) s->set_music_muted(!s->music_muted());
}

void ModeSound::toggle_effects(QWidget* hub)
{
    if (SoundSettings* s = _settings(hub)) s->set_effects_muted(!s->effects_muted());
}

VolumePopover* ModeSound::popover_of(const QWidget* hub)
{
    if (!hub) return nullptr;
    const QVariant kept = platform::mark(hub, POPOVER_MARK);
    return qobject_cast<VolumePopover*>(kept.value<QObject*>());
}

VolumePopover* ModeSound::volume_popup(QWidget* hub, const QString& kind,
                                       const QRectF& screen_rect, platform::FrameClock* clock)
{
    if (!hub) return nullptr;
    VolumePopover* popover = popover_of(hub);
    if (!popover) {
        // Canvas layers stack among the window's children, so the popover lives on the
        // hub's window and is only kept on the hub.
        QWidget* root = hub->window();
        popover = new VolumePopover(root, clock);
        // Stored as QObject*, the type popover_of reads back before narrowing it.
        platform::set_mark(hub, POPOVER_MARK, QVariant::fromValue<QObject*>(popover));
        // The popover belongs with the window, which may outlive the hub, so it has to be told
        // when the hub goes.
        QObject::connect(hub, &QObject::destroyed, popover, &QObject::deleteLater);
        // A popover freed with its window must not leave the hub pointing at it.
        QObject::connect(popover, &QObject::destroyed, hub,
                         [hub] { platform::clear_mark(hub, POPOVER_MARK); });
    }
    // Only the same kind on a visible popover toggles it: before GUARD_MS has passed it stays
    // open, from then on it closes. Another kind, or a hidden popover, goes on to open().
    if (popover->isVisible() && popover->kind() == kind) {
        if (popover->now_ms() - popover->opened_ms() >= VolumePopover::GUARD_MS) popover->close();
        return popover;
    }
    popover->open(hub, kind, screen_rect);
    return popover;
}

void ModeSound::close_popup(QWidget* hub)
{
    if (VolumePopover* popover = popover_of(hub)) popover->close();
}

void ModeSound::glyph(QPainter& p, const QRectF& rect, const QString& kind, bool off,
                      const QColor& colour)
{
    const QPointF c = rect.center();
    // Shapes are drawn on a grid 50 units high, centred in `rect`: a height of 100 makes a unit 2
    // pixels. Width does not affect the scale.
    const double u = rect.height() / 50.0;
    const auto at = [&](double x, double y) { return c + QPointF(x, y) * u; };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == QLatin1String("music")) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(at(-9, 10), 5.5 * u, 5.5 * u);
        p.drawEllipse(at(9, 6), 5.5 * u, 5.5 * u);
        p.setPen(QPen(colour, 3 * u, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(at(-4, 10), at(-4, -12));
        p.drawLine(at(14, 6), at(14, -16));
        p.setPen(Qt::NoPen);
        // The beam's ends match the outer edges of the 3-unit stems: -4 - 1.5 = -5.5 and 14 + 1.5
        // = 15.5.
        p.drawPolygon(QPolygonF{at(-5.5, -12), at(15.5, -16), at(15.5, -10), at(-5.5, -6)});
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPolygon(QPolygonF{at(-15, -5), at(-8, -5), at(1, -13), at(1, 13), at(-8, 5),
                                at(-15, 5)});
        // The sound waves are left out when off, where the strike would cross them.
        if (!off) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(colour, 2.5 * u, Qt::SolidLine, Qt::RoundCap));
            for (double radius : {8.0, 14.0}) {
                const QPointF centre = at(2, 0);
                const QRectF box(centre.x() - radius * u, centre.y() - radius * u,
                                 2 * radius * u, 2 * radius * u);
                // drawArc counts in sixteenths of a degree: 1.8 radians is about 103.13 degrees,
                // so the span is 1650. Starting at -825 centres the arc on the speaker's right.
                const int span = int(std::lround(qRadiansToDegrees(1.8) * 16));
                p.drawArc(box, -span / 2, span);
            }
        }
    }
    if (off) {
        // The dark stroke goes first and is 3 units wider, leaving a 1.5-unit border on either
        // side of the red one.
        p.setPen(QPen(QColor(0x0a0a0e), 7 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(-15, 15), at(15, -15));
        p.setPen(QPen(QColor(0xe0433a), 4 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(-15, 15), at(15, -15));
    }
    p.restore();
}

int ModeSound::release_fonts()
{
    // Qt renders glyphs through caches it owns; nothing per font can be dropped from here.
    int loaded = 0;
    const QStringList families = QFontDatabase::families();
    for (const char* path : MODE_FONTS) {
        // Cuts the path down to the file name's first part: "xeque/art/fontes/VT323-Regular.woff"
        // gives "VT323".
        const QString stem = QString::fromUtf8(path).section(QLatin1Char('/'), -1)
                                 .section(QLatin1Char('-'), 0, 0);
        for (const QString& family : families) {
            if (family.startsWith(stem, Qt::CaseInsensitive)) {
                ++loaded;
                // One match is enough, so a path adds at most 1 however many families share its
                // stem.
                break;
            }
        }
    }
    return loaded;
}

}  // namespace ui_kit
