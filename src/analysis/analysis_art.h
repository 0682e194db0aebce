#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace platform {
class FrameClock;
}
namespace ui_kit {
class OutlineLabel;
}

namespace analysis {

// The drawing kit of the analysis report: a framed panel, two label styles and the display
// widgets (accuracy ring, round portrait, backdrop picture, result plate, evaluation bar).
// Every widget lets the pointer through to what lies behind it.
class AnalysisArt {
public:
    AnalysisArt() = delete;
    // A dark warm panel with a thin gold border and `margin` inside on all four sides; its
    // layout is a QVBoxLayout.
    static QWidget* panel(int margin = 20, QWidget* parent = nullptr);
    // A never-wrapped caption in the small serif bold with letter spacing; plain text.
    static QLabel* caps(QWidget* parent, const QString& text, int size, const QColor& colour,
                        Qt::Alignment align = Qt::AlignLeft);
    // A never-wrapped display label in the bold face with an outline; plain text.
    static ui_kit::OutlineLabel* big(QWidget* parent, const QString& text, int size, const QColor& colour,
                                     const QColor& outline = QColor::fromRgbF(0.05f, 0.03f, 0.01f, 0.85f),
                                     Qt::Alignment align = Qt::AlignCenter);
    // `big` for a move in SAN: the bold body face, since the title face draws small letters as
    // capitals and "Bg5" must not read "BG5".
    static ui_kit::OutlineLabel* move(QWidget* parent, const QString& san, int size, const QColor& colour);
    // "87,5%": one decimal, a decimal comma.
    static QString percent_text(double value);
};

// The accuracy ring: the percentage over an arc that grows to it at 90 points a second.
class Ring : public QWidget {
    Q_OBJECT
public:
    inline static constexpr double GROW = 90.0;
    Ring(double value, int side, const QColor& accent, QWidget* parent = nullptr);
    void bind_clock(platform::FrameClock* clock);
    void advance(double dt);
    double value() const { return _value; }
    double shown() const { return _shown; }
    QString text() const { return AnalysisArt::percent_text(_value); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _value;
    double _shown = 0.0;
    QColor _accent;
};

// A round portrait: the picture's middle 1/zoom cut to a circle inside a gold ring.
class Portrait : public QWidget {
    Q_OBJECT
public:
    Portrait(const QImage& texture, int side, double zoom = 1.18, QWidget* parent = nullptr);
    QImage texture() const { return _texture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _texture;
    double _zoom;
};

// A picture covering its box under side and bottom vignettes and a gold border; children
// are clipped to the box.
class Backdrop : public QWidget {
    Q_OBJECT
public:
    explicit Backdrop(const QImage& texture, QWidget* parent = nullptr);
    // Where the picture is drawn in a box of that size.
    static QRectF picture_rect(const QSizeF& picture, const QSizeF& box);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _texture;
    // The picture scaled for the current size, made on the first paint at that size.
    QPixmap _scaled;
};

// The dark band behind the result word, darkest in the middle, with gold hairlines.
class ResultPlate : public QWidget {
    Q_OBJECT
public:
    explicit ResultPlate(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// How much of the game White holds, filled from White's end; the text at the leading side.
class EvalBar : public QWidget {
    Q_OBJECT
public:
    explicit EvalBar(QWidget* parent = nullptr);
    void bind_clock(platform::FrameClock* clock);
    void advance(double dt);
    void set_eval(double signed_pawns, const QString& text);
    bool flipped = false;
    double target() const { return _target; }
    double fill() const { return _fill; }
    // The text as drawn: without its plus signs.
    QString shown_text() const;
    // True when the text stands at White's end.
    bool text_at_white() const { return _fill >= 0.5; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _target = 0.5;
    double _fill = 0.5;
    QString _text;
};

}  // namespace analysis
