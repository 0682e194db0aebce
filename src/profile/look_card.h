#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

namespace profile {

// The drawn card shared by the badge, frame, title and emote galleries: a dark box whose
// border and glow tell the state, a padlock on locked cards, and a fitted name line over a
// status line at the bottom. The card draws everything itself; subclasses add the picture.
class LookCard : public QPushButton {
    Q_OBJECT

public:
    static constexpr QRgb EMERALD = 0x49d17a;
    static constexpr QRgb GOLD = 0xffd98a;
    static constexpr QRgb PALE_GOLD = 0xfff0b8;
    static constexpr QRgb LOCKED_GREY = 0x3a4038;
    static constexpr QRgb SALMON = 0xe89a7a;
    static constexpr QRgb MUTED = 0xa8a89a;
    static constexpr QRgb PASS_BLUE = 0x9fc4ff;
    static constexpr QRgb BOX = 0x1f2630;
    static constexpr int NAME_BAND = 42;  // name and status lines, from the bottom

    LookCard(const QString& id, QWidget* parent);
    QString item() const { return _id; }
    // Under the pointer or holding keyboard focus.
    bool hot() const { return underMouse() || hasFocus(); }
    bool padlock_shown() const { return _padlock && !_padlock->isHidden(); }

    // The name line as drawn: its text and the pixel size that fits.
    struct NameLine {
        QString text;
        int px = 13;
    };
    static NameLine fit_name(const QString& text, double room, int from_px, int to_px);
    // The padlock at the top right, kept above any preview widget on the card.
    void show_padlock(bool on);

protected:
    struct Look {
        bool locked = false;
        bool selected = false;
        bool focused = false;
        bool hot = false;
    };
    void paint_box(QPainter& p, const Look& look) const;
    void paint_lines(QPainter& p, const NameLine& name, const QColor& name_colour,
                     const QString& status, const QColor& status_colour) const;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString _id;
    QWidget* _padlock = nullptr;
};

}  // namespace profile
