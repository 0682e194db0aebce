#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <vector>

namespace platform {
class FrameClock;
}

namespace analysis {

// The few pieces of the premium look that the analysis and training screens draw with: the
// call-to-action button in its four styles, the framed box, the stamp tag, the rising
// sparkles and the small glyph pictures.
class Cta : public QPushButton {
    Q_OBJECT
public:
    // style: "dark", "gold", "green" or "ember".
    Cta(const QString& text, const QString& style, int height, int font_px, QWidget* parent = nullptr);
    QString style_name() const { return _style; }
    void set_style(const QString& style);
    // A glyph picture name drawn before the text ("coroa", "espada"); empty for none.
    QString icon;
    bool shimmer = false;
    void bind_clock(platform::FrameClock* clock);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _style;
    double _t = 0.0;
};

// A framed box: "dark", "founder" (gold) or "club" (green-gold).
class KitFrame : public QWidget {
    Q_OBJECT
public:
    explicit KitFrame(const QString& style, QWidget* parent = nullptr);
    QString style_name() const { return _style; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _style;
};

// A small tag: tone "info", "ok" or "test". Plain text.
class Stamp : public QLabel {
    Q_OBJECT
public:
    Stamp(const QString& text, const QString& tone, int size, QWidget* parent = nullptr);
    QString tone() const { return _tone; }
    void set_tone(const QString& tone);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _tone;
};

// Rising sparkles over the whole of its box; the pointer passes through.
class Sparkles : public QWidget {
    Q_OBJECT
public:
    Sparkles(int count, QWidget* parent = nullptr);
    void bind_clock(platform::FrameClock* clock);
    void advance(double dt);
    // A burst: every sparkle restarts now and the layer hides after `seconds`.
    void burst(double seconds);
    QColor colour{0xffe08a};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Spark {
        double x, y, speed, size, phase;
    };
    std::vector<Spark> _sparks;
    double _left = -1.0;  // seconds left of a burst; -1 for a lasting layer
};

// A glyph picture from the analysis art ("ampulheta", "estrela", "alvo", "trofeu", "coroa",
// "espada"), `side` px, the pointer passing through. Without the picture a plain drawn mark.
class Glyph : public QWidget {
    Q_OBJECT
public:
    inline static constexpr char DIR[] = "analysis/art/";
    Glyph(const QString& name, int side, QWidget* parent = nullptr);
    static QImage picture(const QString& name);
    bool ring = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _name;
    QImage _image;
};

}  // namespace analysis
