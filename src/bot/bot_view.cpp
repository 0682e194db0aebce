/*
 * Turns the bot controller's live state into the values a match HUD reads, holding no copy of the
 * game itself. setup hands over the controller, the resign callback and the account; without a
 * live controller the getters fall back to white, an empty status and an idle clock. player
 * compares the colour with human_color to choose between two seat builders, so the seats follow
 * the side the controller currently gives the person. Both maps are built afresh on each call.
 */
#include "bot/bot_view.h"

#include <algorithm>

#include "account/account_service.h"
#include "bot/bot_ladder.h"
#include "bot/controller.h"
#include "league/catalog.h"

namespace bot {

BotView::BotView(QObject* parent) : QObject(parent)
{
}

void BotView::setup(Controller& controller, std::function<void()> resign_bot,
                    account::AccountService* account)
{
    _controller = &controller;
    _resign_bot = std::move(resign_bot);
    _account = account;
}

char BotView::human_color() const
{
    return _controller ? _controller->human_color : chess::WHITE;
}

QString BotView::status() const
{
    return _controller ? _controller->status : QString();
}

const LocalClock& BotView::clock() const
{
    // The caller gets a reference, so the fallback has to be a member that lives as long as the
    // view.
    return _controller ? _controller->clock() : _idle_clock;
}

bool BotView::in_match() const
{
    return _controller && _controller->in_match();
}

void BotView::resign()
{
    if (_resign_bot) _resign_bot();
}

QVariantMap BotView::player(char color) const
{
    return color == human_color() ? _person() : _bot();
}

QVariantMap BotView::_person() const
{
    // The best standing over every ranked mode: a higher league first, then more points.
    int best_league = 0;
    int best_pl = 0;
    if (_account) {
        const QVariantMap ranked = _account->ranked();
        for (auto it = ranked.cbegin(); it != ranked.cend(); ++it) {
            if (it.value().typeId() != QMetaType::QVariantMap) continue;
            const QVariantMap entry = it.value().toMap();
            const int league = std::clamp(entry.value(QStringLiteral("league")).toInt(), 0,
                                          league::Catalog::COUNT - 1);
            const int pl = std::clamp(entry.value(QStringLiteral("pl")).toInt(),
                                      league::Catalog::MIN_LP, league::Catalog::MAX_LP);
            // League 2 with pl 3 replaces league 1 with pl 9; an equal standing leaves the first
            // one found. With no account or no usable entry the result stays 0 and 0.
            if (league > best_league || (league == best_league && pl > best_pl)) {
                best_league = league;
                best_pl = pl;
            }
        }
    }
    return {{QStringLiteral("league"), best_league}, {QStringLiteral("pl"), best_pl}};
}

QVariantMap BotView::_bot() const
{
    const QString id = _controller ? _controller->bot_id() : QString();
    // An empty id means a free difficulty: the ladder is not asked, and each value below takes its
    // default.
    const std::optional<LadderBot> entry = id.isEmpty() ? std::nullopt : BotLadder::entry(id);
    const QString name = entry && !entry->name.isEmpty() ? entry->name : QStringLiteral("BOT");
    const QString league_id =
        entry && !entry->league.isEmpty() ? entry->league : QStringLiteral("madeira");
    // A negative index from the catalog becomes league 0.
    const int league = std::max(0, league::Catalog::index_of(league_id));
    const QString title =
        entry && !entry->title.isEmpty() ? entry->title.toUpper() : QStringLiteral("COMPUTADOR");
    const QString reward_id =
        entry ? entry->reward.value(QStringLiteral("id")).toString() : QString();
    const QString avatar = reward_id.isEmpty() ? league_id + QStringLiteral("_reward") : reward_id;
    return {{QStringLiteral("nickname"), name}, {QStringLiteral("league"), league},
            {QStringLiteral("pl"), 0},          {QStringLiteral("connected"), true},
            {QStringLiteral("sub"), title},     {QStringLiteral("avatar_id"), avatar}};
}

}  // namespace bot
