#pragma once

#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bot {
class BotProgress;
class Controller;
}  // namespace bot

namespace platform {
class FrameClock;
}

namespace world {
class World;
}

namespace app {

// The game page until the stage exists, node `MatchScreen`: the drawn board driven by the bot
// controller, and beside it the two clocks, the move log in Portuguese SAN, the result and
// the ladder's news, with resign, new game and back. It only runs games; the launcher (or
// the home, later) decides which.
class MatchScreen : public QWidget {
    Q_OBJECT

public:
    inline static constexpr QStringView NODE_NAME = u"MatchScreen";
    inline static constexpr QStringView MODE_HOME = u"home";
    inline static constexpr QStringView MODE_BOT = u"bot";
    inline static constexpr QStringView MODE_LOCAL = u"local";

    explicit MatchScreen(bot::Controller& controller, QWidget* parent = nullptr);
    ~MatchScreen() override;

    // The board and the panel follow the frame clock.
    void setup(platform::FrameClock& clock);
    // The ladder's progress, whose confirmations and notices the panel shows (may be null).
    void set_progress(bot::BotProgress* progress);
    // Asked before a running match is left; true leaves. The match is paused while it asks.
    void set_leave_question(std::function<bool()> ask) { _ask_leave = std::move(ask); }

    world::World& board() { return *_board; }
    const world::World& board() const { return *_board; }

    // `level` is a difficulty or a ladder bot id; `side` "w", "b" or "random".
    void start_bot(const QString& level, const QString& side);
    void start_local();
    // "bot" or "local" while a game is shown, else "home".
    QString mode() const { return _mode; }

    // Back to the launcher: asks first while a match is running; then stops the game and
    // raises `left`.
    void request_leave();

    // What the panel shows, for the window and tests.
    QString title_text() const;
    QString clock_text(char color) const;
    QString move_log_text() const;
    QString result_text() const { return _result; }
    QString ladder_text() const { return _ladder; }
    static QString format_clock(qint64 ms);

    // Rereads the controller into the panel; runs every frame.
    void refresh();

signals:
    void left();

private:
    void _begin(const QString& mode);
    void _on_finished(const QString& result, const QString& status);
    void _on_victory(const QString& bot_id, bool fresh);
    QStringList _moves_san() const;
    static void _set(QLabel* label, const QString& text);

    bot::Controller& _controller;
    QPointer<bot::BotProgress> _progress;
    world::World* _board = nullptr;
    std::function<bool()> _ask_leave;
    QString _mode = MODE_HOME.toString();
    QString _result;
    QString _ladder;

    QLabel* _title = nullptr;
    QLabel* _clock_top = nullptr;
    QLabel* _clock_bottom = nullptr;
    QPlainTextEdit* _log = nullptr;
    QLabel* _result_label = nullptr;
    QLabel* _ladder_label = nullptr;
    QPushButton* _resign = nullptr;
    QPushButton* _restart = nullptr;
    QPushButton* _back = nullptr;
};

}  // namespace app
