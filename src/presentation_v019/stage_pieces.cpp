// The match presentation pieces the stage shows (result overlay, plaque, material balance,
// leave modal, forest scenery, bot result and first rival modals): made, filled and asked
// here, so the rest of the stage talks to them through these few calls.
#include "presentation_v019/stage.h"

namespace presentation_v019 {

void Stage::_create_match_pieces() {}

void Stage::_create_result_overlay() {}

void Stage::_create_reward_modal() {}

void Stage::_create_ambient_life() {}

bool Stage::_overlay_showing() const
{
    return false;
}

void Stage::_overlay_show(const QString& result)
{
    shown_results.append(QStringLiteral("overlay:") + result);
}

void Stage::_run_after_overlay()
{
    const auto actions = std::move(_after_overlay_actions);
    _after_overlay_actions.clear();
    for (const auto& action : actions) action();
}

void Stage::_plaque_set_info() {}

void Stage::_leave_modal_sync() {}

bool Stage::_leave_modal_visible() const
{
    return false;
}

void Stage::_reward_close() {}

void Stage::_reward_show_draw(const QString& bot, const QString& name, const QString& reason)
{
    Q_UNUSED(name);
    Q_UNUSED(reason);
    shown_results.append(QStringLiteral("draw:") + bot);
}

void Stage::_reward_show_defeat(const QString& bot, const QString& name)
{
    Q_UNUSED(name);
    shown_results.append(QStringLiteral("defeat:") + bot);
}

void Stage::_reward_show_progress(const QString& bot, const QJsonObject& reward, bool fresh)
{
    Q_UNUSED(reward);
    Q_UNUSED(fresh);
    shown_results.append(QStringLiteral("progress:") + bot);
}

void Stage::_reward_show_error(const QString& text)
{
    shown_results.append(QStringLiteral("error:") + text);
}

void Stage::_open_first_rival() {}

}  // namespace presentation_v019
