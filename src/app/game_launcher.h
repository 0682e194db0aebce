#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;

namespace bot {
class BotProgress;
}

namespace app {

// The simple start screen, node `GameLauncher`, until the home hub exists: the four free
// difficulties, the eleven ladder bots (a locked bot is shown locked and cannot be started),
// a game for two on this device, and quitting. It only asks; whoever holds it starts the
// game, so it can stand in for the home wherever one is needed.
class GameLauncher : public QWidget {
    Q_OBJECT

public:
    inline static constexpr QStringView NODE_NAME = u"GameLauncher";
    inline static constexpr QStringView LOCAL_LEVEL = u"local";
    inline static constexpr QStringView SIDE_WHITE = u"w";
    inline static constexpr QStringView SIDE_BLACK = u"b";
    inline static constexpr QStringView SIDE_RANDOM = u"random";

    explicit GameLauncher(QWidget* parent = nullptr);

    // The ladder's progress, read for each bot's state; without one only the first bot is
    // open. The launcher follows its `changed`.
    void set_progress(bot::BotProgress* progress);
    // Rereads the ladder's state.
    void refresh();

    // Shown and brought up to date / hidden, as the home is by whoever holds it.
    void open_home();
    void hide_hub() { hide(); }
    bool is_home_visible() const { return isVisible(); }

    // "w", "b" or "random": the person's side for the next game against the computer.
    QString side() const;
    void set_side(const QString& side);

    // The button that starts a difficulty ("easy" … "expert"), a ladder bot (its id) or the
    // local game ("local"); null for anything else.
    QPushButton* button(const QString& level) const;
    // The state line shown on a ladder bot's button.
    static QString ladder_state_text(const QString& status);

signals:
    // A difficulty id or ladder bot id, and "w", "b" or "random".
    void play_bot_requested(const QString& level, const QString& side);
    void play_local_requested();
    void quit_requested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* _make_button(const QString& name, const QString& text);
    void _refresh_ladder_button(const QString& id);

    QPointer<bot::BotProgress> _progress;
    QHash<QString, QPushButton*> _buttons;
    QButtonGroup* _sides = nullptr;
    QLabel* _storage = nullptr;
};

}  // namespace app
