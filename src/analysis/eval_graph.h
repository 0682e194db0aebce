#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "platform/frame_clock.h"

#include "analysis/analysis_report.h"


namespace analysis {

// The course of an analysed game as one curve of White's winning chance after every ply:
// White's share filled light above the middle line, Black's dark below it, dots on the
// decisive moves and a marker on the ply under review. A press or a drag picks a ply.
class EvalGraph : public QWidget {
    Q_OBJECT

public:
    inline static constexpr double REVEAL_SPEED = 1.1;

    explicit EvalGraph(QWidget* parent = nullptr);

    void bind_clock(platform::FrameClock* clock);
    void advance(double dt);

    void set_moves(const QList<AnalysedMove>& moves, bool animate = true);
    void set_selected(int ply);
    int selected() const { return _selected; }
    double reveal() const { return _reveal; }
    bool revealing() const { return _revealing; }
    // How many plies are drawn now.
    int drawn() const;

    // The point of a ply in this widget's geometry.
    QPointF point_of(int ply) const;
    // The ply whose band holds x (clamped), -1 without moves.
    int ply_at(double x) const;
    // White's win percentage for an advantage in pawns, as the graph scales it.
    static double white_percent(double signed_pawns);

signals:
    void ply_selected(int ply);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void _pick(double x);

    QPointer<platform::FrameClock> _clock;
    QList<AnalysedMove> _moves;
    int _selected = -1;
    double _reveal = 1.0;
    bool _revealing = false;
};

}  // namespace analysis
