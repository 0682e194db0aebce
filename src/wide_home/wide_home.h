#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QVariant>
#include <array>

class QWidget;

namespace ui_kit {
class HudButton;
class ScaledPage;
}

namespace wide_home {

// The desk home (design 1672 x 941) on a phone screen wider than 1.85:1. The band from y 312
// to y 905 fills the screen's height and the design is centred across; the chrome groups move
// by name into the free columns left and right of the menu, scaled to fit them. Every moved
// node gets back its exact desk place when the wide home switches off.
class WideHome {
public:
    static constexpr double MIN_RATIO = 1.85;
    static constexpr double BAND_TOP = 312;
    static constexpr double BAND_BOTTOM = 905;
    static constexpr double MENU_LEFT = 540;
    static constexpr double MENU_RIGHT = 1120;
    static constexpr double MARGIN = 12;
    static constexpr QSizeF DESIGN{1672, 941};

    struct Group {
        const char* key;
        QRectF source;
        QStringList nodes;
    };
    // The chrome groups, by key: club, icons, logo, profile, account, community, signs.
    static const std::array<Group, 7>& groups();

    // Whether a phone's window is wide enough; a desktop never is.
    static bool applies(QSizeF window, bool phone);

    // The canvas mapping and the group scales for a window.
    struct Fit {
        double scale = 1;
        QPointF offset;
        QRectF visible;  // the design region on screen
        double kl = 1, kr = 1, ki = 1;
    };
    static Fit fit(QSizeF window);
    // Each group's top-left corner and scale under a fit.
    struct Target {
        QPointF corner;
        double k = 1;
    };
    static Target target(const QString& key, const Fit& f);

    // The logo patch in what the left column leaves free from `top` down to the account group;
    // too small to read, it hides.
    struct LogoPlace {
        QRectF rect;
        bool visible = false;
    };
    static LogoPlace logo_place(const Fit& f, double top);

    bool on() const { return _on; }
    // Switching on lays the groups' painted patches (WIDE_PATCHES) over the desk art and under
    // the chrome, and hides the profile's under-plate; switching off puts every moved node
    // back, shows the under-plate and frees the patches.
    void set_on(ui_kit::ScaledPage* canvas, bool on);
    // Maps the canvas to the window and moves the groups and the left column's buttons.
    void layout(ui_kit::ScaledPage* canvas, QSizeF window);

private:
    struct Kept {
        QPointer<QWidget> node;
        QRectF rect;
        double font = 0;
        double outline = 0;
        QSize minimum;
        // A HUD button's icon box and caption share, which do not follow its font.
        double icon_box = 0;
        double caption_scale = 1;
    };
    static QWidget* _patch(ui_kit::ScaledPage* canvas, const char* key);
    const Kept* _keep(QWidget* node);
    static void _set_hud(ui_kit::HudButton* hud, double icon_box, double caption_scale);
    void _move(ui_kit::ScaledPage* canvas, QWidget* node, QPointF source_corner, QPointF corner,
               double k);

    bool _on = false;
    QList<Kept> _kept;
};

}  // namespace wide_home
