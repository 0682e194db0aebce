// The online turn clocks of the four-seat tables, as a player sees them: one whole game client
// against the real stand-in process, seated alone with its bots. The shown time is the
// server's: the player gets the whole turn after the opening, the clock reads about nothing
// when the server plays for the player, it runs on under the menu, and the turn panel names
// the next seat as soon as the player's move is shown. A table the restarted server no longer
// knows ends on the screen.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonObject>

#include "four_seat_tables.h"
#include "marcha_taps.h"
#include "hub/main_hub.h"
#include "marcha/ai.h"
#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"
#include "online/server_link.h"
#include "online/session.h"
#include "party/party_online_ui.h"
#include "stage/stage.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"

namespace account::e2e {
namespace {

class TableClockE2E : public FourSeatTables {
protected:
    // The stand-in with a short turn, bots that act at once and the opening counted as the
    // server counts it.
    void start(const QByteArray& limits)
    {
        limits_ = "party_bot_fill_ms=300\nparty_grace_ms=60000\n"
                  "party_bot_delay_min_ms=100\nparty_bot_delay_max_ms=150\n"
                  "marcha_bot_delay_ms=100\n" +
                  limits;
        start_standin("clock.cfg", limits_);
        if (HasFatalFailure()) return;
        sign_up(1, "relogio", "Relogio_");
        if (HasFatalFailure()) return;
        stage::ClientRoot& s = *devices[0];
        if (run([&] { return button(s.stage(), "PULAR, IR PARA O MENU") != nullptr; }, 4000))
            click(s, button(s.stage(), "PULAR, IR PARA O MENU"));
        // Every party event as it reaches the client, handed to the screens first.
        QObject::connect(&s.session->link(), &online::ServerLink::message, &s.session->link(),
                         [this](const QJsonObject& m) {
                             if (m.value("type") == QLatin1String("party_event") && on_event)
                                 on_event(m);
                         });
    }

    static xeque::XequeUi* xeque_of(stage::ClientRoot& c)
    {
        return qobject_cast<xeque::XequeUi*>(c.stage()->hub->xeque.data());
    }
    static marcha::MarchaUi* marcha_of(stage::ClientRoot& c)
    {
        return qobject_cast<marcha::MarchaUi*>(c.stage()->hub->marcha.data());
    }
    template <class Ui>
    static bool press_hit(Ui& ui, const QString& id)
    {
        ui.view->grab();
        for (auto it = ui.hits.crbegin(); it != ui.hits.crend(); ++it) {
            if (it->id == id) {
                ui.on_press(it->rect.center());
                return true;
            }
        }
        return false;
    }
    // The player's move `m` through the taps a player makes.
    static void drive(marcha::MarchaUi& ui, const marcha::Move& m)
    {
        four_seat::tap_move(ui, m);
    }
    // Whether the event is the server's play for the player whose time ran out.
    static bool timeout_for_player(const QJsonObject& m)
    {
        if (m.value("reason").toString() != QLatin1String("timeout")) return false;
        const QJsonValue seat = m.value("ev") == QLatin1String("play")
                                    ? m.value("play").toObject().value("seat")
                                    : m.value("seat");
        return seat.toInt(-1) == 0;
    }
    QByteArray limits_;
    std::function<void(const QJsonObject&)> on_event;
};

TEST_F(TableClockE2E, XequeShowsTheServersTimeRunningUnderTheMenuAndEndsATableTheServerLost)
{
    start("party_turn_ms=8000\n");
    if (HasFatalFailure()) return;
    stage::ClientRoot& s = *devices[0];
    s.stage()->hub->open_xeque();
    xeque::XequeUi* ui = xeque_of(s);
    ASSERT_TRUE(press_hit(*ui, QStringLiteral("tut_online")));
    ASSERT_TRUE(run([&] { return all_at_table(&xeque_of); }, 15000));

    // The player does nothing: the server plays once the turn's time is over.
    int shown_at_timeout = -1;
    on_event = [&](const QJsonObject& m) {
        if (shown_at_timeout < 0 && timeout_for_player(m)) shown_at_timeout = ui->turn_left_ms;
    };
    const auto clock_runs = [&] {
        return ui->g && ui->g->state() == xeque::State::TURN_WAITING && ui->g->turn() == 0 &&
               ui->intro_anim < 0 && ui->deal_anim < 0 && ui->mesa_anim < 0 && ui->phase.isEmpty();
    };
    // A bot's challenge during the opening holds the next round until the opening has been
    // shown, so the player's first turn may come a round later on a loaded machine.
    ASSERT_TRUE(run(clock_runs, 90000));
    QElapsedTimer turn;
    turn.start();

    // The menu over the table stops nothing, and says so.
    ASSERT_TRUE(press_hit(*ui, QStringLiteral("menu")));
    ASSERT_TRUE(ui->menu_open);
    const int before = ui->turn_left_ms;
    ASSERT_TRUE(run([&] { return turn.elapsed() >= 1200; }, 5000));
    EXPECT_LT(ui->turn_left_ms, before - 800) << "the clock runs under the menu";
    ASSERT_TRUE(press_hit(*ui, QStringLiteral("menu_continue")));

    ASSERT_TRUE(run([&] { return shown_at_timeout >= 0; }, 30000));
    EXPECT_GE(turn.elapsed(), 8000 - 300) << "the whole turn after the opening";
    EXPECT_LE(shown_at_timeout, 1000) << "the banner read the server's time when it played";

    // The server restarts and no longer knows the table: the screen leaves it.
    const int game_port = standin.game_port(), auth_port = standin.auth_port();
    standin.stop();
    ASSERT_TRUE(standin.start(game_port, auth_port,
                              {QStringLiteral("--config"), cfg_dir.filePath("clock.cfg")}));
    ASSERT_TRUE(run([&] { return !ui->online; }, 30000));
    EXPECT_EQ(ui->mode, "tutorial");
    EXPECT_TRUE(ui->flash.startsWith(QStringLiteral("A partida online foi encerrada")))
        << ui->flash.toStdString();
}

TEST_F(TableClockE2E, MarchaNamesTheNextSeatAtOnceAndShowsTheServersTime)
{
    start("marcha_turn_ms=6000\n");
    if (HasFatalFailure()) return;
    stage::ClientRoot& s = *devices[0];
    s.stage()->hub->open_marcha();
    marcha::MarchaUi* ui = marcha_of(s);
    if (ui->tut_page >= 0) ui->press(QStringLiteral("tut_close"));
    ASSERT_TRUE(run([&] { return press_hit(*ui, QStringLiteral("lobby_online")); }, 10000));
    ASSERT_TRUE(run([&] { return all_at_table(&marcha_of); }, 15000));

    // The player's first turn: a move through the screen's own choice.
    const auto may_act = [&] {
        return ui->my_turn() && !ui->busy && !ui->waiting_server && !ui->countdown_running();
    };
    ASSERT_TRUE(run(may_act, 30000));
    if (const auto m = ui->g->has_any_move(0) ? marcha::Ai::choose(*ui->g, 0) : std::nullopt)
        drive(*ui, *m);
    else if (ui->can_discard_all())
        ui->discard_all();
    ASSERT_TRUE(ui->waiting_server) << "the move went out";
    // From the server's answer until the turn has passed on the mirror, the panel never says
    // it is still the player's turn.
    int own_frames = 0, shown_frames = 0;
    ASSERT_TRUE(run([&] {
        if (ui->waiting_server) return false;
        if (ui->g->turn != 0) return true;
        ++shown_frames;
        if (ui->shows_own_turn()) ++own_frames;
        return false;
    }, 15000));
    EXPECT_GT(shown_frames, 0);
    EXPECT_EQ(own_frames, 0) << "the panel named the next seat while the move was shown";

    // The next turn is left to the server: its play for the player comes as the clock ends.
    int shown_at_timeout = -1;
    on_event = [&](const QJsonObject& ev) {
        if (shown_at_timeout < 0 && timeout_for_player(ev)) shown_at_timeout = ui->turn_left_ms;
    };
    ASSERT_TRUE(run([&] { return shown_at_timeout >= 0; }, 60000));
    EXPECT_LE(shown_at_timeout, 1000) << "the panel read the server's time when it played";
}

}  // namespace
}  // namespace account::e2e
