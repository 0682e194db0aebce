#pragma once

#include <QRectF>
#include <QString>
#include <functional>

class QObject;

namespace analysis {
class AnalysisAccess;
}
namespace bot {
class BotView;
}
namespace ranked {
class RankedUi;
}
namespace voice {
class VeldorVoice;
}

namespace stage {

// What an online screen (ranked or casual) reads of the stage above it: the mode, the phone
// layout, the analysis of the game, the bot view, the player card and the match voice.
struct OnlineScreenHooks {
    std::function<QString()> mode;
    std::function<bool()> phone;
    std::function<bool()> mobile_hud_on;
    std::function<bool()> analysis_available;
    std::function<void()> open_analysis;
    // Null: the screens show no quota line.
    analysis::AnalysisAccess* analysis_access = nullptr;
    bot::BotView* bot_view = nullptr;
    QObject* player_card = nullptr;
    voice::VeldorVoice* voice = nullptr;
    // The phone's safe rectangle in the stage's coordinates.
    std::function<QRectF()> safe_rect;

    // Hands `screen` these hooks.
    void wire(ranked::RankedUi* screen) const;
};

}  // namespace stage
