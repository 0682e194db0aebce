#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "marcha/marcha_access.h"
#include "marcha/marcha_sounds.h"
#include "marcha/move_animation.h"
#include "marcha/records.h"
#include "marcha/rules.h"
#include "marcha/table_layout.h"
#include "party/party_screen.h"

namespace party {
class TableHost;
}
namespace ui_kit {
class Countdown;
}

namespace marcha {

class TableView;

// The MARCHA REAL screen: a layer over the stage with the mode's lobby, a match of the player
// and the partner against two bots on the rules object, the result and the menu. It holds the
// selection of a move (the move choice) and every value its view draws; the view only draws
// and reports hits. Every wait of the match loop (the access check, the countdown, a bot's
// delay, a card's flight, the animation) advances on the host's frame clock and is dropped
// when the match it belongs to is gone, so a test steps the clock and sees exact states.
class MarchaUi : public party::PartyScreen {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "MarchaReal";
    static constexpr char ROOT_NAME[] = "MarchaRoot";
    static constexpr int TURN_MS = 15000;
    static constexpr double BOT_DELAY = 0.95;
    static constexpr double CARD_FLY = 0.45;
    static constexpr double FLASH_T = 3.2;
    static constexpr int DOUBLE_CLICK_MS = 450;
    static constexpr int CUES_KEPT = 60;
    static constexpr int PILE_KEPT = 6;
    static constexpr int PREVIEW_CACHE = 400;
    static constexpr int RESULT_LAYER = 65;
    static constexpr double CELEB_T = 2.2;
    static constexpr double VOICE_AT = 0.45;
    static constexpr double FINAL_AT = 5.4;
    // How long the view takes over each kind of event.
    static constexpr double STEP_T = MoveAnimation::STEP_TIME;
    static constexpr double EXIT_T = MoveAnimation::EXIT_TIME;
    static constexpr double CAPTURE_T = MoveAnimation::CAPTURE_TIME;
    static constexpr double CROWN_T = MoveAnimation::CROWN_WAIT;
    // The step sound's hit lies this far into it: started late, it falls on the landing.
    static constexpr double MOVE_HIT = 0.5;
    // Each further card of a flight.
    static constexpr double CARD_FLY_NEXT = 0.08;
    static constexpr std::array<const char*, 4> DEFAULT_NAMES = {"Você", "ReiDoBlitz",
                                                                 "Lady Torre", "Cavalo_Louco"};
    static constexpr std::array<const char*, 4> BOT_PORTRAITS = {"", "rei_do_blitz", "lady_torre",
                                                                 "cavalo_louco"};
    static constexpr std::array<const char*, 4> KINGDOM_LABEL = {"MARFIM", "RUBI", "ÔNIX",
                                                                 "ESMERALDA"};
    static constexpr std::array<const char*, 4> PAWN_FILES = {"marfim", "rubi", "onix",
                                                              "esmeralda"};

    struct Hit {
        QRectF rect;
        QString id;
    };
    struct PileCard {
        Rank rank = Rank::R2;
        bool dead = false;
    };
    struct Fly {
        int seat = 0;
        Rank rank = Rank::R2;
        double t = 0;    // seconds in flight; below 0 the card has not left yet
        int index = -1;  // the card's place in the player's hand; -1: from the seat's plate
        QRectF from;     // where it starts, in design units
    };
    struct Celeb {
        PawnRef pawn;
        double t = 0;
        BoardPoint p;  // the crowned pawn's cell
        int seat = 0;
    };
    // The outcome of a move on a copy of the game.
    struct Preview {
        std::vector<PawnRef> enemy, ally, crown;
    };
    // One entry of the choice box: its option, title, subtitle and whether it may be picked.
    struct Choice {
        QString option, title, subtitle;
        bool enabled = false;
    };

    explicit MarchaUi(QWidget* parent = nullptr);
    ~MarchaUi() override;

    void setup(party::TableHost* host, MarchaAccess* access);

    // --- the screen ---
    void open();
    void close_screen() override;
    bool is_open() const override;
    void start_game() override;
    void _flash(const QString& text) override;
    void _redraw() override;
    // The online table: the server's start or resume, its events and refusals, the room
    // gone; the player's plays and leaving; inviting a friend from the lobby.
    void start_online(const QJsonObject& msg) override;
    void on_party_message(const QJsonObject& msg) override;
    void online_lost(const QString& text) override;
    void _online_send(const Move& move);
    void _online_leave();
    void invite_friend();
    void _apply_snapshot(const QJsonObject& snapshot);
    void _set_view_seat(int v);

    // --- input ---
    // A press at a design point: the last hit there wins, else the offered pawn nearest it.
    void on_press(QPointF p);
    // The pointer at a design point: the hover id and the player card of a plate.
    void on_hover(QPointF p);
    // The offered pawn a press at a design point taps, if any.
    std::optional<PawnRef> pawn_at(QPointF p) const;
    // One control by its id, as a press on it.
    void press(const QString& id);
    // Escape; true when the screen took it.
    bool on_escape();

    // --- the move choice ---
    std::vector<Move> all_moves() const;
    std::vector<Move> my_moves() const;
    Preview captures_of(const std::optional<Move>& move);
    bool card_can_capture(int i);
    bool card_can_crown(int i);
    std::vector<Choice> two_choices() const;
    QString choice_title() const;
    std::optional<PawnRef> sole_pawn() const;
    std::vector<PawnRef> candidate_pawns() const;
    std::vector<int> split_options() const;
    bool needs_pieces() const;
    bool awaiting_play() const;
    bool can_play() const;
    bool can_discard_all() const;
    bool ten_choice() const { return false; }
    // What the player taps next once a card is chosen (empty when nothing is to tap).
    QString tap_hint() const;
    void pick_card(int i);
    void choose_function(const QString& option, bool automatic = false);
    void pick_burn();
    void pick_pawn(PawnRef piece);
    void pick_split(int steps);
    void confirm();
    void discard_all();
    void cancel();
    void clear_selection();

    // --- the match ---
    bool my_turn() const;
    // The turn panel shows the player's own turn and clock (not while the player's move is
    // shown and the turn has gone on).
    bool shows_own_turn() const { return my_turn() && passing_to < 0; }
    bool countdown_running() const;
    QString seat_name(int seat) const;
    // Where a pawn is drawn, in board units: its animated point, else its place's cell.
    BoardPoint pawn_point(int seat, int i) const;
    // What a seat's plate and player card show: the public look of an online person, the
    // hub's picture of them, and the card's fields.
    QVariantMap seat_look(int seat) const;
    QImage seat_avatar(int seat) const;
    QVariantMap seat_info(int seat) const;
    // The layout pass for the screen's present size.
    void _layout();
    // An online seat whose player left or whose link is down.
    bool seat_dimmed(int seat) const;
    int preview_cache_size() const { return int(_previews.size()); }

    // One frame of `delta` seconds.
    void _process(double delta);
    // The table chat hides while something lies over the table or no match is on.
    bool chat_blocked() const;

    // --- state (the view reads it) ---
    party::TableHost* host = nullptr;
    QPointer<MarchaAccess> access;
    TableView* view = nullptr;
    QWidget* root = nullptr;
    std::unique_ptr<Rules> g;
    QStringList names;
    int view_seat = 0;

    qint64 started_unix = 0;
    int plays = 0;
    bool recorded = false;
    int turn_left_ms = TURN_MS;
    double turn_deadline_ms = 0;
    // Online, while a move is shown: the seat the server passed the turn to (-1 none known),
    // which the turn panel names at once.
    int passing_to = -1;
    bool busy = false;
    bool waiting_server = false;
    bool starting = false;

    bool menu_open = false;
    bool confirm_quit = false;  // "SAIR DA PARTIDA" asks before the match is left
    int tut_page = -1;
    AccessInfo gate_info;
    QString flash;
    double flash_t = 0;
    double t = 0;
    double over_t = 0;
    bool overlay_wait = false;
    bool won = false;
    std::vector<PileCard> pile;
    std::vector<Fly> flies;
    std::vector<Celeb> celebs;
    // Where every pawn stood when the move now animating began.
    Pawns anim_origin{};
    // The online table's events waiting to be played, oldest first, and whether they are.
    QList<QJsonObject> ev_queue;
    bool ev_running = false;
    QStringList cues_played;
    QList<Hit> hits;  // in design units, in painting order
    QString hover_id;
    int hover_seat = -1;
    int peek_card = -1;  // the hand card shown enlarged, -1: none
    std::vector<int> fly_hide;  // the player's cards now in flight
    TableLayout layout;
    MoveAnimation anim;

    // The selection.
    int sel_card = -1;
    std::optional<PawnRef> sel_pawn;
    std::optional<PawnRef> sel_target;
    int split_first = 0;
    std::optional<PawnRef> sel_second;
    bool split_chosen = false;
    std::optional<Move> pending;
    bool choice_open = false;
    QString card_mode;
    int ace_steps = 0;
    bool card_played = false;

    static constexpr int TUTORIAL_PAGES = 7;
    // The tutorial flag's file; empty: marcha.cfg in the per-user folder.
    QString tutorial_path;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Delayed {
        int match = 0;
        double at = 0;
        std::function<void()> run;
    };

    // match loop
    void _begin_match();
    void _begin_turn();
    void _play_move(int seat, const Move& move);
    void _after_flight(int seat, const Move& move, int match);
    void _finish();
    void _record_history(const QString& result);
    void _quit_match();
    void _back_to_lobby();
    void _later(double delay, std::function<void()> run);
    void _run_delayed();
    double _now() const { return t; }
    // `from_pos` seconds into its sound.
    void _cue(const QString& name, double from_pos = 0);
    void _close_tutorial(bool seen);
    // Starts the animation of an event list played by `seat` (its cues, celebrations and
    // notices fall on their events); the time it takes.
    double _animate(int seat, const Events& events);
    // The played card (alive) and the cards a burn took, or every discarded card (dead).
    void _pile_add(const Events& events, MoveKind kind, std::optional<Rank> played);
    void _snap_origin();
    // The flying cards of a play; the time they take.
    double _fly_cards(int seat, const std::vector<Rank>& values, const std::vector<int>& indices,
                      bool staged);
    // online
    void _play_queue();
    void _drain(int token);
    // Runs one event; true when it waits for its flight and animation, whose end drains on.
    bool _run_event(const QJsonObject& msg, int token);
    void _run_move(const QJsonObject& msg, int token);
    // The snapshot with the deadline of the player's turn placed as its message arrives
    // (from the transit the link measured), so waiting in the queue costs no time.
    QJsonObject _on_arrival(QJsonObject snapshot) const;
    bool _moving = false;
    // `then` after `delay` seconds, unless the runner's table, room or mirror changed.
    void _await(double delay, int token, std::function<void()> then);
    // A new runner's era: the running one, if any, ends at its next wait.
    void _end_runner();
    void _check_for_play();
    // The chat's block and its button's dock, every frame the screen shows.
    void _sync_chat();
    void _prepare(const Move& move);
    void _hand_flags();
    QString _preview_key(const Move& move) const;
    bool _is_jack() const;
    bool _is_seven() const;
    Rank _sel_rank() const;

    int _match = 0;  // the serial of the match on; 0: none
    int _run_token = 0;  // the online queue's runner era
    std::vector<Delayed> _delayed;
    QPointer<ui_kit::Countdown> _countdown;
    bool _countdown_on = false;
    bool _staged = false;  // the card of the move in play was already on the table
    QString _last_card_press;
    double _last_card_press_t = -1;
    std::map<QString, Preview> _previews;
    CueSounds _sounds;
    QString _flags_key;
    std::vector<bool> _can_capture, _can_crown;
};

}  // namespace marcha
