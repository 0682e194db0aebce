/*
 * Declares the adapter that lets premium code work against its own base class while the answers
 * come from the home hub. The one state it keeps is a guarded pointer to that hub, which every
 * override reaches directly or through another override.
 */
#pragma once

#include <QPointer>

#include "premium/premium_home.h"

namespace hub {

// A declaration is enough here, as the bodies that use the hub are in the .cpp.
class MainHub;

// The home hub as the premium overlay sees it; a child of the hub, answering from it.
class PremiumHomeLink : public premium::PremiumHome {
    Q_OBJECT

public:
    explicit PremiumHomeLink(MainHub* hub);

    platform::FrameClock* frame_clock() const override;
    const ui_kit::MobileLayout* phone_layout() const override;
    monetization::Entitlements* entitlements() const override;
    account::AccountService* account() const override;
    player::Look* look() const override;
    player::Standing* standing() const override;
    cosmetics::ThemeManager* theme_manager() const override;
    bool is_founder() const override;
    bool club_active() const override;
    bool crowns_store_offered() const override;
    void open_store(const QString& tab) override;
    void open_board_colors() override;
    QImage avatar_texture(const QString& id) const override;
    QString effective_board_color() const override;
    QString effective_piece_color() const override;
    bool lab_coords() const override;
    bool lab_coordinates_on() const override;
    bool set_lab_coordinates(bool on) override;
    premium_link::PaymentLink* payments() const override;
    QString server_url() const override;
    analysis::AnalysisHistory* analysis_history() const override;
    bool open_training_moves(const QJsonArray& moves) override;
    bool open_history_report(const QJsonObject& summary) override;

private:
    // Guarded, not owning: it turns null when the hub is destroyed, which the checks in each
    // method rely on.
    QPointer<MainHub> _hub;
};

}  // namespace hub
