#pragma once

#include <QLatin1StringView>
#include <QString>
#include <span>

class QWidget;

namespace premium {

class PremiumHub;

// A page of the premium hub: appends its blocks to `parent` (the hub's page column) from what
// the hub, its home and the catalogs hold at that moment. Pages keep no state; the hub calls
// the builder again on every rebuild.
using PageBuild = void (*)(PremiumHub* hub, QWidget* parent);

// One page: its id, its crumb after "VELDOR PREMIUM" on a wide window (empty on the hub page)
// and on a narrow one, where Back leads from it (empty: Back closes the overlay), whether an
// overlay opened straight at it closes on Back, whether it lies over the Club arena, and its
// builder.
struct PremiumPage {
    QLatin1StringView id;
    const char* crumb_wide;
    const char* crumb_narrow;
    QLatin1StringView back_to;
    bool closes_from_entry;
    bool club_backdrop;
    PageBuild build;
};

// The seven pages in their order.
std::span<const PremiumPage> premium_pages();
// The page of `id`; any other id is the hub page.
const PremiumPage& premium_page(const QString& id);
// Whether `id` names one of the seven pages.
bool is_premium_page(const QString& id);

// Until a page's builder exists: one centred line.
void pending_page(PremiumHub* hub, QWidget* parent);

}  // namespace premium
