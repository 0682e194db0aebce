#pragma once

#include <QImage>
#include <QWidget>

namespace ui_kit {

// The frame's gold layer of a patch-mode exit button, stretched over the button, catching the
// glint (it keeps drawing while the button is disabled).
class GlintLayer : public QWidget {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "Glint";

    GlintLayer(const QImage& gold, double phase, QWidget* parent = nullptr);

    const QImage& gold() const { return _gold; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _gold;
    QImage _scaled;
    double _phase;
};

}  // namespace ui_kit
