#include "voice/voice_control.h"

#include "platform/node_marks.h"
#include "voice/veldor_voice.h"

namespace voice {

VoiceControl::VoiceControl(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("VoiceControl"));
    auto* leave = new QPushButton(this);
    leave->setObjectName(QString::fromLatin1(LEAVE_NAME));
    platform::set_mark(leave, platform::MARK_NO_BACK_PULSE);
    leave->hide();
    hide();
}

void VoiceControl::setup(VeldorVoice* voice, bool compact)
{
    _voice = voice;
    _compact = compact;
    setVisible(available());
}

}  // namespace voice
