#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "party/party_screen.h"
#include "xeque/random.h"
#include "xeque/records.h"
#include "xeque/rules.h"
#include "xeque/xeque_art.h"
#include "xeque/xeque_particles.h"

namespace party {
class TableHost;
}
namespace ui_kit {
class Countdown;
}

namespace xeque {

class XequeView;

// The controller of the XEQUE screen: a layer over the stage that runs a match of the player
// against three bots (the rules decide, the bots act on the frame clock) or mirrors an online
// table of the game server (its snapshots fill a rules object that never decides), records
// finished and abandoned matches, and holds every value its view draws. The view only draws
// these fields and reports hits; all decisions are made here.
//
// Every moving part advances from the host's frame clock: the player's turn time, the bots'
// thinking, the phases of a resolution and their delayed cues, so a test steps the clock.
class XequeUi : public party::PartyScreen {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "Xeque";
    static constexpr char ROOT_NAME[] = "XequeRoot";

    static constexpr int TURN_MS = 30000;
    static constexpr int LOW_TIME_MS = 8000;
    static constexpr double BOT_DELAY_MIN = 1.6;
    static constexpr double BOT_DELAY_MAX = 3.0;
    static constexpr double PHASE_REVEAL = 3.2;
    static constexpr double PHASE_CLOCK = 2.4;
    static constexpr double PHASE_SAFE = 2.0;
    static constexpr double PHASE_MATE = 3.8;
    static constexpr double FLIP_START = 0.35;
    static constexpr double FLIP_T = 0.7;
    static constexpr double FLIP_STAGGER = 0.45;
    static constexpr double FX_DELAY_FLIP = FLIP_START + FLIP_T / 2;
    static constexpr double FX_DELAY_VOICE_XEQUE = 0.12;
    static constexpr double FX_DELAY_VOICE_MATE = 0.45;
    static constexpr double FX_DELAY_MATE_RED = 0.12;
    static constexpr double FX_SHAKE_XEQUE = 18;
    static constexpr double FX_SHAKE_CLOCK = 4;
    static constexpr double FX_SHAKE_MATE = 38;
    static constexpr double INTRO_T = 3.2;
    static constexpr double DEAL_T = 2.4;
    static constexpr double DEAL_FLIGHT = 0.38;
    static constexpr double MESA_T = 1.9;
    static constexpr double FLASH_T = 3.0;
    static constexpr double SLAM_T = 1.6;
    static constexpr int CUES_KEPT = 40;
    static constexpr char HINT_FILE[] = "xeque_dica.cfg";
    static constexpr int HINT_GAMES = 3;
    static constexpr char MUSIC[] = "xeque/audio/musica_xeque.mp3";
    static constexpr char DEFAULT_YOU[] = "profile/avatars/prata_reward.png";
    static constexpr std::array<const char*, 4> SEAT_NAMES = {"Você", "Dama de Ferro",
                                                              "Sir Gambito", "Torre Velha"};
    static constexpr std::array<const char*, 4> SEAT_PROFILE = {"", "cauteloso", "equilibrado",
                                                                "blefador"};
    static constexpr std::array<const char*, 4> SEAT_AVATAR = {
        DEFAULT_YOU, "profile/avatars/ferro_reward.png", "profile/avatars/ouro_reward.png",
        "profile/avatars/bronze_reward.png"};

    // One control drawn, in design units; the last registered wins a press.
    struct Hit {
        QRectF rect;
        QString id;
    };
    struct Layout {
        QString name = QStringLiteral("desktop");  // "desktop", "portrait" or "landscape"
        QSizeF design{1920, 1080};
        double wide_extra = 0;
        double tall_extra = 0;
        double k = 1;
        QPointF origin;
    };
    struct Bubble {
        int seat = -1;  // -1: none
        int count = 0;
        std::optional<Card> target;
    };
    struct Fly {
        int from = 0;
        double t = 0;
        int count = 1;
    };
    struct DealCard {
        int seat = 0;
        int slot = 0;
    };
    // The big announcement over the table ("XEQUE!", "ACEITOU").
    struct Slam {
        QString title;
        QString line;
        QColor colour;
        double t = -1;  // -1: none
    };
    struct SeatStatus {
        QString text;
        QString id;
    };

    explicit XequeUi(QWidget* parent = nullptr);
    ~XequeUi() override;

    void setup(party::TableHost* host);

    // --- the screen ---
    void open();
    void close_screen() override;
    bool is_open() const override;
    void start_game() override;
    void quit_match();
    void skip_presentation();
    void _flash(const QString& text) override;
    void _redraw() override;
    void xeque_hint_used();

    // --- online ---
    void start_online(const QJsonObject& msg) override;
    void on_party_message(const QJsonObject& msg) override;
    void online_lost(const QString& text) override;
    void invite_friend();

    // --- input ---
    void on_press(QPointF p);
    void on_hover(QPointF p);
    // Escape; true when the screen took it.
    bool on_escape();
    void toggle_card(int i);
    bool can_human_play() const;
    bool can_human_challenge() const;
    bool can_human_accept() const;
    void human_play();
    void human_challenge();
    void human_accept();

    // --- what the view draws ---
    QVariantMap seat_look(int seat) const;
    QVariantMap seat_info(int seat) const;
    QString seat_tag(int seat) const;
    SeatStatus seat_status(int seat) const;
    QStringList help_text() const;
    QString clock_visual(int seat) const;
    int clock_focus() const;
    int clock_used(int seat) const;
    double clock_next_chance(int seat) const;
    double flip_progress(int i) const;
    double deal_start(int k) const;
    int deal_landed(int seat) const;
    QPointF shake_offset() const;
    bool chat_blocked() const;
    void _sync_chat_dock();
    QString seat_name(int seat) const;
    bool match_shown() const { return mode == QLatin1String("game") && g != nullptr; }
    bool match_running() const;
    // The 3-2-1 before a match is on screen; nothing of the match moves meanwhile.
    bool countdown_running() const { return _countdown_running(); }
    // Where a seat sits on the table, in design units (bursts and flights start there).
    QPointF seat_anchor(int seat) const;
    // A hit's rectangle in window coordinates (empty without that hit).
    QRect hit_screen_rect(const QString& id) const;
    const Hit* hit_at(QPointF p) const;
    void add_hit(const QRectF& rect, const QString& id) { hits.push_back({rect, id}); }
    void _relayout();

    // One frame of `delta` seconds.
    void _process(double delta);

    // --- state (the view reads it) ---
    party::TableHost* host = nullptr;
    XequeView* view = nullptr;
    QWidget* root = nullptr;
    std::unique_ptr<Rules> g;

    bool tutorial_from_game = false;
    bool menu_open = false;
    bool confirm_quit = false;
    Layout layout;

    QList<int> selected;
    bool input_locked = false;
    int turn_left_ms = TURN_MS;
    int online_turn_ms = TURN_MS;
    // Online: when the server's time for the player's turn runs out, on the frame clock's
    // milliseconds, placed from the arrival of its message less the transit; -1 unknown.
    double online_deadline_ms = -1;
    double bot_wait = -1;
    int last_tick_s = -1;

    QString phase;
    double phase_t = 0;
    std::optional<Resolution> result;
    int xeque_caller = -1;

    Bubble bubble;
    std::vector<Fly> fly;
    double intro_anim = -1;  // -1: not running
    double deal_anim = -1;
    std::vector<DealCard> deal_order;
    double mesa_anim = -1;
    int mesa_round = -1;
    double over_t = 0;
    double t = 0;
    QString flash;
    double flash_t = 0;
    double shake_amp = 0;
    QColor flash_col{0, 0, 0, 0};
    std::vector<Particle> particles;
    Slam slam;

    bool recorded = false;
    qint64 started_unix = 0;
    double started_ms = -1;  // the frame clock's time, in ms; -1: no start

    Random rng{0};
    Random fx_rng{0};
    std::uint64_t seed_override = 0;
    bool hint_on = false;
    QStringList cues_played;

    QList<QJsonObject> ev_queue;

    QList<Hit> hits;
    QString hover_id;
    QString pressed_id;
    int hovered_seat = -1;

    std::array<QImage, 4> avatars;
    XequeArt art;
    // The nine text faces of the table by name ("ui", "ui_sp", "ui_sp4", "title", "o7",
    // "o7_sp", "o7_sp3", "o6", "o6_sp"), each with its extra spacing between glyphs; the view
    // sets their size.
    QHash<QString, QFont> fonts;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A cue that waits for a time into the phase it was asked in, and is dropped when that
    // phase is no longer shown.
    struct Delayed {
        QString phase;
        int serial = 0;
        double at = 0;
        std::function<void()> run;
    };

    // match
    void _begin_turn();
    void _start_deal();
    void _start_mesa();
    void _timeout();
    void _bot_act(int seat);
    void _after_play(int seat, const std::optional<PlayRecord>& record,
                     const std::optional<Resolution>& forced = std::nullopt);
    void _on_challenge(const std::optional<Resolution>& r, int caller);
    void _enter_phase(const QString& name);
    void _next_phase();
    void _end_resolution();
    void _finish();
    void _record_history(const QString& result_text);
    // What leaving a running match records: an abandon, or the loss of a player already out.
    QString _leaving_result() const;
    void _xeque_hint_new_game();
    void _start_countdown();
    void _drop_countdown();
    void _countdown_done();
    bool _countdown_running() const;
    void _later(double at, std::function<void()> run);
    void _run_delayed();
    void _step_match(double delta);
    void _spawn_result_fall(double delta);
    void _reset_presentation();
    double _now_ms() const;

    // online
    void _apply_snapshot(const QJsonObject& snapshot);
    void _drain_events();
    void _run_event(const QJsonObject& msg);
    static Resolution _result(const QJsonObject& dict, int fallback_caller = -1);
    void _online_send(const QJsonObject& action);
    void _online_leave();
    // The deadline a snapshot gives the player's turn (-1 when it is not the player's),
    // read as its message arrives; and the clock shown from it, which runs whatever covers
    // the table.
    double _arrival_deadline(const QJsonObject& snapshot) const;
    int _online_left() const;
    void _online_clock();

    // presentation
    void _build_fonts();
    void _cue(const QString& kind);
    void _burst(QPointF at, int n, double speed, double size, double gravity, double life,
                const QString& kind, const std::vector<QColor>& colours);
    void _load_avatars();
    void _popover(const QString& kind, const QString& hit_id);
    void _open_tutorial_from_game();
    void _return_to_match();
    void _hover_seat(int seat);
    void _leave_hover();
    QStringList _names() const;

    std::vector<Delayed> _delayed;
    int _phase_serial = 0;
    int _resolution_serial = 0;
    QPointer<ui_kit::Countdown> _countdown;
    QMetaObject::Connection _avatar_link;
    bool _avatar_listening = false;
    QRect _dock;
    QHash<QString, QImage> _packaged_avatars;
};

}  // namespace xeque
