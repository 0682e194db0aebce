#include "ranked/board_skin.h"

namespace ranked {

BoardSkin::BoardSkin(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void BoardSkin::setup(QWidget* stage)
{
    _stage = stage;
}

void BoardSkin::before_layout()
{
    if (on && !wanted()) on = false;
}

void BoardSkin::after_layout()
{
    on = wanted();
}

}  // namespace ranked
