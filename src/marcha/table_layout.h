#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <vector>

namespace marcha {

// Where the MARCHA REAL screen puts things. The table plate (1672 × 941 art pixels) and the
// lobby plate (1494 × 834) carry every control, seat and card at a fixed place; a desktop
// window shows them at one scale, centred in a 1920 × 1080 design. A phone cuts the plates
// into blocks (pairs of a source rectangle on the plate and a target in the design) and lays
// the blocks out anew for its shape, so every plate position holds on phones too.
class TableLayout {
public:
    static constexpr QSizeF R57_SIZE{1672, 941};
    static constexpr QSizeF R57_LOBBY{1494, 834};
    static constexpr double R57_VSEAT_X = 3000;
    static constexpr QSizeF R57_PLATE{240, 108};
    static constexpr double R57_PLATE_S = 0.92;
    static constexpr std::array<QPointF, 4> R57_PLATE_POS = {
        QPointF(0, 0), QPointF(374, 433), QPointF(846, 54), QPointF(1335.5, 433)};
    static constexpr QRectF R57_PLAY{62, 840, 273, 62};
    static constexpr QSizeF R57_CARD{138, 195};
    static constexpr QRectF BOARD_ART{480, 110, 730, 635};
    static constexpr QRectF BOARD_ART_FULL{480, 110, 730, 657};
    static constexpr QRectF TURN_PANEL{62, 720, 265, 107};
    static constexpr QRectF MIC_ART{1230, 12, 54, 53};
    static constexpr QRectF EAR_ART{1162, 12, 54, 53};
    static constexpr double CARD_OVERLAP_MAX = 0.2;
    static constexpr double BOARD_UNITS = 1600;
    static constexpr QPointF PILE_CENTER{800, 697};

    struct Icon {
        const char* id;
        QRectF rect;
    };
    static constexpr std::array<Icon, 5> R57_ICONS = {
        Icon{"fullscreen", {1300, 12, 54, 53}}, Icon{"mute_music", {1370, 12, 54, 53}},
        Icon{"mute_fx", {1440, 12, 54, 53}}, Icon{"help", {1510, 12, 54, 53}},
        Icon{"menu", {1577, 12, 54, 53}}};

    struct Block {
        QRectF src;  // on the plate, in plate pixels (the seat strip lies right of it)
        QRectF dst;  // in the design
        double scale() const { return src.width() > 0 ? dst.width() / src.width() : 1.0; }
    };
    using Blocks = std::vector<Block>;
    // The order of the match blocks.
    enum GameBlock { B_TITLE, B_ICONS, B_SEATS, B_BOARD, B_CARDS, B_PANEL, B_PANEL2, B_HELP };

    // A seat's plate in table-plate pixels: the box, the portrait, where its name starts, its
    // baseline, cap height and where it must end.
    struct Seat {
        QRectF box, av;
        double x = 0, base = 0, cap = 0, end = 0;
    };

    // The layout pass for a window of `window` pixels; `phone` is the phone layout's answer.
    void pass(QSizeF window, bool phone);

    // --- set by the pass ---
    bool portrait = false;
    bool wide_land = false;
    bool blk = false;
    bool desk = true;
    QSizeF design{1920, 1080};
    double k = 1;
    QPointF origin;
    QSizeF window;
    Blocks portrait_game;
    Blocks PORTRAIT_LOBBY;
    std::array<QRectF, 3> portrait_row{};  // the three slots under the board; [1] the panel
    QRectF wide_chat;

    // --- window and design ---
    QPointF to_design(QPointF window_point) const { return (window_point - origin) / k; }
    QPointF to_window(QPointF design_point) const { return origin + design_point * k; }
    QRectF to_window(const QRectF& design_rect) const
    {
        return {to_window(design_rect.topLeft()), design_rect.size() * k};
    }

    // --- plates to design ---
    QPointF rp(QPointF plate) const;
    QRectF rr(const QRectF& plate) const;
    double r57_s() const;
    QPointF lp(QPointF plate) const;
    QRectF lr(const QRectF& plate) const;
    double lobby_s() const;
    double r57_s_at(QPointF plate, bool lobby) const;
    // The block of a plate point: the first whose source, grown by one pixel, holds it; else
    // the board (a match map) or the preview (the lobby map).
    static int block_of(const Blocks& blocks, QPointF plate);
    static QRectF map_by(const Blocks& blocks, const QRectF& plate);

    // --- the table ---
    Seat r57_seat(int seat) const;
    QRectF board_rect() const;
    QRectF card_rect(int i, int n) const;
    QPointF pile_center() const { return PILE_CENTER; }
    QRectF pile_rect() const;
    // The portrait match layout has its row of three slots under the board.
    bool row_ok() const { return portrait && portrait_row[0].width() > 0; }
    // The voice pair's boxes and the docked chat (empty: none); `pair` while both show.
    QRectF mic_rect(bool pair) const;
    QRectF ear_rect(bool pair) const;
    QRectF chat_dock() const;

private:
    void _portrait_blocks();
    void _wide_blocks();
};

}  // namespace marcha
