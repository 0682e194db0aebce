#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "emote/emote_fx.h"
#include "ui_kit/kept_drawing.h"

namespace platform {
class FrameClock;
}

namespace social {

// An emote shown beside a portrait or seat, node "EmoteBanner": the emote's animated icon in
// a medal and its phrase on a plate, over the banner picture. Click-through. Every measure is
// in units of the 640 x 208 picture, times u = height / 208. The text is measured once, when
// the banner is made; the picture and the phrase are drawn once per size and then copied.
class EmoteBanner : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "EmoteBanner";
    inline static constexpr char ART_PATH[] = "social/art/emote_banner.png";
    static constexpr double DESIGN_W = 640;
    static constexpr double DESIGN_H = 208;
    static constexpr QPointF MEDAL_CENTRE{129, 119};
    static constexpr double MEDAL_RADIUS = 69;
    static constexpr QRectF PLATE{224, 64, 344, 100};
    static constexpr double ICON_SCALE = 1.62;  // of the medal's radius
    static constexpr int MIN_PX = 6;
    static constexpr QRgb GOLD = 0xf6d27a;

    // The phrase as it is drawn: one or two lines at one font size.
    struct Fit {
        QStringList lines;
        int px = MIN_PX;
        int outline = 1;  // o: the outline reaches this far past the letters
    };

    explicit EmoteBanner(QWidget* parent = nullptr);
    // A banner of `height`; an empty emote id leaves the medal empty.
    static EmoteBanner* make(const QString& phrase, const QString& emote_id, double height,
                             QWidget* parent = nullptr);

    // The two halves of `text` cut at the blank nearest its middle (the earlier on a tie), or
    // nothing when it holds no blank.
    static QStringList split(const QString& text);
    // The largest size from `largest` down to MIN_PX at which the widest line fits the room's
    // width and the block its height; MIN_PX when none does.
    static int best_size(const QStringList& lines, const QSizeF& room, int largest);
    // The lines and size of a phrase on a banner of `height`.
    static Fit fit(const QString& phrase, double height);
    // The line height of a block at `px`: the font's height, 0.92 of it when two lines share it.
    static double line_height(int px, int lines);

    double unit() const { return _u; }
    QString phrase() const { return _phrase; }
    QString emote_id() const { return _emote_id; }
    const Fit& text_fit() const { return _fit; }
    emote::EmoteFx* icon() const { return _icon; }
    // Where each line's baseline starts, in the banner's pixels.
    QList<QPointF> line_origins() const { return _origins; }

    // The icon moves with this clock (without one it holds its first pose).
    void bind_clock(platform::FrameClock* clock);

    // How the banner looks while it comes and goes: its opacity, and its scale about its left
    // middle. The widget keeps its full size.
    void set_opacity(double opacity);
    void set_scale(double scale);
    double opacity() const { return _opacity; }
    double scale() const { return _scale; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _place_icon();
    void _draw(QPainter& p);

    double _u = 1.0;
    QString _phrase;
    QString _emote_id;
    Fit _fit;
    QList<QPointF> _origins;
    QPointer<emote::EmoteFx> _icon;
    int _icon_side = 0;
    double _opacity = 1.0;
    double _scale = 1.0;
    ui_kit::KeptDrawing _kept;
};

}  // namespace social
