#pragma once

#include <QPointer>
#include <QWidget>

namespace ranked {

// The themed match board skin of the desktop wood theme, node `BoardSkin`, which takes over
// the stage's desk controls while it shows. Its art comes with the online match screens; until
// then it never wants to show, so the stage's own desk stays in charge.
class BoardSkin : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "BoardSkin";

    explicit BoardSkin(QObject* parent = nullptr);

    void setup(QWidget* stage);
    bool on = false;
    bool wanted() const { return false; }
    void before_layout();
    void after_layout();

private:
    QPointer<QWidget> _stage;
};

}  // namespace ranked
