#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <functional>

#include "online/channel.h"
#include "social/match_chat_geometry.h"

class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace account {
class AccountService;
}
namespace platform {
class CanvasLayer;
class FrameClock;
}
namespace player {
class Wallet;
}

namespace social {

class ChatInput;
class ChatLines;
class ChatReactions;

// The match chat, node `MatchChat`: text and emotes between the two players of an online
// match, spoken through the account service's link; beside a bot game, a practice chat with
// the computer that never leaves the device. The stage binds it to one match at a time and
// places it after every layout pass; the match skins may then move its controls into their
// own frames.
class MatchChat : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MatchChat";
    inline static constexpr char TOGGLE_NAME[] = "ChatToggle";
    inline static constexpr char RESTORE_NAME[] = "ChatRestore";
    inline static constexpr int MAX_MESSAGES = 80;
    inline static constexpr int MAX_TEXT = 200;
    inline static constexpr int BOT_DELAY_MS = 1400;
    inline static constexpr char BOT_GREETING[] = "Boa partida! (chat de teste: só no seu aparelho)";
    inline static constexpr char NO_LINK[] = "Sem conexão. Tente de novo em instantes.";
    inline static constexpr char TOO_LONG[] = "Mensagem longa demais (máx. %1 caracteres).";
    inline static constexpr char SEND_FAILED[] = "Não foi possível enviar.";
    inline static constexpr char REPORTED_NOTE[] = "Denúncia enviada. Obrigado!";
    inline static constexpr char MUTED_NOTE[] = "Adversário silenciado (%1 mensagem(ns) oculta(s)).";

    explicit MatchChat(QObject* parent = nullptr);
    ~MatchChat() override;

    // Builds the panel on the stage (the parent) and listens to the account's link. The
    // emotes offered are the free ones and those `wallet` holds.
    void setup(account::AccountService* account, const player::Wallet* wallet = nullptr);

    // Given by the stage: a portrait's on-screen rectangle (own or opponent's, empty when
    // none) and the name-strip items a banner covers.
    std::function<QRectF(bool mine)> avatar_rect;
    std::function<QList<QWidget*>(bool mine)> card_texts;
    // Whether emote banners show: the device's emote preference unless a test says otherwise.
    std::function<bool()> emotes_on;
    // Moves the emote icons of the banners (they hold their first pose without it).
    platform::FrameClock* clock = nullptr;
    // The bot's answers: a number in [0, 1) per answer (tests fix it).
    std::function<double()> random;
    int bot_delay_ms = BOT_DELAY_MS;

    // The controls the stage and the match skins place or restyle.
    platform::CanvasLayer* layer = nullptr;
    QFrame* panel = nullptr;
    QLabel* title = nullptr;
    QPushButton* emote_button = nullptr;
    QPushButton* mute_button = nullptr;
    QPushButton* report_button = nullptr;
    QPushButton* close_button = nullptr;
    QPushButton* minimize_button = nullptr;
    QScrollArea* scroll = nullptr;
    QScrollArea* emote_row = nullptr;
    QLabel* status = nullptr;
    ChatInput* input = nullptr;
    QPushButton* send_button = nullptr;
    QPushButton* toggle_button = nullptr;
    QPushButton* restore_button = nullptr;
    // Further controls that open the chat on phones ("Hud_chat", "HudCorner_chat",
    // "Skin_chatbar"), gathered from the window at most once a second.
    QList<QPointer<QWidget>> chat_buttons;

    bool local_mode = false;
    QString local_name = QStringLiteral("Computador");
    bool muted = false;
    bool reported = false;
    bool minimized = false;
    bool open_mobile = false;
    int unread_count = 0;
    QList<QJsonObject> messages;

    // Binds to an online match by its id and the player's colour ("w" or "b").
    void bind(const QString& match_id, const QString& color);
    // The practice chat beside a bot game ("Computador" without a name).
    void bind_local(const QString& bot_name, const QString& human_color);
    void unbind();
    bool active() const { return _active; }
    QString match_id() const { return _match_id; }
    QString my_color() const { return _my_color; }
    QString partner() const { return local_mode ? local_name : QString(); }

    void layout(const QRectF& board, bool mobile, const QRectF& safe);
    bool phone() const { return _phone; }
    // Whether the player sees the chat now (its panel shows, open or not minimised).
    bool in_view() const;

    bool mobile_open() const { return open_mobile; }
    void set_mobile_open(bool open);
    void set_minimized(bool minimized);
    int unread() const { return unread_count; }

    void send_current();
    void send_emote(const QString& id);
    void toggle_mute();
    void report();
    void toggle_emotes();
    // After the emote preference was switched: when off, the reactions on screen go.
    void emotes_pref_changed();

    // Reactions beside the portraits.
    void show_bubble(const QString& text, bool mine, const QString& emote_id);
    void show_text_bubble(const QString& text, bool mine, const QString& who);
    ChatReactions* reactions() const { return _reactions; }

    // The shown lines of the list, as plain text (the muted note last when muted).
    QStringList lines() const;
    // The first visible chat button, else the toggle button; none while unbound.
    QWidget* anchor() const;
    // Takes one server message (only the chat family of this match).
    void take(const QJsonObject& msg);
    // online::Channel: the match chat family.
    void receive(const QJsonObject& msg) override { take(msg); }
    void link_lost() override {}

signals:
    void layout_needed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _place_picker_backdrop();
    void _build();
    void _rebuild();
    void _update_note();
    QString _note_text() const;
    void _add_line(const QJsonObject& record);
    void _receive(const QJsonObject& record);
    void _bot_say(const QString& text, const QString& emote);
    void _post_local(const QString& text, const QString& emote);
    void _bot_answer(bool after_emote);
    qint64 _local_stamp();
    void _refresh_labels();
    void _show_status(const QString& text, const QString& colour = QStringLiteral("#ff9d86"));
    void _scroll_to_end();
    void _fill_emotes();
    void _gather_buttons();
    void _apply_fonts(bool mobile);
    void _fit_tools(int panel_width);
    bool _send(const QJsonObject& msg);

    QPointer<account::AccountService> _account;
    QPointer<const player::Wallet> _wallet;
    // The emotes the player may send now.
    QStringList _owned() const;
    ChatReactions* _reactions = nullptr;
    ChatLines* _list = nullptr;
    QWidget* _chips = nullptr;
    QPointer<QWidget> _picker_backdrop;
    QTimer _gather;
    // One scroll to the end per burst of lines, a frame after the last.
    QTimer _scroll_later;
    QElapsedTimer _since;
    qint64 _last_stamp = -1;
    bool _active = false;
    bool _phone = false;
    QString _match_id;
    QString _my_color = QStringLiteral("w");
    int _font_px = 20;
    int _chip_px = 18;
};

}  // namespace social
