#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

namespace premium {

// Seven bars, Monday to Sunday, with their day letters. `scale` 0: the busiest day fills the
// height (at least 1).
class WeekChart : public QWidget {
    Q_OBJECT
public:
    explicit WeekChart(const QList<int>& values, int scale = 0, QWidget* parent = nullptr);

    QList<int> values;
    int scale = 0;

    // The bar of day `i` in a chart of `size`; empty for a value of 0.
    QRectF bar(int i, const QSizeF& size) const;
    int effective_scale() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace premium
