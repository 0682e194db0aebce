#pragma once

#include <QImage>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace ranked {

// The search screen's painted canvas (node `SearchArt`): the background picture, the mode line,
// the elapsed time and the invisible `SearchCancel` over the painted cancel plate. It is laid
// out on a 1448 × 1086 reference, scaled to 92 % of the viewport and centred on whole pixels,
// and takes every pointer event over its area. The picture is held only while it is shown.
class SearchArt : public QWidget {
    Q_OBJECT

public:
    static constexpr double SHARE = 0.92;
    static constexpr double FADE_SECS = 0.18;
    inline static constexpr char BG_PATH[] = "ui_kit/pages/buscando_bg.png";
    static constexpr int SIZES[] = {44, 40, 36, 32, 28};

    explicit SearchArt(QWidget* parent = nullptr);

    QString mode_text;
    QString time_text = QStringLiteral("0:00");
    int mode_px = 44;
    double k = 1.0;
    // 0..1 while fading in, 1 when shown.
    double opacity = 1.0;

    // Shows the canvas; `fade` starts the fade-in from transparent.
    void open(bool fade);
    void close();
    void layout(const QSize& viewport);
    // A new mode line is refitted only when its text differs; true when it was.
    bool set_mode_text(const QString& text);
    void set_time_text(const QString& text);
    void advance(double dt);
    bool has_picture() const { return !_bg.isNull(); }
    QPushButton* cancel() const { return _cancel; }
    // Where the canvas now covers what lies under it with no see-through pixel (parent's
    // coordinates); empty while fading, hidden, or before its picture for this size exists.
    QRect opaque_rect() const;
    // The size the mode line fits at, in reference units.
    static int fit_px(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage _bg;
    QImage _bg_scaled;
    QRect _bg_core;  // the scaled picture's opaque middle, in its pixels
    QPushButton* _cancel = nullptr;
};

}  // namespace ranked
