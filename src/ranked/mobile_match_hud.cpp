#include "ranked/mobile_match_hud.h"

namespace ranked {

MobileMatchHud::MobileMatchHud(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void MobileMatchHud::setup(QWidget* stage)
{
    _stage = stage;
}

void MobileMatchHud::before_layout()
{
    if (on && !wanted()) on = false;
}

void MobileMatchHud::after_layout()
{
    on = wanted();
}

}  // namespace ranked
