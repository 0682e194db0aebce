#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace platform {
class FrameClock;
}

namespace ranked {

class ClockView;
class DrawRematchUi;
class PromotionModal;
class RankedController;
class RankedUi;

// The plain match HUD of an online match (node `MatchHud`): both players' names and clocks
// beside the board, the resign button (pressed twice to confirm), the draw controls, a line
// for the server's notices and the result, and after the end the rematch (casual) and back
// buttons and, after a promotion, the league promotion modal.
class MatchHud : public QWidget {
    Q_OBJECT

public:
    inline static constexpr int CONFIRM_MS = 3000;

    MatchHud(RankedUi* ui, QWidget* parent);

    void setup(RankedController* controller);
    void set_clock(platform::FrameClock* clock);
    void layout_board(const QRectF& board);
    // One frame: clocks, the draw controls and the modal.
    void advance(double dt);
    void confirm_resign();

    QLabel* top_name() const { return _top_name; }
    QLabel* bottom_name() const { return _bottom_name; }
    ClockView* top_clock() const { return _top_clock; }
    ClockView* bottom_clock() const { return _bottom_clock; }
    QPushButton* resign_button() const { return _resign; }
    QPushButton* rematch_button() const { return _rematch; }
    QPushButton* back_button() const { return _back; }
    // Whether the finished match can be analysed now (the stage's answer); none: never.
    std::function<bool()> can_analyze;

    QLabel* notice() const { return _notice; }
    DrawRematchUi* draw() const { return _draw; }
    PromotionModal* promotion() const { return _promotion; }

signals:
    void back_requested();
    // The promotion modal's analyse button: the stage opens the analysis of the match.
    void analyze_requested();

private:
    void _refresh();
    void _on_finished(const QJsonObject& result);
    static QString _result_text(const QJsonObject& result);

    QPointer<RankedUi> _ui;
    QPointer<RankedController> _controller;
    QLabel* _top_name = nullptr;
    QLabel* _bottom_name = nullptr;
    ClockView* _top_clock = nullptr;
    ClockView* _bottom_clock = nullptr;
    QPushButton* _resign = nullptr;
    QPushButton* _rematch = nullptr;
    QPushButton* _back = nullptr;
    QLabel* _notice = nullptr;
    DrawRematchUi* _draw = nullptr;
    PromotionModal* _promotion = nullptr;
    QTimer* _confirm = nullptr;
    QTimer* _pause = nullptr;
    QRectF _board;
};

}  // namespace ranked
