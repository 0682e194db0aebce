// The home modals of the social screens: made on first use over the window, beside the
// stage's services they read, and kept.
#include "hub/main_hub.h"
#include "social/global_chat_ui.h"
#include "social/leaderboard_ui.h"
#include "social/support_ui.h"

namespace hub {

namespace {
// The window the hub sits in, or the hub itself when shown alone.
QWidget* modal_host(QWidget* hub) { return hub->parentWidget() ? hub->parentWidget() : hub; }
}  // namespace

void MainHub::open_support()
{
    social::SupportUi::open_in(modal_host(this), this, account(), _clock);
}

void MainHub::open_leaderboard()
{
    QWidget* host = modal_host(this);
    social::GlobalChatUi::close_in(host);
    social::LeaderboardUi::open_in(host, this, account(), _clock);
}

void MainHub::open_global_chat()
{
    social::GlobalChatUi::open_in(modal_host(this), this, account(), _clock);
}

}  // namespace hub
