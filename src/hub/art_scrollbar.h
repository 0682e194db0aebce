#pragma once

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QScrollBar>
#include <QString>

#include "ui_kit/nine_slice.h"

class QAbstractButton;
class QScrollArea;

namespace hub {

class DesignBox;

// A vertical scrollbar drawn from a page's own picture: its trough and its grabber are
// cut from the picture, so the bar looks like the page painted it. It mirrors a scroll
// area's hidden bar: when the content fits, it ignores the pointer and shows the grabber
// resting at the top at its painted size; otherwise it follows the content and moves it.
class ArtScrollbar : public QScrollBar {
    Q_OBJECT

public:
    // Where the parts lie in the page picture (design units of the page).
    struct Art {
        QRectF bar;    // the whole bar, arrows included
        QRectF grab;   // the grabber at rest
        QRectF track;  // a plain stretch of trough
        QRectF up;
        QRectF down;
    };
    struct Parts {
        ArtScrollbar* bar = nullptr;
        QAbstractButton* up = nullptr;
        QAbstractButton* down = nullptr;
    };

    // The bar for `area` on `sheet`, its arrows named `name` + "Up" / "Down" moving the
    // content by `step` design pixels. The bar and its arrows show exactly while `area` does.
    static Parts make(DesignBox* sheet, QScrollArea* area, const Art& art, double step,
                      const QString& name);

    // The page picture, once it is loaded; the trough and grabber are cut from it.
    void set_art(const QImage& page_art);
    bool has_art() const { return !_grab.isNull(); }
    // The content fits its area: the bar rests and lets the pointer through.
    bool resting() const { return _resting; }
    QRectF grab_rect() const;
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ArtScrollbar(QScrollArea* area, const Art& art, QWidget* parent);
    void _move_to(double y);
    void _follow_visibility();

    QPointer<QScrollArea> _area;
    Art _art;
    ui_kit::NineSlice _track;
    QImage _grab;
    QList<QPointer<QWidget>> _arrows;
    bool _syncing = false;
    bool _resting = true;
    bool _hover = false;
    bool _pressed = false;
    double _grab_offset = 0;
};

}  // namespace hub
