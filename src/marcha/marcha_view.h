#pragma once

#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <random>
#include <vector>

#include "marcha/card_hold.h"
#include "marcha/cards.h"
#include "ui_kit/kept_drawing.h"

namespace marcha {

class DrawContext;
class MarchaUi;

// The drawing surface of the MARCHA REAL screen: one control painting the lobby, the table
// and everything over it from the art and in code, in the design space the controller's
// layout places in the window. It records each control it paints as a hit of the controller
// and hands every press and pointer move on as a design point; of the input it keeps only the
// long press that shows a card enlarged.
class TableView : public QWidget {
    Q_OBJECT

public:
    // A bat of the flocks crossing the table's sides, in window pixels.
    struct Bat {
        QRectF region;
        QPointF pos, vel;
        double phase = 0, rate = 10, size = 20, wobble = 1;
    };

    TableView(MarchaUi* ui, QWidget* parent);

    // --- places in window coordinates (the chat's bubbles and dock, the player card) ---
    QRect seat_rect(int seat) const;
    QRect chat_rect() const;
    // A drawn control's rectangle; a 60 × 60 square near the top right when it is not drawn.
    QRect hit_rect(const QString& id) const;

    // --- art ---
    // A packaged picture by its path under the assets, loaded once (null when missing).
    QPixmap tex(const QString& path);
    QPixmap r57(const QString& key) { return tex(QStringLiteral("marcha/art/r57/") + key + ".png"); }
    // A rank's card face.
    QPixmap face(Rank rank);
    // Loads the plates, buttons and seat plates of the lobby and the table (the layout pass
    // does, so the first table frame finds them ready).
    void load_art();
    // One piece of the card art the first table frame needs: a face, or its copy at a size
    // the table draws it at in this layout. False when all are ready.
    bool warm_up();
    // Forgets every picture (the screen closed).
    void release_art();
    // Pictures made from the art (a lit button), kept by a key of the maker's.
    QPixmap kept(const QString& key) const { return _made.value(key); }
    void keep(const QString& key, const QPixmap& picture) { _made.insert(key, picture); }
    // Widths of lines already measured, by face, size and text.
    QHash<QString, double>& text_widths() { return _widths; }

    // One frame: the long press.
    void tick();
    // The frame's repaint: all of the view, or on a still table only what moves by itself
    // (the turn clock, the pulsing plate and card marks, the voice boxes).
    void frame();
    // What a still frame repaints, in window pixels; empty when the table is not still.
    QRegion still_region();

    CardHold hold;
    // The stage can switch the window to full screen here.
    bool fullscreen_offered = true;
    std::vector<Bat> bats;
    double bat_next = 2.5;
    double bat_t = -1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void _press(QPointF window_point);
    void _release();
    void _move(QPointF window_point, bool hover);
    QPointF _window_offset() const;

    // The backgrounds, in window pixels; the bats.
    void _backdrop(QPainter& p, bool lobby);
    void _side_fill(QPainter& p, const QPixmap& plate, const QPixmap& wide, const QRectF& on_window);
    void _phone_backdrop(QPainter& p);
    void _bats(QPainter& p, bool phone);
    // The lobby and the table, in design space.
    void _lobby_plate(DrawContext& ctx);
    void _table_plate(DrawContext& ctx);
    void _draw_lobby(DrawContext& ctx);
    void _draw_game(DrawContext& ctx);
    // A kept layer copied onto the window in row bands.
    void _kept(QPainter& p, ui_kit::KeptDrawing& layer, const QString& key,
               const std::function<void(QPainter&)>& draw);
    void _icons(DrawContext& ctx, bool lobby);
    void _voice(DrawContext& ctx);
    void _seat(DrawContext& ctx, int seat, double name_size);
    void _own_seat(DrawContext& ctx);
    void _chat_box(DrawContext& ctx);
    double _name_size(DrawContext& ctx);
    double _fit_names(DrawContext& ctx);
    QString _name_key;
    double _name_px = 0;
    void _turn_panel(DrawContext& ctx);
    void _play_button(DrawContext& ctx);


    // What the last whole paint showed, to tell a still table.
    QString _still_key() const;
    QString _painted_key;
    QRegion _painting;  // what the paint under way covers, in window pixels

    MarchaUi* _ui;
    QHash<QString, QPixmap> _tex;
    QHash<QString, QPixmap> _made;
    QHash<QString, double> _widths;
    // The backgrounds and the plates change only with the window and the art: drawn once,
    // then copied. While bats cross a phone's table they fly between the two.
    ui_kit::KeptDrawing _under_kept;
    ui_kit::KeptDrawing _backdrop_kept;
    ui_kit::KeptDrawing _plate_kept;
    std::mt19937 _rng{20270101u};
};

}  // namespace marcha
