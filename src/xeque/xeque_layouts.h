#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>

namespace xeque {

// A point with a scale (art drawn centred there) or a font size.
struct Anchor {
    QPointF at;
    double size = 1;
};

// A seat's plate: "h" (horizontal) or "hc" (compact horizontal) with a rectangle, or "v"
// (vertical) with its centre and width.
struct PlateSlot {
    QString kind;
    QRectF rect;
    QPointF centre;
    double width = 0;
    bool vertical() const { return kind == QLatin1String("v"); }
};

// Where everything of the table lies in one layout, in design units. Absent regions are
// empty optionals.
struct LayoutTable {
    double scene_scale = 1;
    QPointF scene_offset;
    QRectF board;
    QRectF mesa;
    std::optional<QRectF> como;
    std::array<PlateSlot, 4> plates;
    QRectF turn;
    QRectF meter;
    std::optional<Anchor> xeque;
    std::optional<QRectF> xeque_rect;
    QRectF play;
    QRectF chat;
    std::optional<Anchor> hint;
    QRectF help;
    QRectF menu;
    QRectF music;
    QRectF fx;
    QRectF full;
    QRectF voice;
    QRectF voice_ear;
    Anchor hand;
    Anchor pile;
    Anchor clock;
    Anchor reveal;
    Anchor mate_clock;
    Anchor mate_title;
    Anchor mate_line;
};

// The scene pictures are laid out in a frame of this size.
inline constexpr double SCENE_W = 1672;
inline constexpr double SCENE_H = 941;
// The desktop scene's picture and the cloth patch drawn over it.
inline constexpr char SCENE_SOFT[] = "xeque/art/mesa/mesa_cena_soft.png";
inline constexpr char SCENE_CLOTH[] = "xeque/art/mesa/tapete_hd.png";

// The plain table of "desktop", "portrait" or "landscape" (any other name: desktop).
LayoutTable plain_layout(const QString& name);
// Tall phones: the portrait table stretched in height by `extra`.
LayoutTable stretch_tall(LayoutTable table, double extra);
// Wide phones: the landscape table spread in width by `extra`.
LayoutTable spread_wide(LayoutTable table, double extra);
// The table a layout draws by: stretched for a portrait `tall_extra` of at least 1, spread
// for a landscape `wide_extra` of at least 1, else plain.
LayoutTable layout_for(const QString& name, double wide_extra, double tall_extra);

// One stretched table kept, under its extra width (or the negated extra height in portrait).
class LayoutCache {
public:
    const LayoutTable& get(const QString& name, double wide_extra, double tall_extra);
    int builds() const { return _builds; }

private:
    std::optional<LayoutTable> _table;
    QString _name;
    double _key = 0;
    int _builds = 0;
};

}  // namespace xeque
