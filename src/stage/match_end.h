#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "analysis/match_recorder.h"
#include "platform/asset_locator.h"

class QJsonObject;
class QWidget;

namespace account {
class AccountService;
}
namespace analysis {
class MatchHistory;
}
namespace bot {
class BotProgress;
class Controller;
class FirstRivalModal;
class RewardModal;
}  // namespace bot
namespace hub {
class HomeHost;
}
namespace platform {
class FrameClock;
}
namespace ui_kit {
class MobileLayout;
}

namespace stage {

class GameResultOverlay;

// The end of a match: the pause after the last move, the result overlay, then the bot result
// modal (a draw, a defeat, a ladder victory or the ladder's error), and the first rival offered
// to a new profile. It makes and owns the overlay and the two modals over the scene widget;
// what it needs of the scene comes through its hooks.
class MatchEnd : public QObject {
    Q_OBJECT

public:
    inline static constexpr char FIRST_RIVAL[] = "madeira";

    // Where the pieces are made: their parent, art and clock, and the teardown list they join.
    struct Scene {
        QWidget* parent = nullptr;
        platform::AssetLocator assets;
        platform::FrameClock* clock = nullptr;
        const ui_kit::MobileLayout* layout = nullptr;
        // The web build's phone layout shows the overlay on a light backdrop.
        bool web = false;
        // Keeps a made piece in the scene's reverse-order teardown (and its creation order).
        std::function<void(QObject*)> keep;
    };
    struct Services {
        bot::Controller* bot_controller = nullptr;
        bot::BotProgress* bot_progress = nullptr;
        account::AccountService* account = nullptr;
        ::hub::HomeHost* home = nullptr;
        analysis::MatchRecorder* recorder = nullptr;
        analysis::MatchHistory* match_history = nullptr;
    };
    // What the end asks of the scene.
    struct Hooks {
        std::function<QString()> mode;
        // The bot level's name of the match and the side last chosen against a bot.
        std::function<QString()> bot_level_name;
        std::function<QString()> last_bot_side;
        std::function<void(const QString& bot, const QString& side)> start_bot_match;
        std::function<void()> open_home;
        std::function<bool()> analysis_available;
        std::function<void()> open_analysis;
    };

    explicit MatchEnd(QObject* parent = nullptr);

    // The result overlay, made first of the end's pieces.
    void create_result_overlay(Scene scene);
    // The services and hooks; makes the reward modal and follows the ladder's answers.
    void setup(const Services& services, Hooks hooks);

    // A recorded game ended: to the history, then after the pause its overlay and bot result.
    void on_match_finished(const analysis::MatchRecorder::Record& record);
    // Runs `action` once the end pause is over and the result overlay is gone.
    void after_overlay(std::function<void()> action);
    // A new profile on the home is offered the first ladder bot.
    void offer_first_rival();
    void close_reward();

    bool end_pause() const { return _end_pause; }
    int end_sequence() const { return _end_seq; }
    GameResultOverlay* result_overlay() const { return _result_overlay; }
    bot::RewardModal* reward_modal() const { return _reward_modal; }
    // Null until first shown (phone layout).
    bot::FirstRivalModal* first_rival_modal() const { return _first_rival_modal; }
    // The ladder bot's name, or empty for a free difficulty.
    static QString ladder_name(const QString& id);

    // What the end showed after the last end, for checks: "overlay:<result>", "draw:<bot>",
    // "defeat:<bot>", "progress:<bot>", "error:<text>".
    QStringList shown_results;

signals:
    void end_pause_done();

private:
    void _create_reward_modal();
    bool _overlay_showing() const;
    void _overlay_show(const QString& result);
    void _run_after_overlay();
    void _reward_show_draw(const QString& bot, const QString& name, const QString& reason);
    void _reward_show_defeat(const QString& bot, const QString& name);
    void _reward_show_progress(const QString& bot, const QJsonObject& reward, bool fresh);
    void _reward_show_error(const QString& text);
    void _open_first_rival();
    void _on_victory_confirmed(const QString& bot_id, bool fresh, const QJsonObject& reward);
    void _on_progress_notice(const QString& text);
    bool _phone() const;

    Scene _scene;
    Services _services;
    Hooks _hooks;
    GameResultOverlay* _result_overlay = nullptr;
    bot::RewardModal* _reward_modal = nullptr;
    bot::FirstRivalModal* _first_rival_modal = nullptr;
    bool _end_pause = false;
    int _end_seq = 0;
    QList<std::function<void()>> _after_overlay_actions;
};

}  // namespace stage
