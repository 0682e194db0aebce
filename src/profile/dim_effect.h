#pragma once

#include <QGraphicsEffect>

namespace profile {

// Shows a widget (and everything on it) darkened and faded: each colour times `shade`, the
// whole at `opacity`. The locked look of a gallery card's preview.
class DimEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit DimEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) {}
    void set_dim(double shade, double opacity);
    double shade() const { return _shade; }
    double opacity() const { return _opacity; }

protected:
    void draw(QPainter* painter) override;

private:
    double _shade = 1.0;
    double _opacity = 1.0;
};

}  // namespace profile
