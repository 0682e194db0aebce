#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

#include "monetization/frame_holes.h"

namespace platform {
class FrameClock;
}

namespace monetization {

// The ornament around a player's portrait, node `ClubFrame`. Art frames (the league frames
// "elo_*" and the "m_*" frames) are still pictures with a hole where the portrait shows;
// "club", "fundador" and every other id draw the animated gold frame; the gem ids ("prata",
// "rubi", "safira", "jade", "ametista", "obsidiana") colour that frame. Pointer input passes
// through.
class ClubFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "ClubFrame";
    static constexpr char ART_DIR[] = "monetization/frames/";
    static constexpr char FOUNDER_SEAL[] = "monetization/art/founder_badge_small.png";
    static constexpr QRgb GOLD = 0xf1d58a;

    explicit ClubFrame(QWidget* parent = nullptr);

    QString style() const { return _style; }
    void set_style(const QString& id);
    bool compact = false;
    bool round_shape = false;
    bool fill_parent = true;
    double t = 0.0;
    // Advances `t` while an animated frame is visible.
    void bind_clock(platform::FrameClock* clock);
    // Where the portrait sits inside the control; empty (the default) is the whole control.
    // A control grown beyond the portrait shows ornaments that reach outside it whole.
    void set_face(const QRectF& face);
    QRectF face() const;
    // The room outside a portrait of `side` that a frame's ornaments reach into.
    static QMargins reach(const QString& id, bool compact, bool round_shape, const QSizeF& side);

    static bool is_art(const QString& id);
    static std::optional<FrameHole> hole(const QString& id);
    // The picture of an art frame, loaded once per id; null for other ids or missing art.
    static QImage art_texture(const QString& id);
    // Draws an art frame so that its hole covers `rect` exactly; nothing for other ids.
    static void draw_art(QPainter& canvas, const QString& id, const QRectF& rect);
    // Where `draw_art` puts the picture.
    static QRectF art_rect(const QString& id, const QRectF& rect);

    double band() const;
    QColor band_color(double k) const;
    QColor medallion_color() const;
    static QColor halo_color();
    QColor gem_color() const;
    // The gold of the animated frame at k in 0..1 (light, a dark dip in the middle, dark).
    static QColor gold_at(double k);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What does not move, drawn once per size and look; a frame only composes these with
    // the moving parts (halo pulse, running light, glow, twinkles).
    struct Layers {
        QSize size;
        qreal dpr = 0;
        QString style;
        bool compact = false;
        bool round_shape = false;
        QRectF face;
        QImage halo;    // at full pulse
        QImage under;   // band and hairlines, below the running light
        QImage over;    // jewels, studs and the medallion's discs
        QImage emblem;  // above the medallion's glow
        QImage art;     // a still art frame at its drawn size
    };

    void _fit();
    // The face's size, centre and inscribed radius, in the face's own coordinates.
    double _fw() const;
    double _fh() const;
    QPointF _centre() const;
    double _radius() const;
    bool _layers_current() const;
    void _build_layers();
    QImage _blank() const;
    void _draw_square_under(QPainter& p) const;
    void _draw_square_over(QPainter& p) const;
    void _draw_square_emblem(QPainter& p) const;
    void _draw_round_under(QPainter& p) const;
    void _draw_round_over(QPainter& p) const;
    void _paint_square(QPainter& p);
    void _paint_round(QPainter& p);

    QString _style = QStringLiteral("club");
    QRectF _face;
    Layers _layers;
    QPointer<platform::FrameClock> _clock;
};

}  // namespace monetization
