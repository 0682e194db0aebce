#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include "platform/canvas_layer.h"

class QLabel;
class QPushButton;

namespace platform {
class FrameClock;
}
namespace profile {
class PlayerPortrait;
}
namespace ui_kit {
class OutlineLabel;
}

namespace ranked {

class AiBadge;
class ClockView;
class DrawRematchUi;
class PlayerPlaque;
class PromotionModal;
class RankedUi;

// One seat as the HUD reads it, from the online match controller or the bot view alike.
struct HudSeat {
    QString color;
    QJsonObject record;
    qint64 remaining_ms = 0;
    bool running = false;
};

// The match HUD of the online screen object (node `MatchHud`): the opponent's strip above and
// the player's below, the resign button `MatchResign`, the draw controls and the link line.
// A full-window layer that lets the pointer through except on its own controls. Every frame
// while visible it rewrites the strips from the HUD source.
class MatchStrips : public platform::CanvasLayer {
    Q_OBJECT

public:
    static constexpr int PLAQUE_H = 98;
    static constexpr double RESIGN_ASPECT = 632.0 / 185.0;
    inline static const QString RESIGN_TIP = QStringLiteral("Desistir da partida");

    struct Strip {
        QWidget* bg = nullptr;
        PlayerPlaque* plaque = nullptr;
        profile::PlayerPortrait* portrait = nullptr;
        QLabel* seal = nullptr;
        QString seal_id;
        ui_kit::OutlineLabel* name = nullptr;
        QLabel* emblem = nullptr;
        int emblem_league = -1;
        QLabel* sub = nullptr;
        ClockView* clock = nullptr;
        PlayerPlaque* front = nullptr;
        AiBadge* ai = nullptr;
        QString color;
    };

    MatchStrips(RankedUi* ui, QWidget* parent);

    Strip top;
    Strip bottom;
    bool two_line = false;
    bool mobile = false;
    int hud_font = 26;

    void set_clock(platform::FrameClock* clock);
    void layout_hud(const QRectF& board, bool mobile, bool portrait, const QRectF& safe,
                    const QRectF& top_slot, const QRectF& bottom_slot);
    // Rewrites both strips, the resign button and the link line from the HUD source.
    void refresh();
    void set_link_text(const QString& text);

    QPushButton* resign_button() const { return _resign; }
    DrawRematchUi* draw() const { return _draw; }
    PromotionModal* promotion() const;
    QLabel* link_label() const { return _link; }
    DrawRematchUi* draw_ui() const { return _draw; }
    // The seat of a colour from the HUD source.
    HudSeat seat(const QString& color) const;
    QString human_color() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Strip _make_strip(const QString& which);
    void _refresh_strip(Strip& s, const QString& color, bool mine);
    void _layout_strip(Strip& s, const QRectF& box, int portrait, int emblem, int left, int right);
    void _resign_look(bool desktop);
    bool _hud_owns_strips() const;

    QPointer<RankedUi> _ui;
    QPushButton* _resign = nullptr;
    QLabel* _link = nullptr;
    DrawRematchUi* _draw = nullptr;
    int _resign_look_for = -1;
    platform::FrameClock* _clock = nullptr;
};

}  // namespace ranked
