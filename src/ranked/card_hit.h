#pragma once

#include <QWidget>
#include <functional>

namespace ranked {

// An empty area over a plate that is painted rather than built of widgets (the bot table's
// cards): it tells the player card that the pointer came, left or pressed there.
class CardHit : public QWidget {
    Q_OBJECT

public:
    explicit CardHit(QWidget* parent = nullptr);

    std::function<void()> entered;
    std::function<void()> left;
    std::function<void()> pressed;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace ranked
