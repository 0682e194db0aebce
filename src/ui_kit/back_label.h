#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace ui_kit {

// The door icon and the label of a patch-mode exit button, drawn on the repainted plate:
// the label is shrunk until it fits between the door and the plate's right end.
class BackLabel : public QWidget {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "BackLabel";

    explicit BackLabel(QWidget* parent = nullptr);

    QString text = QStringLiteral("VOLTAR");
    // The plate's inner rectangle as fractions of the size.
    QRectF inner_frac{0, 0, 1, 1};

    // The geometry of one drawing, for tests: the door's rectangle, the font size and the
    // text's left edge and baseline.
    struct Layout {
        QRectF door;
        int font_px = 0;
        double text_x = 0;
        double baseline = 0;
        double text_width = 0;
    };
    Layout layout_for(QSizeF size) const;

    static QImage door_image();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui_kit
