#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <vector>

class QPainter;

namespace xeque {

class Rules;

// The painted result sheets and where their slots lie, in art pixels of the sheet.
struct SheetSlots {
    static constexpr double R57_W = 1672;
    static constexpr double R57_H = 941;
    static constexpr QRectF R57_PORTRAIT{351, 281, 294, 269};
    static constexpr QRectF R57_JEWELS{320, 250, 360, 335};
    static constexpr QPointF R57_NAME{366, 626};
    static constexpr double R57_NAME_W = 264;
    static constexpr QPointF R57_PLACE{330, 680};
    static constexpr double R57_PLACE_W = 330;
    static constexpr QPointF R57_BANNER{910, 312};
    static constexpr std::array<double, 4> R57_ROWS_Y{370, 462, 553, 645};
    // Side fill: how far the mirrored edge reaches and the column stretched beyond it.
    static constexpr double SIDE_MIRROR = 200;
    static constexpr double SIDE_COLUMN = 3;

    static constexpr double P177_W = 941;
    static constexpr double P177_H = 1672;
    static constexpr double P177_EXT = 260;
    static constexpr double P177_SIDE_CROP = 24;

    struct Button {
        const char* id;
        QRectF rect;
    };
    static constexpr std::array<Button, 3> R57_BUTTONS{{{"again", {230, 780, 422, 118}},
                                                        {"over_tutorial", {672, 792, 349, 105}},
                                                        {"over_menu", {1042, 780, 392, 119}}}};

    // The portrait sheet's slots for one outcome, in core coordinates.
    struct Portrait {
        QRectF portrait;
        double name_x, name_y;
        double place_x, place_y, place_fs;
        double banner_x, banner_y;
        std::array<QRectF, 4> thumbs;
        std::array<double, 4> nb;
        double nfs;
        std::array<double, 4> sb;
        double sfs;
        std::array<Button, 3> buttons;
        QColor c_name, c_place, c_banner, c_row;
    };
    static const Portrait& p177(bool win);
};

// Who the sheet shows at the end of a match: the outcome, the hero (−1: none), the player's
// placing and the rows in placing order.
struct SheetOutcome {
    bool win = false;
    int hero = -1;
    int placing = 0;
    std::vector<int> rows;
    // The seat mated last (−1: none), named by the banner.
    int last_mated = -1;

    QString key() const { return win ? QStringLiteral("vitoria") : QStringLiteral("derrota"); }
    // A match that ends without a winner still shows the sheet of the player's own place,
    // and a seat number outside the table is never used.
    static SheetOutcome of(int winner, const std::vector<int>& finish_order);
    // The line under a row's name: "Último de pé", the last mate's round, or the elimination;
    // a person's elimination reads without a gender.
    static QString row_line(int row, int seat, int eliminated_round, bool person = false);
    static QString banner(const QString& last_mated_name);
    static QString placing_line(int placing);
};

// One piece of a sheet: `src` in art pixels drawn to `dst` in design units at scale `s`.
struct SheetBlock {
    QRectF src;
    QRectF dst;
    double s = 1;
    QString piece;
};

// Sheet coordinates to design units: through the block that holds a point, else the desktop
// sheet fitted to the design height and centred across.
class SheetMap {
public:
    std::vector<SheetBlock> blocks;

    static double scale(QSizeF d) { return d.height() / SheetSlots::R57_H; }
    const SheetBlock* block(QPointF p) const;
    double sc_at(QSizeF d, QPointF p) const;
    QPointF p(QSizeF d, QPointF p) const;
    QRectF r(QSizeF d, const QRectF& r) const;

    // The one block of the portrait sheet for the visible window (design units): the core
    // scaled to fit all but the side crop across, or the height, centred.
    static SheetBlock portrait_block(const QRectF& visible);
};

// The desktop sheet's sides when the window is wider than the sheet: the outer edge mirrored
// outward, then one column stretched over the rest, both dimmed.
struct SideFill {
    QRectF src;   // art pixels of the sheet
    QRectF dst;   // design units
    bool mirrored = false;
    double r = 1, g = 1, b = 1;
    static std::vector<SideFill> of(const QRectF& sheet, const QRectF& visible);
};

// The centre of a texture cut to the proportions of `dst`.
QRectF cover_source(QSizeF tex, QSizeF dst);

// Text on a sheet at its final pixel size (see SheetText::draw).
struct SheetTextLayout {
    int design_px = 0;      // the size in design units after the room
    int screen_px = 0;      // the size drawn, in screen pixels
    int screen_spacing = 0;
    QPointF origin;         // the baseline start, whole screen pixels
    double width = 0;       // the text's width at the design size, in art pixels
    double outline_px = 0;
    double bold_px = 0;
};

// The faces of the sheets by key ("name", "mono", "oswald", "ui") with glyph spacing; each
// face is made once per key and spacing.
class SheetFonts {
public:
    QFont face(const QString& key, int spacing);
    int made() const { return int(_faces.size()); }

private:
    QHash<QString, QFont> _faces;
};

struct SheetText {
    enum Align { Left, Centre, Right };
    struct Style {
        QString fkey;
        double fs = 20;
        QColor col;
        double sp = 0;
        double room = -1;
        Align align = Left;
        double width = -1;
        double outline = 0;
        QColor ocol = QColor(0x12, 0x0a, 0x06);
        bool bold = false;
    };
    // Where and how big `s` is drawn at sheet point `pos`, for a view of scale `k` whose
    // design origin lies at window point `origin`.
    static SheetTextLayout layout(const SheetMap& map, SheetFonts& fonts, QSizeF d, double k,
                                  QPointF origin, const QString& s, QPointF pos,
                                  const Style& st);
    // Draws in window pixels (the painter's transform set aside) and returns the width in art
    // pixels.
    static double draw(QPainter& p, const SheetMap& map, SheetFonts& fonts, QSizeF d, double k,
                       QPointF origin, const QString& s, QPointF pos, const Style& st);
};

}  // namespace xeque
