#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "party/player_card.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"

namespace xeque_test {

struct FakeChat : party::TableChat {
    QStringList calls;
    bool is_bound = false;
    bool is_local = false;
    bool blocked = false;
    QRect dock;
    bool icon = false;
    int unread_count = 0;
    void bind(const QString& room, const QString& game, const QStringList&, SeatRect) override
    {
        calls << "bind:" + room + ":" + game;
        is_bound = true;
        is_local = false;
    }
    void bind_local(const QString& game, const QStringList&, SeatRect) override
    {
        calls << "bind_local:" + game;
        is_bound = true;
        is_local = true;
    }
    void unbind() override
    {
        calls << "unbind";
        is_bound = is_local = false;
        // As the table chat: unbound, it forgets its dock.
        dock = QRect();
        icon = false;
    }
    void set_blocked(bool on) override { blocked = on; }
    void set_dock(const QRect& rect, bool with_icon) override
    {
        dock = rect;
        icon = with_icon;
    }
    bool bound() const override { return is_bound; }
    int unread() const override { return unread_count; }
    bool local() const override { return is_local; }
};

struct FakeCard : party::PlayerCard {
    QStringList calls;
    QVariantMap last_info;
    void hover(const QString& key, const QVariantMap& info, const QRect&) override
    {
        calls << "hover:" + key;
        last_info = info;
    }
    void unhover(const QString& key) override { calls << "unhover:" + key; }
    void toggle(const QString& key, const QVariantMap& info, const QRect&) override
    {
        calls << "toggle:" + key;
        last_info = info;
    }
    void close() override { calls << "close"; }
};

// The program around the screen, as the screen sees it: every request is written down.
struct FakeHost : party::TableHost {
    platform::FrameClock clock;
    FakeChat chat;
    FakeCard card;
    QList<QJsonObject> sent;
    QList<QJsonObject> history;
    QStringList calls;
    bool send_ok = true;
    bool phone = false;  // the phone layout (the program's --mobile-test)
    party::TableVoice voice;
    bool profile = false;
    bool choice_available = true;
    QString queue_text = QStringLiteral("Indisponível.");

    platform::FrameClock* frame_clock() override { return &clock; }
    QObject* sound_stage() override { return nullptr; }
    QWidget* sound_hub() override { return nullptr; }
    bool phone_layout_active() const override { return phone; }
    void play_cue(const QString& id) override { calls << "cue:" + id; }
    QJsonObject add_history_entry(const QJsonObject& entry) override
    {
        history << entry;
        return entry;
    }
    void track_match_start(const QString& mode) override { calls << "track:" + mode; }
    bool has_profile() const override { return profile; }
    QString user_id() const override { return profile ? QStringLiteral("u-me") : QString(); }
    bool send_server(const QJsonObject& msg) override
    {
        if (!send_ok) return false;
        sent << msg;
        return true;
    }
    bool table_choice(const QString& game) override
    {
        calls << "choice:" + game;
        return choice_available;
    }
    QString table_queue(const QString& game) override
    {
        calls << "queue:" + game;
        return queue_text;
    }
    void open_invite_picker(const QString& game) override { calls << "invite:" + game; }
    QImage avatar_texture(const QString&) const override { return {}; }
    QImage avatar_texture_for(const QVariantMap&) const override { return {}; }
    QMetaObject::Connection on_peer_avatar_ready(QObject*,
                                                 std::function<void(const QString&)>) override
    {
        return {};
    }
    void voice_press() override { calls << "voice_press"; }
    void voice_leave(const QString& reason) override { calls << "voice_leave:" + reason; }
    void voice_toggle_speaker() override { calls << "voice_ear"; }
    party::TableVoice table_voice() const override { return voice; }
    void toggle_fullscreen() override { calls << "fullscreen"; }
    void cover_home(bool covered) override { calls << (covered ? "cover" : "uncover"); }
    bool result_overlay_showing() const override { return false; }
    party::TableChat& table_chat() override { return chat; }
    party::PlayerCard& table_player_card() override { return card; }
};

// A desktop window holding the screen, opened on its tutorial, with the countdown off unless
// a test turns it on before `make`.
class XequeScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VELDOR_COUNTDOWN", "0");
        QFile::remove(platform::DataDir::file(QStringLiteral("xeque_dica.cfg")));
    }
    void TearDown() override
    {
        ui = nullptr;
        window.reset();
        qunsetenv("VELDOR_COUNTDOWN");
    }

    void make(QSize size = {1920, 1080}, bool art_in = true)
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        ui = new xeque::XequeUi(window.get());
        ui->setup(&host);
        window->show();
        ui->open();
        // The table's pictures are read on the art's workers in real time, while these frames
        // come as fast as they are asked for: they start with every picture in, as a player's
        // first press finds them, unless the test presses at once.
        if (art_in) ui->art.wait_idle();
    }

    // Fixed frames of 1/100 s (a last shorter one), as the frame clock hands them out.
    void step(double seconds, double dt = 0.01)
    {
        while (seconds > 1e-9) {
            const double d = std::min(dt, seconds);
            host.clock.step(d);
            seconds -= d;
        }
    }

    // Frames until `done`, at most `limit` seconds; false when it never came.
    bool step_until(const std::function<bool()>& done, double limit = 600, double dt = 0.01)
    {
        for (double t = 0; t < limit; t += dt) {
            if (done()) return true;
            host.clock.step(dt);
        }
        return done();
    }

    bool player_may_act() const
    {
        return ui->match_shown() && ui->phase.isEmpty() && ui->deal_anim < 0 &&
               ui->mesa_anim < 0 && ui->intro_anim < 0 && !ui->input_locked &&
               ui->g->state() == xeque::State::TURN_WAITING && ui->g->turn() == 0;
    }

    // A bot match started with `seed`, stepped to the player's first turn.
    bool start_to_player_turn(std::uint64_t seed)
    {
        ui->seed_override = seed;
        ui->start_game();
        return step_until([this] { return player_may_act(); }, 120);
    }

    // Paints the view, so its hits are those of what is shown now.
    void paint()
    {
        ui->view->grab();
    }

    // A press at the centre of the control `id` as drawn now; false when it is not drawn.
    bool press(const QString& id)
    {
        paint();
        for (auto it = ui->hits.crbegin(); it != ui->hits.crend(); ++it) {
            if (it->id == id) {
                ui->on_press(it->rect.center());
                return true;
            }
        }
        return false;
    }

    QStringList ids() const
    {
        QStringList out;
        for (const auto& h : ui->hits) out << h.id;
        return out;
    }

    int count_cues(const QString& kind) const { return int(ui->cues_played.count(kind)); }

    FakeHost host;
    std::unique_ptr<QWidget> window;
    xeque::XequeUi* ui = nullptr;
};

// Online messages as the server words them.
inline QJsonObject snapshot(int turn, int round = 1, QJsonObject extra = {})
{
    QJsonObject s{{"state", "TURN_WAITING"},
                  {"round", round},
                  {"target", "rainha"},
                  {"turn", turn},
                  {"lives", QJsonArray{1, 1, 1, 1}},
                  {"hand_counts", QJsonArray{5, 5, 5, 5}},
                  {"clock_left", QJsonArray{6, 6, 6, 6}},
                  {"my_hand", QJsonArray{"rei", "rainha", "peao", "cavalo", "rainha"}},
                  {"names", QJsonArray{"Ana", "Bia", "Caio", "Duda"}},
                  {"my_turn", turn == 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) s.insert(it.key(), it.value());
    return s;
}

inline QJsonArray table_players()
{
    return QJsonArray{
        QJsonObject{{"name", "Ana"}, {"user_id", "u-me"}, {"bot", false}, {"connected", true}},
        QJsonObject{{"name", "Bia"}, {"user_id", "u-bia"}, {"bot", false}, {"connected", true},
                    {"badge", "fundador"}},
        QJsonObject{{"name", "Caio"}, {"user_id", ""}, {"bot", true}},
        QJsonObject{{"name", "Duda"}, {"user_id", "u-duda"}, {"bot", false}},
    };
}

inline QJsonObject start_msg(const QString& room, QJsonObject snap, bool resumed = false,
                             bool ended = false)
{
    return {{"type", "party_start"}, {"game", "xeque"},   {"room_id", room},
            {"players", table_players()}, {"snapshot", snap}, {"resumed", resumed},
            {"ended", ended}};
}

inline QJsonObject event(const QString& ev, QJsonObject snap, QJsonObject extra = {},
                         const QString& room = QStringLiteral("r1"))
{
    QJsonObject m{{"type", "party_event"}, {"room_id", room}, {"ev", ev}, {"snapshot", snap}};
    for (auto it = extra.begin(); it != extra.end(); ++it) m.insert(it.key(), it.value());
    return m;
}

}  // namespace xeque_test
