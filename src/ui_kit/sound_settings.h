#pragma once

#include <QString>

namespace ui_kit {

// The player's sound settings as the home hub keeps them (levels 0..1 and three mutes). The
// volume popover and the mode sounds read them and change them only through these requests;
// the hub applies each change to the audio buses and saves its preferences file.
class SoundSettings {
public:
    virtual ~SoundSettings() = default;

    virtual double volume() const = 0;        // effects level
    virtual double music_volume() const = 0;  // music level
    virtual bool sound_muted() const = 0;
    virtual bool music_muted() const = 0;
    virtual bool effects_muted() const = 0;

    // kind "music" or "fx"; v <= 0 mutes that sound and keeps its previous level.
    virtual void set_mode_volume(const QString& kind, double v) = 0;
    virtual void set_music_muted(bool value) = 0;
    virtual void set_effects_muted(bool value) = 0;
};

}  // namespace ui_kit
