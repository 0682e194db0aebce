/*
 * Hands the stage's callbacks and objects to an online screen, which can then read them without
 * knowing the stage. The values are copied when wire runs, so a field changed later reaches the
 * screen only through another call.
 */
#include "stage/online_screen_hooks.h"

#include <QPointer>
#include <memory>

#include "analysis/analysis_access.h"
#include "bot/bot_view.h"
#include "hub/mobile_ref_page.h"
#include "ranked/ranked_ui.h"
#include "ranked/voice_seats.h"
#include "voice/veldor_voice.h"

namespace stage {

namespace {

// The match voice as the strips read it.
class StageVoiceSeats : public ranked::VoiceSeats {
public:
    explicit StageVoiceSeats(voice::VeldorVoice* v) : _voice(v) {}
    bool active() const override { return _voice && _voice->active(); }
    QList<int> remote() const override { return _voice ? _voice->remote : QList<int>(); }
    bool is_speaking(int seat) const override { return _voice && _voice->is_speaking(seat); }
    bool is_participant_muted(int seat) const override
    {
        return _voice && _voice->is_participant_muted(seat);
    }

private:
    // The pointer clears itself when the voice is destroyed; the methods then answer false or an
    // empty list.
    QPointer<voice::VeldorVoice> _voice;
};

}  // namespace

void OnlineScreenHooks::wire(ranked::RankedUi* screen) const
{
    ranked::StageHooks& h = screen->stage;
    h.mode = mode;
    h.phone = phone;
    h.mobile_hud_on = mobile_hud_on;
    h.analysis_available = analysis_available;
    h.open_analysis = open_analysis;
    // Without an access object the hook is not assigned here.
    if (analysis::AnalysisAccess* access = analysis_access)
        h.analysis_status = [access] { return access->status_line(); };
    h.bot_view = bot_view;
    h.bind_card(player_card);
    // The screen's position is read at each call. With the screen at y 40, an area starting at y
    // 100 is returned starting at y 60.
    h.safe_rect = [area = safe_rect, screen] {
        return area().translated(-QPointF(screen->pos()));
    };
    h.mobile_tex = [](const QString& name) { return ::hub::MobileRefPage::tex(name); };
    h.scene_path = QString::fromLatin1(::hub::MobileRefPage::SCENE_PATH);
    // The callback owns the adapter, so the plain pointer it returns is valid only while the
    // callback or a copy of it lives.
    auto seats = std::make_shared<StageVoiceSeats>(voice);
    h.voice = [seats]() -> const ranked::VoiceSeats* { return seats.get(); };
}

}  // namespace stage
