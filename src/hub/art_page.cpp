/*
 * Shows a painted sheet, scaled from its reference size, over a dimmed backdrop. The constructor
 * fixes the sheet's place in design units, resizeEvent() turns it into widget pixels, and
 * paintEvent() fills the dim around whatever the picture covers by itself. The picture is loaded
 * at the first showing, so until then the page has a sheet but no image.
 */
#include "hub/art_page.h"

#include <QPainter>
#include <QRegion>
#include <cmath>

#include "hub/cached_picture.h"
#include "hub/desk_geometry.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/ref_page.h"

namespace hub {

ArtPage::ArtPage(const QString& background, QSizeF reference, QWidget* parent) : QWidget(parent)
{
    const QSizeF design = DeskGeometry::DESIGN;
    const double k = ui_kit::RefPage::modal_scale(reference, design, FRACTION);
    const QPointF at = ui_kit::RefPage::modal_position(reference, design, FRACTION);
    _sheet_rect = QRectF(at, reference * k);
    _sheet = new DesignBox(reference, this);
    _sheet->setObjectName(QStringLiteral("PageSheet"));
    _background_name = background;
    _picture = new CachedPicture(_sheet);
    _picture->setObjectName(QString::fromLatin1(ui_kit::RefPage::BACKGROUND_NAME));
    _sheet->place(_picture, QRectF(QPointF(), reference));
}

void ArtPage::showEvent(QShowEvent*)
{
    // The large picture is read on the first showing, not while the home starts.
    if (!_background_name.isEmpty()) {
        _background = ui_kit::RefPage::tex(_background_name);
        // Clearing the name makes this a single attempt: later showings skip the read, even if the
        // picture came back null.
        _background_name.clear();
        if (!_background.isNull()) _picture->set_image(_background);
    }
}

void ArtPage::resizeEvent(QResizeEvent*)
{
    // The widget's width stands for COVER's width, which gives the pixels per design unit. At 3236
    // pixels s is 0.5, and the design origin lands at (0 + 2400) * 0.5 = 1200.
    const double s = width() / COVER.width();
    const QRectF r((_sheet_rect.topLeft() - COVER.topLeft()) * s, _sheet_rect.size() * s);
    _sheet->setGeometry(QRect(int(std::lround(r.left())), int(std::lround(r.top())),
                              int(std::lround(r.width())), int(std::lround(r.height()))));
}

void ArtPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor dim = QColor::fromRgb(ui_kit::RefPage::BLOCK_COLOUR);
    dim.setAlphaF(DIM);
    // The picture copies its solid middle over the dim next: the dim goes around it only.
    const QRect solid = _picture->solid_rect();
    if (!solid.isEmpty() && _picture->isVisible()) {
        // solid_rect() is in the picture's own coordinates and must be moved into the page's
        // before it is subtracted.
        const QRect under = solid.translated(_picture->mapTo(this, QPoint()));
        for (const QRect& part : QRegion(rect()).subtracted(under)) p.fillRect(part, dim);
    } else {
        p.fillRect(rect(), dim);
    }
    if (_background.isNull()) {
        // Without its picture the page still reads as a panel.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xf4, 0xce, 0x7f), 3));
        p.setBrush(QColor(0x0e, 0x16, 0x2a));
        // The inset of 1.5 is half the pen width, so the outline stays inside the sheet.
        p.drawRoundedRect(QRectF(_sheet->geometry()).adjusted(1.5, 1.5, -1.5, -1.5), 18, 18);
    }
}

}  // namespace hub
