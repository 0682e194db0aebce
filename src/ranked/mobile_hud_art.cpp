#include "ranked/mobile_hud_art.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui_kit/opaque_core.h"

namespace ranked {

MobileHudArt::MobileHudArt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MobileMatchArt"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void MobileHudArt::set_pieces(const QList<Piece>& pieces)
{
    bool same = pieces.size() == _pieces.size();
    for (int i = 0; same && i < pieces.size(); ++i)
        same = pieces[i].image.cacheKey() == _pieces[i].image.cacheKey() &&
               pieces[i].rect == _pieces[i].rect && pieces[i].tint == _pieces[i].tint;
    if (same) return;
    _pieces = pieces;
    _dirty = true;
    // Until the new picture is made, what lies under it may show.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
}

const QImage& MobileHudArt::composed()
{
    if (!_dirty && _screen.size() == size()) return _screen;
    _dirty = false;
    ++_compositions;
    _screen = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    _screen.fill(Qt::transparent);
    QPainter p(&_screen);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Piece& piece : std::as_const(_pieces)) {
        if (piece.image.isNull()) continue;
        p.drawImage(piece.rect, piece.image);
        if (piece.tint) {
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.fillRect(piece.rect, QColor::fromRgbF(0.8f, 0.84f, 0.8f));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    }
    // Covering the whole screen with no see-through pixel, it spares the window from filling
    // its background and the layers under it from drawing.
    p.end();
    setAttribute(Qt::WA_OpaquePaintEvent, ui_kit::fully_opaque(_screen));
    return _screen;
}

void MobileHudArt::resizeEvent(QResizeEvent*)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void MobileHudArt::paintEvent(QPaintEvent* event)
{
    if (_pieces.isEmpty()) return;
    const QImage& screen = composed();
    QPainter p(this);
    // A picture without see-through pixels gives by a copy what a blend would.
    if (testAttribute(Qt::WA_OpaquePaintEvent)) p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(event->rect().topLeft(), screen, event->rect());
}

}  // namespace ranked
