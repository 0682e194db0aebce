/*
 * Draws an analysed game as a win-chance curve and turns presses, drags and touches into ply
 * selections. set_moves stores the plies and restarts the reveal; clock ticks reach advance, which
 * moves it on, and drawn turns that progress into the number of plies paintEvent shows. point_of
 * and ply_at map between plies and pixels from the current widget size, so a resize needs no
 * recomputing. Input goes through _pick, the one place that emits ply_selected.
 */
#include "analysis/eval_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "analysis/analysis_config.h"
#include "platform/frame_clock.h"

namespace analysis {

EvalGraph::EvalGraph(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EvalGraph"));
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void EvalGraph::bind_clock(platform::FrameClock* clock)
{
    // Without this, a replaced clock would go on driving advance alongside the new one.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &EvalGraph::advance);
}

void EvalGraph::advance(double dt)
{
    if (!_revealing) return;
    // A full reveal takes 1 / 1.1, about 0.91, of the clock's time unit; a negative step counts as
    // none.
    _reveal = std::min(1.0, _reveal + REVEAL_SPEED * std::max(0.0, dt));
    if (_reveal >= 1.0) _revealing = false;
    update();
}

void EvalGraph::set_moves(const QList<AnalysedMove>& moves, bool animate)
{
    _moves = moves;
    _revealing = animate && !moves.isEmpty();
    _reveal = _revealing ? 0.0 : 1.0;
    update();
}

void EvalGraph::set_selected(int ply)
{
    // No signal here, so a listener may answer ply_selected by calling this without starting a
    // loop.
    _selected = ply;
    update();
}

int EvalGraph::drawn() const
{
    // Rounds up, so a ply appears as soon as its share begins: 40 moves at 0.51 give 20.4, hence
    // 21. The tiny subtraction keeps a rounding error just above 20 from counting as 21.
    return std::min(int(_moves.size()), int(std::ceil(_moves.size() * _reveal - 1e-9)));
}

double EvalGraph::white_percent(double signed_pawns)
{
    const double clamped = std::clamp(signed_pawns, -99.0, 99.0);
    return AnalysisConfig::win_percent(int(clamped * 100.0));
}

// With moves present, ply must be a valid index. At width 800 with 40 moves a step is 20, so ply 0
// sits at x = 20 and ply 39 at the right edge; 75 percent lies a quarter of the way down.
QPointF EvalGraph::point_of(int ply) const
{
    const int n = int(_moves.size());
    if (n == 0) return {0, height() / 2.0};
    const double step = double(width()) / n;
    const double pct = white_percent(_moves[ply].signed_after);
    return {(ply + 1) * step, (1.0 - pct / 100.0) * height()};
}

int EvalGraph::ply_at(double x) const
{
    const int n = int(_moves.size());
    if (n == 0 || width() <= 0) return -1;
    const double step = double(width()) / n;
    // With a step of 20, x = 50 gives ply 2. Clamping lets a drag beyond either side hold the
    // first or last ply.
    return std::clamp(int(std::floor(x / step)), 0, n - 1);
}

void EvalGraph::_pick(double x)
{
    const int ply = ply_at(x);
    // Moving within one band emits nothing, so a drag reports each change of ply once.
    if (ply < 0 || ply == _selected) return;
    _selected = ply;
    update();
    emit ply_selected(ply);
}

void EvalGraph::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !_moves.isEmpty()) {
        _pick(event->position().x());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void EvalGraph::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && !_moves.isEmpty()) {
        _pick(event->position().x());
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

bool EvalGraph::event(QEvent* event)
{
    if (event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate) {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (!_moves.isEmpty() && !touch->points().isEmpty()) _pick(touch->points().first().position().x());
        // Accepting the begin event makes Qt deliver the updates that follow, and keeps the touch
        // from arriving again as mouse events.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void EvalGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    p.fillRect(box, QColor::fromRgbF(0.025f, 0.021f, 0.017f, 0.95f));
    QColor border(0xd9b25f);
    border.setAlphaF(0.45f);
    p.setPen(QPen(border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    if (_moves.isEmpty()) return;
    const double mid = height() / 2.0;
    const int n = drawn();
    QList<QPointF> points{{0, mid}};
    for (int i = 0; i < n; ++i) points << point_of(i);
    auto area = [&](bool white) {
        QPainterPath path;
        path.moveTo(0, mid);
        for (const QPointF& pt : points) {
            // Points on the other side are flattened onto the middle line, so each fill stays in
            // its own half.
            path.lineTo(pt.x(), white ? std::min(pt.y(), mid) : std::max(pt.y(), mid));
        }
        path.lineTo(points.last().x(), mid);
        path.closeSubpath();
        return path;
    };
    p.setPen(Qt::NoPen);
    p.fillPath(area(true), QColor::fromRgbF(0.93f, 0.88f, 0.72f, 0.85f));
    p.fillPath(area(false), QColor::fromRgbF(0.112f, 0.13f, 0.168f, 0.95f));
    p.setPen(QPen(QColor::fromRgbF(0.79f, 0.6f, 0.27f, 0.6f), 1));
    p.drawLine(QPointF(0, mid), QPointF(width(), mid));
    // The curve, smoothed through the midpoints.
    QPainterPath curve;
    curve.moveTo(points.first());
    for (int i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1];
        const QPointF b = points[i];
        const double dx = (b.x() - a.x()) / 2.0;
        // Both handles keep the height of their own end, so the curve is flat at each ply and
        // never swings past either value.
        curve.cubicTo(a + QPointF(dx, 0), b - QPointF(dx, 0), b);
    }
    p.setPen(QPen(QColor(0xf1d58a), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    for (int i = 0; i < n; ++i) {
        const AnalysedMove& m = _moves[i];
        const bool decisive = m.move_class == u"blunder" || m.move_class == u"mistake" ||
                              m.move_class == u"missed" || m.move_class == u"brilliant" ||
                              m.move_class == u"legendary";
        // A mate count on the last ply earns a dot whatever the move's class.
        const bool mate_end = i == _moves.size() - 1 && m.mate_in != 0;
        if (!decisive && !mate_end) continue;
        const auto* cls = AnalysisConfig::find_class(m.move_class.toStdString());
        const QColor colour = cls ? QColor(QStringLiteral("#") + QString::fromUtf8(cls->color.data(), qsizetype(cls->color.size())))
                                  : QColor(Qt::white);
        const QPointF pt = point_of(i);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(0, 0, 0, 0.7f));
        p.drawEllipse(pt, 5, 5);
        p.setBrush(colour);
        p.drawEllipse(pt, 3.5, 3.5);
    }
    // Waits until the reveal reaches the ply, and hides a selection left over from a longer game,
    // since set_moves does not reset it.
    if (_selected >= 0 && _selected < n) {
        const QPointF pt = point_of(_selected);
        p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.55f), 1.5));
        p.drawLine(QPointF(pt.x(), 0), QPointF(pt.x(), height()));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xffe6a0));
        p.drawEllipse(pt, 6, 6);
        p.setBrush(QColor(0x1a1408));
        p.drawEllipse(pt, 3, 3);
    }
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor::fromRgbF(0.15f, 0.15f, 0.1f, 0.8f));
    p.drawText(QRectF(6, 3, 120, 16), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("BRANCAS"));
    p.setPen(QColor::fromRgbF(0.85f, 0.85f, 0.75f, 0.8f));
    p.drawText(QRectF(6, height() - 19, 120, 16), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("PRETAS"));
}

}  // namespace analysis
