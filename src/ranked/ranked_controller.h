#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

#include "online/channel.h"
#include "protocol/matches.h"
#include "ranked/clock_state.h"
#include "world/match_driver.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}
namespace world {
class BoardModel;
}

namespace ranked {

// The rematch status after a finished casual match.
struct Rematch {
    bool mine = false;      // the local player asked
    bool theirs = false;    // the opponent asked
    bool closed = false;    // no rematch is possible any more
    bool declined = false;  // the opponent refused (only the server says so)
    QString message;
    QString match_id;  // the finished match it refers to
};

// The online match controller (nodes `RankedController` and `CasualController`, by `kind`):
// queue, match, clocks, draw offers, resignation and rematch of one family, and the board's
// match driver while a match is shown. The server is authoritative: a move is sent and the
// board changes only when the next state arrives, checked cell by cell first.
//
// A move made while the link is down (or back but not yet resynced), and one still unanswered
// when the link fell, waits as the one held move, drawn on the board like a premove. The first
// state after the resync decides it: sent once when that state is still the one the move was
// made on, taken as played when the server shows it played, else dropped with a notice. A new
// move of the player replaces it.
//
// Each instance is the channel of its own family's prefix, read like the shared older form;
// that shared family reaches it through `MatchChannel`. Its found, queued, cancelled and
// error messages belong to one instance only: the one whose family their `mode` names, else
// the one in a match (errors), else the one that is queueing.
class RankedController : public world::MatchDriver, public online::Channel {
    Q_OBJECT

public:
    inline static const QString AI_TAG = QStringLiteral(" · IA");
    inline static const QString NO_LINK_TEXT =
        QStringLiteral("Sem conexão com o servidor. Tente novamente.");
    inline static const QString RECONNECTING_TEXT = QStringLiteral(
        "RECONECTANDO…\nA conexão caiu por um instante. O seu relógio continua contando no servidor.");
    inline static const QString QUEUE_FAILED_TEXT =
        QStringLiteral("Não foi possível continuar a busca. Tente novamente.");
    inline static const QString IDLE_TEXT = QStringLiteral(
        "A partida foi encerrada (o servidor reiniciou ou a conexão caiu). Ninguém ganhou nem "
        "perdeu nada.");

    explicit RankedController(QObject* parent = nullptr);

    // protocol::matches::RANKED or CASUAL; set before `setup`.
    QString kind = QString(protocol::matches::RANKED);
    ClockState clock;
    QString match_id;
    QString mode;
    QString mode_name;
    QJsonObject white;
    QJsonObject black;
    QJsonObject opponent;
    bool searching = false;
    QString queue_mode;
    bool requeue_pending = false;
    bool resync_pending = false;
    bool pending = false;
    bool paused = false;
    qint64 starts_in_ms = 0;
    qint64 state_at = 0;
    QJsonObject last_result;
    QStringList san_log;
    int san_base = 0;
    QString draw_offer;
    int draw_min_ply = 2;
    Rematch rematch;

    // Registers this family's prefix on `session`.
    void setup(online::Session& session, account::AccountService* account,
               world::BoardModel* board);
    account::AccountService* account() const;
    world::BoardModel* game() const;

    void queue(const QString& mode_id);
    void cancel_queue();
    void resign();
    void offer_draw();
    void answer_draw(bool accept);
    bool draw_from_opponent() const;
    bool can_offer_draw() const;
    void request_rematch();
    void cancel_rematch();
    bool in_match() const;
    // The match's last state said it ended, and its result has not come yet.
    bool awaiting_result() const;
    const QJsonObject& player(const QString& color) const;
    static QJsonObject tag_ai(const QJsonObject& record);

    void attach();
    void detach();
    void stop() { detach(); }
    void set_paused(bool value) { paused = value; }

    bool can_interact() const override;
    std::vector<chess::Cell> legal_from(chess::Cell cell) const override;
    bool request_move(chess::Cell from, chess::Cell to) override;
    bool promote(char kind) override;
    void restart() override {}

    // One message of this family or of the shared older one.
    void handle_message(const QJsonObject& msg);
    // The match `id` is the one played or the one whose result is shown.
    bool owns_match(const QString& id) const;
    // online::Channel
    void receive(const QJsonObject& msg) override { handle_message(msg); }
    void link_lost() override;
    // The requeue and resync check (connected to the account service's `changed`).
    void _maybe_requeue();

    // A server position, checked: every triple on the board, the side to move, the castling
    // letters, the en-passant cell and the counters. Nothing when anything is off.
    static std::optional<chess::Rules> read_position(const QJsonObject& position);

signals:
    void queued(const QJsonObject& msg);
    void cancelled();
    void found(const QJsonObject& msg);
    void state_changed();
    void finished(const QJsonObject& result);
    void problem(const QString& text);
    void draw_changed();
    void draw_declined();
    void rematch_changed(const ranked::Rematch& rematch);

private:
    bool _ready() const;
    bool _send(const QJsonObject& msg);
    // The message `what` of this family about the match `id`.
    bool _send_about(QLatin1StringView what, const QString& id);
    bool _send_move(const chess::Move& move);
    bool _takes_generic(const QString& what, const QJsonObject& msg) const;
    void _on_account_error(const QString& code, const QString& message);
    void _on_found(const QJsonObject& msg);
    void _on_state(const QJsonObject& msg);
    void _apply_state(const QJsonObject& msg, const chess::Rules& next);
    void _log_san(const QJsonObject& msg, const chess::Rules& next);
    void _on_result(const QJsonObject& msg);
    void _on_idle();
    void _on_error(const QJsonObject& msg);
    void _redraw();
    // The link is down, or back without the state that follows the resync.
    bool _link_down() const;
    // Decides the held move against the first state after the resync; the move to send again,
    // if any.
    std::optional<chess::Move> _settle(const chess::Rules& next, const QString& next_status,
                                       bool after_loss);
    // Forgets the unanswered move; with a notice when it never reached the server.
    void _drop_unanswered();
    void _show_unanswered();

    // The player's last move until the server answers it, and the position it was made on.
    struct Unanswered {
        chess::Move move;
        chess::Rules made_on;
        bool maybe_delivered = false;  // it went into a socket: the server may have played it
        bool shown = false;            // drawn as a premove until it is answered
    };

    QPointer<account::AccountService> _account;
    QPointer<world::BoardModel> _board;
    std::optional<Unanswered> _unanswered;
    bool _resyncing = false;  // the link fell during the match and no state came since
};

}  // namespace ranked
