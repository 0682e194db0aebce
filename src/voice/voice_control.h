#pragma once

#include <QPointer>
#include <QPushButton>

namespace voice {

class VeldorVoice;

// The voice button of the match screens, bound to the voice node. Without a voice provider
// there is nothing to join, so the button stays hidden; its leave button `VoiceLeave` carries
// the `no_back_pulse` mark for when it is shown.
class VoiceControl : public QPushButton {
    Q_OBJECT

public:
    inline static constexpr char LEAVE_NAME[] = "VoiceLeave";

    explicit VoiceControl(QWidget* parent = nullptr);

    void setup(VeldorVoice* voice, bool compact = false);
    bool compact() const { return _compact; }
    // Whether the control has anything to offer; the stage shows it only then.
    bool available() const { return false; }

private:
    QPointer<VeldorVoice> _voice;
    bool _compact = false;
};

}  // namespace voice
