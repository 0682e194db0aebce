#pragma once

#include <QPushButton>

namespace hub {

// The Club entry of the portrait art home, over its painted plate: the title only ("SEJA
// MEMBRO", or "CLUB ATIVO" for a member), in the plate's gold, lit faintly under the finger.
class MobileClubEntry : public QPushButton {
    Q_OBJECT

public:
    explicit MobileClubEntry(QWidget* parent = nullptr);

    void set_active(bool on);
    bool active() const { return _active; }
    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _active = false;
};

}  // namespace hub
