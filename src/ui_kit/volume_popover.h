#pragma once

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "platform/canvas_layer.h"

namespace platform {
class FrameClock;
}

namespace ui_kit {

class SoundSettings;

// The volume popover: a small panel with one slider (music or effects) or two ("both") that
// opens beside a sound button. Dragging a slider into its bottom 3 % mutes that sound. While
// shown it takes all pointer input of the window (depth 120); a press outside the panel closes
// it, except within 400 ms of opening (the tap that opened it). Escape closes it.
//
// The popover draws itself on one full-window control "VolumePopover"; the layer is kept and
// reopened by ModeSound::volume_popup.
class VolumePopover : public platform::CanvasLayer {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "VolumePopover";
    static constexpr QSizeF PANEL{116, 330};
    static constexpr QSizeF PANEL_BOTH{228, 330};
    static constexpr double TRACK_W = 14;
    static constexpr double TRACK_TOP = 66;
    static constexpr double TRACK_BOTTOM = 54;
    static constexpr double HIT_PAD_X = 30;
    static constexpr double HIT_PAD_Y = 14;
    static constexpr double MUTE_BELOW = 0.03;
    static constexpr qint64 GUARD_MS = 400;
    static constexpr double FADE_S = 0.14;
    static constexpr double EDGE = 8;
    static constexpr double GAP = 10;

    // `clock` gives the opening time and the fade; may be null (no fade, monotonic time).
    VolumePopover(QWidget* parent, platform::FrameClock* clock);

    // hub: a widget implementing SoundSettings (may be null: the sliders show 0); kind
    // "music", "fx" or "both"; anchor in window coordinates.
    void open(QWidget* hub, const QString& kind, const QRectF& anchor);
    void close();

    // The level a slider shows: 0 while muted, else the hub's level; k "" means `kind`.
    double value(const QString& k = {}) const;

    QWidget* hub() const { return _hub; }
    QString kind() const { return _kind; }
    QString drag_kind() const { return _drag_kind; }
    bool dragging() const { return _dragging; }
    QRectF box() const { return _box; }
    // The track of a slider ("music" or "fx") in window coordinates.
    QRectF track_of(const QString& k) const;
    QRectF track() const { return _track; }
    qint64 opened_ms() const { return _opened_ms; }
    qint64 now_ms() const;
    QWidget* control() const { return _control; }
    double fade() const { return _fade; }

    // Pointer input in window coordinates (the control forwards its events here).
    void press(QPointF pos);
    void move(QPointF pos);
    void release();

    void tick(double delta);

private:
    friend class VolumePopoverControl;

    void _set_from(const QString& k, double y);
    QStringList _sliders() const;

    SoundSettings* _settings() const;

    QPointer<QWidget> _hub;
    platform::FrameClock* _clock = nullptr;
    QWidget* _control = nullptr;
    QString _kind = QStringLiteral("music");
    QString _drag_kind;
    QRectF _box;
    QRectF _track;
    bool _dragging = false;
    qint64 _opened_ms = -1000000;
    double _fade = 1.0;
};

}  // namespace ui_kit
