#pragma once

#include <QString>
#include <QStringList>

#include "artgen/piece_material.h"

namespace artgen {

// The piece materials: the classic ivory and ebony set, one pair per theme, and the two
// colour sets of the exclusive offers.
class PieceMaterials {
public:
    static PieceMaterial classic(bool white);
    // Theme ids in catalog order; "wood" included although the game draws wood with the
    // classic set.
    static QStringList theme_ids();
    static PieceMaterial theme(const QString& id, bool white);
    // The colour sets "fundador" and "club" of the piece-colour choice.
    static PieceMaterial colour_set(const QString& id, bool white);
};

}  // namespace artgen
