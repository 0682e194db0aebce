// The XEQUE screen's life: creation, opening and closing, the layout, the frame step, the
// messages, the sounds and the record of a match.
#include "xeque/xeque_ui.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "party/player_card.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "ui_kit/countdown.h"
#include "ui_kit/crisp_tex.h"
#include "ui_kit/mode_sound.h"
#include "xeque/xeque_hint_file.h"
#include "xeque/xeque_history_entry.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk.h"

namespace xeque {

// The root and the view must exist before _relayout, and resizeEvent uses both without a check.
// The host is still null here and arrives with setup, so code reached from this constructor has to
// work without one.
XequeUi::XequeUi(QWidget* parent) : party::PartyScreen(parent, platform::LAYER_XEQUE_SCREEN)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    mode = QStringLiteral("tutorial");
    _build_fonts();
    root = new QWidget(this);
    root->setObjectName(QString::fromLatin1(ROOT_NAME));
    root->setGeometry(rect());
    view = new XequeView(this, root);
    view->setGeometry(root->rect());
    root->hide();
    hide();
    _relayout();
}

XequeUi::~XequeUi() = default;

// Meant to be called once: each call adds another connection to the clock, and two would advance
// every timer twice a frame. The layout is redone because the phone layout depends on the host.
void XequeUi::setup(party::TableHost* table_host)
{
    host = table_host;
    if (host && host->frame_clock()) {
        connect(host->frame_clock(), &platform::FrameClock::ticked, this,
                [this](double delta) { _process(delta); });
    }
    _relayout();
}

bool XequeUi::is_open() const
{
    // A screen shown under a hidden parent is not visible to Qt yet is not hidden either; it
    // counts as open.
    return isVisible() || !isHidden();
}

double XequeUi::_now_ms() const
{
    // The clock counts seconds, so 12.5 becomes 12500. Without a host or a clock the time stays at
    // 0.
    return host && host->frame_clock() ? host->frame_clock()->elapsed() * 1000.0 : 0.0;
}

QStringList XequeUi::_names() const
{
    QStringList out;
    for (int s = 0; s < SEATS; ++s) out << seat_name(s);
    return out;
}

QString XequeUi::seat_name(int seat) const
{
    // An invalid seat gives an empty name. With a match the rules' names win, since they may
    // differ from the built-in ones used otherwise.
    if (seat < 0 || seat >= SEATS) return {};
    if (g) return QString::fromStdString(g->names()[seat]);
    return QString::fromUtf8(SEAT_NAMES[seat]);
}

bool XequeUi::match_running() const
{
    // A tutorial opened from the match leaves it running underneath.
    return (mode == QLatin1String("game") || tutorial_from_game) && g &&
           g->state() != State::MATCH_END;
}

// The art is loaded for the layout known so far; the _relayout further down loads it again if the
// window has since crossed to or from the desktop layout. Dropping g and the phase makes each
// opening start clean on the tutorial, whatever was left before.
void XequeUi::open()
{
    // 1-2. The art, the layer and the mode's music.
    art.load_images(layout.name == QLatin1String("desktop"));
    show();
    raise();
    root->show();
    view->show();
    view->setFocus();
    if (host) ui_kit::ModeSound::music_on(host->sound_stage(), QString::fromLatin1(MUSIC));
    // 3. The tutorial, with nothing of a match left.
    mode = QStringLiteral("tutorial");
    tutorial_from_game = false;
    menu_open = false;
    confirm_quit = false;
    g.reset();
    phase.clear();
    // 4.
    _load_avatars();
    _relayout();
    DeskState::of(*view).request_warmup();
    prefetch_table_art(*view, *this);
    _redraw();
}

void XequeUi::close_screen()
{
    // 1-2. Everything laid over the screen goes.
    if (host) {
        ui_kit::ModeSound::close_popup(host->sound_hub());
        host->table_player_card().close();
    }
    ui_kit::CrispTex::clear_cache();
    // 3. An online match still running is abandoned; a bot match is only recorded by quitting.
    if (online) {
        // Recording comes before leaving and before g is reset below: both the test and the entry
        // read the match from g and mode.
        if (match_running()) _record_history(_leaving_result());
        _online_leave();
    } else if (host) {
        host->table_chat().unbind();
    }
    // 4. A countdown still running lies over the stage, not this screen: it goes too.
    _drop_countdown();
    hide();
    root->hide();
    if (host) {
        ui_kit::ModeSound::music_off(host->sound_stage());
        ui_kit::ModeSound::release_samples(host->sound_stage());
    }
    // 5-6.
    mode = QStringLiteral("tutorial");
    g.reset();
    phase.clear();
    // Delayed cues hold callbacks into this screen's match, so they go with it.
    _delayed.clear();
    hovered_seat = -1;
    art.release();
    _packaged_avatars.clear();
    if (view) view->release_art();
    ui_kit::ModeSound::release_fonts();
    emit closed();
}

// The record is written while g still exists. With g gone, close_screen finds no running match and
// does not record a second time, though it still leaves an online table.
void XequeUi::quit_match()
{
    if (match_running()) _record_history(_leaving_result());
    g.reset();
    phase.clear();
    menu_open = false;
    confirm_quit = false;
    mode = QStringLiteral("tutorial");
    close_screen();
}

QString XequeUi::_leaving_result() const
{
    // A player already out has nothing left to abandon: the loss stands, with its place.
    return g && !g->alive(0) ? QStringLiteral("loss") : QStringLiteral("abandon");
}

void XequeUi::_flash(const QString& text)
{
    // A new message replaces the one showing and restarts its full three seconds; _process clears
    // it when they run out.
    flash = text;
    flash_t = FLASH_T;
    _redraw();
}

void XequeUi::_redraw()
{
    // The hits of the last painting stay until the next one: a press that comes before it
    // (a quick click, right after a frame or a hover change) finds what the screen shows.
    if (view) view->request_frame();
}

void XequeUi::resizeEvent(QResizeEvent* event)
{
    party::PartyScreen::resizeEvent(event);
    root->setGeometry(rect());
    view->setGeometry(root->rect());
    _relayout();
}

void XequeUi::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is left out so that holding Escape acts once instead of stepping back through
    // several layers. A key the screen does not take goes on to the base class.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && on_escape()) {
        event->accept();
        return;
    }
    party::PartyScreen::keyPressEvent(event);
}

void XequeUi::_relayout()
{
    // At least 1 in each direction, as a widget without size would otherwise cause a division by
    // zero below.
    const double w = std::max(1, width());
    const double h = std::max(1, height());
    Layout l;
    // Chooses the design size, then the scale. A window taller than 1.15 times its width is
    // portrait; landscape also needs the phone layout; the rest keeps the 1920 × 1080 desktop
    // default.
    if (h > 1.15 * w) {
        l.name = QStringLiteral("portrait");
        l.design = QSizeF(1080, 1920);
        // A taller window lengthens the design instead of leaving bars: 720 × 1600 gives 1080 *
        // 1600 / 720 - 1920 = 480, a design of 1080 × 2400.
        l.tall_extra = std::max(0.0, 1080.0 * h / w - 1920.0);
        // A small surplus is left as a margin: 1080 × 1930 would gain 10 units, so the design
        // stays at 1920 and sits 5 pixels down.
        if (l.tall_extra < 24) l.tall_extra = 0;
        l.design.rheight() += l.tall_extra;
    } else if (host && host->phone_layout_active() && w / h >= 1.95) {
        l.name = QStringLiteral("landscape");
        l.design = QSizeF(1950, 900);
        // The extra is 0 until the ratio passes 1950 / 900, about 2.17. Between 1.95 and that, the
        // design is too wide for the window's height and bars remain above and below.
        l.wide_extra = std::max(0.0, 900.0 * w / h - 1950.0);
        l.design.rwidth() += l.wide_extra;
    }
    // The smaller ratio fits the whole design, and the origin centres it. Desktop at 1600 × 1000:
    // k is 0.833, the picture is 900 high and the origin is (0, 50).
    l.k = std::min(w / l.design.width(), h / l.design.height());
    l.origin = QPointF((w - l.design.width() * l.k) / 2, (h - l.design.height() * l.k) / 2);
    // Read before the layout is replaced. The images differ only between desktop and the other
    // two, so a change between portrait and landscape loads nothing, nor does a resize before the
    // art is first loaded.
    const bool was_desktop = layout.name == QLatin1String("desktop");
    layout = l;
    if (art.loaded() && was_desktop != (layout.name == QLatin1String("desktop"))) {
        art.load_images(layout.name == QLatin1String("desktop"));
    }
    _redraw();
}

QPointF XequeUi::seat_anchor(int seat) const
{
    if (view) return view->seat_anchor(seat);
    return {layout.design.width() / 2, layout.design.height() / 2};
}

void XequeUi::_build_fonts()
{
    platform::Fonts::apply();
    // Works on a copy, so the unspaced face stays usable for its other entries. The spacing is
    // absolute, in pixels, and does not grow with the font size set later.
    const auto spaced = [](QFont f, double spacing) {
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        return f;
    };
    const QFont ui = platform::Fonts::pixel_font(32);
    const QFont o7 = platform::Fonts::condensed_font(32, QFont::Bold);
    const QFont o6 = platform::Fonts::condensed_font(32, QFont::DemiBold);
    fonts = {
        {QStringLiteral("ui"), ui},
        {QStringLiteral("ui_sp"), spaced(ui, 2)},
        {QStringLiteral("ui_sp4"), spaced(ui, 4)},
        {QStringLiteral("title"), platform::Fonts::blackletter_font(32)},
        {QStringLiteral("o7"), o7},
        {QStringLiteral("o7_sp"), spaced(o7, 1)},
        {QStringLiteral("o7_sp3"), spaced(o7, 3)},
        {QStringLiteral("o6"), o6},
        {QStringLiteral("o6_sp"), spaced(o6, 1)},
    };
}

// --- the frame ---

void XequeUi::_process(double delta)
{
    // While the screen is not visible no timer here moves; a negative step is treated as zero so
    // that none runs backwards.
    if (!isVisible()) return;
    delta = std::max(0.0, delta);
    // 1.
    if (host) host->table_chat().set_blocked(chat_blocked());
    t += delta;
    // The table's scene is painted a band a frame; besides, the art warms one copy per frame
    // while the tutorial, the countdown or the intro shows.
    view->frame_tick();
    // Warming waits for a frame in which no band was painted, so the two costs do not fall
    // together.
    const bool scene_band = view->build_scene_band();
    if (!scene_band && (mode == QLatin1String("tutorial") || _countdown_running() || intro_anim >= 0))
        DeskState::of(*view).warm_tick(*view, *this);
    // Stands before the early returns below, so the online clock keeps running under the countdown
    // and the intro.
    _online_clock();
    // 2.
    if (_countdown_running()) {
        // Everything further down is frozen during the countdown, including an intro already set
        // to start.
        _redraw();
        return;
    }
    // 3.
    if (flash_t > 0) {
        flash_t -= delta;
        if (flash_t <= 0) {
            flash_t = 0;
            flash.clear();
        }
    }
    // 4.
    for (Fly& f : fly) f.t += 1.1 * delta;
    // Flights gain 1.1 a second and end at 1, so each lasts about 0.91 s.
    fly.erase(std::remove_if(fly.begin(), fly.end(), [](const Fly& f) { return f.t >= 1.0; }),
              fly.end());
    // 5.
    shake_amp = std::max(0.0, shake_amp - std::max(8.0, 2.2 * shake_amp) * delta);
    // The tint loses 1.6 of alpha a second, so a full one is gone in 0.625 s; the floor at 0 keeps
    // the value within QColor's range.
    flash_col.setAlphaF(float(std::max(0.0, flash_col.alphaF() - 1.6 * delta)));
    step_particles(particles, delta);
    if (slam.t >= 0) {
        slam.t += delta;
        // A fresh Slam has t at -1, which marks that none is showing.
        if (slam.t >= SLAM_T) slam = Slam{};
    }
    // 6.
    if (mode == QLatin1String("over")) {
        over_t += delta;
        _spawn_result_fall(delta);
    }
    // 7.
    if (intro_anim >= 0) {
        intro_anim += delta;
        // Even the frame that ends the intro returns here, so the deal and the match move from the
        // next frame on.
        if (intro_anim >= INTRO_T) intro_anim = -1;
        _redraw();
        return;
    }
    // 8.
    if (deal_anim >= 0) {
        // deal_landed depends on deal_anim, so the count is taken on both sides of the step. Two
        // cards landing in one long frame make a single knock.
        const int before = deal_landed(0);
        deal_anim += delta;
        // The last card lands as the deal ends: its knock is heard too.
        if (deal_landed(0) > before) _cue(QStringLiteral("card_1"));
        // The sum of many frame steps can end a hair below DEAL_T; the tolerance avoids waiting
        // one frame more.
        if (deal_anim >= DEAL_T - 1e-9) {
            deal_anim = -1;
            _start_mesa();
        }
    } else if (mesa_anim >= 0) {
        mesa_anim += delta;
        if (mesa_anim >= MESA_T) mesa_anim = -1;
    }
    // 9.
    _step_match(delta);
    _redraw();
}

void XequeUi::_spawn_result_fall(double delta)
{
    // Portrait gets no falling pieces, and the supply stops 7 s after the end.
    if (layout.name == QLatin1String("portrait") || over_t > 7.0) return;
    const bool win = g && g->winner() == 0;
    // Pieces per second: a win starts with 90 for 2.5 s and then drops to 35; any other end has a
    // steady 22.
    const double rate = win ? (over_t <= 2.5 ? 90.0 : 35.0) : 22.0;
    // The random part carries the fraction that floor would lose. At 60 frames a second 90 means
    // 1.5 a frame, so one or two with even odds; 22 means 0.37, so one piece in roughly 37 of 100
    // frames.
    const int n = int(std::floor(rate * delta + fx_rng.uniform01()));
    static constexpr std::array<QRgb, 5> BRIGHT = {0xfff2c66d, 0xffe94f4f, 0xff52c7ff,
                                                   0xff7be07b, 0xfff5f0ff};
    static constexpr std::array<QRgb, 3> DARK = {0xff3a3a3a, 0xff5a524a, 0xff24201c};
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.kind = win ? QStringLiteral("confetti") : QStringLiteral("ash");
        p.pos = QPointF(fx_rng.uniform(0, layout.design.width()), -30);
        // Ash falls slower, from 81 to 162 units a second at the start.
        const double down = fx_rng.uniform(180, 360) * (win ? 1.0 : 0.45);
        p.vel = QPointF(fx_rng.uniform(-60, 60), down);
        p.size = win ? fx_rng.uniform(10, 20) : fx_rng.uniform(5, 10);
        p.gravity = win ? 40 : 10;
        p.life = p.max_life = 6.0;
        p.spin = fx_rng.uniform(-7, 7);
        p.angle = fx_rng.uniform(0, 6.2832);
        p.colour = win ? QColor::fromRgba(BRIGHT[i % BRIGHT.size()])
                       : QColor::fromRgba(DARK[i % DARK.size()]);
        particles.push_back(p);
    }
}

void XequeUi::_burst(QPointF at, int n, double speed, double size, double gravity, double life,
                     const QString& kind, const std::vector<QColor>& colours)
{
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.kind = kind;
        p.pos = at;
        const double a = fx_rng.uniform(0, 2 * M_PI);
        const double v = fx_rng.uniform(0.35, 1.0) * speed;
        // y grows downwards, so taking off a quarter of the speed throws the burst upwards. With
        // speed 400, the fastest piece going up starts at 500 and the fastest going down at 300.
        p.vel = QPointF(std::cos(a) * v, std::sin(a) * v - speed / 4);
        p.life = p.max_life = fx_rng.uniform(0.6, 1.0) * life;
        p.size = fx_rng.uniform(0.5, 1.4) * size;
        p.gravity = gravity;
        p.angle = fx_rng.uniform(0, 2 * M_PI);
        p.spin = fx_rng.uniform(-9, 9);
        // Colours are dealt in turn; an empty list gives white and avoids a modulo by zero.
        p.colour = colours.empty() ? QColor(Qt::white) : colours[std::size_t(i) % colours.size()];
        particles.push_back(p);
    }
}

// --- sounds ---

void XequeUi::_cue(const QString& kind)
{
    // Noted before the host is checked, so the list fills even where nothing can sound.
    cues_played << kind;
    while (cues_played.size() > CUES_KEPT) cues_played.removeFirst();
    if (!host) return;
    // A known cue whose sample did not load stays silent; the general sound further down is for
    // kinds without an entry of their own.
    if (const Sfx* s = sfx_of(kind)) {
        if (audio::SamplePtr sample = art.sound(QString::fromLatin1(s->path))) {
            ui_kit::ModeSound::play(host->sound_stage(), sample, s->db);
        }
        return;
    }
    host->play_cue(QStringLiteral("ui"));
}

void XequeUi::_later(double at, std::function<void()> run)
{
    // The serial is kept with the name so that a later phase of the same name does not inherit
    // this cue. The time is in seconds from the phase's start, on phase_t.
    _delayed.push_back(Delayed{phase, _phase_serial, at, std::move(run)});
}

void XequeUi::_run_delayed()
{
    // A cue asked in a phase no longer shown is dropped unheard.
    std::vector<Delayed> due;
    for (auto it = _delayed.begin(); it != _delayed.end();) {
        if (it->phase != phase || it->serial != _phase_serial) {
            it = _delayed.erase(it);
        } else if (phase_t >= it->at) {
            // Due cues are moved out first and run after the loop, because a callback may add to
            // _delayed and invalidate the iterator. They run in the order they were asked, not by
            // their times, when one long frame makes several due.
            due.push_back(std::move(*it));
            it = _delayed.erase(it);
        } else {
            ++it;
        }
    }
    for (Delayed& d : due) d.run();
}

// --- avatars ---

void XequeUi::_load_avatars()
{
    if (!host) return;
    const QImage own = host->avatar_texture(QString());
    // The packaged portraits read side by side: opening the mode waits for the slowest only.
    QStringList paths;
    for (int s = 0; s < SEATS; ++s) {
        // An empty path marks the player's seat when the host has a picture for it; nothing is
        // read for it.
        paths << (s == 0 && !own.isNull()
                      ? QString()
                      : platform::AssetLocator().path(QString::fromLatin1(SEAT_AVATAR[std::size_t(s)])));
    }
    // Read once while the mode is open: a new match keeps the same pictures, and with them the
    // copies made at their size on screen.
    QStringList unread;
    // Leaves out paths already held and repeats, so two seats sharing a file cost one read.
    for (const QString& path : paths)
        if (!path.isEmpty() && !_packaged_avatars.contains(path) && !unread.contains(path)) unread << path;
    const std::vector<QImage> read = XequeArt::read_files(unread);
    // Results are paired with paths by index, so read_files must give one image per path in the
    // same order. Whatever a read gave is kept until the screen closes, so a file is not tried
    // again before that.
    for (int i = 0; i < unread.size(); ++i) _packaged_avatars.insert(unread[i], read[std::size_t(i)]);
    for (int s = 0; s < SEATS; ++s) avatars[std::size_t(s)] = _packaged_avatars.value(paths[s]);
    if (!own.isNull()) avatars[0] = own;
    if (online) {
        for (int s = 1; s < SEATS && s < players.size(); ++s) {
            const QVariantMap p = players[s].toMap();
            // A player without the "bot" field counts as a bot and keeps the packaged portrait.
            if (p.value(QStringLiteral("bot"), true).toBool()) continue;
            QImage pic = host->avatar_texture_for(p);
            // Until a player's own picture is there, the one named by their avatar id stands in,
            // or "warrior" without an id. The listener below runs this function again when a
            // picture arrives.
            if (pic.isNull()) {
                const QString id = p.value(QStringLiteral("avatar")).toString();
                pic = host->avatar_texture(id.isEmpty() ? QStringLiteral("warrior") : id);
            }
            avatars[s] = pic;
        }
    }
    if (view) view->clear_grey_avatars();
    // Registered once, since this function runs for each match and from the listener itself;
    // without the flag every run would add another.
    if (!_avatar_listening) {
        _avatar_listening = true;
        _avatar_link = host->on_peer_avatar_ready(this, [this](const QString&) {
            if (online) _load_avatars();
        });
    }
}

// --- hint and record ---

void XequeUi::_xeque_hint_new_game()
{
    hint_on = HintFile(QString::fromLatin1(HINT_FILE)).new_game(HINT_GAMES);
}

void XequeUi::xeque_hint_used()
{
    // The file receives the old value, so hint_on is cleared only afterwards.
    HintFile(QString::fromLatin1(HINT_FILE)).used(hint_on);
    hint_on = false;
}

void XequeUi::_record_history(const QString& result_text)
{
    // The recorded flag makes this safe to reach from several exits: the first result stands for
    // the match. One with no start time is not recorded.
    if (!g || recorded || started_unix <= 0 || !host) return;
    recorded = true;
    HistoryMatch m;
    // Only borrowed: the entry must be built before g is reset.
    m.rules = g.get();
    m.result = result_text;
    m.online = online;
    m.room_id = room_id;
    m.players = players;
    m.started_at = started_unix;
    m.finished_at = QDateTime::currentSecsSinceEpoch();
    // Measured on the frame clock and cut to whole seconds, 95700 ms giving 95, so it need not
    // equal the difference of the two wall-clock times.
    m.duration_s = started_ms >= 0 ? qint64((_now_ms() - started_ms) / 1000.0) : 0;
    host->add_history_entry(history_entry(m));
}

// --- the countdown ---

void XequeUi::_drop_countdown()
{
    if (!_countdown) return;
    // Its end must not start an intro nobody waits for any more.
    disconnect(_countdown, nullptr, this, nullptr);
    _countdown->hide();
    _countdown->deleteLater();
    // deleteLater removes the object only later, so the pointer is cleared by hand and
    // _countdown_running is false at once.
    _countdown = nullptr;
}

void XequeUi::_start_countdown()
{
    _drop_countdown();
    // Laid over the parent where there is one, so hiding this screen does not hide it and
    // _drop_countdown has to.
    _countdown = ui_kit::Countdown::play(parentWidget() ? parentWidget() : this,
                                         host ? host->sound_stage() : nullptr,
                                         host ? host->frame_clock() : nullptr);
    if (_countdown) {
        connect(_countdown, &ui_kit::Countdown::finished, this, [this] {
            // Cleared first, so that whatever _countdown_done sets off no longer finds a countdown
            // running.
            _countdown = nullptr;
            _countdown_done();
        });
    }
}

bool XequeUi::_countdown_running() const
{
    return _countdown && _countdown->running();
}

void XequeUi::_countdown_done()
{
    // The intro has been held at its first value all this time, so its sound is started here,
    // together with its movement.
    if (intro_anim >= 0) _cue(QStringLiteral("deck_intro"));
    _drain_events();
    _redraw();
}

}  // namespace xeque
