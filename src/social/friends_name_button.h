#pragma once

#include <QAbstractButton>
#include <QColor>

#include "ui_kit/kept_drawing.h"

namespace social {

// A player's name as a flat button: one left-aligned line, cut with an ellipsis where it does
// not fit, cream and gold under the pointer. The name is outside text and is only ever drawn
// as plain text.
class FriendsNameButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit FriendsNameButton(const QString& name, int font_px, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool _hovered = false;
    ui_kit::KeptDrawing _kept;
};

}  // namespace social
