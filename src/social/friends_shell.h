#pragma once

#include <QObject>
#include <QRectF>
#include <QSizeF>

#include "social/friends_layout.h"
#include "social/friends_style.h"

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace platform {
class CanvasLayer;
class FrameClock;
}  // namespace platform
namespace ui_kit {
class ArtButton;
class MobileLayout;
class NineSlicePicture;
class PictureNode;
}  // namespace ui_kit

namespace social {

class FriendsToast;

// The friends hub's shell on its UI layer: the shade, the panel with its frame (the kit frame
// of the framed layouts or the painted wide page) and its scroll area, the wide page's chrome
// with the invisible back button over the painted plate, and the toast. It decides the layout
// for the window, dresses the panel for it, places everything, and fades the wide page in.
// What the body shows is the hub's. Its node names are the hub's (SocialUi).
class FriendsShell : public QObject {
    Q_OBJECT

public:
    inline static constexpr char LAYER_NAME[] = "FriendsLayer";
    inline static constexpr char PAGE_ART[] = "ui_kit/pages/amigos_bg.png";
    inline static constexpr double FADE_S = 0.18;

    FriendsShell(QWidget* host, platform::FrameClock* clock, const ui_kit::MobileLayout* layout,
                 QObject* parent);

    platform::CanvasLayer* layer() const { return _layer; }
    QWidget* panel() const { return _panel; }
    QWidget* chrome() const { return _chrome; }
    ui_kit::ArtButton* chrome_back() const { return _chrome_back; }
    FriendsToast* toast() const { return _toast; }
    QScrollArea* scroll() const { return _scroll; }

    QSizeF visible() const;
    bool phone() const;
    // The safe rectangle with the phone layout, else the visible rectangle.
    QRectF area() const;

    // The style of a screen built for the window as it is now, with its frame put on.
    FriendsStyle dress(FriendsLayout::Kind& kind);
    // Puts a new body in the scroll area; the old one is freed later (one of its buttons may
    // be the one whose press replaced it).
    void set_body(QWidget* body, const FriendsStyle& style);
    void show_panel(bool wide);
    void hide_panel();
    // Puts the window's layers back in their order, so the hub's layer lies above whatever
    // screen raised itself since (the home does on its way back).
    void to_front();
    bool shown() const;

    // The framed panel's vertical frame margins, window pixels.
    double frame_margin() const;
    // Lays the panel out for the window; the framed panel grows with `body` up to the area.
    void place(const FriendsStyle& style, QWidget* body);
    // The body's height changed (a notice line shown or hidden).
    void invalidate() { _laid_body_h = -1; }
    // The toast, then `card` under it, at the top centre of the area.
    void place_cards(QWidget* card, double card_scale);

    void start_fade();
    void stop_fade();
    void step_fade(double delta);
    double fade() const { return _fade; }

private:
    void _apply_fade();
    void _style_bar();

    const ui_kit::MobileLayout* _layout = nullptr;
    platform::CanvasLayer* _layer = nullptr;
    QWidget* _shade = nullptr;
    QWidget* _panel = nullptr;
    ui_kit::NineSlicePicture* _frame = nullptr;
    ui_kit::PictureNode* _page = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _chrome = nullptr;
    ui_kit::ArtButton* _chrome_back = nullptr;
    FriendsToast* _toast = nullptr;
    QSizeF _laid_for;
    int _laid_body_h = -1;
    bool _bar_styled = false;
    double _fade = 1.0;
    bool _fading = false;
};

}  // namespace social
