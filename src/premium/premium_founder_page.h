#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace premium {

class PremiumHub;

// What the founder pack page reads, taken from the hub at the start of a build.
struct FounderFacts {
    bool owned = false;
    bool real = false;
    bool legend = false;
    int number = 0;
    bool offer_open = true;
    QString deadline_text;
};

// The page "founder": the founder pack, why to buy it, its ten benefits with their state for
// this player, and for an owner the title, the number and the founders' community.
class FounderPage {
public:
    inline static constexpr char BADGE[] = "monetization/art/founder_badge.png";

    static FounderFacts facts_of(const PremiumHub* hub);
    static void build(PremiumHub* hub, QWidget* parent);
    static void build(PremiumHub* hub, QWidget* parent, const FounderFacts& facts);

    // {text, tone} of a benefit's tag, or empty for none; `trial`: the Club days row.
    static QStringList benefit_tag(const FounderFacts& facts, bool trial);
    static QString owned_title(int number);
};

}  // namespace premium
