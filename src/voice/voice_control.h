#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui_kit {
class HudButton;
class OutlineLabel;
}  // namespace ui_kit

namespace voice {

class VeldorVoice;

// The voice row of the match screens, bound to the voice service: the microphone (join,
// mute, unmute), the incoming-voice switch and the leave button, with the status line. It
// shows only while the service holds a match and voice can work on this build.
class VoiceControl : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char MIC_NAME[] = "VoiceMic";
    inline static constexpr char EAR_NAME[] = "VoiceSpeaker";
    inline static constexpr char LEAVE_NAME[] = "VoiceLeave";
    inline static constexpr char LABEL_NAME[] = "VoiceStatus";

    explicit VoiceControl(QWidget* parent = nullptr);

    void setup(VeldorVoice* voice, bool compact = false);
    void refresh();
    bool compact() const { return _compact; }
    // Voice can work here at all (a provider without an unsupported reason).
    bool available() const;

    ui_kit::HudButton* mic = nullptr;
    ui_kit::HudButton* ear = nullptr;
    ui_kit::HudButton* off = nullptr;
    ui_kit::OutlineLabel* label = nullptr;
    // Other code keeps the label hidden (the board skin draws its own).
    bool label_hidden = false;
    void set_label_hidden(bool on)
    {
        label_hidden = on;
        refresh();
    }

    // The microphone's tooltip word of a state.
    static QString mic_word(const QString& state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _build();
    QSize _mic_size() const;

    QPointer<VeldorVoice> _voice;
    bool _compact = false;
    QTimer _frames;
};

}  // namespace voice
