#pragma once

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QString>

#include "platform/canvas_layer.h"

class QLabel;
class QPushButton;

namespace platform {
class FrameClock;
}
namespace account {
class AccountService;
}

namespace ranked {

class MatchHud;
class RankedController;

// The ranked or casual screen (nodes `RankedUI` and `CasualUI`, by `kind`). Until the lobby
// screens arrive the panel only tells where the search stands, with a way back to the home;
// its match HUD (MatchHud) shows the players, clocks, draw controls and the result.
class RankedUi : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr char BACK_NAME[] = "OnlineBack";

    explicit RankedUi(QWidget* parent = nullptr);

    QString kind = QStringLiteral("ranked");
    QPointer<QObject> hub;
    QWidget* hud = nullptr;
    // The match HUD's resign button; none until the match screens exist.
    QPointer<QWidget> resign_button;
    // "top" and "bottom" player strips; none until the match screens exist.
    QHash<QString, QWidget*> strips;

    void setup(account::AccountService* account, RankedController* controller);
    // The frame clock the match HUD counts its clocks on.
    void set_clock(platform::FrameClock* clock);
    MatchHud* match_hud() const { return _match_hud; }
    void open_modes();
    void close_panel();
    bool panel_open() const;
    // The object whose match the HUD shows: this screen's controller.
    QObject* src() const;
    void _confirm_resign();
    void layout_hud(const QRectF& board, bool mobile, bool portrait, const QRectF& safe,
                    const QRectF& top_slot, const QRectF& bottom_slot);

signals:
    void back_requested();
    void play_requested();
    void switch_requested(const QString& kind);
    void invite_requested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<account::AccountService> _account;
    QPointer<RankedController> _controller;
    QWidget* _panel = nullptr;
    MatchHud* _match_hud = nullptr;
    platform::FrameClock* _clock = nullptr;
    QLabel* _text = nullptr;
};

}  // namespace ranked
