#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>

namespace social {

class FriendPicture;
class PlayerCardState;

// The drawing of the player card: a navy plate with gold trim, the portrait with its frame and
// badge seal, name, subtitle, the score of the mode (or the line of its state), the notice and
// the friendship button. Laid out in base units (360 wide) times the card's scale. Every press
// on it is its own; a press on an active button raises `button_pressed`.
class PlayerCardView : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PlayerCard";

    PlayerCardView(const PlayerCardState& state, QWidget* parent = nullptr);

    // The milliseconds the loading dots read.
    std::function<qint64()> now_ms;

    // Takes the portrait and look of the state; call after it opened or changed.
    void refresh();
    double scale() const;
    // The button's rectangle in the view, empty when there is none.
    QRect button_rect() const;

signals:
    void button_pressed();
    void pointer_entered();
    void pointer_left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF _u(double x, double y, double w, double h) const;
    void _place_portrait();

    const PlayerCardState& _state;
    FriendPicture* _picture = nullptr;
    QPointer<QWidget> _seal;
};

}  // namespace social
