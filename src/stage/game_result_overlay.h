#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <random>

#include "platform/asset_locator.h"
#include "platform/canvas_layer.h"

namespace platform {
class FrameClock;
}

namespace stage {

// The one full-screen moment of victory, defeat or draw: a tinted backdrop, a red flash on a
// defeat, a glow with turning rays, the outcome art popping in with a shake, particle bursts
// and trickles, and the hint "Clique para continuar". A press, Escape, Enter, Space or 6 s
// end it with a 0.4 s fade; `dismissed` follows the fade.
//
// All timing is frame time handed in by `advance` (the bound clock calls it), so a test steps
// exact deltas. The entrance is a table of timed tracks read at `t`; the fade-out is a second
// set of tracks read at the time since the dismissal began.
//
// Every showing has a generation number. A `show_result` during the fade-out starts a new
// showing, so the old fade can neither hide it nor announce a `dismissed` for it; `dismissed`
// carries the outcome of the showing that actually faded.
class GameResultOverlay : public platform::CanvasLayer {
    Q_OBJECT

public:
    static constexpr double AUTO_HIDE = 6.0;
    static constexpr double ART_HEIGHT = 0.68;
    static constexpr double ART_MAX_WIDTH = 0.92;
    static constexpr double FADE_OUT = 0.4;
    static constexpr double SHAKE_DECAY = 28.0;  // px per second
    static constexpr double ART_RAISE = 0.02;    // of the viewport height
    static constexpr double GLOW_SIZE = 1.6;     // times the art's size
    static constexpr double TRICKLE_START = 0.8;
    static constexpr double PARTICLE_FLOOR = 40.0;  // px below the bottom edge
    static inline constexpr char VICTORY[] = "victory";
    static inline constexpr char DEFEAT[] = "defeat";
    static inline constexpr char DRAW[] = "draw";
    static inline constexpr char HINT_TEXT[] = "Clique para continuar";
    static inline constexpr char ART_FOLDER[] = "presentation_v019/results/";
    static inline constexpr char SHADER_NORMAL[] = "presentation_v019/result_backdrop";
    static inline constexpr char SHADER_LIGHT[] = "presentation_v019/result_backdrop_leve";

    struct Particle {
        QPointF pos;
        QPointF vel;
        QPointF grav;
        double drag = 0;
        double life = 0;
        QColor col;
        double size = 1;
        QString kind;  // "confetti", "spark", "shard" or "ember"
        double rot = 0;
        double spin = 0;
    };

    explicit GameResultOverlay(QWidget* parent = nullptr,
                               platform::AssetLocator locator = platform::AssetLocator());

    // Advances from this clock while the overlay is processing (null: only `advance`).
    void bind_clock(platform::FrameClock* clock);
    // The lighter backdrop, for phone browsers (Part of the stage's set-up).
    void set_light_backdrop(bool light) { _light_backdrop = light; }
    QString backdrop_shader() const { return _light_backdrop ? SHADER_LIGHT : SHADER_NORMAL; }
    // A fixed seed makes shakes and particles repeatable (tests).
    void seed(quint32 value) { _rng.seed(value); }

    void show_result(const QString& result);
    void hide_result();
    bool is_showing() const { return _showing; }
    // Showing or fading out: the layer is on screen.
    bool is_processing() const { return _processing; }

    // One frame of `dt` seconds.
    void advance(double dt);

    // The outcome last shown ("" before the first); kept after the dismissal.
    QString result;

    // Read-outs of the animated state, for drawing and tests.
    double t() const { return _t; }
    double hide_countdown() const { return _hide_countdown; }
    double shake() const { return _shake; }
    int generation() const { return _generation; }
    double backdrop_amount() const { return _amount; }
    QColor backdrop_tint() const { return _tint; }
    double flash_alpha() const { return _flash_alpha; }
    double glow_alpha() const { return _glow_alpha; }
    double glow_scale() const { return _glow_scale; }
    double art_alpha() const { return _art_alpha; }
    double art_scale() const { return _art_scale; }
    double hint_alpha() const { return _hint_alpha; }
    const QVector<Particle>& particles() const { return _particles; }
    const QImage& art() const { return _art; }
    // The art's centred, raised rectangle at scale 1 (before shake and scale).
    QRectF art_rest_rect() const { return _art_rect; }
    // The art's rectangle as drawn now (scaled about its centre, shaken).
    QRectF art_draw_rect() const;
    QRectF glow_rect() const { return _glow_rect; }
    QRectF hint_rect() const { return _hint_rect; }

signals:
    void dismissed(const QString& result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _layout();
    void _set_processing(bool on);
    void _animate_entrance();
    void _animate_fade(double dt);
    void _finish_fade(int generation);
    void _impact();
    void _burst_confetti(int count);
    void _burst_sparks(int count);
    void _burst_embers(int count);
    void _burst_shards(int count);
    Particle _confetti();
    Particle _ember();
    QColor _confetti_colour();
    double _rand(double lo, double hi);
    bool _chance(double p);
    bool _victory() const { return result == QLatin1String(VICTORY); }
    bool _defeat() const { return result == QLatin1String(DEFEAT); }
    void _paint_backdrop(QPainter& p) const;
    void _paint_glow(QPainter& p) const;
    void _paint_art(QPainter& p) const;
    void _paint_particles(QPainter& p) const;
    void _paint_hint(QPainter& p) const;
    void _watch_keys(bool on);

    platform::AssetLocator _locator;
    platform::FrameClock* _clock = nullptr;
    std::mt19937 _rng{0x7e5u};
    bool _light_backdrop = false;

    QImage _art;
    QImage _art_shown;
    QRectF _art_rect;
    QRectF _glow_rect;
    QRectF _hint_rect;
    QPointF _shake_offset;

    bool _showing = false;
    bool _processing = false;
    bool _impact_done = false;
    bool _key_filter = false;
    QString _fade_result;
    int _fade_generation = 0;
    int _generation = 0;
    double _t = 0;
    double _fade_t = 0;
    double _hide_countdown = 0;
    double _shake = 0;
    QVector<Particle> _particles;

    double _amount = 0;
    QColor _tint;
    double _flash_alpha = 0;
    double _glow_alpha = 0;
    double _glow_scale = 0.2;
    double _art_alpha = 0;
    double _art_scale = 1;
    double _hint_alpha = 0;
    // Values when the fade began (the fade runs from them).
    double _fade_from_art_alpha = 0;
    double _fade_from_art_scale = 1;
    double _fade_from_glow_alpha = 0;
    double _fade_from_hint_alpha = 0;
};

}  // namespace stage
