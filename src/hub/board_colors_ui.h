#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>

#include "cosmetics/board_colors.h"
#include "ui_kit/home_modal.h"

class QGridLayout;
class QLabel;
class QScrollArea;
class QBoxLayout;

namespace hub {

class MainHub;

// One swatch of the modal: a picture (two squares of a board colour, or two kings of a piece
// set), the item's name under it, and on a locked item the picture dimmed with a padlock.
class BoardColorSwatch : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr QRgb SELECTED_BORDER = 0xffe08a;
    static constexpr QRgb BORDER = 0x6d5a32;
    static constexpr QRgb HIGHLIGHT = 0xffe7a6;
    static constexpr QRgb KINGS_BACKGROUND = 0x0f1729;
    static constexpr double LOCK_DIM = 0.55;
    static constexpr double PADLOCK_SHARE = 0.26;
    static constexpr char PADLOCK_PATH[] = "ui_kit/pages/ico_cadeado.png";

    BoardColorSwatch(bool board, const QString& id, QWidget* parent);

    bool is_board() const { return _board; }
    QString id() const { return _id; }
    bool locked = false;
    bool selected = false;
    QString name;
    int name_px = 14;
    QHash<QString, QImage> classic_pieces;
    QRectF picture_rect() const;

    // The picture alone (board squares or the two kings), for a size.
    QImage picture(QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _board;
    QString _id;
};

// The modal "TABULEIRO E PEÇAS", node `BoardColorsUI`: a preview board in the effective
// choice beside (or above) two grids of swatches, one per catalog, and a status line. The
// modal keeps no choice of its own: a confirmed pick goes to the hub, which stores it.
class BoardColorsUi : public ui_kit::HomeModal {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "BoardColorsUI";
    static constexpr char TITLE[] = "TABULEIRO E PEÇAS";
    static constexpr char HINT[] =
        "A escolha vale para todas as partidas. Só a cor muda: o tabuleiro e as peças continuam "
        "os da Madeira.";
    static constexpr char HINT_NARROW[] = "Vale para todas as partidas. Só a cor muda.";
    static constexpr char WHAT_BOARD[] = "as cores do tabuleiro";
    static constexpr char WHAT_PIECES[] = "as cores das peças";
    static constexpr QRgb LOCK_COLOUR = 0xf2b27a;
    static constexpr int MIN_SWATCH = 70;
    static constexpr int MAX_SWATCH = 190;
    static constexpr int MIN_NAME_PX = 9;

    explicit BoardColorsUi(QWidget* parent);

    void setup(MainHub* hub, platform::FrameClock* clock = nullptr);
    void open() override;
    void refresh();

    // A press on a swatch (what a click does).
    void pick(bool board, const QString& id);

    QString status_text() const;
    bool status_is_lock() const { return _lock_mark; }
    QColor status_colour() const { return _status_colour; }
    BoardColorSwatch* swatch(bool board, const QString& id) const;
    QWidget* preview() const { return _preview; }
    int columns() const { return _columns; }
    int swatch_width() const { return _swatch_w; }
    double list_width() const { return _list_width; }
    QHash<QString, QImage> classic_pieces() const;

    // Name fitting: the font size (from `start` down to 9) at which the name takes at most
    // `lines` lines of `width` pixels, words filled greedily.
    static int fit_name(const QString& name, int start, int lines, double width);
    static int line_count(const QString& name, const QFont& font, double width);

protected:
    void _layout() override;

private:
    void _set_status(const QString& text, bool lock);
    void _build_grids();

    QPointer<MainHub> _hub;
    QWidget* _preview = nullptr;
    QWidget* _row = nullptr;
    QBoxLayout* _row_layout = nullptr;
    QScrollArea* _list = nullptr;
    QWidget* _list_body = nullptr;
    QGridLayout* _board_grid = nullptr;
    QGridLayout* _piece_grid = nullptr;
    QLabel* _board_heading = nullptr;
    QLabel* _piece_heading = nullptr;
    QLabel* _status = nullptr;
    QHash<QString, BoardColorSwatch*> _swatches;
    bool _lock_mark = false;
    QColor _status_colour;
    double _list_width = 600.0;
    int _columns = 5;
    int _swatch_w = 100;
    int _swatch_h = 100;
    int _orientation = -1;
    bool _refresh_queued = false;
};

}  // namespace hub
