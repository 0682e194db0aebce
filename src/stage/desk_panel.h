#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "stage/stage_layout.h"

class QLabel;

namespace hub {
class HomeHost;
}
namespace platform {
class FrameClock;
}
namespace ui_kit {
class HudButton;
}
namespace voice {
class VeldorVoice;
class VoiceControl;
}  // namespace voice

namespace stage {

class MatchSettingsPanel;
class SoundButton;

// The desktop desk beside the board: the player's portrait, name and side, the voice and the
// match tools, with the gear's options below it; and the phone's bot caption and player card,
// made with it on the same layer. It shows what the stage hands it and says what was pressed.
class DeskPanel : public QWidget {
    Q_OBJECT

public:
    // What the panel and the player card show for the current mode.
    struct View {
        QString mode;
        bool phone = false;
        // A match mode with its board on screen.
        bool match = false;
        // The wood table's own tools stand for the panel's.
        bool skin = false;
        bool flipped = false;
        bool game_started = false;
        // A tight window whose fitted panel leaves out the player row.
        bool compact_row = false;
        // The phone match HUD stands for the player card.
        bool hud_wanted = false;
    };
    // What the tools show now (read every frame).
    struct Tools {
        bool fullscreen_supported = false;
        bool fullscreen_on = false;
        bool analyse = false;
        // The analysis access's line for the analyse button's tip, when there is one.
        bool has_status = false;
        QString analyse_status;
        bool music_off = false;
        bool fx_off = false;
    };

    // The panel goes on `layer`; the caption, the options and the card beside it.
    explicit DeskPanel(QWidget* layer);

    // The voice service of the voice tool, the home's sound levels, picture and name, and the
    // clock of the volume popover.
    void setup(voice::VeldorVoice* voice, ::hub::HomeHost* home, platform::FrameClock* clock);

    void refresh(const View& view);
    void refresh_player_card(const View& view);
    // Returns whether the analyse button came or went (the desk is laid out again then).
    bool refresh_tools(const Tools& tools);
    void show_marked(int count);

    // "BOT FÁCIL  ·  VOCÊ: BRANCAS" on the desktop, "BOT · FÁCIL" / "PARTIDA LOCAL" on phones.
    static QString bot_caption(bool phone, const QString& mode, const QString& level,
                               const QString& side);
    void show_bot_caption(bool phone, const QString& mode, const QString& level,
                          const QString& side);

    // The panel's sizes as it will show, with and without the player row.
    void measure(StageLayout::Desk& desk);
    // A tight window: at `top_left`, with or without the player row. Returns whether the
    // analyse button is a bare icon.
    bool place_fitted(QPoint top_left, bool person_row);
    // The analyse button loses its words when the full panel would reach past `limit_left`.
    bool place(double view_width, double limit_left);
    // The gear's options below the panel's right edge, or hidden.
    void show_settings(bool shown, bool fullscreen_on);

    QWidget* person = nullptr;
    QLabel* portrait = nullptr;
    QLabel* name = nullptr;
    QLabel* side = nullptr;
    voice::VoiceControl* voice = nullptr;
    ui_kit::HudButton* restart = nullptr;
    ui_kit::HudButton* mark = nullptr;
    ui_kit::HudButton* analyze = nullptr;
    ui_kit::HudButton* gear = nullptr;
    MatchSettingsPanel* settings = nullptr;
    SoundButton* music = nullptr;
    SoundButton* fx = nullptr;
    ui_kit::HudButton* fullscreen = nullptr;
    QLabel* bot_info = nullptr;
    QWidget* player_card = nullptr;
    QLabel* player_portrait = nullptr;
    QLabel* player_caption = nullptr;

signals:
    void restart_requested();
    void mark_requested();
    void analyse_requested();
    void gear_pressed();
    void fullscreen_requested();
    void settings_closed();
    void settings_fullscreen_requested();

private:
    DeskPanel(QWidget* layer, QLabel* bot_info);
    void _show_person(bool shown);
    void _analyse_words(bool words);

    ::hub::HomeHost* _home = nullptr;
    platform::FrameClock* _clock = nullptr;
    int _snd = -1;
};

}  // namespace stage
