#pragma once

#include <QImage>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>

#include "platform/asset_locator.h"
#include "platform/canvas_layer.h"

class QPushButton;
class QVariantAnimation;

namespace platform {
class FrameClock;
}
namespace ui_kit {
class DeskArtModal;
class OutlineLabel;
class PictureNode;
class RewardFx;
}

namespace bot {

// The panel after a finished match against the computer, with four faces: a ladder victory
// (reward and next rival), a defeat, a draw, and a plain notice when a ladder win was not
// recorded. The three art faces are drawn on 1254 × 1254 artworks through the art-backed
// modal; their texts, badges and hotspots stand at fixed places of the artwork. Each button
// closes the face first and then asks the stage for the next step by a signal.
class RewardModal : public platform::CanvasLayer {
    Q_OBJECT

public:
    static inline constexpr char WIN_ART[] = "ranked/art/desk_bot_win.png";
    static inline constexpr char LOSS_ART[] = "ranked/art/desk_bot_loss.png";
    static inline constexpr char DRAW_ART[] = "ranked/art/desk_bot_draw.png";
    static inline constexpr char CROWN_ICON[] = "ranked/art/desk_icon_crown.png";
    static constexpr double REF = 1254;
    static constexpr double SIDE_TRIM = 56.0 / 940.0;
    static inline const QRectF MAIN_HOTSPOT{150, 853, 960, 94};
    static inline const QRectF ANALYZE_HOTSPOT{165, 963, 925, 84};
    static inline const QRectF HOME_HOTSPOT{165, 1063, 925, 84};
    static inline const QRectF CROWN_RECT{278, 874, 60, 58};
    static inline const QRectF CROWN_RECT_PHONE{196, 872, 64, 62};
    static inline const QRectF CAPTION_RECT{350, 869, 620, 60};
    static inline const QRectF CAPTION_RECT_PHONE{266, 862, 820, 74};

    explicit RewardModal(QWidget* parent = nullptr,
                         platform::AssetLocator locator = platform::AssetLocator());

    void bind_clock(platform::FrameClock* clock);
    // Whether the phone layout is active (the phone form of the victory face).
    std::function<bool()> is_mobile;
    std::function<QImage(const QString&)> avatar_for;
    std::function<bool()> can_analyze;
    // Whether an avatar has its picture (default: `avatar_for` gives one, or a starter hero).
    std::function<bool(const QString&)> has_art;

    QString shown_bot;
    QString next_bot;
    QMap<QString, QPushButton*> buttons;

    void show_progress(const QString& bot_id, const QJsonObject& reward, bool fresh = true);
    void show_defeat(const QString& bot_id, const QString& display_name = {});
    void show_draw(const QString& bot_id, const QString& display_name = {},
                   const QString& reason = {});
    void show_error(const QString& message);
    void close();
    bool is_open() const;
    static QString next_of(const QString& bot_id);

    // Loads the victory, defeat and crown pictures ahead of use (desktop start-up).
    void preload();

    // The face on screen (null when closed) and its pieces, for the stage and tests.
    ui_kit::DeskArtModal* art_face() const;
    QWidget* error_panel() const { return _error; }
    ui_kit::RewardFx* reward_fx() const;
    // Every text shown on the face, in the order added.
    QStringList texts() const;
    // The crowns line's number now (it counts up on the phone form).
    int crowns_shown() const { return _crowns_now; }
    void advance(double dt);

    // The draw face's info line for a board status text.
    static QString draw_info(const QString& reason);
    // The avatar's display name (catalog names of the ladder rewards, else "Avatar " + bot).
    static QString avatar_display_name(const QString& avatar_id);

signals:
    void advance_requested(const QString& bot_id);
    void replay_requested(const QString& bot_id);
    void home_requested();
    void analyze_requested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui_kit::DeskArtModal* _begin_face(const QString& art_path);
    void _bottom_block(const QString& caption, bool phone_victory, const QString& main_key,
                       std::function<void()> main_action);
    QString _bot_name(const QString& bot_id, const QString& display_name) const;
    void _badge(const QString& bot_id, const QRectF& rect);
    QImage _picture(const QString& path);
    void _esc_close();

    platform::AssetLocator _locator;
    platform::FrameClock* _clock = nullptr;
    QPointer<ui_kit::DeskArtModal> _face;
    QPointer<QWidget> _error;
    QPointer<ui_kit::RewardFx> _fx;
    QPointer<ui_kit::OutlineLabel> _crowns_label;
    QPointer<ui_kit::PictureNode> _avatar_pic;
    QMap<QString, QImage> _pictures;
    int _crowns_target = 0;
    int _crowns_now = 0;
    double _face_t = 0;
    bool _celebrate = false;
    QRectF _avatar_rect;
};

}  // namespace bot
