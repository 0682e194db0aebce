#pragma once

#include <QImage>
#include <QJsonObject>
#include <QPointF>
#include <QString>

#include "platform/canvas_layer.h"

class QPushButton;

namespace platform {
class FrameClock;
}

namespace ranked {

// The league promotion modal (node `PromotionModal`): the new league's badge on the painted
// shield, its name, the change of league, the match's outcome and PL, and a PL bar that fills
// at 40 PL a second. `PromoPlayAgain` and `PromoBack` lie invisibly over the artwork's painted
// buttons; `PromoAnalyze` is a text button under it. It takes every pointer event while shown.
class PromotionModal : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr double BAR_SPEED = 40.0;  // PL per second
    inline static const QString SEPARATOR = QStringLiteral("  ·  ");

    explicit PromotionModal(QWidget* parent = nullptr);

    QJsonObject data;
    double bar_now = 0.0;
    double bar_target = 0.0;
    double k = 1.0;
    QPointF offset;

    void bind_clock(platform::FrameClock* clock);
    void open(const QJsonObject& result, bool can_analyze);
    void close_modal();
    // One frame: the bar moves towards its target.
    void advance(double dt);

    // The texts it draws, for the screens and the tests.
    QString league_title() const;
    QString change_line() const;
    QString outcome_line() const;
    QString pl_text() const;
    QString bar_label() const;
    QString bar_value() const;
    static QString league_name(int index);
    int league_after() const;

    QPushButton* play_button() const { return _play; }
    QPushButton* back_button() const { return _back; }
    QPushButton* analyze_button() const { return _analyze; }

signals:
    void play_again();
    void back_to_ranked();
    void analyze();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _layout();
    QRectF _map(const QRectF& art_rect) const;

    QImage _art;
    QImage _badge;
    QPushButton* _play = nullptr;
    QPushButton* _back = nullptr;
    QPushButton* _analyze = nullptr;
};

}  // namespace ranked
