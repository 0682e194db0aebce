#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QRandomGenerator>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

#include "online/channel.h"
#include "platform/canvas_layer.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace account {
class AccountService;
}
namespace platform {
class FrameClock;
}
namespace player {
class Wallet;
}

namespace social {

class ChatInput;

// The table chat of the four-seat modes, layer `PartyChat`: text and emotes between the four
// seats of an online XEQUE or MARCHA REAL table (at MARCHA REAL also to the partner alone),
// spoken through the account service's link; at a table against bots, a practice chat whose
// bots answer emotes. The stage makes it once; the table screens bind it to a table, block it
// while they show something over it, and dock its button into their own art. Seat 0 is always
// the local player; the server numbers the other seats for each receiver.
class PartyChat : public platform::CanvasLayer, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PartyChat";
    inline static constexpr char TOGGLE_NAME[] = "PartyChatToggle";
    inline static constexpr char PANEL_NAME[] = "PartyChatPanel";
    inline static constexpr char OVERLAY_NAME[] = "PartyEmoteBubbles";
    inline static constexpr int MAX_MESSAGES = 60;
    inline static constexpr int MAX_TEXT = 200;
    inline static constexpr double BOT_CHANCE = 0.75;
    inline static constexpr int BOT_MIN_MS = 1000;
    inline static constexpr int BOT_MAX_MS = 1800;
    inline static constexpr char NO_LINK[] = "Sem conexão. Tente de novo em instantes.";
    // The panel's and the floating button's size at scale 1.
    static constexpr QSize PANEL_SIZE{360, 470};
    static constexpr QSize BUTTON_SIZE{116, 42};
    static constexpr int BUTTON_PX = 17;

    using SeatRect = std::function<QRect(int seat)>;

    explicit PartyChat(QWidget* stage);

    // Builds the button and the panel. The emotes offered are the free ones and those the
    // wallet holds.
    void setup(account::AccountService* account, const player::Wallet* wallet = nullptr);

    // Given by the stage: whether the phone layout is in use, and whether emote banners show.
    std::function<bool()> phone;
    std::function<bool()> emotes_on;
    // Moves the emote icons of the banners.
    platform::FrameClock* clock = nullptr;
    // Given by the bound table: a seat's window rectangle, or an empty one.
    SeatRect seat_rect;
    // The bots' answers draw from this source; tests seed it.
    void seed(quint32 seed) { _random.seed(seed); }

    // The state the table screens read.
    QString room_id;
    QString game;
    QString to = QStringLiteral("all");
    QStringList names;
    QList<QJsonObject> messages;
    int unread = 0;
    bool opened = false;
    bool local = false;
    bool blocked = false;
    QRect dock_rect;
    bool dock_icon = false;

    // The controls.
    QPushButton* toggle = nullptr;
    QFrame* panel = nullptr;
    QLabel* title = nullptr;
    QPushButton* close_button = nullptr;
    QWidget* channel_row = nullptr;
    QPushButton* to_all_button = nullptr;
    QPushButton* to_ally_button = nullptr;
    QScrollArea* emote_row = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* list = nullptr;
    QLabel* status = nullptr;
    ChatInput* input = nullptr;
    QPushButton* send_button = nullptr;

    void bind(const QString& room_id, const QString& game, const QStringList& names);
    void bind_local(const QString& game, const QStringList& names);
    void unbind();
    void set_open(bool open);
    void set_to(const QString& channel);
    void send_current();
    void send_emote(const QString& id);
    void set_blocked(bool blocked);
    void set_dock(const QRect& rect, bool icon = false);

    // The reactions at the seats.
    void show_emote(const QJsonObject& record);
    void show_text_bubble(const QJsonObject& record);
    QWidget* reactions() const { return _overlay; }

    // The emotes the player may send now: ids and phrases.
    QList<QPair<QString, QString>> emotes() const;
    // The lines the list shows, as they read.
    QStringList lines() const;
    // Lays the button and the panel out for the window's size and the chat's state.
    void lay_out();

    // online::Channel: the "party_chat" family.
    void receive(const QJsonObject& msg) override;
    void link_lost() override {}

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _build();
    void _receive(const QJsonObject& record);
    void _post(int seat, const QString& text, const QString& emote);
    void _bot_answer();
    void _rebuild();
    void _fill_emotes();
    void _fit_emote_row();
    void _apply_theme();
    void _apply_scale();
    int _px(double px) const { return qRound(px * _scale); }
    void _style_channels();
    void _set_title();
    void _show_status(const QString& text);
    bool _send(const QJsonObject& msg);
    bool _phone() const { return phone && phone(); }
    QRectF _anchor(int seat) const;
    QRectF _shown(QWidget* w) const;
    void _ensure_overlay();
    void _drop(const QString& name, bool leaving);

    QPointer<account::AccountService> _account;
    QPointer<const player::Wallet> _wallet;
    QRandomGenerator _random;
    double _scale = 1.0;
    int _binding = 0;  // counts the bindings, so a late bot answer never crosses tables
    QWidget* _chips = nullptr;
    platform::CanvasLayer* _overlay = nullptr;
};

}  // namespace social
