#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "chess/rules.h"

namespace platform {
class FrameClock;
}
namespace world {
class World;
}

namespace stage {

// What the pieces on a board say about material: each side's sum of piece values, the pieces
// each side has taken (inferred from what is missing against the starting set, promotions
// counted as extra pieces), and White's lead.
struct MaterialSummary {
    int material_w = 0;
    int material_b = 0;
    QStringList captured_by_w;  // Black piece codes White has taken, in P N B R Q order
    QStringList captured_by_b;  // White piece codes Black has taken
    int diff = 0;               // White's material minus Black's

    int material(char side) const { return side == 'w' ? material_w : material_b; }
    const QStringList& captured_by(char side) const
    {
        return side == 'w' ? captured_by_w : captured_by_b;
    }
};

// The material balance beside the board: two rows, the opponent's on top and the player's
// below, each with the pieces that side took (small piece pictures) and its lead in a gold
// pill. Three looks: desktop rows, compact phone rows, and the text-and-icons look inside the
// themed board skins. It covers its parent and takes no pointer input; the rows are
// rectangles in that parent's coordinates. It redraws only when what it shows changed.
class MaterialHud : public QWidget {
    Q_OBJECT

public:
    static inline const QHash<char, int> VALUES{{'P', 1}, {'N', 3}, {'B', 3},
                                                {'R', 5}, {'Q', 9}, {'K', 0}};
    static inline const QHash<char, int> START{{'P', 8}, {'N', 2}, {'B', 2}, {'R', 2}, {'Q', 1}};
    static inline constexpr char ORDER[] = "PNBRQ";
    static inline const QColor CREAM{0xef, 0xe3, 0xc4};
    static inline constexpr char NO_CAPTURES[] = "Nenhuma captura";
    static inline constexpr char OPPONENT_LABEL[] = "ADVERSÁRIO";
    static inline constexpr char PLAYER_LABEL[] = "VOCÊ";

    explicit MaterialHud(QWidget* parent = nullptr);

    static MaterialSummary summarize(const chess::Board& pieces);

    // "b" when the board is shown flipped, else "w" ("w" without a board).
    char my_color() const;

    // The board whose position is summed; nothing is drawn without it.
    QPointer<world::World> game;
    QRectF top_rect;
    QRectF bottom_rect;
    bool compact = false;
    bool skin = false;
    double skin_font = 17;

    // Redraws from the clock's frames while visible (null: only `refresh`).
    void bind_clock(platform::FrameClock* clock);
    // Compares what would be drawn with the last drawing and redraws when it differs; returns
    // whether it asked for a redraw.
    bool refresh();
    // The text the redraw is keyed on.
    QString redraw_key() const;
    int redraws() const { return _redraws; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QRectF rect;
        QStringList captured;
        int advantage = 0;
        QString label;
    };
    void _paint_rows(QPainter& p) const;
    void _paint_row(QPainter& p, const Row& row) const;
    void _paint_skin_row(QPainter& p, const Row& row) const;
    void _paint_icons(QPainter& p, const QStringList& codes, double left, double right,
                      double cy, double ic, bool discs) const;

    QString _last_key;
    int _redraws = 0;
    // The two rows as last drawn (outlined text is costly), copied on every later paint.
    QImage _cache;
    QString _cache_key;
    QRect _cache_area;
    QList<QRect> _cache_ink;  // of `_cache`: the two rows lie far apart, with nothing between
};

}  // namespace stage
