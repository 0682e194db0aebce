#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace bot {
class BotProgress;
}

namespace platform {
class FrameClock;
}

namespace ui_kit {
class MobileLayout;
}

namespace app {

// The simple start screen, node `GameLauncher`, until the home hub exists: the four free
// difficulties, the eleven ladder bots (a locked bot is shown locked and cannot be started),
// a game for two on this device, and quitting. It only asks; whoever holds it starts the
// game, so it can stand in for the home wherever one is needed.
//
// Everything sits in one vertical scroll area (node `LauncherScroll`) and reflows to its
// width: on a phone held upright the difficulties take two rows, the side choice two lines
// and the ladder two columns; on a phone held sideways the ladder takes four columns. What
// does not fit in the height is reached by scrolling.
class GameLauncher : public QWidget {
    Q_OBJECT

public:
    inline static constexpr QStringView NODE_NAME = u"GameLauncher";
    inline static constexpr QStringView LOCAL_LEVEL = u"local";
    inline static constexpr QStringView ROOM_LEVEL = u"room";
    inline static constexpr QStringView SIDE_WHITE = u"w";
    inline static constexpr QStringView SIDE_BLACK = u"b";
    inline static constexpr QStringView SIDE_RANDOM = u"random";

    explicit GameLauncher(QWidget* parent = nullptr);

    // The ladder's progress, read for each bot's state; without one only the first bot is
    // open. The launcher follows its `changed`.
    void set_progress(bot::BotProgress* progress);
    // Rereads the ladder's state.
    void refresh();
    // Finger scrolling for the column, driven by `clock`; on the phone layout (`layout`
    // active) the scroll bar is hidden. Once; later calls do nothing.
    void enable_touch_scroll(platform::FrameClock* clock, const ui_kit::MobileLayout* layout);

    // The scroll area that holds the column.
    QScrollArea* scroll_area() const { return _scroll; }
    // Ladder columns at a given width of the column.
    static int ladder_columns(int width);

    // Wide enough for the six-column ladder, and the whole column's height, so a holder that
    // sizes its page by the hint gives it all the room it has; what is left over scrolls.
    QSize sizeHint() const override;

    // Shown and brought up to date / hidden, as the home is by whoever holds it.
    void open_home();
    void hide_hub() { hide(); }
    bool is_home_visible() const { return isVisible(); }

    // "w", "b" or "random": the person's side for the next game against the computer.
    QString side() const;
    void set_side(const QString& side);

    // The button that starts a difficulty ("easy" … "expert"), a ladder bot (its id) or the
    // local game ("local") or the room menu ("room"); null for anything else.
    QPushButton* button(const QString& level) const;
    // The state line shown on a ladder bot's button.
    static QString ladder_state_text(const QString& status);

signals:
    // A difficulty id or ladder bot id, and "w", "b" or "random".
    void play_bot_requested(const QString& level, const QString& side);
    void play_local_requested();
    // "SALA PRIVADA": the room menu (create a room, or join one by its code).
    void play_room_requested();
    void quit_requested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* _make_button(const QString& name, const QString& text);
    void _refresh_ladder_button(const QString& id);
    // Lays the rows out again for the launcher's size; nothing when the shape is unchanged.
    void _reflow();
    void _fit_ladder_font();
    void _apply_style();

    QPointer<bot::BotProgress> _progress;
    QHash<QString, QPushButton*> _buttons;
    QButtonGroup* _sides = nullptr;
    QLabel* _storage = nullptr;
    QLabel* _title = nullptr;
    QLabel* _side_label = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _column = nullptr;
    QGridLayout* _levels = nullptr;
    QGridLayout* _side_row = nullptr;
    QGridLayout* _ladder = nullptr;
    QObject* _touch = nullptr;
    int _shape = -1;      // the reflow's last ladder column count, -1 before the first
    bool _short = false;  // the last reflow was for a low window
    // Text sizes in px, held in the style sheet so that a holder's sheet cannot override them.
    int _title_px = 40;
    int _side_px = 16;
    int _ladder_px = 14;
};

}  // namespace app
