#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/canvas_layer.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace account {
class AccountService;
}
namespace platform {
class FrameClock;
}

namespace party {

class ChoiceCard;

// The table queue screen of the four-seat games ("xeque" and "marcha"), node `PartyOnlineUI`:
// between a mode's own screen and an online table it asks whether to play against bots or
// online, puts the player in the game server's queue, shows the wait and closes when the
// server seats the player. It owns the queue messages of the party family and watches
// `party_start` only to close.
//
// Two screens are built into the centred panel: the choice (bots, online, back) and the search
// (timer, count, the alone hint with its bots button, cancel). Each build empties the panel
// and fills it again. The game, the group and the count survive a close.
//
// The screen takes no keys and is not in the Escape stack: Escape reaches the mode screen
// beneath. Its dimmer takes every pointer event, so nothing beneath can be pressed.
class PartyOnlineUi : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PartyOnlineUI";
    inline static constexpr char PANEL_NAME[] = "PartyOnlinePanel";
    inline static constexpr char HEADING_NAME[] = "PartyHeading";
    inline static constexpr char TITLE_NAME[] = "PartyTitle";
    inline static constexpr char SUBTITLE_NAME[] = "PartySubtitle";
    inline static constexpr char ORNAMENT_NAME[] = "PartyOrnament";
    inline static constexpr char ERROR_NAME[] = "PartyError";
    inline static constexpr char CHOICE_BOTS[] = "PartyChoiceBots";
    inline static constexpr char CHOICE_ONLINE[] = "PartyChoiceOnline";
    inline static constexpr char CHOICE_BACK[] = "PartyChoiceBack";
    inline static constexpr char SEARCH_TIME[] = "PartySearchTime";
    inline static constexpr char SEARCH_COUNT[] = "PartySearchCount";
    inline static constexpr char ALONE_HINT[] = "PartyAloneHint";
    inline static constexpr char SEARCH_BOTS[] = "PartySearchBots";
    inline static constexpr char SEARCH_CANCEL[] = "PartySearchCancel";
    inline static constexpr char SCREEN_CHOOSE[] = "choose";
    inline static constexpr char SCREEN_SEARCH[] = "search";
    inline static constexpr char MEDALLION_PATH[] = "profile/avatars/ferro_reward.png";
    inline static constexpr int ALONE_HINT_S = 30;
    inline static constexpr double DIM_ALPHA = 0.72;

    // The small heading of both screens: "XEQUE", "MARCHA REAL", or empty.
    static QString game_name(const QString& game);
    // "%d:%02d" of whole minutes and seconds; the minutes are not wrapped.
    static QString wait_text(qint64 seconds);
    // The count line for `others` players in the queue besides the player's own group.
    static QString count_text(int others);

    explicit PartyOnlineUi(QWidget* parent = nullptr);
    ~PartyOnlineUi() override;

    // Keeps the account service (may be null: the screen still opens, and sends nothing) and
    // follows the frame clock for the wait display. `now_ms` gives monotonic milliseconds; by
    // default a timer started with the screen.
    void setup(account::AccountService* account, platform::FrameClock* clock,
               std::function<qint64()> now_ms = {});

    bool is_open() const;
    void open_choice(const QString& game);
    void open_search(const QString& game, int group = 1, int waiting = 0);
    // Hides the screen; sends nothing.
    void close();
    // Joins the game's queue: empty when queued (the search shows), else the text to show.
    // Without an account it also asks for the sign-in (`sign_in_wanted`).
    QString queue_online(const QString& game);
    // A game-server message of the party family.
    void on_message(const QJsonObject& msg);
    // The link to the game server dropped: the server has let go of the queue place.
    void link_lost();

    // "xeque" or "marcha" of the last opening, "" before the first.
    QString game;
    // "", "choose" or "search".
    QString screen;
    int group = 1;
    int waiting = 0;
    // Monotonic milliseconds at which the shown wait began.
    qint64 since_ms = 0;

    // The wait display, brought up to date (each frame while searching).
    void update_wait();
    // The last error shown on the choice screen.
    QString error_text() const;
    double scale() const { return _scale; }
    bool narrow() const { return _narrow; }
    QWidget* panel() const { return _panel; }

signals:
    void bots_chosen(const QString& game);
    // A player without an account asked for an online table: the sign-in is offered.
    void sign_in_wanted(const QString& game);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qint64 _now() const;
    void _clear_panel();
    void _build_choice();
    void _build_search();
    void _show_built();
    void _layout();
    void _show_error(const QString& text);
    void _choose_bots();
    void _choose_online();
    void _cancel_search();
    void _search_bots();
    void _send_cancel();
    QLabel* _label(const QString& name, const QString& text, int nominal_px, QRgb colour,
                   bool title_face, bool wrap);
    QPushButton* _button(const QString& name, const QString& text, bool primary);
    int _px(int nominal) const;

    QPointer<account::AccountService> _account;
    std::function<qint64()> _now_ms;
    QElapsedTimer _monotonic;
    QWidget* _panel = nullptr;
    QVBoxLayout* _column = nullptr;
    QPixmap _medallion;
    bool _medallion_loaded = false;
    // The client's own belief that it holds a place in the queue: a status arriving after it
    // left (cancel, start, error) must not bring the search back.
    bool _in_queue = false;
    double _scale = 1.0;
    bool _narrow = false;
    QString _error;
    int _last_min_height = -1;

    // Widgets of the screen on show (null when another is built).
    QPointer<QLabel> _error_label;
    QPointer<QLabel> _subtitle;
    QPointer<QLabel> _time;
    QPointer<QLabel> _count;
    QPointer<QWidget> _hint;
    QPointer<QWidget> _ornament;
    QList<QPointer<ChoiceCard>> _cards;
    QList<QPointer<QWidget>> _wrapped;
};

}  // namespace party
