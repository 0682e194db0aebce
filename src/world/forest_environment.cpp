#include "world/forest_environment.h"

#include "cosmetics/theme_catalog.h"

namespace world {

ForestEnvironment::ForestEnvironment(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ForestEnvironment"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

bool ForestEnvironment::load()
{
    _art = cosmetics::ThemeCatalog::texture(QString::fromLatin1(ART_PATH));
    return has_art();
}

bool ForestEnvironment::paint(QPainter& painter, platform::Picture& picture) const
{
    if (!has_art()) return false;
    picture.draw(painter, ART_RECT, *_art, platform::Picture::Filter::Smooth,
                 QString::fromLatin1(ART_PATH));
    return true;
}

void ForestEnvironment::paintEvent(QPaintEvent*)
{
    // Drawn by the board, beneath its pieces.
}

}  // namespace world
