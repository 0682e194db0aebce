#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "account/account_service.h"
#include "bot/bot_progress.h"
#include "hub/hub_services.h"
#include "monetization/entitlements.h"
#include "platform/frame_clock.h"
#include "player/look.h"
#include "player/standing.h"
#include "player/creator_link.h"
#include "player/season_pass.h"
#include "player/tournaments.h"
#include "player/wallet.h"

namespace test_support {

// The player's services as the stage makes them, for a hub or page tested without the stage.
// The wallet stays without a session (no crown store offered) unless a test sets it up.
class PlayerServices {
public:
    PlayerServices(const QString& sync_file, platform::FrameClock* clock)
    {
        bot_progress.setup(nullptr);
        player::Look::Sources sources;
        sources.entitlements = &entitlements;
        sources.wallet = &wallet;
        sources.standing = &standing;
        sources.bot_progress = &bot_progress;
        sources.clock = clock;
        sources.sync_file = sync_file;
        look.setup(sources);
    }

    hub::HubServices services()
    {
        return {&look, &wallet, &standing, &entitlements, &bot_progress, nullptr, &pass, &creator, &tournaments};
    }

    // What the stage does once its account exists (the wallet aside).
    void bind(account::AccountService* account)
    {
        bot_progress.setup(account);
        standing.setup(account);
        look.bind_account(account);
    }

    // The store's answer listing what the account owns, as the server sends it.
    void own(const QStringList& items)
    {
        wallet.receive(QJsonObject{{QStringLiteral("type"), QStringLiteral("store_state")},
                                   {QStringLiteral("available"), true},
                                   {QStringLiteral("owned"), QJsonArray::fromStringList(items)}});
    }

    monetization::Entitlements entitlements;
    bot::BotProgress bot_progress;
    player::Standing standing;
    player::Wallet wallet;
    player::SeasonPass pass;
    player::CreatorLink creator;
    player::Tournaments tournaments;
    player::Look look;
};

}  // namespace test_support
