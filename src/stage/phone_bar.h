#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "stage/stage_layout.h"

class QLabel;
class QPushButton;

namespace hub {
class HomeHost;
}
namespace voice {
class VeldorVoice;
class VoiceControl;
}  // namespace voice

namespace stage {

// The phone's action bar under the board (restart or resign, mark, analyse, draw offer, the
// sound switches, fullscreen, voice and the match chat's toggle), with the status line above
// the board and the pawn promotion choice made with it on the same layer.
class PhoneBar : public QWidget {
    Q_OBJECT

public:
    // What the bar shows now (read every frame).
    struct State {
        bool fullscreen_supported = false;
        bool fullscreen_on = false;
        // An online match: restart means resigning.
        bool online = false;
        bool restart_hidden = false;
        bool mark = false;
        bool analyse = false;
        bool draw_offer = false;
        QString draw_caption;
        bool music_off = false;
        bool fx_off = false;
        bool status = false;
        QString board_status;
    };

    // The bar goes on `layer`; the status line and the promotion choice beside it.
    explicit PhoneBar(QWidget* layer);

    // The voice service of the compact voice tool and the home's sound levels.
    void setup(voice::VeldorVoice* voice, ::hub::HomeHost* home);
    // The match chat's toggle joins the bar, after its own buttons.
    void dock(QPushButton* chat_toggle);

    void refresh(const State& state);
    // Returns whether the chat toggle came or went (the screen is laid out again then).
    bool show_chat_toggle(bool shown);
    void show_marked(int count);

    // The board's status as the phone's short line: "SUA VEZ", "XEQUE! SUA VEZ", "BOT PENSANDO…".
    static QString status_text(const QString& board_status);

    // The bar's items that show, for the layout's choice of bar.
    int shown_items() const;
    // Every piece where the phone layout put it.
    void place(const StageLayout::Result& layout);

    QPushButton* restart = nullptr;
    QPushButton* mark = nullptr;
    QPushButton* analyze = nullptr;
    QPushButton* draw = nullptr;
    QPushButton* music = nullptr;
    QPushButton* fx = nullptr;
    QPushButton* fullscreen = nullptr;
    voice::VoiceControl* voice = nullptr;
    QLabel* status = nullptr;
    QWidget* promotion = nullptr;

signals:
    void restart_requested();
    void mark_requested();
    void analyse_requested();
    void draw_requested();
    void fullscreen_requested();
    // 'Q', 'R', 'B' or 'N'.
    void promotion_chosen(char kind);

private:
    PhoneBar(QWidget* layer, QLabel* status);

    ::hub::HomeHost* _home = nullptr;
    QPointer<QPushButton> _chat_toggle;
    bool _chat_shown = false;
    QString _status_shown;
};

}  // namespace stage
