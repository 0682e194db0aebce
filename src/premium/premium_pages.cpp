/*
 * Keeps the premium pages in one constant table, where each row ties an id to its texts, flags and
 * build function. The whole table is handed out as a view, and the two lookups search it by id in
 * row order. The placeholder builder stands apart from the table and only puts a notice label into
 * a parent widget.
 */
#include "premium/premium_pages.h"

#include <QLabel>
#include <QLayout>

#include "monetization/premium_art.h"
#include "premium/personalize_ui.h"
#include "premium/premium_hub.h"
#include "premium/premium_club_page.h"
#include "premium/premium_founder_page.h"
#include "premium/premium_founders_hall.h"
#include "premium/premium_hub_page.h"
#include "premium/premium_my_club.h"
#include "premium/premium_purchases_page.h"

namespace premium {

namespace {

using namespace Qt::Literals::StringLiterals;

// A page's row: its builder is named here once its files exist.
constexpr PremiumPage PAGES[] = {
    {"hub"_L1, "", "PREMIUM", {}, false, false, &HubPage::build},
    {"founder"_L1, "PACOTE FUNDADOR", "FUNDADOR", "hub"_L1, false, false, &FounderPage::build},
    {"club"_L1, "CLUB VELDOR", "CLUB", "hub"_L1, false, true, &ClubPage::build},
    {"personalize"_L1, "PERSONALIZAÇÃO", "PERSONALIZAR", "hub"_L1, true, false,
     &PersonalizeUi::build},
    {"myclub"_L1, "MEU CLUB", "MEU CLUB", "hub"_L1, true, true, &MyClubPage::build},
    {"purchases"_L1, "MINHAS COMPRAS", "COMPRAS", "hub"_L1, true, false, &PurchasesPage::build},
    {"salao"_L1, "SALÃO DOS FUNDADORES", "SALÃO", "hub"_L1, false, false, &FoundersHall::build},
};

}  // namespace

std::span<const PremiumPage> premium_pages()
{
    // The span points at the static table, so it stays valid and copies nothing.
    return PAGES;
}

const PremiumPage& premium_page(const QString& id)
{
    for (const PremiumPage& p : PAGES)
        if (id == p.id) return p;
    // An unknown id falls back to the first row, so "hub" must stay first. Ask is_premium_page()
    // to tell an unknown id from the hub itself.
    return PAGES[0];
}

bool is_premium_page(const QString& id)
{
    // The match is exact and case-sensitive: "hub" is found, "Hub" is not.
    for (const PremiumPage& p : PAGES)
        if (id == p.id) return true;
    return false;
}

void pending_page(PremiumHub* hub, QWidget* parent)
{
    QLabel* soon = hub->label(QStringLiteral("Esta página chega em uma próxima versão."),
                              hub->fs(19), monetization::PremiumArt::MUTED, false, parent);
    soon->setObjectName(QStringLiteral("PremiumSoon"));
    soon->setAlignment(Qt::AlignCenter);
    // The label goes after whatever the layout already holds; a parent without a layout skips this
    // step.
    if (parent && parent->layout()) parent->layout()->addWidget(soon);
}

}  // namespace premium
