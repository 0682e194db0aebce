// The home modals of the social screens: made on first use over the window, beside the
// stage's services they read, and kept.
#include "hub/main_hub.h"
#include "social/global_chat_ui.h"
#include "social/leaderboard_ui.h"
#include "social/support_ui.h"

namespace hub {

void MainHub::open_support()
{
    QWidget* host = parentWidget() ? parentWidget() : this;
    social::SupportUi::open_in(host, this, account(), _clock);
}

void MainHub::open_leaderboard()
{
    QWidget* host = parentWidget() ? parentWidget() : this;
    social::GlobalChatUi::close_in(host);
    social::LeaderboardUi::open_in(host, this, account(), _clock);
}

void MainHub::open_global_chat()
{
    QWidget* host = parentWidget() ? parentWidget() : this;
    social::GlobalChatUi::open_in(host, this, account(), _clock);
}

}  // namespace hub
