// The stage's account notices, and the routing table of the message families it registers.
#include <QJsonObject>

#include "account/account_ui.h"
#include "stage/stage.h"
#include "online/session.h"
#include "hub/main_hub.h"

namespace stage {

// An account window that is open is hidden before the notice goes up; with none open, or none
// made, the notice alone appears. An empty text gets the fixed sentence.
void Stage::on_account_suspended(const QString& text)
{
    if (account_ui && account_ui->is_open()) account_ui->hide_ui();
    hub->show_notice(QStringLiteral("CONTA SUSPENSA"),
                     text.isEmpty() ? QStringLiteral("Sua conta está suspensa.") : text);
}

void Stage::on_referral_reward(const QJsonObject& msg)
{
    const QString text = msg.value(QStringLiteral("message")).toString();
    hub->show_notice(QStringLiteral("PRESENTE DO CONVITE"),
                     text.isEmpty() ? QStringLiteral("Você ganhou dias de Club VELDOR!") : text);
}

// Needs session to exist already. A registration that fails is only logged as a warning, and the
// stage carries on.
void Stage::_add_channel(const QString& prefix, online::Channel* channel)
{
    const auto added = session->add_channel(prefix, channel);
    if (!added) qWarning("[palco] %s", added.error().c_str());
}

}  // namespace stage
