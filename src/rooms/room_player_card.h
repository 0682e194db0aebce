#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;

namespace platform {
class FrameClock;
}
namespace profile {
class PlayerPortrait;
class PortraitHub;
class TitleTag;
}  // namespace profile

namespace rooms {

// The player as a friend joining by code will see them: the portrait (photo or avatar, frame,
// badge seal), the name and the title tag with its glow. It shows the local player's own look;
// the room protocol carries no look of the other seat.
class RoomPlayerCard : public QFrame {
    Q_OBJECT

public:
    RoomPlayerCard(int side, int name_px, QWidget* parent = nullptr);

    void set_source(profile::PortraitHub* hub, std::function<QString()> name,
                    platform::FrameClock* clock);
    // Off: the card stays hidden (the phone HUD has no room for it).
    bool allowed = true;
    // Reads the look and the name again.
    void refresh();

    profile::PlayerPortrait* portrait() const { return _portrait; }
    QLabel* name_label() const { return _name; }
    profile::TitleTag* title_tag() const { return _title; }

private:
    profile::PortraitHub* _hub = nullptr;
    std::function<QString()> _name_of;
    int _side;
    profile::PlayerPortrait* _portrait = nullptr;
    QLabel* _name = nullptr;
    profile::TitleTag* _title = nullptr;
};

}  // namespace rooms
