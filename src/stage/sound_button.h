#pragma once

#include <QPushButton>
#include <QString>

namespace stage {

// A desk tool of 54 x 54 showing the mode sound glyph of its kind ("music" or "fx"), struck
// through while that sound is muted. It is redrawn only when the mute state changes.
class SoundButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr QRgb GOLD = 0xfff4ce7f;

    SoundButton(const QString& kind, QWidget* parent = nullptr);

    QString kind() const { return _kind; }
    bool muted() const { return _muted; }
    void set_muted(bool muted);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _kind;
    bool _muted = false;
};

}  // namespace stage
