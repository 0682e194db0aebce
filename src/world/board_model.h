#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chess/rules.h"
#include "world/board_geometry.h"
#include "world/board_input.h"
#include "world/capture_effects.h"
#include "world/match_driver.h"
#include "world/move_animation.h"
#include "world/room_link.h"

namespace world {

inline constexpr double DRAG_THRESHOLD = 6.0;    // board units before a press becomes a drag
inline constexpr double CHECK_FLASH_FALL = 1.6;  // per second
inline constexpr double SETTINGS_PANEL_W = 252.0;
inline constexpr double SETTINGS_PANEL_H = 136.0;

// The one chess board of the client, without a window: the shown position, the input rules
// (clicks, drags, keys, premoves, promotion choice), the Board status text, and the
// time-driven state the drawing reads (move animation, capture effects, check flash).
//
// It runs in one of three ways. Driver mode: a MatchDriver in `bot` judges every move and
// writes the position. Room mode: a RoomLink in `online` takes the player's actions and the
// room client writes the server's state. Standalone: neither is set and the board plays both
// sides with the complete rules of chess (castling, en passant, promotion, the automatic
// draws); the room server runs one model per room this way (`server_mode`) and plays moves
// with apply_move.
//
// Fields are public because drivers, the room client and the stage write them directly, as
// they would on any board; after writing they call request_redraw(). Points are board units.
class BoardModel : public QObject {
    Q_OBJECT

public:
    explicit BoardModel(QObject* parent = nullptr);
    ~BoardModel() override;

    // Position and game.
    chess::Board pieces;
    char turn = chess::WHITE;
    int move_count = 0;
    chess::Cell last_from = chess::EMPTY;
    chess::Cell last_to = chess::EMPTY;
    std::vector<chess::Piece> captured_white;
    std::vector<chess::Piece> captured_black;
    QString status;
    bool game_over = false;
    bool game_started = false;
    bool promotion_pending = false;
    chess::Cell promotion_cell = chess::EMPTY;
    char promotion_color = chess::WHITE;
    // The rest of the position for the complete rules: castling rights as in FEN, the
    // en-passant target cell and the plies since the last capture or pawn move. In room mode
    // the room client writes them from the server's state, so the targets shown are legal.
    std::string rights = "KQkq";
    chess::Cell ep = chess::EMPTY;
    int halfmove = 0;

    // Selection and input.
    chess::Cell selected = chess::EMPTY;
    std::vector<chess::Cell> legal_moves;
    chess::Cell drag_origin = chess::EMPTY;
    QPointF drag_start;
    QPointF drag_position;
    bool dragging = false;
    bool premove_enabled = true;
    chess::Cell premove_from = chess::EMPTY;
    chess::Cell premove_to = chess::EMPTY;
    bool premove_selecting = false;
    // The stored premove is the driver's move that could not be sent yet (its link is down):
    // drawn like a premove whatever the preference, never played by the board, and set and
    // cleared only through hold_move and release_held_move.
    bool premove_held = false;
    bool settings_open = false;

    // Mode and presentation.
    QPointer<MatchDriver> bot;
    QPointer<RoomLink> online;
    bool server_mode = false;
    bool mobile_presentation = false;
    bool external_hud = false;
    bool external_settings = false;
    bool hide_status = false;
    bool show_coordinates = false;
    QRectF presentation_rect{0.0, 0.0, CANVAS, CANVAS};

    // Button and panel areas, for drawing and hit tests.
    QRectF gear_button{974, 18, 34, 34};
    QRectF restart_button{852, 18, 112, 34};
    QRectF settings_panel{776, 60, 232, 136};
    QRectF fullscreen_button{788, 134, 208, 38};
    QRectF start_button{420, 918, 184, 42};

    // Time-driven state read by the drawing and the game audio.
    MoveAnimation animation;
    CaptureEffects effects;
    double check_flash = 0.0;
    double anim_time = 0.0;

    // --- operations other parts call ---

    // New game: the driver's restart, a "restart" action in a room, else the start position.
    void _new_game();
    void restart_match();
    void toggle_settings();
    void cancel_drag();
    // Forgets the stored premove and a premove being chosen; a held move stays.
    void clear_premove();
    void set_premove_enabled(bool enabled);
    // Shows the driver's unsent move in the premove's place (replacing any premove), and
    // takes it away again.
    void hold_move(chess::Cell from, chess::Cell to);
    void release_held_move();
    void place_settings_panel(QPointF top_right);
    void update_presentation(const QRectF& view);
    void request_redraw();

    // Driver duties 1 and 5, for drivers to call when they take and let go of the board.
    void attach_driver(MatchDriver* driver);
    void detach_driver(MatchDriver* driver);

    // Flip and cell <-> point mapping for the current mode.
    bool board_flipped() const;
    BoardGeometry geometry() const { return BoardGeometry(board_flipped()); }
    chess::Cell display_cell(chess::Cell cell) const { return geometry().display_cell(cell); }
    QPointF square_center(chess::Cell cell) const { return geometry().square_center(cell); }
    chess::Cell cell_at(QPointF point) const { return geometry().cell_at(point); }
    static QRectF promotion_choice_rect(int i) { return BoardGeometry::promotion_choice_rect(i); }

    // Highlights and animates a move already written into `pieces`; `before` is the position
    // before it.
    void show_move(const chess::Board& before, chess::Cell from, chess::Cell to, bool emphasize,
                   bool by_drag = false);
    void clear_last_move();
    void _spawn_capture(QPointF point, chess::Piece victim);

    // The king of the side to move when it is attacked (shown in every mode), else EMPTY.
    chess::Cell check_square() const;
    // In a room game the promotion panel belongs only to the seat whose choice it is.
    bool promotion_visible() const;

    // --- the standalone rules and the input path (also used by the room server) ---

    static bool _inside(chess::Cell cell) { return chess::Rules::inside(cell); }
    // 'w', 'b', or 0 for an empty cell.
    char _color_at(chess::Cell cell) const { return pieces.at(cell).color; }
    std::vector<chess::Cell> _moves(chess::Cell cell) const;
    // The shown position as a rules object (with the repetition record of a standalone game).
    chess::Rules position() const;
    void _select(chess::Cell cell);
    void _finish_promotion(char kind);
    // Plays a move in standalone mode when the rules allow it now; false leaves the board as
    // it was. The click path ends here too. A pawn reaching the last row waits for
    // _finish_promotion with the turn already passed.
    bool apply_move(chess::Cell from, chess::Cell to, bool by_drag = false);

    // The whole input order (fullscreen key, room rematch key, settings panel, drag, click
    // and key handler). Returns whether the event was taken.
    bool handle_input(const BoardInput& event);
    bool _drag_input(const BoardInput& event);
    bool _handle_game_input(const BoardInput& event);

    // Cell-level conveniences over handle_input: a click (press and release) at the cell's
    // centre, and a drag from one cell's centre to another's.
    void click_cell(chess::Cell cell);
    void drag_cell(chess::Cell from, chess::Cell to);

    // Premoves: the colour that may premove now (0 for none) and whether the board is in
    // premove mode (a premove colour, no promotion, no held move, the driver not taking input).
    char _premove_color() const;
    bool _premove_mode() const;

    // One frame: animations, effects, the check flash and the premove step. The board that
    // draws the model works out what of it to draw again.
    void advance(double delta);

signals:
    // Something shown changed; one redraw is enough.
    void changed();
    // Alt+Enter or the panel's fullscreen button.
    void fullscreen_toggle_requested();
    // The M key: the game audio toggles its music when it listens.
    void music_toggle_requested();

private:
    bool _may_interact() const;
    bool _buttons_active() const;
    bool _settings_drawn() const;
    void _clear_selection();
    void _submit(chess::Cell from, chess::Cell to);
    void _premove_click(chess::Cell cell);
    void _clear_premove_choice();
    void _premove_step();
    void _update_state();
    void _reset_position();
    // Copies a rules object's position into the board's fields.
    void _take_position(chess::Rules rules);
    // The shown position without the repetition record (enough for legality).
    chess::Rules _bare_position() const;
    static bool _contains(const std::vector<chess::Cell>& cells, chess::Cell cell);

    // The move last submitted by a drop, so its animation is skipped.
    std::optional<std::pair<chess::Cell, chess::Cell>> _drag_submit;
    bool _from_drop = false;
    // Standalone games: how often each position occurred, and while a promotion waits, the
    // position before the pawn's move and the move itself (applied with the chosen piece).
    std::unordered_map<std::string, int> _repetitions;
    std::optional<chess::Rules> _before_promotion;
    chess::Move _promotion_move;
};

}  // namespace world
