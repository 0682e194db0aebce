#pragma once

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>

class QGridLayout;
class QScrollArea;
class QVBoxLayout;

namespace ui_kit {
class HudButton;
class OutlineLabel;
}  // namespace ui_kit

namespace hub {

class MainHub;
class HomeHost;
class ProfileHost;
class MobileHomeRef;
class MobileRefPage;

// The phone home, node `MobileHome`: on the phone layout the hub hands the screen to this
// controller, which shows each hub page in one of four forms: the portrait art home (the main
// page on a tall screen), a painted art page (MobileRefPage: "mais", "about", "history",
// "ranking", "bot", "profile"), the hub's side chooser over the leaf backdrop ("bot_side"), or
// a list page (a heading, a "VOLTAR" bar and a scrolling column; "settings" fills it with the
// settings list). The main page on a screen not tall enough for the art home hands back to
// the desk home (`desk_home_on`). The page model is the hub's: every hub page change is
// mirrored here and "VOLTAR" is the hub's `back`.
//
// The controller fills the safe rectangle and stops the pointer from reaching what lies below.
class MobileHome : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MobileHome";
    inline static constexpr char LEAF_SOURCE[] = "presentation_v019/forest_wide.png";
    inline static constexpr double TALL_RATIO = 1.3;
    inline static constexpr double PORTRAIT_LIST_WIDTH = 560.0;
    inline static constexpr int ASK_GAP_MS = 600;

    explicit MobileHome(QWidget* parent = nullptr);
    ~MobileHome() override;

    void setup(MainHub* owner_hub);
    MainHub* hub() const;
    void show_page(const QString& id);
    void layout();
    bool desk_home_on() const;
    bool use_ref_home() const;
    bool ref_page_on() const;

    // Refresh hooks of the hub; each does nothing while its target is missing.
    void refresh_sound();
    void refresh_fullscreen();
    void refresh_online(bool on);
    void queue_redraw_cards();
    void refresh_club(bool on);
    void avatar_message(const QString& text, bool is_error);

    // Builders lent to the art pages and the profile list.
    QPushButton* _button(QWidget* parent, const QString& text, std::function<void()> action);
    QLabel* _text(QWidget* parent, const QString& text, int font_size = 18);
    QPushButton* _source_button(const QString& title) const;
    void _touch_content(QWidget* node);
    void _fit_width(bool portrait);
    // Lays a grid's items out again, in order, in `columns` columns.
    static void regrid(QGridLayout* grid, int columns);

    // The phone profile list (mobile_profile_list.cpp).
    void _profile(QWidget* content, double width);
    void _ask_once(QPushButton* apply_button);
    static void _set_btn(QPushButton* button, const QString& text);
    // "%d de %d" for the avatar gallery in `content`, empty without one.
    QString avatar_count_text(const QWidget* content) const;
    QLabel* avatar_note() const { return _avatar_note; }
    // Tests move the question clock instead of waiting.
    void set_ask_clock_for_tests(std::function<qint64()> now_ms) { _now_ms = std::move(now_ms); }

    // The season pass has no screen in this build: every way into it says so.
    static void open_pass(HomeHost* hub);

    // Whether an app download button joins the pages (the banner test flag or a browser that
    // is not an Apple one); asked once per run.
    static bool app_banner();

    QString current_page = QStringLiteral("main");
    bool side_modal_on = false;
    MobileHomeRef* ref_home() const { return _ref_home; }
    MobileRefPage* ref_page() const { return _ref_page; }
    QWidget* backdrop() const { return _backdrop; }
    ui_kit::OutlineLabel* heading() const { return _heading; }
    QPushButton* back_button() const { return _back; }
    QScrollArea* scroll() const { return _scroll; }
    QWidget* column() const { return _column; }
    QPointer<QWidget> club_row;
    QPointer<ui_kit::HudButton> sound_button;
    QPointer<QWidget> fullscreen_button;
    // The visible viewport (the window's layout size).
    QSizeF viewport() const;
    QRectF safe_rect() const;
    const QImage& leaf_tile() const { return _leaf; }
    static QImage make_leaf_tile(const QImage& forest);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void _show_ref_home();
    void _fit_heading(double room);
    void _build_settings(QWidget* column);
    void _settings_section(QWidget* column, const QString& text);
    void _refresh_toggles();

    QPointer<MainHub> _hub;
    // The same hub as its profile list sees it.
    ProfileHost* _home = nullptr;
    QWidget* _backdrop = nullptr;
    QWidget* _leaves = nullptr;
    ui_kit::OutlineLabel* _heading = nullptr;
    QPushButton* _back = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _column = nullptr;
    MobileHomeRef* _ref_home = nullptr;
    MobileRefPage* _ref_page = nullptr;
    QImage _leaf;
    bool _main_pending = false;
    QPointer<QLabel> _avatar_note;
    qint64 _ask_ms = 0;
    std::function<qint64()> _now_ms;
    QPointer<QPushButton> _premove_row;
    QPointer<QPushButton> _emotes_row;
};

}  // namespace hub
