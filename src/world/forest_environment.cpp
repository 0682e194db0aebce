/*
 * Holds the scenery picture, which load starts reading and paint draws on the caller's painter,
 * while the widget itself takes no input and draws nothing.
 */
#include "world/forest_environment.h"


namespace world {

ForestEnvironment::ForestEnvironment(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ForestEnvironment"));
    // Mouse events pass through to the board beneath, which would otherwise lose clicks over this
    // child.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ForestEnvironment::load()
{
    _art.start(QString::fromLatin1(ART_PATH));
}

bool ForestEnvironment::has_art() const
{
    return _art.get() != nullptr;
}

bool ForestEnvironment::paint(QPainter& painter, platform::Picture& picture) const
{
    const QImage* art = _art.get();
    if (!art) return false;
    picture.draw(painter, ART_RECT, *art, platform::Picture::Filter::Smooth,
                 QString::fromLatin1(ART_PATH));
    return true;
}

void ForestEnvironment::paintEvent(QPaintEvent*)
{
    // Drawn by the board, beneath its pieces.
}

}  // namespace world
