#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

namespace party {

// One option card of the table queue screen's choice: an ornate frame with a round medallion
// at its left and a title over a line of explanation. The medallion shows a picture clipped
// to a circle, or, without one, three small figures (one in front, two smaller and darker
// behind it). The card brightens and glows when hovered and darkens while pressed. It is a
// button, so presses are tracked by its node name like any other.
class ChoiceCard : public QAbstractButton {
    Q_OBJECT

public:
    // The circle the picture is clipped to is drawn with this many sides.
    static constexpr int CIRCLE_SIDES = 48;

    ChoiceCard(const QString& title, const QString& line, QWidget* parent = nullptr);

    // The picture for the medallion; a null one draws the figures.
    void set_picture(const QPixmap& picture);
    // The screen's scale factor and the text sizes it gives.
    void set_scale(double s, int title_px, int line_px);

    QString title() const { return _title; }
    QString line() const { return _line; }
    bool hovered() const { return _hover; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double _medallion_d() const;
    QRectF _text_rect(double width, double height) const;
    void _paint_medallion(QPainter& p, const QRectF& circle) const;
    void _paint_figures(QPainter& p, const QRectF& circle) const;

    QString _title;
    QString _line;
    QPixmap _picture;
    double _s = 1.0;
    int _title_px = 26;
    int _line_px = 16;
    bool _hover = false;
};

}  // namespace party
