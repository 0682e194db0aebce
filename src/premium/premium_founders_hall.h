#pragma once

#include <QList>
#include <QString>

#include "protocol/payment.h"

class QWidget;

namespace premium {

class PremiumHub;
using protocol::payment::Founder;

// What the founders hall reads, taken from the hub at the start of a build.
struct FoundersHallFacts {
    QList<Founder> founders;
    bool loaded = false;
    QString nickname;
    bool offer_open = false;
    bool founder_owned = false;
};

// The page "salao": the numbered roll of founders the game server sends, the player's own
// place marked. Stateless; rebuilt from the hub every time.
class FoundersHall {
public:
    static FoundersHallFacts facts_of(PremiumHub* hub);
    static void build(PremiumHub* hub, QWidget* parent);
    static void build(PremiumHub* hub, QWidget* parent, const FoundersHallFacts& facts);

    // "#007", "#1234", or "#—" without a number.
    static QString number_text(const Founder& entry);
    static bool is_own(const Founder& entry, const QString& nickname);
    // "legend", "own" or "plain": the tile's look.
    static QString tile_kind(const Founder& entry, const QString& nickname);
    static QString count_text(int entries);
    static int columns(bool narrow, int view_width);
};

}  // namespace premium
