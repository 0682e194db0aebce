#pragma once

#include <QImage>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/asset_locator.h"
#include "platform/canvas_layer.h"

class QPushButton;

namespace platform {
class FrameClock;
}

namespace bot {

// The phone's full-screen invitation to the first ladder bot: a framed portrait artwork with
// the bot, the reward avatar and the crowns on offer, a pulsing challenge button and
// "AGORA NÃO". The layout is computed once per `open` for the screen size then.
class FirstRivalModal : public platform::CanvasLayer {
    Q_OBJECT

public:
    static inline constexpr char ART_PATH[] = "ranked/art/mob_first_rival.png";
    static constexpr double REF_W = 842;
    static constexpr double REF_H = 1052;
    static inline constexpr QSize DEFAULT_SCREEN{540, 1200};
    static inline constexpr char SKIP_TEXT[] = "AGORA NÃO";

    // Screen placement of the frame and the two buttons.
    struct Layout {
        double button_h = 0;
        double art_space = 0;
        double frame_w = 0;
        double k = 0;
        double frame_h = 0;
        QRectF frame;
        QRectF accept;
        QRectF skip;
    };
    static Layout layout_for(QSizeF screen);

    explicit FirstRivalModal(QWidget* parent = nullptr,
                             platform::AssetLocator locator = platform::AssetLocator());

    void bind_clock(platform::FrameClock* clock);
    void open(const QString& bot_id, std::function<QImage(const QString&)> avatar_for,
              int crowns = 0);
    void close();
    bool is_open() const { return _root != nullptr; }
    bool esc_close();

    QMap<QString, QPushButton*> buttons;
    QWidget* root() const { return _root; }
    QWidget* frame() const { return _frame; }
    const Layout& layout() const { return _layout; }
    QStringList texts() const;
    // The frame's entrance scale and opacity now.
    double frame_scale() const { return _frame_scale; }
    double frame_alpha() const { return _frame_alpha; }
    double pulse_scale() const { return _pulse; }
    void advance(double dt);

signals:
    void accepted();
    void skipped();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _build(const QString& bot_id, const std::function<QImage(const QString&)>& avatar_for,
                int crowns);
    void _place_frame();

    platform::AssetLocator _locator;
    platform::FrameClock* _clock = nullptr;
    QPointer<QWidget> _root;
    QPointer<QWidget> _frame;
    Layout _layout;
    QStringList _texts;
    QPointer<QWidget> _accept;
    QRectF _accept_rest;
    double _t = 0;
    double _frame_scale = 1;
    double _frame_alpha = 1;
    double _pulse = 1;
};

}  // namespace bot
