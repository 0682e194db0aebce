#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace ui_kit {

// One line of text fitted to a rectangle measured on a reference picture: the capitals fill
// the rectangle's height, and the text shrinks (or, for "squeeze", is squeezed horizontally)
// to fit its width. Node name `RefText`; pointer input passes through. Fitting happens on
// `make` and `set_text` only, never per frame.
class RefText : public QWidget {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "RefText";
    static constexpr int MAX_SIZE = 40;
    static constexpr int MIN_SIZE = 8;
    static constexpr int NO_HEIGHT_SIZE = 64;
    static constexpr double MIN_SQUEEZE = 0.55;
    static constexpr QRgb DEFAULT_COLOUR = 0xfff4edda;

    explicit RefText(QWidget* parent = nullptr);

    // A control on `rect` ("default", "oswald" or "squeeze"), fitted at once.
    static RefText* make(const QString& text, const QRectF& rect,
                         const QString& font_kind = QStringLiteral("default"),
                         const QColor& colour = QColor(DEFAULT_COLOUR), bool centred = false,
                         QWidget* parent = nullptr);

    void set_text(const QString& text);
    QString text() const { return _text; }
    void fit();
    int font_size() const { return _size; }
    double squeeze() const { return _sx; }
    double ink_width() const;
    // The font for the kind; a null-family font when the kind's font is unavailable.
    QFont the_font() const;
    // Whether the control has a usable font (a fit needs one).
    bool has_font() const;

    // Cap height (fraction of the font size) and baseline drop for a kind.
    static double cap_of(const QString& font_kind);
    static double drop_of(const QString& font_kind);

    QString font_kind = QStringLiteral("default");
    double target_width = 0.0;
    double cap_height = 0.0;
    QColor color = QColor(DEFAULT_COLOUR);
    QColor outline = QColor::fromRgbF(0.03f, 0.02f, 0.0f, 0.85f);
    int outline_size = 3;
    bool align_center = false;
    int bold = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont _font_at(int size) const;
    double _width_at(int size) const;
    // The widget reaches past the reference rectangle by this much on every side (and below
    // it for descenders), so outlines and overflowing text are not cut off.
    int _pad() const;
    void _place();

    QRectF _ref_rect;

    QString _text;
    int _size = 16;
    double _sx = 1.0;
};

}  // namespace ui_kit
