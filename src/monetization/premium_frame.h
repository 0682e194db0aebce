#pragma once

#include <QPointer>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace platform {
class FrameClock;
}

namespace monetization {

// The ornate framed panel of the premium look: a dark (or parchment) body under a lattice,
// a gold double border, gem corners and, on the large variants, a crest. Variants "dark",
// "club" (follows the accent), "founder", "reward", "test" and "parchment"; any other value
// draws as "dark". The content goes into `body()`, inside the frame's margins. A plain
// QWidget ignores presses, so they reach what lies behind while its content still takes them.
class Frame : public QWidget {
    Q_OBJECT
public:
    explicit Frame(const QString& variant = QStringLiteral("dark"), int margin = 22, QWidget* parent = nullptr);

    QString variant() const { return _variant; }
    QVBoxLayout* body() const { return _body; }
    // A pulsing gold outline; its clock runs whenever it is on, shown or not.
    bool glow = false;
    double t = 0.0;
    void bind_clock(platform::FrameClock* clock);
    void advance(double dt);

    // Whether the variant has the large corners and the crest.
    static bool large(const QString& variant);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _variant;
    QVBoxLayout* _body;
    QPointer<platform::FrameClock> _clock;
};

}  // namespace monetization
