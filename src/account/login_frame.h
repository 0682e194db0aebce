#pragma once

#include <QImage>
#include <QMarginsF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace platform {
class FrameClock;
}

namespace account {

// The ornate frame of the sign-in look, drawn from primitives: a navy panel with gold borders,
// corner ornaments, filigree, two hanging banners, two knight statues on the top edge and a
// crest whose crown shines slowly. It reaches beyond its rectangle (shadow, banners, knights,
// crest), so the widget is larger than the frame: place it with `set_frame_rect`. It lets
// every click through. While visible it advances `time` by each frame and redraws; hidden,
// `time` stands still.
class LoginFrame : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "QueueFrame";
    inline static constexpr char KNIGHT_BLACK[] = "visual_v018/pieces/bN.png";
    inline static constexpr char KNIGHT_WHITE[] = "visual_v018/pieces/wN.png";

    explicit LoginFrame(QWidget* parent = nullptr);

    // Advances `time` on each tick of the clock while visible.
    void setup(platform::FrameClock* clock);

    bool compact() const { return _compact; }
    void set_compact(bool on);
    double time() const { return _time; }
    // The frame's scale: a caller that shows it in a scaled panel draws its units at `scale`.
    double scale() const { return _scale; }
    void set_scale(double scale);

    // The frame's own rectangle in the parent's pixels; the widget grows by `reach` around it.
    void set_frame_rect(const QRectF& rect);
    QRectF frame_rect() const { return _frame; }
    // How far the drawing reaches outside the frame's rectangle, in frame units.
    static QMarginsF reach(bool compact);

    // One frame of `delta` seconds (only while visible).
    void tick(double delta);
    // The crown's glow, 0..1, at a time.
    static double glow_at(double time);

    // Paints the frame into `rect` (frame units) on any painter; the widget uses it too.
    void paint_frame(QPainter& p, const QRectF& rect) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _place();
    void _paint_shadow(QPainter& p, const QRectF& r, double k) const;
    void _paint_panel(QPainter& p, const QRectF& r) const;
    void _paint_lattice(QPainter& p, const QRectF& r) const;
    void _paint_border(QPainter& p, const QRectF& r) const;
    void _paint_corners(QPainter& p, const QRectF& r, double k) const;
    void _paint_medallions(QPainter& p, const QRectF& r, double k) const;
    void _paint_filigree(QPainter& p, const QRectF& r, double k) const;
    void _paint_banner(QPainter& p, const QRectF& r, double k, bool left) const;
    void _paint_knight(QPainter& p, const QRectF& r, double k, bool left) const;
    void _paint_crest(QPainter& p, const QRectF& r, double k) const;

    bool _compact = false;
    double _time = 0.0;
    double _scale = 1.0;
    QRectF _frame;
    QImage _knight_black;
    QImage _knight_white;
};

}  // namespace account
