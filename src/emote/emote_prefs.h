#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>

class QPainter;

namespace emote {

// The player's choice to see emote banners, one value per device (emotes.cfg, section
// "emotes", key "enabled", on by default). Read from the file on first use, then held in
// memory for the run; every change is written at once. Every screen that shows or toggles
// the switch goes through here, so `changed` tells all of them.
class EmotePrefs : public QObject {
    Q_OBJECT

public:
    inline static constexpr char FILE_NAME[] = "emotes.cfg";
    inline static constexpr char SECTION[] = "emotes";
    inline static constexpr char KEY[] = "enabled";

    // A missing or unreadable file leaves the default, on.
    static bool enabled();
    // Keeps the value, then writes it into the file (other keys survive). A failed save keeps
    // the value for the run.
    static void set_enabled(bool value);
    // Sets the opposite of enabled() and returns the new value.
    static bool toggle();
    // The emote icon, a speech balloon with a face, in one colour, fitted into `rect`.
    static void draw_icon(QPainter& canvas, const QRectF& rect, const QColor& colour);

    // Where `changed(bool on)` is emitted.
    static EmotePrefs* notifier();
    // Drops the value held in memory, so the next call reads the file again (tests that
    // start from a fresh folder).
    static void forget();

signals:
    void changed(bool on);

private:
    EmotePrefs() = default;
};

}  // namespace emote
