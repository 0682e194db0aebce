#pragma once

#include <QPointer>
#include <QWidget>

namespace ranked {

// The phone match HUD, node `MobileMatchHud`, which takes over the stage's phone controls
// while it shows. Its art comes with the online match screens; until then it never wants to
// show, so the stage's own phone controls stay in charge.
class MobileMatchHud : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MobileMatchHud";

    explicit MobileMatchHud(QObject* parent = nullptr);

    void setup(QWidget* stage);
    bool on = false;
    bool wanted() const { return false; }
    void before_layout();
    void after_layout();

private:
    QPointer<QWidget> _stage;
};

}  // namespace ranked
