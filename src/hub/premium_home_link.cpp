/*
 * Answers the premium overlay's questions by forwarding each one to the home hub, or to objects
 * that sit beside the hub under the same parent. No answer is stored, so every call reflects the
 * hub's present state. Once the hub is gone, calls fall back to null, false or an empty value, and
 * the opening actions do nothing.
 */
#include "hub/premium_home_link.h"

#include "account/account_service.h"
#include "analysis/analysis_history.h"
#include "cosmetics/theme_manager.h"
#include "hub/main_hub.h"

namespace hub {

PremiumHomeLink::PremiumHomeLink(MainHub* hub) : PremiumHome(hub), _hub(hub)
{
    setObjectName(QStringLiteral("PremiumHomeLink"));
    // Signal to signal: the hub's colour change is re-emitted from here, so listeners need to know
    // only the base class.
    connect(hub, &MainHub::board_colors_changed, this, &PremiumHome::board_colors_changed);
}

platform::FrameClock* PremiumHomeLink::frame_clock() const
{
    return _hub ? _hub->frame_clock() : nullptr;
}

const ui_kit::MobileLayout* PremiumHomeLink::phone_layout() const
{
    return _hub ? _hub->phone_layout() : nullptr;
}

monetization::Entitlements* PremiumHomeLink::entitlements() const
{
    return _hub ? _hub->services().entitlements : nullptr;
}

account::AccountService* PremiumHomeLink::account() const
{
    return _hub ? _hub->account() : nullptr;
}

player::Look* PremiumHomeLink::look() const
{
    return _hub ? _hub->look() : nullptr;
}

player::Standing* PremiumHomeLink::standing() const
{
    return _hub ? _hub->standing() : nullptr;
}

cosmetics::ThemeManager* PremiumHomeLink::theme_manager() const
{
    // The theme manager is the stage's child, beside the home hub.
    QObject* stage = _hub ? _hub->parent() : nullptr;
    // The search matches both type and object name, and stays among the stage's direct children so
    // that a namesake deeper in the tree is not picked up. Callers get null when the hub has no
    // parent or the stage has no such child.
    return stage ? stage->findChild<cosmetics::ThemeManager*>(
                       QString::fromLatin1(cosmetics::ThemeManager::NODE_NAME),
                       Qt::FindDirectChildrenOnly)
                 : nullptr;
}

bool PremiumHomeLink::is_founder() const
{
    return _hub && _hub->is_founder();
}

bool PremiumHomeLink::club_active() const
{
    return _hub && _hub->club_active();
}

bool PremiumHomeLink::crowns_store_offered() const
{
    return _hub && _hub->crowns_store_offered();
}

void PremiumHomeLink::open_store(const QString& tab)
{
    if (_hub) _hub->open_store(tab);
}

void PremiumHomeLink::open_board_colors()
{
    if (_hub) _hub->open_board_colors();
}

QImage PremiumHomeLink::avatar_texture(const QString& id) const
{
    return _hub ? _hub->avatar_texture(id) : QImage();
}

QString PremiumHomeLink::effective_board_color() const
{
    return _hub ? _hub->effective_board_color() : QString();
}

QString PremiumHomeLink::effective_piece_color() const
{
    return _hub ? _hub->effective_piece_color() : QString();
}

bool PremiumHomeLink::lab_coords() const
{
    // Reads a plain field of the hub, unlike lab_coordinates_on, which asks a method.
    return _hub && _hub->lab_coords;
}

bool PremiumHomeLink::lab_coordinates_on() const
{
    return _hub && _hub->lab_coordinates_on();
}

bool PremiumHomeLink::set_lab_coordinates(bool on)
{
    // False also covers a missing hub, so it cannot be read as the coordinates being off.
    return _hub && _hub->set_lab_coordinates(on);
}

premium_link::PaymentLink* PremiumHomeLink::payments() const
{
    return _hub ? _hub->services().payments : nullptr;
}

QString PremiumHomeLink::server_url() const
{
    // Going through account() covers both gaps: no hub and no account each give an empty address.
    account::AccountService* a = account();
    return a ? a->server_url() : QString();
}

analysis::AnalysisHistory* PremiumHomeLink::analysis_history() const
{
    // The stage keeps the history beside the home hub.
    QObject* stage = _hub ? _hub->parent() : nullptr;
    // Looked up on every call, so a history added to the stage later is still found.
    return stage ? stage->findChild<analysis::AnalysisHistory*>(
                       QString::fromLatin1(analysis::AnalysisHistory::NODE_NAME),
                       Qt::FindDirectChildrenOnly)
                 : nullptr;
}

bool PremiumHomeLink::open_training_moves(const QJsonArray& moves)
{
    // The hook is tested before it is called because it may be unset; false then tells the caller
    // that nothing was opened. A set hook's own answer is passed on.
    return _hub && _hub->history_links.open_training && _hub->history_links.open_training(moves);
}

bool PremiumHomeLink::open_history_report(const QJsonObject& summary)
{
    return _hub && _hub->history_links.open_report && _hub->history_links.open_report(summary);
}

}  // namespace hub
