#pragma once

#include <QWidget>

#include "ui_kit/nine_slice.h"

namespace ui_kit {

// A widget that draws one nine-slice frame over its whole rectangle (a panel, a title plate,
// the picture under an art button). Pointer input passes through unless told otherwise.
class NineSlicePicture : public QWidget {
    Q_OBJECT

public:
    explicit NineSlicePicture(QWidget* parent = nullptr);
    NineSlicePicture(const NineSlice& frame, QWidget* parent = nullptr);

    const NineSlice& frame() const { return _frame; }
    void set_frame(const NineSlice& frame);

    void set_smooth(bool smooth);
    bool smooth() const { return _smooth; }

    QSize minimumSizeHint() const override { return _min_size; }
    QSize sizeHint() const override { return _min_size; }
    void set_min_size(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NineSlice _frame;
    bool _smooth = true;
    QSize _min_size;
};

}  // namespace ui_kit
