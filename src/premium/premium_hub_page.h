#pragma once

#include <QString>

class QWidget;

namespace premium {

class PremiumHub;

// The premium hub's landing page: the founder showcase and plans, the Club showcase and
// plans, the fair-play note and the three buttons to the player's own pages; and the theme
// preview either showcase opens.
class HubPage {
public:
    HubPage() = delete;

    static void build(PremiumHub* hub, QWidget* parent);
    static QWidget* founder_showcase(PremiumHub* hub);
    static QWidget* club_showcase(PremiumHub* hub);
    // The board-and-pieces preview of "fundador" or "club", in a modal.
    static QWidget* open_preview(PremiumHub* hub, const QString& theme_id);
    // The founder showcase's badge text, empty when the player owns no founder pack.
    static QString founder_badge_text(const PremiumHub* hub);
    // The Club showcase's badge text, empty when none shows.
    static QString club_badge_text(const PremiumHub* hub);
};

}  // namespace premium
