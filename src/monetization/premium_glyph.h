#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "monetization/premium_art.h"

namespace monetization {

// One icon of the premium kit as a control, optionally on a dark medallion with a ring.
// Pointer input passes through.
class Glyph : public QWidget {
    Q_OBJECT
public:
    explicit Glyph(const QString& kind = QStringLiteral("star"), int side = 44,
                   const QColor& color = QColor(PremiumArt::GOLD), bool ring = false, QWidget* parent = nullptr);

    QString kind;
    QColor color;
    bool ring;

    // Where the icon goes: the whole control, or inside the medallion.
    QRectF icon_rect() const;
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace monetization
