// The home hub's side of the player's look: the effective badge, title and frame, other
// players' pictures and the league frame on the own portraits.
#include "hub/main_hub.h"
#include "league/catalog.h"
#include "monetization/club_frame.h"
#include "monetization/entitlements.h"
#include "profile/league_frame.h"
#include "profile/premium_cosmetics.h"

namespace hub {

using profile::PremiumCosmetics;

QString MainHub::cosmetic_pref(const QString& kind) const
{
    if (kind == QLatin1String("badge")) return badge_pref;
    if (kind == QLatin1String("title")) return title_pref;
    return frame_pref.isEmpty() ? QStringLiteral("auto") : frame_pref;
}

void MainHub::_sync_highest_league() const
{
    // The ranked standing the stage hands in is the league profile of this run.
    PremiumCosmetics::highest_league = std::clamp(_ranked_unlock, 0, league::Catalog::COUNT - 1);
}

QString MainHub::current_badge() const
{
    return PremiumCosmetics::effective(u"badge", badge_pref, is_founder(), club_active(),
                                       is_legend());
}

QString MainHub::current_title() const
{
    return PremiumCosmetics::effective(u"title", title_pref, is_founder(), club_active(),
                                       is_legend());
}

QString MainHub::current_frame() const
{
    _sync_highest_league();
    return PremiumCosmetics::effective(u"frame", cosmetic_pref(QStringLiteral("frame")),
                                       is_founder(), club_active(), is_legend());
}

QImage MainHub::avatar_texture_for(const QVariantMap& info) const
{
    // Peer photos arrive with the photo store; until then a player shows by their avatar.
    QString id = info.value(QStringLiteral("avatar_id")).toString();
    if (id.isEmpty()) id = info.value(QStringLiteral("avatar")).toString();
    return avatar_texture(id.isEmpty() ? QStringLiteral("warrior") : id);
}

void MainHub::attach_league_frame(QWidget* portrait)
{
    if (!portrait) return;
    auto* frame = portrait->findChild<profile::LeagueFrame*>(
        QString::fromLatin1(profile::LeagueFrame::NODE_NAME), Qt::FindDirectChildrenOnly);
    if (!frame) frame = new profile::LeagueFrame(portrait);
    const int index = std::clamp(_ranked_unlock, 0, league::Catalog::COUNT - 1);
    frame->league_id = league::Catalog::id_at(index);
    frame->setVisible(current_frame() == QLatin1String("liga"));
    frame->update();
    if (auto* club = portrait->findChild<monetization::ClubFrame*>(
            QString::fromLatin1(monetization::ClubFrame::NODE_NAME)))
        club->raise();
}

}  // namespace hub
