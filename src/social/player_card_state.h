#pragma once

#include <QJsonObject>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "protocol/social.h"

namespace social {

// The player card's state without any drawing: which player it shows, the two delays of the
// pointer, the tap guard, what the server said and the lines that follow from it. Time comes
// only from `tick` (seconds of the shared frame clock) and the milliseconds handed to `toggle`
// and the loading line, so a test steps it exactly.
//
// The info is the dictionary a match screen hands over (`user_id`, `bot`, `mode`,
// `mode_label`, `name`, `avatar`, `subtitle` and optionally `badge`, `title`, `frame`); it is
// kept as it came.
class PlayerCardState : public QObject {
    Q_OBJECT

public:
    static constexpr double OPEN_DELAY = 0.22;
    static constexpr double CLOSE_DELAY = 0.35;
    static constexpr qint64 TAP_GUARD_MS = 350;
    static constexpr QSize BASE_SIZE{360, 258};
    static constexpr int SHORT_HEIGHT = 178;
    static constexpr int GAP = 10;     // between the anchor and the card
    static constexpr int MARGIN = 8;   // kept to the screen's edge
    static constexpr int DOT_MS = 300; // one step of the loading dots

    enum class State { Idle, Bot, Missing, Guest, Loading, Offline, Ready };

    // What an opening needs of the world: whether a profile is held (false also without an
    // account) and the question to the server (false: not sent).
    std::function<bool()> has_profile;
    std::function<bool(const QString& user_id, const QString& mode)> ask;

    explicit PlayerCardState(QObject* parent = nullptr);

    // --- the pointer and taps ---
    void hover(const QString& key, const QVariantMap& info, const QRect& rect);
    void unhover(const QString& key);
    void toggle(const QString& key, const QVariantMap& info, const QRect& rect, qint64 now_ms);
    void pointer_entered();
    void pointer_left();
    // One frame of `dt` seconds: both delays count down.
    void tick(double dt);
    // Hides the card and drops any pending open or close.
    void close();

    // --- the server's replies (ignored while closed) ---
    void card_arrived(const protocol::social::CardReply& reply);
    void ok_arrived(const QString& user_id, const QString& relation);
    void error_arrived(const QString& code, const QString& message);

    // --- what is held ---
    bool is_open() const { return !_key.isEmpty(); }
    const QString& key() const { return _key; }
    const QVariantMap& info() const { return _info; }
    const QRect& anchor() const { return _anchor; }
    const std::optional<protocol::social::Card>& card() const { return _card; }
    State state() const { return _state; }
    const QString& notice() const { return _notice; }
    bool pointer_inside() const { return _inside; }
    QString pending_key() const { return _pending_left >= 0 ? _pending_key : QString(); }
    double pending_open() const { return _pending_left; }
    double pending_close() const { return _close_left; }
    QString user_id() const;

    // --- the lines the card shows ---
    struct Score {
        int wins = 0;
        int losses = 0;
        int draws = 0;
        int games = 0;
        int win_pct = 0;
        int loss_pct = 0;
    };
    static Score score_of(const protocol::social::Results& stats);
    // The score, only when ready with `stats_ready` and stats.
    std::optional<Score> score() const;
    // "%d%% de vitória · %d%% de derrota" (or the no-games line) and the draws.
    static QString percent_line(const Score& s);
    // The line in place of the score; empty when there is a score.
    QString state_line(qint64 now_ms) const;
    static QString button_label(State state, const QString& relation);
    QString button_label() const;
    // Only the two labels that send something.
    static bool button_active(const QString& label);
    QString name() const;
    QString subtitle() const;
    QString score_title() const;
    // The look the portrait wears: the card's once it came, before that the info's; none for
    // a bot.
    QJsonObject look() const;
    // Whether the card is full height: a button, a score or a notice.
    bool full_height() const;

    // The message a press on the button sends ({type, user_id}); empty when it sends nothing.
    QJsonObject button_message() const;

    // --- where it goes ---
    static double scale_for(const QSize& screen);
    static QSize size_for(const QSize& screen, bool full);
    // The card's rectangle beside `anchor` on a screen of `screen` (its coordinates).
    static QRect place(const QRect& anchor, const QSize& screen, bool full);

signals:
    // The card opened for a key (also when it moved to another).
    void opened();
    void closed();
    // Something it shows changed.
    void changed();

private:
    void _open(const QString& key, const QVariantMap& info, const QRect& rect);

    QString _key;
    QVariantMap _info;
    QRect _anchor;
    std::optional<protocol::social::Card> _card;
    State _state = State::Idle;
    QString _notice;

    QString _pending_key;
    QVariantMap _pending_info;
    QRect _pending_rect;
    double _pending_left = -1;
    double _close_left = -1;
    bool _inside = false;
    QString _tap_key;
    qint64 _tap_ms = 0;
    bool _tapped = false;
};

}  // namespace social
