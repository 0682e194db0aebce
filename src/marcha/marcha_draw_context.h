#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "marcha/board_layout_r57.h"
#include "marcha/cards.h"

class QPainter;

namespace marcha {

class MarchaUi;
class TableLayout;
class TableView;

// The faces the table is written in, by the role each text plays.
enum class Face {
    title,     // headings and big labels
    bold,      // chips and short labels
    semi,      // running text
    bold_sp,   // button labels, letters spaced
    semi_sp,   // small headings, letters spaced
    semi_sp2,  // counters, letters spaced wider
    r57_name,  // the condensed face of the table art: names
    r57_head,  // its headings, letters spaced
    r57_bold,  // its turn panel
};

// One painting pass of the table view. The painter is in design units (the window point is
// origin + design point × k); every control drawn is recorded with `hit`, in design units,
// in painting order, so the last one drawn over a point takes the press there.
class DrawContext {
public:
    DrawContext(QPainter& painter, MarchaUi& ui, TableView& view);

    QPainter& p;
    MarchaUi& ui;
    TableView& view;
    const TableLayout& lay;
    double t = 0;   // the controller's clock, seconds
    QSizeF design;  // the design area
    double k = 1;   // window pixels per design unit

    // --- hits ---
    void hit(const QRectF& rect, const QString& id);

    // --- board space: 1600 units across board_rect() ---
    double board_s() const;  // design units per board unit
    QPointF board_to_design(BoardPoint q) const;
    QPointF board_to_design(QPointF q) const;

    // --- art; a missing picture is a null pixmap and draws nothing ---
    QPixmap r57(const QString& key) const;  // marcha/art/r57/<key>.png
    QPixmap tex(const QString& path) const;  // any packaged picture, kept by path
    QPixmap card_face(Rank rank) const;
    // The pawn picture of a display seat (its kingdom's colours), crowned or plain.
    QPixmap pawn(int seat, bool crowned = false) const;
    // A picture over `rect` through a copy shrunk to its size on the window.
    void crisp(const QPixmap& picture, const QRectF& rect, double opacity = 1.0);
    // A picture over `rect` scaled as it is drawn: for what is drawn once and kept.
    void plain(const QPixmap& picture, const QRectF& rect);

    // --- text; pos is the start of the baseline, sizes in design units ---
    QFont font(Face face, double size) const;
    // With width > 0, the line is aligned within [pos.x, pos.x + width].
    void text(const QString& s, QPointF pos, Face face, double size, const QColor& colour,
              double width = 0, Qt::Alignment align = Qt::AlignLeft, double outline = 0,
              const QColor& outline_colour = QColor(20, 12, 8));
    double text_w(const QString& s, Face face, double size) const;
    // The largest size from `size` down by 1 (not below 10) at which the line fits `room`.
    double fit(const QString& s, Face face, double size, double room) const;
    // A line at a point of the table plate (the lobby plate with `lobby`), its size and width
    // scaled by the plate's local scale; with room > 0 shrunk (not below 9) to fit it.
    void rtext(const QString& s, QPointF plate_pos, Face face, double size, const QColor& colour,
               double width = 0, Qt::Alignment align = Qt::AlignLeft, double room = 0,
               double outline = 0, const QColor& outline_colour = QColor(20, 12, 8),
               bool lobby = false);
    // Greedy word wrap at single spaces; a word wider than the line stands alone.
    QStringList wrap(const QString& s, Face face, double size, double width) const;

    // --- shapes and controls ---
    // The middle of the picture at the rectangle's aspect, filling it.
    void cover(const QPixmap& picture, const QRectF& rect);
    // A button painted in a plate picture: lit when hovered, veiled and without hit when
    // disabled. `art_rect` is the button's region of `plate` in plate pixels.
    void art_button(const QPixmap& plate, const QRectF& art_rect, const QRectF& rect,
                    const QString& id, bool enabled = true);
    void panel(const QRectF& rect, bool glow = false);
    void gold_button(const QRectF& rect, const QString& label, double size, const QString& id,
                     bool enabled = true);
    void dark_button(const QRectF& rect, const QString& label, double size, const QString& id,
                     bool enabled = true);
    // A pulsing label box with a pointer under it, centred on the point.
    void tag(QPointF point, const QString& label, const QColor& colour);
    // Dims the whole design area and empties the hits: only what follows can be pressed.
    void shade();
};

}  // namespace marcha
