/*
 * Updates a skin's on flag around a layout pass: before it, on can only drop; after it, on follows
 * wanted().
 */
#include "ranked/match_skin.h"

namespace ranked {

MatchSkin::MatchSkin(const QString& node_name, QObject* parent) : QObject(parent)
{
    setObjectName(node_name);
}

void MatchSkin::setup(QWidget* stage)
{
    _stage = stage;
}

void MatchSkin::before_layout()
{
    if (on && !wanted()) on = false;
}

void MatchSkin::after_layout()
{
    on = wanted();
}

}  // namespace ranked
