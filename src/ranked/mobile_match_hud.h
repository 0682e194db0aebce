#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include "ranked/mobile_hud_layout.h"
#include "ranked/mobile_hud_texts.h"
#include "ranked/skin_host.h"
#include "ranked/style_record.h"

class QLabel;
class QPushButton;

namespace platform {
class CanvasLayer;
class FrameClock;
}  // namespace platform

namespace ranked {

class CardHit;
class MobileHudArt;
class MobileHudButton;
class TintEffect;

// The phone match HUD, node `MobileMatchHud`: with the phone layout it takes over the match
// screen of bot, ranked and casual games in portrait and landscape: painted art behind the
// board, card plates behind the players' names and clocks, a header, the moves line and sheet
// of bot games, the navigation bar (portrait) or corner buttons (landscape) and the actions
// panel. The stage's own phone controls are hidden meanwhile; like the desktop table, every
// change to a control it does not own goes through the record.
class MobileMatchHud : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MobileMatchHud";
    inline static constexpr int NAV_MIN_TOUCH = 48;
    inline static constexpr int NAV_MIN_FONT = 16;
    inline static constexpr char DRAW_RULE[] =
        "No Ranked, o empate só vale depois de 10 lances de cada lado.";

    explicit MobileMatchHud(QObject* parent = nullptr);
    ~MobileMatchHud() override;

    void setup(const SkinHost& host, platform::FrameClock* clock = nullptr);

    bool on = false;
    QString orient;
    bool wood = true;
    double k = 1;
    QPointF off;
    double card_grow = 0;
    QRectF right_col;

    bool wanted() const;
    void before_layout();
    void after_layout();
    void apply();
    void restore();
    // One frame while on.
    void keep();

    // The actions panel.
    void open_actions();
    void close_actions();
    void toggle_actions();
    bool actions_open() const;
    void refresh_actions();
    MobileHudActions::State action_state() const;
    QStringList shown_tiles() const;
    void press_tile(const QString& id);
    void toggle_sheet();
    // Opens or closes the match chat's phone panel (nothing without an active chat).
    void toggle_chat();
    QString header_text() const;
    bool game_over() const;
    // The state the navigation controls last showed; empty forces an update.
    const QString& nav_key() const { return _key; }

    QString mode() const;
    bool bot() const { return mode() == QLatin1String("bot"); }
    const StyleRecord& record() const { return _orig; }
    QLabel* header() const { return _header; }
    QLabel* moves_line() const { return _moves; }
    QWidget* sheet() const { return _sheet; }
    QPushButton* nav_button(const QString& id) const { return _nav.value(id); }
    QPushButton* corner_button(const QString& id) const { return _corner.value(id); }
    QPushButton* tile(const QString& id) const { return _tiles.value(id); }
    QWidget* panel() const { return _panel; }
    MobileHudArt* art() const { return _art; }
    const MobileHudLayout::Portrait& portrait_layout() const { return _p; }
    const MobileHudLayout::Landscape& landscape_layout() const { return _l; }

private:
    RankedUi* _ui() const;
    QImage _img(const QString& name);
    MobileHudButton* _flat(QWidget* parent, const QString& name);
    void _build();
    void _build_controls();
    void _build_panel();
    void _place_board(const QRectF& rect);
    void _layout_portrait(const QRectF& safe);
    void _layout_landscape(const QRectF& safe);
    void _plates(const MobileHudLayout::Plate& top, const MobileHudLayout::Plate& bottom,
                 bool landscape);
    void _skin_strip(bool bottom, const MobileHudLayout::Plate& plate);
    void _layout_nav();
    void _layout_corners();
    void _layout_panel();
    void _layout_chat();
    bool _auto_close() const;
    QString _nav_key() const;
    void _keep_nav();
    void _keep_link(bool force);
    void _keep_strips();
    void _go_home();
    void _third_pressed();
    void _keep_moves();
    void _paint_tile_icon(const QString& id);

    SkinHost _host;
    StyleRecord _orig;
    QHash<QString, QImage> _images;
    MobileHudArt* _art = nullptr;
    platform::CanvasLayer* _plates_layer = nullptr;
    platform::CanvasLayer* _hud_layer = nullptr;
    platform::CanvasLayer* _actions_layer = nullptr;
    struct PlatePieces {
        QWidget* flat = nullptr;
        QWidget* box = nullptr;   // the painted clock box (themes other than wood)
        QWidget* card = nullptr;  // nine-slice card (landscape)
        QWidget* clock = nullptr;
        QWidget* hourglass = nullptr;
        QWidget* ring = nullptr;
        QWidget* avatar = nullptr;
        QLabel* name = nullptr;
        QLabel* sub = nullptr;
    };
    PlatePieces _plate[2];
    QLabel* _header = nullptr;
    // Over the bot game's plates: where the player card hears the pointer.
    CardHit* _card_hit[2] = {};
    QLabel* _moves = nullptr;
    QWidget* _sheet = nullptr;
    QLabel* _sheet_text = nullptr;
    QWidget* _nav_bar = nullptr;
    QHash<QString, QPushButton*> _nav;
    QHash<QString, QPushButton*> _corner;
    QWidget* _panel = nullptr;
    QWidget* _plaque = nullptr;
    QPushButton* _close = nullptr;
    QHash<QString, QPushButton*> _tiles;
    QWidget* _tiles_box = nullptr;
    TintEffect* _actions_glow = nullptr;
    QString _key;
    QString _link_text;
    QHash<QString, QString> _texts;
    MobileHudLayout::Portrait _p;
    MobileHudLayout::Landscape _l;
    int _moves_n = -1;
    int _moves_font = 0;
    bool _over_at_open = false;
    bool _applying = false;
    QString _header_shown;
};

}  // namespace ranked
