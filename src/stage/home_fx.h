#pragma once

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <array>
#include <functional>
#include <random>
#include <vector>

#include "ui_kit/static_disc.h"

namespace platform {
class FrameClock;
}

namespace stage {

// The ambience layer of the desktop home, node "HomeFx": it lies over the forest painting
// (1672 x 941, its own coordinates) and brings it to life with torch glows and flames,
// flowing water, the sleeping cat's breath, bird flocks in the canopy gap and puffs of smoke
// from the stone beast's nostrils. The painting is read once, only to cut the small pieces
// the effects work on; puffs reuse a fixed pool of discs. It takes no pointer input.
class HomeFx : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "HomeFx";
    inline static constexpr char PAINTING[] = "ui_v022/assets/home_forest_v9.png";
    inline static constexpr int PUFF_DISCS = 20;
    inline static constexpr double PUFF_DISC_RADIUS = 16.0;
    inline static constexpr double FIRST_FLOCK_S = 3.0;
    inline static constexpr double FIRST_SMOKE_S = 4.0;

    struct Options {
        // The painting's file; the packaged one by default.
        QString painting;
        // The painting already read (the hub's desk holds it): used instead of the file.
        QImage picture;
        // The phone layout is active: nothing is built on entering the scene.
        std::function<bool()> phone_layout;
        platform::FrameClock* clock = nullptr;
        // The random source's seed (tests and benchmarks fix it).
        quint32 seed = 0;
        bool seeded = false;
    };

    struct Bird {
        double x = 0.0;
        double y = 0.0;
        double dir = 1.0;
        double speed = 0.0;
        double phase = 0.0;
        double size = 1.0;
    };
    struct Puff {
        QPointF pos;
        QPointF vel;
        double age = 0.0;
        double life = 1.0;
        double r0 = 2.0;
    };

    explicit HomeFx(QWidget* parent = nullptr);
    void setup(Options options);

    // With true, builds the layer when it is not built yet.
    void set_awake(bool on);
    bool built() const { return _built; }

    // One frame of `delta` seconds (only while built and visible).
    void update_frame(double delta);
    // Draws the layer in painting coordinates.
    void paint_layer(QPainter& p);

    // --- read by tests ---
    const std::vector<Bird>& birds() const { return _birds; }
    const std::vector<Puff>& puffs() const { return _puffs; }
    const std::vector<ui_kit::StaticDisc>& discs() const { return _discs; }
    std::vector<Puff>& puffs_for_test() { return _puffs; }
    double glow_alpha(int i) const { return _glows.at(std::size_t(i)).alpha; }
    double breath() const { return _breath; }
    int glow_count() const { return int(_glows.size()); }
    int flame_count() const { return int(_flames.size()); }
    // Birds drawn in the last paint (only those inside the sky band).
    int birds_drawn() const { return _birds_drawn; }
    bool bird_visible(const Bird& b) const;

    static double flame_measure(QRgb pixel);
    static double water_measure(QRgb pixel);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Glow {
        QPointF centre;
        double radius = 0.0;
        double phase = 0.0;
        double alpha = 0.0;
    };
    struct Flame {
        QImage piece;
        QImage frame;
        // The flame measure of every pixel of the piece, taken once.
        std::vector<float> measure;
        QPointF top_left;
        double seed = 0.0;
    };
    // The flowing water as drawn for one placement on the device: its piece sampled at device
    // pixels, the painting pixel each device column and row takes, and the run of visible
    // pixels in every row. The frame is made again only when the ripple moves a whole pixel.
    struct WaterView {
        QTransform device;  // painting to device pixels
        QPoint origin;      // device pixel of the view's top-left corner
        QImage water;
        QImage frame;
        std::vector<int> col;
        std::vector<int> row;
        std::vector<std::pair<int, int>> runs;
        // Bands of rows cut to where water shows: the parts of the frame that are drawn.
        std::vector<QRect> strips;
        // The ripple of every painting row at the device's columns.
        std::vector<qint16> noise;
        int shift = -1;
    };

    void _build();
    void _flame_frame(Flame& flame);
    void _cat_frame();
    void _place_water(WaterView& view, const QTransform& device) const;
    void _ripple(WaterView& view, int shift) const;
    int _water_shift() const;
    void _smoke(double delta);
    // The part of the widget the last step changed.
    QRegion _changed();
    void _flock();
    double _uniform(double lo, double hi);

    Options _options;
    std::mt19937 _rng;
    bool _built = false;
    double _t = 0.0;
    QImage _glow;
    std::vector<Glow> _glows;
    std::vector<Flame> _flames;
    QImage _water;
    // The ripple's brightness change at every pixel of the water piece, -18..18 of 255.
    std::vector<qint16> _water_noise;
    WaterView _water_view;
    WaterView _flat_water;  // at the painting's own pixels, for turned or smoothed painters
    QPointF _water_at;
    QImage _cat;
    QImage _cat_frame_img;
    // For every belly pixel: its distance from the centre in radii and its breath weight.
    std::vector<float> _cat_reach;
    std::vector<float> _cat_weight;
    double _breath = 0.0;
    std::vector<Bird> _birds;
    double _next_flock = FIRST_FLOCK_S;
    std::vector<Puff> _puffs;
    double _next_smoke = FIRST_SMOKE_S;
    std::vector<ui_kit::StaticDisc> _discs;
    bool _birds_last_frame = false;
    int _shift_shown = -1;
    QRectF _puffs_shown;
    int _birds_drawn = 0;
};

}  // namespace stage
