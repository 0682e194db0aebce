/*
 * Builds a window where the player picks a board colour and a piece set from swatches beside a
 * live preview. setup() creates the widgets, _layout() sizes and places them, and refresh() copies
 * locks, choices and images from the hub into the swatches and the preview. A click goes to
 * pick(), which asks for confirmation and writes only to the hub; the hub's board_colors_changed
 * signal then leads back to refresh(). The swatches therefore hold no choice of their own.
 */
#include "hub/board_colors_ui.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <span>
#include <cmath>

#include "cosmetics/board_colors_preview.h"
#include "cosmetics/theme_catalog.h"
#include "cosmetics/theme_manager.h"
#include "hub/main_hub.h"
#include "platform/fonts.h"
#include "ui_kit/confirm_box.h"
#include "ui_kit/touch_scroll.h"

namespace hub {

using cosmetics::BoardColors;
using cosmetics::BoardColorsPreview;

namespace {

// Serves both as the object name and as the key in _swatches. The prefix keeps a board and a piece
// set with the same id apart.
QString swatch_key(bool board, const QString& id)
{
    return (board ? QStringLiteral("Casas_") : QStringLiteral("Pecas_")) + id;
}

// fit_name() measures with this font and the swatch paints with it, so the two must stay the same
// for the measured line count to hold.
QFont name_font(int px)
{
    return platform::Fonts::title_font(std::max(1, px), QFont::DemiBold);
}

// The preview board of the modal: squares through the effective board colour, a frame line
// (its own child, `FrameLine`) and the starting position in the effective piece set.
class ModalPreview : public QWidget {
public:
    explicit ModalPreview(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("BoardPreview"));
        // Clicks pass through the preview, which is only looked at.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _frame = new FrameLine(this);
    }
    QString board_id = QStringLiteral("madeira");
    QString piece_set = QStringLiteral("original");
    QHash<QString, QImage> classic;
    double strip = 0.0;
    double side = 0.0;

    // s is the side of the board and t the strip left free above it. With s 384 and t 16 the
    // widget is 384 by 404, four pixels being spare at the bottom.
    void place(double s, double t)
    {
        side = s;
        strip = t;
        setFixedSize(int(std::ceil(s)), int(std::ceil(s + t + 4)));
        _frame->setGeometry(0, int(t), int(std::ceil(s)), int(std::ceil(s)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        BoardColorsPreview::paint_board(p, QRectF(0, strip, side, side), board_id,
                                        BoardColorsPreview::piece_map(piece_set, classic), false);
    }

private:
    // A child widget is painted after its parent, so the line lies over the squares and pieces at
    // the board's edge.
    class FrameLine : public QWidget {
    public:
        explicit FrameLine(QWidget* parent) : QWidget(parent)
        {
            setObjectName(QStringLiteral("FrameLine"));
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.setPen(QPen(QColor::fromRgb(BoardColorsPreview::FRAME_COLOUR), 3.0));
            // Half of the 3 pixel pen, so that the whole line falls inside the widget.
            p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
        }
    };
    FrameLine* _frame = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- swatch

BoardColorSwatch::BoardColorSwatch(bool board, const QString& id, QWidget* parent)
    : QAbstractButton(parent), _board(board), _id(id)
{
    setObjectName(swatch_key(board, id));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // Taken once from the catalogue row; _layout() measures this text and paintEvent() draws it.
    name = (board ? BoardColors::board(id) : BoardColors::piece_set(id)).name.toString();
}

// At width 100 the picture is 88 by 56 from (6, 6) and so ends at 62, the same 0.62 share of the
// width that _layout() allows for it in the height. The lower limits keep a swatch that has no
// size yet from giving a negative rectangle.
QRectF BoardColorSwatch::picture_rect() const
{
    const double w = width();
    return QRectF(6, 6, std::max(1.0, w - 12), std::max(1.0, w * 0.62 - 6));
}

QImage BoardColorSwatch::picture(QSize size) const
{
    // At least one pixel each way, because QPainter cannot paint on an empty image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(image.size()));
    if (_board) {
        // One light square beside one dark square of the wood art.
        const auto material = BoardColors::board_material(_id);
        const QImage& art = material ? material->tinted() : BoardColors::casas();
        // The source rectangle is written for art 640 wide and scaled to the real width. Art 1280
        // wide gives k = 2 and a cut of 320 by 160 from (320, 320).
        const double k = art.width() / 640.0;
        p.drawImage(all, art, QRectF(160 * k, 160 * k, 160 * k, 80 * k));
    } else {
        p.fillRect(all, QColor::fromRgb(KINGS_BACKGROUND));
        const auto map = BoardColorsPreview::piece_map(_id, classic_pieces);
        const double h = all.height();
        const double cell = 0.95 * h;
        // With h 100 the cell is 95 and top about 14, so the cell's lower end, near 109, runs past
        // the picture and is cut off by the image.
        const double top = 0.97 * h - 0.5 * cell - cell * 28.0 / 75.0;
        const double mid = all.width() / 2.0;
        // The white king's cell reaches 0.08 of a cell past the middle and the black king's starts
        // 0.08 before it, so the cells overlap. The black king is drawn second and lies on top.
        BoardColors::draw_piece(p, map, QStringLiteral("wK"),
                                QRectF(mid - cell * 0.92, top, cell, cell));
        BoardColors::draw_piece(p, map, QStringLiteral("bK"),
                                QRectF(mid - cell * 0.08, top, cell, cell));
    }
    // The dimming is applied after the art, so it covers boards and pieces alike; the padlock is
    // drawn later, in paintEvent(), and keeps its full brightness.
    if (locked) {
        // Dimmed to 55 % grey, as the material's white vertex colour would be.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillRect(all, QColor::fromRgbF(LOCK_DIM, LOCK_DIM, LOCK_DIM));
    }
    return image;
}

void BoardColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF pic = picture_rect();
    p.drawImage(pic, picture(pic.size().toSize()));
    if (locked) {
        // Loaded at the first locked swatch and shared by all of them. A failed load is kept too,
        // and the drawn shape below then takes its place.
        static const QImage padlock = [] {
            const auto art = cosmetics::ThemeCatalog::texture(QString::fromLatin1(PADLOCK_PATH));
            return art ? *art : QImage();
        }();
        const double side = width() * PADLOCK_SHARE;
        const QRectF lock(pic.center().x() - side / 2, pic.center().y() - side / 2, side, side);
        if (!padlock.isNull()) {
            p.drawImage(lock, padlock);
        } else {
            p.setPen(QPen(QColor(0xf4e8c8), 2));
            p.setBrush(QColor(0x2a2118));
            p.drawRoundedRect(lock.adjusted(side * 0.15, side * 0.4, -side * 0.15, 0), 3, 3);
        }
    }
    const bool thick = selected;
    p.setPen(QPen(QColor::fromRgb(thick ? SELECTED_BORDER : BORDER), thick ? 4 : 2));
    p.setBrush(Qt::NoBrush);
    // Half the pen width in both cases, 2 for the 4 pixel border and 1 for the 2 pixel one, which
    // keeps the border from being clipped.
    const double inset = thick ? 2 : 1;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 6, 6);
    const QColor colour = selected ? QColor::fromRgb(HIGHLIGHT)
                          : locked ? QColor::fromRgba(ui_kit::HomeModal::DIM)
                                   : QColor::fromRgba(ui_kit::HomeModal::CREAM);
    p.setPen(colour);
    p.setFont(name_font(name_px));
    // The margin of 5 on each side is the 10 that _layout() takes from the width given to
    // fit_name(). Change both together, or names will wrap differently from what was measured.
    const QRectF text(5, pic.bottom() + 2, width() - 10, height() - pic.bottom() - 6);
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name);
}

// ---------------------------------------------------------------- modal

BoardColorsUi::BoardColorsUi(QWidget* parent) : ui_kit::HomeModal(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

// A null hub still gets the widgets, but refresh() and pick() then return at once.
void BoardColorsUi::setup(MainHub* hub, platform::FrameClock* clock)
{
    _hub = hub;
    // Has to come before the rest, which puts the row and the status label into body().
    build(hub, QString::fromUtf8(TITLE), clock);
    _row = new QWidget(body());
    _row->setObjectName(QStringLiteral("BoardColorsRow"));
    _row_layout = new QBoxLayout(QBoxLayout::LeftToRight, _row);
    _row_layout->setContentsMargins(0, 0, 0, 0);
    auto* preview = new ModalPreview(_row);
    _preview = preview;
    _list = new QScrollArea(_row);
    _list->setObjectName(QStringLiteral("BoardColorsList"));
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setWidgetResizable(true);
    _list->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
        " QScrollBar:vertical { background: rgba(10,16,28,160); width: 10px; margin: 0; }"
        " QScrollBar::handle:vertical { background: #b99555; border-radius: 4px;"
        " min-height: 30px; }"
        " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    ui_kit::TouchScroll::attach(_list, clock);
    _list_body = new QWidget;
    auto* col = new QVBoxLayout(_list_body);
    col->setContentsMargins(4, 4, 4, 4);
    _board_heading = label(QStringLiteral("CASAS"), 15, QColor::fromRgba(GOLD), true);
    _piece_heading = label(QStringLiteral("PEÇAS"), 15, QColor::fromRgba(GOLD), true);
    _board_grid = new QGridLayout;
    _piece_grid = new QGridLayout;
    for (QGridLayout* grid : {_board_grid, _piece_grid}) {
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(10);
        grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    col->addWidget(_board_heading);
    col->addLayout(_board_grid);
    col->addSpacing(8);
    col->addWidget(_piece_heading);
    col->addLayout(_piece_grid);
    col->addStretch(1);
    _list->setWidget(_list_body);
    // The swatches are made here without a place in a grid; _layout() puts them there once the
    // column count is known. The catalogue order is the display order.
    for (const auto& row : BoardColors::BOARDS) {
        auto* s = new BoardColorSwatch(true, row.id.toString(), _list_body);
        _swatches.insert(s->objectName(), s);
        connect(s, &QAbstractButton::clicked, this, [this, s] { pick(true, s->id()); });
    }
    for (const auto& row : BoardColors::PIECES) {
        auto* s = new BoardColorSwatch(false, row.id.toString(), _list_body);
        _swatches.insert(s->objectName(), s);
        connect(s, &QAbstractButton::clicked, this, [this, s] { pick(false, s->id()); });
    }
    _row_layout->addWidget(_preview, 0, Qt::AlignHCenter | Qt::AlignTop);
    _row_layout->addWidget(_list, 1);
    _status = new QLabel(body());
    _status->setObjectName(QStringLiteral("BoardColorsStatus"));
    _status->setTextFormat(Qt::PlainText);
    _status->setWordWrap(true);
    _status->setAlignment(Qt::AlignCenter);
    body_layout()->addWidget(_row, 1);
    body_layout()->addWidget(_status);
    // Leaves the status empty and unmarked, so the first refresh() fills in the hint.
    _set_status({}, false);
    if (hub) connect(hub, &MainHub::board_colors_changed, this, &BoardColorsUi::refresh);
}

// Gives an empty map when the hub, its parent or the theme manager is not there, so callers need
// no check of their own.
QHash<QString, QImage> BoardColorsUi::classic_pieces() const
{
    // The theme manager is a child of the hub's parent, the stage.
    QObject* stage = _hub ? _hub->parent() : nullptr;
    auto* manager = stage ? stage->findChild<cosmetics::ThemeManager*>(
                                QString::fromLatin1(cosmetics::ThemeManager::NODE_NAME),
                                Qt::FindDirectChildrenOnly)
                          : nullptr;
    return manager ? manager->classic_pieces : QHash<QString, QImage>();
}

void BoardColorsUi::open()
{
    // Refreshed before showing, so that locks and choices are read anew at each opening.
    refresh();
    HomeModal::open();
}

// lock selects the warning colour and also sets _lock_mark, which lets the message outlive the
// next refresh(). The font is set here as well because ts() depends on the present scale.
void BoardColorsUi::_set_status(const QString& text, bool lock)
{
    _status->setText(text);
    _lock_mark = lock;
    _status_colour = lock ? QColor::fromRgb(LOCK_COLOUR) : QColor::fromRgba(DIM);
    _status->setFont(platform::Fonts::title_font(ts(13), QFont::DemiBold));
    _status->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(_status_colour.name()));
}

QString BoardColorsUi::status_text() const
{
    return _status ? _status->text() : QString();
}

BoardColorSwatch* BoardColorsUi::swatch(bool board, const QString& id) const
{
    return _swatches.value(swatch_key(board, id), nullptr);
}

void BoardColorsUi::refresh()
{
    // Can be called by the hub's signal or a queued timer, so it checks that the hub still lives
    // and the window is built.
    if (!_hub || !is_built()) return;
    const QHash<QString, QImage> classic = classic_pieces();
    for (BoardColorSwatch* s : std::as_const(_swatches)) {
        const auto& row = s->is_board() ? BoardColors::board(s->id()) : BoardColors::piece_set(s->id());
        // An empty reason means unlocked; any other text is shown to the player as the tooltip.
        const QString reason = BoardColors::lock_reason(row.unlock, _hub.data());
        s->locked = !reason.isEmpty();
        const QString& pref = s->is_board() ? _hub->board_color_pref : _hub->piece_color_pref;
        // A locked entry is not marked even when the stored preference names it. The preview asks
        // for the effective colours instead, so it may show something other than that preference.
        s->selected = !s->locked && pref == s->id();
        s->setToolTip(s->locked ? reason : s->name);
        s->classic_pieces = classic;
        s->update();
    }
    auto* preview = static_cast<ModalPreview*>(_preview);
    // The static_cast relies on setup() storing a ModalPreview in _preview, and on is_built()
    // having been tested above.
    preview->board_id = _hub->effective_board_color();
    preview->piece_set = _hub->effective_piece_color();
    preview->classic = classic;
    preview->update();
    // A lock message stays through one refresh, then the hint returns.
    if (!_lock_mark || status_text().isEmpty())
        _set_status(QString::fromUtf8(narrow() ? HINT_NARROW : HINT), false);
    else
        _lock_mark = false;
}

void BoardColorsUi::pick(bool board, const QString& id)
{
    if (!_hub) return;
    BoardColorSwatch* s = swatch(board, id);
    // Ignores an unknown id and a click on the entry already in use, so no question is asked about
    // a change that changes nothing.
    if (!s || s->selected) return;
    const auto& row = board ? BoardColors::board(id) : BoardColors::piece_set(id);
    // The lock is worked out again rather than read from s->locked, which dates from the last
    // refresh().
    const QString reason = BoardColors::lock_reason(row.unlock, _hub.data());
    if (!reason.isEmpty()) {
        _set_status(QStringLiteral("%1: %2.").arg(row.name.toString(), reason), true);
        return;
    }
    // Clears an earlier lock message and its mark, so the next refresh() brings back the hint.
    _set_status({}, false);
    // The answer may come after the hub is gone, so the callback holds a guarded pointer and tests
    // it before use.
    QPointer<MainHub> hub = _hub;
    ui_kit::ConfirmBox::ask_change(this,
                                   QString::fromUtf8(board ? WHAT_BOARD : WHAT_PIECES),
                                   row.name.toString(), [hub, board, id] {
                                       if (!hub) return;
                                       // Only the picked kind is named and the other argument is
                                       // an empty string. Nothing is marked as selected here; that
                                       // follows from refresh() when the hub reports the change.
                                       hub->set_board_colors(board ? id : QString(),
                                                             board ? QString() : id);
                                   });
}

// Counts lines by filling each with as many words as fit. With width 100, a space of 5 and words
// of 60, 30 and 50, the first line takes 60 + 5 + 30 = 95 and the third word opens a second line,
// giving 2. An empty name counts as one line.
int BoardColorsUi::line_count(const QString& name, const QFont& font, double width)
{
    const QFontMetricsF fm(font);
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    int lines = 0;
    double used = 0.0;
    const double space = fm.horizontalAdvance(u' ');
    for (const QString& word : words) {
        const double w = fm.horizontalAdvance(word);
        // The large count exceeds the one or two lines that _layout() allows, which makes
        // fit_name() try a smaller font instead of letting a word be cut.
        if (w > width) return 1000;  // a word wider than the label never fits
        if (lines == 0 || used + space + w > width) {
            ++lines;
            used = w;
        } else {
            used += space + w;
        }
    }
    return std::max(lines, 1);
}

// Steps down one pixel at a time until the name fits or MIN_NAME_PX is reached. At that size the
// name may still need more lines than asked, and a start already at or below the minimum is
// returned unchanged.
int BoardColorsUi::fit_name(const QString& name, int start, int lines, double width)
{
    int px = start;
    while (px > MIN_NAME_PX && line_count(name, name_font(px), width) > lines) --px;
    return px;
}

void BoardColorsUi::_layout()
{
    HomeModal::_layout();
    // Until setup() has made the row there is nothing of this window to arrange.
    if (!_row) return;
    const QRectF b = body_rect();
    const bool tall = portrait();
    const bool thin = narrow();
    // Direction and spacing are touched only when the orientation really changes, not at each
    // resize.
    if (_orientation != int(tall)) {
        _orientation = int(tall);
        _row_layout->setDirection(tall ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        _row_layout->setSpacing(tall ? 12 : 22);
    }
    // L is the height of the preview, strip and board together. Upright, a body of 400 by 800
    // gives min(368, 352) = 352. Sideways, 900 by 500 with ts(16) at 16 gives min(461.6, 378) =
    // 378.
    const double L = tall ? std::min(0.92 * b.width(), 0.44 * b.height())
                          : std::min(b.height() - 2.4 * ts(16), 0.42 * b.width());
    // The strip is 0.32 of an eighth of L, and the board takes the rest: for L 378 that is about
    // 15.1 and 362.9.
    const double t = L / 8.0 * 0.32;
    const double s = std::max(8.0, L - t);
    static_cast<ModalPreview*>(_preview)->place(s, t);
    // The 22 is the row spacing set above for the sideways arrangement. In the example 900 - 362.9
    // - 22 leaves about 515 for the list.
    _list_width = tall ? b.width() : b.width() - s - 22;
    _columns = thin ? 3 : 5;
    // The 18 covers the list's two margins of 4 and its scrollbar of 10, and each gap is the grid
    // spacing of 10. A list of 515 with five columns gives (515 - 18 - 40) / 5, cut to 91, before
    // the limits apply. Changing a margin, the scrollbar width or the spacing means changing this
    // sum too.
    _swatch_w = std::clamp(int((_list_width - 18 - 10 * (_columns - 1)) / _columns), MIN_SWATCH,
                           MAX_SWATCH);
    // Picture height plus room for the name: 2.7 text sizes for two lines when narrow, 1.6 for a
    // single line. For width 91 and ts(14) at 14 this is 56.42 + 22.4 + 10, cut to 88.
    _swatch_h = int(_swatch_w * 0.62 + ts(14) * (thin ? 2.7 : 1.6) + 10);
    const int lines = thin ? 2 : 1;
    // Both grids are emptied and filled again each time, since the column count may have changed
    // and each swatch's cell depends on it.
    const auto place = [this, lines](QGridLayout* grid, bool board) {
        while (grid->count() > 0) grid->takeAt(0);
        int i = 0;
        for (const auto& row : board ? std::span(BoardColors::BOARDS.data(), BoardColors::BOARDS.size())
                                     : std::span(BoardColors::PIECES.data(), BoardColors::PIECES.size())) {
            BoardColorSwatch* s = swatch(board, row.id.toString());
            s->setFixedSize(_swatch_w, _swatch_h);
            s->name_px = fit_name(s->name, ts(14), lines, _swatch_w - 10);
            // Fills row by row: with five columns the swatch at index 7 goes to row 1, column 2.
            grid->addWidget(s, i / _columns, i % _columns);
            ++i;
        }
    };
    place(_board_grid, true);
    place(_piece_grid, false);
    // The refresh picks the hint that suits the new width, but it also changes label text, which
    // can ask for another layout. It is therefore left to the event loop, and the flag joins
    // several layouts in a row into one refresh.
    if (isVisible() && !_refresh_queued) {
        _refresh_queued = true;
        QTimer::singleShot(0, this, [this] {
            _refresh_queued = false;
            // The window may have been closed between queueing and running; open() refreshes
            // anyway the next time.
            if (isVisible()) refresh();
        });
    }
}

}  // namespace hub
