#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

#include "social/friends_style.h"

class QLabel;
class QVBoxLayout;
class QWidget;

namespace ui_kit {
class ArtButton;
}

namespace social {

class FriendsPictures;

// The pieces the hub's screens are made of, added one after another to the screen body: the
// player row, the section header, the empty box, buttons and texts.
class FriendsRows {
public:
    // One button of a row: its text and step, green when primary (else blue) unless `art`
    // names a kind, an optional kit icon, an object name.
    struct Action {
        QString text{};
        std::function<void()> step{};
        bool primary = false;
        QString art{};
        QString icon{};
        QString name{};
    };

    // Row picture slots and pictures, logical units; the online dot; the row's badge seal.
    static constexpr int SLOT_WIDE = 66;
    static constexpr int SLOT = 58;
    static constexpr int PICTURE_WIDE = 44;
    static constexpr int PICTURE = 40;
    static constexpr int DOT = 12;
    static constexpr int ROW_SEAL = 28;
    static constexpr int ACTION_MIN_W = 150;
    static constexpr char ROW_NAME[] = "FriendRow";
    static constexpr char NAME_NAME[] = "FriendName";
    static constexpr char STATUS_NAME[] = "FriendStatus";
    static constexpr char DOT_NAME[] = "OnlineDot";
    static constexpr char PRESENCE_ICON_NAME[] = "PresenceIcon";

    FriendsRows(const FriendsStyle& style, FriendsPictures& pictures, QWidget* body,
                QVBoxLayout* layout);

    // Pressing a name: the player's id.
    std::function<void(const QString& uid)> open_profile;

    const FriendsStyle& style() const { return _style; }
    QWidget* body() const { return _body; }
    QVBoxLayout* layout() const { return _layout; }
    FriendsPictures& pictures() const { return _pictures; }

    QWidget* row(const QJsonObject& who, const QString& status, FriendsStyle::Status kind,
                 const QList<Action>& actions, bool presence = false);
    QWidget* section(const QString& title, int count);
    QWidget* empty(const QString& text);
    ui_kit::ArtButton* button(const QString& text, std::function<void()> step, bool primary = false,
                              bool small = false, const QString& art = {},
                              const QString& icon = {});
    QLabel* label(const QString& text, double size, const QColor& colour, bool centred = false);
    void add(QWidget* widget);

private:
    const FriendsStyle& _style;
    FriendsPictures& _pictures;
    QWidget* _body;
    QVBoxLayout* _layout;
};

}  // namespace social
