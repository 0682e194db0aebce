#pragma once

#include <QString>

class QWidget;

namespace monetization {
class MonetizationState;
}

namespace premium {

class PremiumHub;

// What the Club page reads, taken from the hub at the start of a build.
struct ClubFacts {
    QString view;  // active_view
    QString expires_at;
    int days_left = -1;
    bool trial_too = false;  // the simulated founder's Club days beside a simulated subscription
    bool dev_tools = false;
    bool has_home = false;
};

// The page "club": the membership, its two plans and, for a member, its state and the way to
// the member's pages. Stateless; rebuilt from the hub every time.
class ClubPage {
public:
    static QString active_view(const PremiumHub* hub);
    static QString active_view(bool club_real, const monetization::MonetizationState* state);
    // "  Válido até DD/MM/YYYY (faltam N dias)." and its shorter forms.
    static QString validity_text(const QString& expires_at, int days_left);
    static bool renew_warning(int days_left) { return days_left >= 0 && days_left <= 5; }
    static QString benefit_tag(bool active);

    static ClubFacts facts_of(const PremiumHub* hub);
    static void build(PremiumHub* hub, QWidget* parent);
    static void build(PremiumHub* hub, QWidget* parent, const ClubFacts& facts);
    // The sample week shown to non-members.
    static void sample_report(PremiumHub* hub, QWidget* parent);
};

}  // namespace premium
