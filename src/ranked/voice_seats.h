#pragma once

#include <QList>

namespace ranked {

// What the match strips read of the match voice, seat by seat (White is seat 1, Black seat 2).
// The stage hands in its voice node through this; tests hand in a fake.
class VoiceSeats {
public:
    virtual ~VoiceSeats() = default;
    // The voice is between asking for the microphone and reconnecting, i.e. it is on.
    virtual bool active() const = 0;
    // The seats of the other participants now in the voice.
    virtual QList<int> remote() const = 0;
    virtual bool is_speaking(int seat) const = 0;
    // The player muted that seat, or every voice.
    virtual bool is_participant_muted(int seat) const = 0;
};

}  // namespace ranked
