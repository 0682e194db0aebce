#pragma once

#include <QPixmap>
#include <QPointer>
#include <functional>
#include <optional>

#include "platform/canvas_layer.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class QScrollArea;

namespace platform {
class FrameClock;
}
namespace ui_kit {
class HudButton;
}
namespace profile {
class PortraitHub;
}

namespace rooms {

class RoomPlayerCard;
class RoomSession;

// The private rooms' screens, an overlay at the room client's depth: the room menu (join by
// code, create, reconnect) over the darkened forest, and the small HUD of a room game. They
// only show the session's fields and call its requests; every button also asks for the
// interface sound.
class RoomScreens : public platform::CanvasLayer {
    Q_OBJECT

public:
    explicit RoomScreens(QWidget* parent = nullptr);

    void setup(RoomSession* session);
    // The menu's backdrop, drawn at 45 % brightness.
    void set_backdrop(const QPixmap& art);
    // On the phone layout, the safe rectangle of the window; none on the desktop layout.
    void set_phone_source(std::function<std::optional<QRectF>()> source);
    // On the desktop layout, the free part of the window beside the board the HUD may take
    // (none while no room game shows).
    void set_desk_source(std::function<std::optional<QRectF>()> source);
    // While the room game lies on the desktop match table: the table's box on the window, which
    // the HUD fills in the table's look (none otherwise).
    void set_table_source(std::function<std::optional<QRectF>()> source);
    // Places the panels for the current size and layout.
    void relayout();
    // Who the player is on the menu and the HUD: their portrait, name and title tag.
    void set_player_source(profile::PortraitHub* hub, std::function<QString()> name,
                           platform::FrameClock* clock = nullptr);
    void refresh_player();
    RoomPlayerCard* menu_player() const { return _menu_player; }
    RoomPlayerCard* hud_player() const { return _hud_player; }

    QFrame* menu() const { return _menu; }
    QFrame* hud() const { return _hud; }
    bool on_table() const { return _on_table; }

signals:
    // "VOLTAR À TELA INICIAL" and the HUD's exit: the stage confirms and leaves.
    void return_home_requested();
    // A button was pressed: the game audio plays its "ui" cue.
    void ui_cue_requested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _build_menu();
    void _build_hud();
    void _show_tab(bool join);
    void _refresh();
    QPushButton* _button(QWidget* parent, const QString& name, const QString& caption);
    void _build_table_hud();
    void _set_table(bool on);
    void _layout_table(const QRect& box);

    QPointer<RoomSession> _session;
    std::function<std::optional<QRectF>()> _phone;
    std::function<std::optional<QRectF>()> _desk;
    std::function<std::optional<QRectF>()> _table;
    QLabel* _backdrop = nullptr;
    QPixmap _art;
    QFrame* _menu = nullptr;
    QScrollArea* _menu_scroll = nullptr;
    QFrame* _join_tab = nullptr;
    QFrame* _create_tab = nullptr;
    QPushButton* _join_tab_button = nullptr;
    QPushButton* _create_tab_button = nullptr;
    QLineEdit* _code = nullptr;
    QPushButton* _reconnect = nullptr;
    QLabel* _info = nullptr;
    QFrame* _hud = nullptr;
    QLabel* _summary = nullptr;
    QPushButton* _copy = nullptr;
    QPushButton* _rematch = nullptr;
    QPushButton* _exit = nullptr;
    bool _was_phone = false;
    // The HUD in the table's look: its title and its buttons with their icons.
    bool _on_table = false;
    QLabel* _table_title = nullptr;
    QList<ui_kit::HudButton*> _table_buttons;
    RoomPlayerCard* _menu_player = nullptr;
    RoomPlayerCard* _hud_player = nullptr;
};

}  // namespace rooms
