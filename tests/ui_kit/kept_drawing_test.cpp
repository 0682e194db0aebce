#include "ui_kit/kept_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

namespace {

using ui_kit::KeptDrawing;

QImage blank(QSize size, double dpr = 1.0)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(0x20, 0x30, 0x50));
    return image;
}

int max_difference(const QImage& a, const QImage& b)
{
    EXPECT_EQ(a.size(), b.size());
    int worst = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

// A drawing with soft edges, a translucent fill and a thin line: what blending through a
// kept picture could get wrong.
void sample(QPainter& p, const QColor& colour)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 230, 160), 1.5));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(3.5, 4.25, 50, 30), 8, 8);
    p.drawLine(QPointF(2, 40), QPointF(60, 44));
}

// A widget that draws `sample` through a kept picture, in the colour of its look.
class Sampled : public QWidget {
public:
    QColor colour{90, 160, 220, 170};
    KeptDrawing kept;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        kept.paint(p, size(), QString::number(colour.rgba()), [this](QPainter& q) { sample(q, colour); });
    }
};

TEST(KeptDrawing, CopiesMatchTheDrawingMadeDirectly)
{
    for (const double dpr : {1.0, 1.5, 2.0}) {
        QImage direct = blank(QSize(64, 48), dpr);
        {
            QPainter p(&direct);
            sample(p, QColor(90, 160, 220, 170));
        }
        KeptDrawing drawing;
        QImage kept;
        for (int i = 0; i < 2; ++i) {
            kept = blank(QSize(64, 48), dpr);
            QPainter p(&kept);
            drawing.paint(p, QSize(64, 48), QStringLiteral("a"),
                          [](QPainter& q) { sample(q, QColor(90, 160, 220, 170)); });
        }
        // Drawn at the device's pixels once, then copied; blended through a picture the
        // colours may round one or two steps apart.
        EXPECT_EQ(drawing.redraws(), 1) << dpr;
        EXPECT_LE(max_difference(direct, kept), 2) << dpr;
    }
}

TEST(KeptDrawing, DrawsAgainOnlyForANewLookSizeOrScale)
{
    QWidget root;
    auto* w = new Sampled;
    w->setParent(&root);
    w->resize(64, 48);
    root.resize(100, 100);
    root.show();
    QImage one = blank(QSize(64, 48));
    w->render(&one, QPoint(), QRegion(), QWidget::RenderFlags());
    w->render(&one, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(w->kept.redraws(), 1);
    // A new look.
    w->colour = QColor(220, 90, 60, 200);
    QImage two = blank(QSize(64, 48));
    w->render(&two, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(w->kept.redraws(), 2);
    EXPECT_GT(max_difference(one, two), 40);
    // A new size.
    w->resize(70, 48);
    QImage wider = blank(QSize(70, 48));
    w->render(&wider, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(w->kept.redraws(), 3);
    // A finer device: drawn at its pixels, not stretched.
    QImage fine = blank(QSize(70, 48), 2.0);
    w->render(&fine, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(w->kept.redraws(), 4);
    QImage fine_direct = blank(QSize(70, 48), 2.0);
    {
        QPainter p(&fine_direct);
        sample(p, w->colour);
    }
    EXPECT_LE(max_difference(fine, fine_direct), 2);
}

}  // namespace
