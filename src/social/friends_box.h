#pragma once

#include <QWidget>

#include "ui_kit/kept_drawing.h"
#include "ui_kit/nine_slice.h"

namespace social {

// A kit frame drawn under whatever its layout holds: rows, boxes and panels of the hub. Its
// size comes from its layout, as any container's does.
class FriendsBox : public QWidget {
    Q_OBJECT

public:
    explicit FriendsBox(const ui_kit::NineSlice& frame, QWidget* parent = nullptr);

    const ui_kit::NineSlice& frame() const { return _frame; }
    void set_frame(const ui_kit::NineSlice& frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ui_kit::NineSlice _frame;
    ui_kit::KeptDrawing _kept;
    int _version = 0;
};

}  // namespace social
