#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "audio/audio_sample.h"
#include "protocol/dchat.h"
#include "social/direct_chat_rows.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace account {
class AccountService;
}
namespace friends {
class AdminChatService;
}
namespace platform {
class FrameClock;
}
namespace player {
class Wallet;
}
namespace profile {
class PortraitHub;
}

namespace social {

class DirectChatBackdrop;
class DirectChatPill;

// What the administrator chat reads around it; each may be null (tests).
struct DirectChatAround {
    profile::PortraitHub* hub = nullptr;     // avatar pictures of item gifts
    const player::Wallet* wallet = nullptr;  // the owned emotes
    platform::FrameClock* clock = nullptr;   // the flash, the pill's pulse, late scrolls
    std::function<void()> open_news;         // the channel button
};

// The administrator chat, node `DirectChat`: the "CHAT EXCLUSIVO" window over everything,
// drawn from the chat the service holds, and its pill while minimised.
//
// States: hidden (start), open, minimised (the pill). The chat's end is apart from them: once
// ended nothing can be written and no hidden mark is sent. While minimised, administrator
// messages count as unread and play their cue; a pill press shows the window at once with
// what is held, asks for the chat again and lets that answer show the window even if the
// player minimised in between. The player's own lines appear only when the server echoes them.
// A send the link refuses keeps the typed text and flashes the table chat's "no connection".
class DirectChatUi : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "DirectChat";
    inline static constexpr char CLOSE_NAME[] = "DirectChatClose";
    inline static constexpr char PROFILE_NAME[] = "DirectChatProfile";
    inline static constexpr char CHANNEL_NAME[] = "DirectChatChannel";
    inline static constexpr char LIST_NAME[] = "DirectChatList";
    inline static constexpr char PLUS_NAME[] = "DirectChatPlus";
    inline static constexpr char INPUT_NAME[] = "DirectChatInput";
    inline static constexpr char EMOTE_NAME[] = "DirectChatEmote";
    inline static constexpr char SEND_NAME[] = "DirectChatSend";
    inline static constexpr char FLASH_NAME[] = "DirectChatFlash";
    inline static constexpr char POPUP_NAME[] = "DirectChatPopup";
    inline static constexpr char INFO_NAME[] = "DirectChatInfo";
    inline static constexpr char QUICK[] = "quick";
    inline static constexpr char EMOTES[] = "emotes";
    inline static constexpr int INPUT_MAX = protocol::dchat::TEXT_MAX;
    inline static constexpr const char* QUICK_MESSAGES[] = {
        "Obrigado!", "Tenho uma dúvida", "Encontrei um problema", "Tudo certo por aqui!",
        "Pode me ajudar?"};
    inline static constexpr char SEND_FAILED[] = "Não foi possível enviar.";
    inline static constexpr char NOT_SENT[] = "Sem conexão. Tente de novo em instantes.";
    inline static constexpr char NO_EMOTES[] = "Nenhum emote liberado ainda.";
    inline static constexpr char PLACEHOLDER[] = "Digite sua mensagem...";
    inline static constexpr char PLACEHOLDER_ENDED[] = "Chat encerrado";
    inline static constexpr double FLASH_S = 2.2;
    inline static constexpr double FLASH_FADE_S = 0.6;
    inline static constexpr char CUE_PLAIN[] = "audio_v025/padrao/movimento.mp3";
    inline static constexpr char CUE_GIFT[] = "audio_v025/padrao/fim_partida.mp3";
    static constexpr double CUE_DB = -6.0;
    static constexpr double CUE_PITCH = 1.15;
    static constexpr double BODY_PX = 24;  // art units

    using Around = DirectChatAround;

    explicit DirectChatUi(QObject* parent = nullptr);
    ~DirectChatUi() override;

    // Builds the window and the pill over the stage's widget and listens to the chat.
    void setup(QObject* stage, account::AccountService* account,
               friends::AdminChatService* chat = nullptr, Around around = {});

    void show_chat();
    void hide_chat();
    void minimize();
    void reopen();
    void send_current();
    void send_emote(const QString& id, const QString& label);
    void send_quick(const QString& text);
    // The plus ("quick") or emote ("emotes") button.
    void toggle_popup(const QString& kind);
    void toggle_info();
    // The channel button: the window goes (no pill) and the news open.
    void open_channel();

    bool is_open() const { return _is_open; }
    bool minimized() const { return _minimized; }
    int unread() const { return _unread; }
    bool reopening() const { return _reopening; }
    bool ended() const;
    QString popup() const { return _popup_kind; }
    bool info_shown() const { return _info_shown; }
    QString flash_text() const;
    double flash_opacity() const;
    int row_count() const;
    QLineEdit* input() const { return _input; }
    DirectChatBackdrop* window() const { return _window; }
    DirectChatPill* pill() const { return _pill; }

signals:
    // A cue of an administrator message was played (its packaged name).
    void cue_played(const QString& sound);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _build(QWidget* host);
    void _layout();
    void _rebuild_rows();
    void _add_row(const protocol::dchat::Message& m);
    void _scroll_soon();
    void _enable();
    void _close_popup();
    void _open_popup(const QString& kind);
    void _flash(const QString& text);
    void _tick(double delta);
    void _refresh_pill();
    void _cue(const protocol::dchat::Message& m);
    DirectChatRows::Context _context() const;

    void _on_chat(int before);
    void _on_message(const protocol::dchat::Message& m);
    void _on_closed();
    void _on_failed(const QString& code, const QString& message);
    void _on_reset();

    QPointer<QObject> _stage;
    QPointer<account::AccountService> _account;
    QPointer<friends::AdminChatService> _chat;
    Around _around;
    DirectChatRows::Art _art;
    audio::SamplePtr _plain_cue;
    audio::SamplePtr _gift_cue;

    QPointer<QWidget> _host;
    QPointer<QWidget> _community;  // the home's community button, when the host has one
    DirectChatBackdrop* _window = nullptr;
    DirectChatPill* _pill = nullptr;
    QPushButton* _close = nullptr;
    QPushButton* _profile = nullptr;
    QPushButton* _channel = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _rows_box = nullptr;
    QVBoxLayout* _rows = nullptr;
    QWidget* _empty = nullptr;
    QPushButton* _plus = nullptr;
    QLineEdit* _input = nullptr;
    QPushButton* _emote = nullptr;
    QPushButton* _send = nullptr;
    QLabel* _flash_label = nullptr;
    QFrame* _popup = nullptr;
    QPushButton* _info = nullptr;

    bool _is_open = false;
    bool _minimized = false;
    int _unread = 0;
    bool _reopening = false;
    QString _popup_kind;
    bool _info_shown = false;
    double _flash_t = -1;  // seconds since the flash began; below 0: none
    int _scroll_frames = 0;
    // Follows the newest line while the list shows its end; a rows' late layout moves the end.
    bool _pin_bottom = true;
};

}  // namespace social
