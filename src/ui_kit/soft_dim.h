#pragma once

#include <QColor>
#include <QWidget>

namespace ui_kit {

// The dim behind a modal: it covers the whole of its parent (following its resizes) and takes
// every click, so nothing behind the modal can be used while it is open. It is drawn soft, a
// little lighter where the modal sits at the centre and darker towards the edges, with no hard
// edge anywhere inside the window.
class SoftDim : public QWidget {
    Q_OBJECT

public:
    explicit SoftDim(QWidget* parent, QColor colour = QColor(4, 6, 12), double centre_alpha = 0.45,
                     double edge_alpha = 0.7);

    double centre_alpha() const { return _centre; }
    double edge_alpha() const { return _edge; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor _colour;
    double _centre;
    double _edge;
};

}  // namespace ui_kit
