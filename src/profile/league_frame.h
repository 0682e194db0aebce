#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "ui_kit/kept_drawing.h"

namespace profile {

// The frame "liga": the border of a portrait that follows the player's current league. It
// fills its parent; the league's art frame when one is packaged, else a plain band in the
// league's colour with the league badge hanging at the bottom.
class LeagueFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "LeagueFrame";
    static constexpr std::array<QRgb, 11> COLOURS{0xb18750, 0xa5aeb9, 0xd59861, 0xdce7ef,
                                                  0xf4ce73, 0x86d6e7, 0x50d397, 0x9de5ff,
                                                  0xc295f0, 0xe7a956, 0xffd66c};

    explicit LeagueFrame(QWidget* parent = nullptr);

    QString league_id = QStringLiteral("madeira");
    // Whether the league's art frame will be drawn (else the plain frame).
    bool draws_art() const;
    static QColor league_colour(const QString& league_id);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _paint(QPainter& p);

    ui_kit::KeptDrawing _kept;
};

}  // namespace profile
