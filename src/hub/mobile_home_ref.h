#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>

namespace monetization {
class ClubHomeEntry;
}

namespace ui_kit {
class HudButton;
class OutlineLabel;
}  // namespace ui_kit

namespace hub {

class CachedPicture;
class MainHub;
class MobileHome;
class MobileHotspot;

// The portrait art home, node `MobileHomeRef`: one painted artwork (854 x 1842 design units,
// ui_v022/assets/home_mobile_v9.png) with the home's buttons painted in, invisible hotspots
// over them and a few live widgets: the player card (portrait, name, league line and bar,
// title), the league shield with its pulsing glow, the top row of framed glyph buttons, the
// Club entry, the season pass card and the help strip. A five-tab navigation band is anchored
// to the bottom of the box.
//
// Every action belongs to the hub: the menu hotspots press the desk menu entries of the same
// title, so the phone does exactly what the desk does. The view keeps nothing of its own
// beyond what it shows; a key of six player values is checked once a frame and repaints the
// card when it changes.
class MobileHomeRef : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MobileHomeRef";
    inline static constexpr char ART_PATH[] = "ui_v022/assets/home_mobile_v9.png";
    inline static constexpr char NAV_PATH[] = "ui_v022/assets/home_nav5.png";
    inline static constexpr char SHIELD_PATH[] = "ui_v022/assets/r86/escudo_vazio.png";
    inline static constexpr char INSIGNIA_CUT_PATH[] = "ui_v022/assets/r86/insignias_recorte.png";

    struct MenuRow {
        const char* desk_title;
        const char* shown;
        bool squeeze;
        const char* subtitle;  // empty for none
    };
    struct NavTab {
        const char* id;
        const char* caption;
    };

    explicit MobileHomeRef(QWidget* parent = nullptr);
    ~MobileHomeRef() override;

    static const QList<MenuRow>& menu();
    static const QList<NavTab>& nav();
    // The league glow tint (RGB 0..1), gold for any id not in the table.
    static QColor glow_color(const QString& league_id);
    // The layout scale for a box: the height decides up to 6 % wider than the box, and at
    // least 1712 design units always show.
    static double scale_for(QSizeF box);
    // A league's insignia from the cut-out sheet (the catalog's region, without its centring
    // margin); the catalog's own insignia when the sheet is missing, null for a non-league.
    static QImage _badge_cut(const QString& league_id);

    void setup(MainHub* owner_hub, MobileHome* owner_mobile);
    void layout(const QRectF& box, const QRectF& full);
    void refresh();
    // Fits every text again (after a text changed from outside).
    void refit() { _apply_placements(); }

    // Each hotspot by caption: the seven desk titles, "PERFIL" and the five tab captions.
    QHash<QString, QWidget*> buttons;
    QPointer<monetization::ClubHomeEntry> club_entry;
    QPointer<ui_kit::HudButton> sound_button;

    double scale() const { return _k; }
    double art_left() const { return _x0; }
    bool ground_shown() const;
    QRectF ground_rect() const;
    double nav_y() const { return _nav_y; }
    bool art_loaded() const { return !_art.isNull(); }
    QString display_key() const;
    // Where a design rectangle of the top layer lies in the view.
    QRectF to_view(const QRectF& design) const;
    QWidget* shield() const { return _shield; }
    QWidget* shield_niche() const { return _shield_niche; }
    QWidget* insignia() const { return _insignia; }
    QWidget* frame_holder() const { return _frame_holder; }
    double glow_alpha() const { return _glow_alpha; }
    void tick(double delta);

    // Dims a text (opacity below 1) or restores it.
    static void set_opacity(QWidget* text, double opacity);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> widget;
        QRectF design;
        bool nav = false;
        QWidget* within = nullptr;  // a hotspot the text sits in
        double font_px = 0;
    };
    void _load_art();
    void _release_art();
    void _build_top();
    void _build_nav();
    MobileHotspot* _hit(QWidget* layer, const QRectF& design, const QString& caption,
                        std::function<void()> action, bool nav);
    ui_kit::OutlineLabel* _text(QWidget* holder, const QString& text, const QRectF& design,
                                const QColor& colour, bool squeeze, double outline, double thick,
                                bool centred, bool nav, QWidget* within);
    void _place(QWidget* w, const QRectF& design, bool nav = false, QWidget* within = nullptr,
                double font_px = 0);
    void _apply_placements();
    // Where the help strip goes: its painted rectangle, or above the navigation band.
    QRectF _help_rect(const QRectF& painted) const;
    void _fit_text(ui_kit::OutlineLabel* label, const Placed& placed);
    QImage _cut(const QRectF& design) const;

    QPointer<MainHub> _hub;
    MobileHome* _mobile = nullptr;
    QImage _art;
    QImage _nav_art;
    CachedPicture* _backdrop = nullptr;
    QWidget* _top = nullptr;
    CachedPicture* _top_art = nullptr;
    CachedPicture* _ground = nullptr;
    QWidget* _nav = nullptr;
    CachedPicture* _nav_picture = nullptr;
    QList<Placed> _placed;
    QList<QWidget*> _help;  // the help strip's buttons
    QList<QPair<QPointer<MobileHotspot>, QRectF>> _glows;
    QWidget* _portrait = nullptr;
    QWidget* _frame_holder = nullptr;
    ui_kit::OutlineLabel* _name = nullptr;
    ui_kit::OutlineLabel* _league = nullptr;
    ui_kit::OutlineLabel* _title = nullptr;
    QWidget* _bar_fill = nullptr;
    QWidget* _shield = nullptr;
    QWidget* _shield_glow = nullptr;
    QWidget* _shield_niche = nullptr;
    QWidget* _insignia = nullptr;
    QString _key;
    double _k = 1.0;
    double _x0 = 0;
    double _nav_y = 0;
    QRectF _box;
    QRectF _full;
    double _glow_alpha = 1.0;
    double _glow_t = 0;
    double _bar_fraction = 0;
};

}  // namespace hub
