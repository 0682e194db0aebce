#pragma once

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>
#include <utility>
#include <vector>

#include "xeque/xeque_layouts.h"
#include "xeque/xeque_view_draw.h"

class QPainter;

namespace xeque {

class XequeUi;
struct DrawContext;

// The one drawing surface of the XEQUE screen. Everything is drawn by code in the design space
// of the controller's layout, fitted whole and centred in the window (the controller's shake
// moves it). Each drawing rebuilds the controller's hit list in drawing order, so what lies
// on top wins a press; the pointer and touch become presses and hovers in design units. It
// reads the controller and its rules only: nothing of the game is decided here.
class XequeView : public QWidget {
    Q_OBJECT
    // The desktop-art counterparts draw with the plain pieces' parts.
    friend struct DeskPieces;

public:
    static constexpr char NODE_NAME[] = "XequeView";
    static constexpr double CHAT_GAP = 12;

    // One card of the player's hand as laid out: centre, rotation, image scale.
    struct HandCard {
        QPointF c;
        double rot = 0;
        double sc = 1;
    };

    XequeView(XequeUi* ui, QWidget* parent);
    ~XequeView() override;

    // The layout table of the controller's layout, stretched to its extra width or height.
    const LayoutTable& L();
    // The two halves of `play` with CHAT_GAP between them.
    std::pair<QRectF, QRectF> split_rects();
    // The table chat's dock icon is up and its button not blocked.
    bool chat_drawn() const;
    bool chat_split() const;
    // Where the table chat's button lies, in design units.
    QRectF chat_rect();
    double side_zoom() const;
    // The XEQUE button's look: "ativado", "desabilitado", "pressionado", "hover" or "normal".
    static QString xeque_button_state(const XequeUi& ui, bool active);
    // Drops the scene pictures and the vignette (the mode closed).
    void release_art();
    // The desktop scene's pictures made on the art's workers, so no frame of the match makes
    // them: the scene read with its shaded mirrors, or the kept scene's canvas and the cloth
    // with its copy.
    enum class SceneArt { picture, canvas };
    void prefetch_scene_art(SceneArt which);
    // The desktop vignette, built for the current layout.
    const QImage& _vignette();
    // Drops the grey copies of eliminated seats' portraits.
    void clear_grey_avatars() { _grey = {}; }
    // A window point in design units, by the last drawing's scale and origin.
    QPointF to_design(QPointF window) const;
    // The point cards fly to and from for a seat.
    QPointF seat_anchor(int seat);
    // The player's hand laid out for `n` cards at the current zoom.
    std::vector<HandCard> hand_layout(int n);
    double hand_zoom() const { return _hand_zoom; }
    // How many card backs the pile shows now (0 to 6).
    int pile_count() const;
    // A vertical plate's top edge as last drawn (-1 before its first drawing); the desktop
    // plate writes it too.
    double plate_top(int seat) const { return seat >= 0 && seat < 4 ? _plate_top[std::size_t(seat)] : -1; }
    void set_plate_top(int seat, double y)
    {
        if (seat >= 0 && seat < 4) _plate_top[std::size_t(seat)] = y;
    }

    // The XEQUE hint balloon as last drawn, in design units (empty: not drawn).
    QRectF hint_balloon() const { return _hint_box; }
    // The last play's bubble as last drawn, in design units (empty: not drawn).
    QRectF bubble_box() const { return _bubble_box; }

    // A drawing is asked for (every frame while the mode shows). When nothing moves and nothing
    // changed since the last drawing, only the parts that animate on their own are repainted
    // (the turn clock, the pulses, the calling XEQUE button, the waving hand).
    void request_frame();
    // The window region the next frame repaints: all of it, or, while nothing but the cards in
    // flight and the self-animating parts move, those parts and where the flying cards were and go.
    QRegion frame_region();
    // The window region a still frame repaints, as found by the last drawing.
    QRegion still_region() const { return _live; }
    int full_repaints() const { return _full_repaints; }
    int scene_builds() const { return _scene_builds; }
    // Paints the next band of the kept table scene while a match shows and the scene is not
    // whole for this window; false when there was nothing to paint. One a frame.
    bool build_scene_band();
    // The size of the kept scene for a window: the window with a margin for the shake.
    static QSize scene_pixels(QSize window, double dpr);

    // Counts for tests and benches.
    int layout_builds() const { return _layouts.builds(); }
    int vignette_builds() const { return _vignette_builds; }
    ViewDraw& draw() { return _d; }
    // A frame's tick: its budget for exact copies refills here, so what the tick prepares (the
    // scene's bands) and the drawing after it share one.
    void frame_tick()
    {
        _d.next_frame();
        _ticked = true;
    }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Zoom {
        QPointF anchor;
        double f = 1;
        int hits = 0;
        double k = 1;
        QPointF origin;
    };

    void _press(QPointF window);
    // A part that animates by itself, in design units: a still frame repaints it.
    void _mark_live(const QRectF& r);
    bool _moving() const;
    // Moving, leaving the cards in flight aside.
    bool _moving_but_flight() const;
    // Where the cards of one flight lie now, in design units.
    QRectF _fly_bounds(int index);
    QString _frame_key() const;
    QSizeF _design_size() const;
    void _paint(QPainter& p, const QRegion& area);
    void _paint_pass(QPainter& p, const QRegion& area, bool whole);
    void _begin_zoom(DrawContext& ctx, QPointF anchor, double f);
    void _end_zoom(DrawContext& ctx);

    // game screen (xeque_view.cpp)
    void _draw_game(DrawContext& ctx);
    // The table scene, kept as one picture of the window while the layout and the window stay.
    void _draw_kept_scene(DrawContext& ctx);
    void _draw_desktop_scene(DrawContext& ctx);
    void _draw_voice(DrawContext& ctx);
    void _draw_chat_half(DrawContext& ctx, const QRectF& r);
    void _draw_icons(DrawContext& ctx);

    // table scene (xeque_view_scene.cpp)
    const QImage& _art(const char* relative);
    // The kept scene's canvas of `px`, filled with its back colour (made ahead when it can be).
    QImage _take_scene_canvas(QSize px);
    bool _scene_canvas_ready(QSize px) const;
    // True when `_art` of it would not wait for the art's workers.
    bool _art_ready(const char* relative) const;
    // True when every picture the desktop scene draws over `visible` is ready.
    bool _desktop_scene_ready(const QRectF& visible);
    void _draw_scene_full(DrawContext& ctx);
    void _draw_tapete_hd(DrawContext& ctx, QPointF offset, double scale);
    const QImage& _sky();
    void _draw_title(DrawContext& ctx);
    void _draw_mesa_pede(DrawContext& ctx);
    void _draw_mesa_anim(DrawContext& ctx);
    void _draw_center_clock(DrawContext& ctx);
    void _draw_pile(DrawContext& ctx);
    void _draw_deal(DrawContext& ctx);
    void _draw_fly(DrawContext& ctx);
    void _draw_como_jogar(DrawContext& ctx, const QRectF& r);
    // A card face (or its picture) drawn into a rectangle.
    void _card(DrawContext& ctx, const QString& kind, const QRectF& r, double opacity = 1);

    // seat pieces (xeque_view_seats.cpp)
    QImage _avatar(int seat, bool eliminated);
    void _look(DrawContext& ctx, const QRectF& portrait, const QVariantMap& look);
    void _crowns(DrawContext& ctx, QPointF pos, int seat, double width, double gap,
                 bool eliminated = false);
    void _clock_row(DrawContext& ctx, QPointF pos, double w, double h, int seat, double size);
    void _cards_count(DrawContext& ctx, QPointF pos, int seat, double size);
    void _status_chip(DrawContext& ctx, const QRectF& r, const QString& id, const QString& text,
                      double size = 18);
    void _draw_plate(DrawContext& ctx, int seat);
    void _draw_plate_h(DrawContext& ctx, int seat, const QRectF& r, bool compact);
    void _draw_plate_v(DrawContext& ctx, int seat, QPointF centre, double width);
    void _draw_portrait(DrawContext& ctx, int seat, const QRectF& r, bool eliminated);

    // turn, meter, buttons (xeque_view_turn.cpp)
    void _draw_bubble(DrawContext& ctx);
    void _draw_turn_banner(DrawContext& ctx);
    void _draw_meter(DrawContext& ctx);
    void _draw_xeque_button(DrawContext& ctx, bool active);
    void _xeque_art(DrawContext& ctx, const QRectF& r, const QString& state, bool enabled);
    void _xeque_hint_balloon(DrawContext& ctx, const QRectF& r);
    void _draw_play_button(DrawContext& ctx);
    void _draw_hint(DrawContext& ctx);

    // hand (xeque_view_hand.cpp)
    void _step_hand_zoom();
    void _draw_hand(DrawContext& ctx);
    bool _live_turn() const;

    // reveal, safe, mate (xeque_view_reveal.cpp)
    void _draw_reveal(DrawContext& ctx, bool all_turned);
    void _draw_safe(DrawContext& ctx);
    void _draw_mate(DrawContext& ctx);

    XequeUi* _ui;
    ViewDraw _d;
    LayoutCache _layouts;
    std::vector<Zoom> _zooms;
    QHash<QString, QImage> _scene_art;
    QImage _sky_strip;
    QImage _vignette_img;
    QString _vignette_layout;
    QSizeF _vignette_design;
    int _vignette_builds = 0;
    std::array<QImage, 4> _grey;
    std::array<double, 4> _plate_top{{-1, -1, -1, -1}};
    QRectF _xeque_hint_rect;
    QRectF _hint_box;
    QRectF _bubble_box;
    QImage _scene_kept;
    QString _scene_key;
    int _scene_builds = 0;
    // The scene being painted band by band, and the bands done.
    QString _scene_building;
    int _scene_band = 0;
    bool _ticked = false;  // a tick refilled the budget since the last drawing
    QString _scene_key_now() const;
    double _table_k() const;
    QRegion _area;
    QRegion _live;
    QRegion _live_building;
    // The window pixels the cards in flight covered in the last drawing.
    QRegion _fly_drawn;
    QRegion _fly_building;
    QString _painted_key;
    int _full_repaints = 0;
    double _hand_zoom = 0;
    double _hand_zoom_t = -1;
};

}  // namespace xeque
