#pragma once

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "platform/canvas_layer.h"
#include "ranked/online_texts.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace platform {
class FrameClock;
}
namespace account {
class AccountService;
class LoginFrame;
}
namespace bot {
class BotView;
}
namespace ui_kit {
class DeskArtModal;
}

namespace ranked {

class MatchStrips;
class MobileRankedArt;
class OnlineArtPanel;
class PromotionModal;
class RankedController;
class SearchArt;
class VoiceSeats;

// What the screens read of the stage, which sits above them: its mode, the phone layout, the
// bot view, analysis and the player card. Every hook may be empty.
struct StageHooks {
    std::function<QString()> mode;
    std::function<bool()> phone;
    std::function<bool()> mobile_hud_on;
    std::function<bool()> analysis_available;
    std::function<void()> open_analysis;
    // The analysis quota's status line; empty hook when the stage has no quota.
    std::function<QString()> analysis_status;
    QPointer<bot::BotView> bot_view;
    std::function<void(const QString& key, const QVariantMap& info, const QRect& rect)> card_hover;
    std::function<void(const QString& key)> card_unhover;
    std::function<void(const QString& key, const QVariantMap& info, const QRect& rect)> card_toggle;
    // The match voice; empty while there is none.
    std::function<const VoiceSeats*()> voice;
    // The phone's safe rectangle in the screen object's coordinates; empty hook: the whole rect.
    std::function<QRectF()> safe_rect;
    // The phone art pieces by name and the scenery of the home's phone pages.
    std::function<QImage(const QString& name)> mobile_tex;
    QString scene_path;

    // Points the three player-card hooks at `card`, for the methods it offers
    // (`hover(QString, QVariantMap, QRect)`, `unhover(QString)`, `toggle(QString, QVariantMap,
    // QRect)`); a card without them leaves its hook empty.
    void bind_card(QObject* card);
};

// The ranked or casual screen object (nodes `RankedUI` and `CasualUI`, by `kind`): the lobby,
// the search and found screens, the match HUD with both player strips, confirm-resign and the
// result screens. Everything is shown through `_show`, so one place decides what covers what.
class RankedUi : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr char BACK_NAME[] = "OnlineBack";
    inline static const QString DEFAULT_AVATAR = QStringLiteral("warrior");

    explicit RankedUi(QWidget* parent = nullptr);
    ~RankedUi() override;

    QString kind = QStringLiteral("ranked");
    QPointer<QObject> hub;
    StageHooks stage;
    // Monotonic milliseconds; tests replace it.
    std::function<qint64()> now_ms;

    QWidget* hud = nullptr;
    QPointer<QWidget> resign_button;
    QHash<QString, QWidget*> strips;

    QString screen;
    QString last_mode;
    QPointer<QLabel> notice;
    qint64 search_started = 0;
    QPointer<QLabel> found_label;

    void setup(account::AccountService* account, RankedController* controller);
    void set_clock(platform::FrameClock* clock);

    bool rated() const { return kind != QLatin1String("casual"); }
    QList<ModeInfo> all_modes() const;
    QList<ModeInfo> mode_list() const;
    QString unavailable_title() const;
    static QString league_line(int league, int pl) { return OnlineTexts::league_line(league, pl); }
    static QString search_hint(const QString& base, int secs)
    {
        return OnlineTexts::search_hint(base, secs);
    }
    static QString progress_line(const QJsonObject& r, bool short_form = true)
    {
        return OnlineTexts::progress_line(r, short_form);
    }
    QString controller_mode_or_last() const;
    ModeInfo _mode_info(const QString& id) const;

    void open_modes();
    void close_panel();
    bool panel_open() const;
    bool phone() const;

    QObject* src() const;
    bool src_is_bot() const;
    void _confirm_resign();
    void layout_hud(const QRectF& board, bool mobile, bool portrait, const QRectF& safe,
                    const QRectF& top_slot, const QRectF& bottom_slot);
    QVariantMap strip_info(const QString& colour) const;
    // The player card's info of a seat in a game against the computer (`colour` "w" or "b").
    static QVariantMap bot_seat_info(bot::BotView& view, const QString& colour,
                                     const account::AccountService* account);
    bool i_resigned() const;

    // One frame: the panel, the search lines, the countdown, the art panel and the strips.
    void tick(double dt);
    // Where the screen's painted art now covers the layers under it with no see-through
    // pixel (this layer's coordinates), so they may leave that part undrawn; empty when none.
    QRect covered_rect() const;
    // The texts the search screen shows now.
    QString search_mode_text() const;
    QString search_time_text() const;

    RankedController* controller() const;
    account::AccountService* account() const;
    QWidget* veil() const { return _veil; }
    QWidget* panel() const { return _panel; }
    QVBoxLayout* box() const { return _box; }
    QWidget* box_widget() const { return _box_widget; }
    QWidget* footer() const { return _footer; }
    OnlineArtPanel* art_panel() const { return _art_panel; }
    SearchArt* search_art() const { return _search_art; }
    MobileRankedArt* mobile_art() const { return _mobile_art; }
    ui_kit::DeskArtModal* desk_modal() const { return _desk; }
    PromotionModal* promotion() const { return _promotion; }
    MatchStrips* match_strips() const { return _strips; }
    MatchStrips* match_hud() const { return _strips; }
    account::LoginFrame* frame() const { return _frame; }
    QPushButton* rematch_button() const { return _rematch_btn.data(); }
    QLabel* rematch_label() const { return _rematch_label.data(); }
    QImage desk_tex(const QString& key);
    // A control of the lobby or a screen by name, in the panel's list or footer.
    QPushButton* button(const QString& name) const;

signals:
    void back_requested();
    void play_requested();
    void switch_requested(const QString& kind);
    void invite_requested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _show(const QString& which);
    void _clear_panel();
    QLabel* _text(const QString& text, int size);
    QPushButton* _button(const QString& caption, const QString& name, bool primary, bool in_footer = false);
    void _build_modes();
    void _build_found();
    void _build_found_art();
    void _build_confirm_phone();
    void _build_confirm_art();
    void _build_result_unknown();
    void _build_result_art();
    void _refresh_rematch();
    void _fit_rematch_caption();
    void _layout_panel();
    void _on_problem(const QString& text);
    void _on_finished(const QJsonObject& result);
    void _on_account_changed();
    void _result_back();
    void _play_again(const QString& mode);
    void _close_everything();
    void _analyse();
    void _promotion_open(const QJsonObject& result);
    QImage _avatar_for(const QJsonObject& record) const;

    QPointer<account::AccountService> _account;
    QPointer<RankedController> _controller;
    platform::FrameClock* _clock = nullptr;
    QWidget* _veil = nullptr;
    account::LoginFrame* _frame = nullptr;
    OnlineArtPanel* _art_panel = nullptr;
    SearchArt* _search_art = nullptr;
    MobileRankedArt* _mobile_art = nullptr;
    QWidget* _panel = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _box_widget = nullptr;
    QVBoxLayout* _box = nullptr;
    QWidget* _footer = nullptr;
    QVBoxLayout* _footer_box = nullptr;
    MatchStrips* _strips = nullptr;
    platform::CanvasLayer* _desk_layer = nullptr;
    ui_kit::DeskArtModal* _desk = nullptr;
    PromotionModal* _promotion = nullptr;
    QTimer* _end_pause = nullptr;
    QString _end_match_id;
    QString _promo_mode;
    QPointer<QPushButton> _rematch_btn;
    QPointer<QLabel> _rematch_label;
    double _scale = 1.0;
};

}  // namespace ranked
