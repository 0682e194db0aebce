#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

namespace platform {
class FrameClock;
}

namespace emote {

// Where the art stands at one moment of its motion: an offset in pixels, a clockwise turn in
// radians about the art's centre and a scale on each axis.
struct Pose {
    double dx = 0.0;
    double dy = 0.0;
    double turn = 0.0;
    double sx = 1.0;
    double sy = 1.0;
};

// An emote's art, node "EmoteFx": a square, click-through icon that moves in the emote's own
// way (a wave, a jump, a spin ...). It advances only while `playing` and visible, so a grid
// of frozen icons costs nothing per frame.
class EmoteFx : public QWidget {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "EmoteFx";
    static constexpr QRgb GLYPH_COLOUR = 0xf6d27a;
    static constexpr char PIECE_ART[] = "cosmetics/cores_pecas/fundador/%1.png";

    struct Fx {
        QStringView id;
        QStringView art;  // "glyph:<kind>" or a white founder piece
        QStringView motion;
    };
    static const Fx FX[25];
    // The entry of an id; ids the table lacks get the star glyph with the pulse motion.
    static Fx fx_of(QStringView id);

    explicit EmoteFx(QWidget* parent = nullptr);
    static EmoteFx* make(const QString& id, int side, QWidget* parent = nullptr);

    // The pose of `motion` at `t` seconds for an icon of side `side`.
    static Pose pose(QStringView motion, double t, double side);

    QString emote_id;
    QString motion;
    bool playing = true;
    double elapsed = 0.0;
    // Locked looks: the art's colour times `shade`, drawn at `opacity`.
    double shade = 1.0;
    double opacity = 1.0;
    // A scale about the icon's centre on top of the pose (a banner growing in).
    double zoom = 1.0;

    // Moves the pose on by `delta` seconds when playing and on screen; true when it moved.
    bool advance(double delta);
    // Ticks from the frame clock; without one the icon moves only through `advance`.
    void bind_clock(platform::FrameClock* clock);
    Pose current_pose() const { return pose(motion, elapsed, width()); }
    // The art as drawn (before the pose), null when the piece image is missing.
    const QImage& art() const { return _art; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _render_art();

    QString _art_name;
    QImage _art;
    QImage _dimmed;
    double _dimmed_shade = 1.0;
    int _drawn_side = -1;
    qreal _drawn_dpr = 0;
    QPointer<platform::FrameClock> _clock;
};

}  // namespace emote
