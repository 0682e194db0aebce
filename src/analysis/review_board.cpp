/*
 * Draws a chess board with its marks, arrows and sliding pieces, and turns presses on it into a
 * selection or a proposed move. show_fen replaces the position and records slides, advance moves
 * them along on clock ticks, and paintEvent draws the result. Painting works in layers kept
 * between frames: a still board, scaled pieces, and on a fully opaque board a picture of what is
 * at rest. Each layer is rebuilt when its own key changes, so _paint brings the still board and
 * pieces up to date before it draws. Clicks go through cell_at to click_cell, which emits
 * move_tried and leaves the position alone.
 */
#include "analysis/review_board.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>
#include <algorithm>
#include <array>
#include <cmath>

#include "chess/notation.h"
#include "platform/asset_locator.h"
#include "platform/frame_clock.h"
#include "ui_kit/opaque_core.h"

namespace analysis {

namespace {

// Packs a cell into 0 to 63, row by row: x 4, y 6 gives 52. The highlight map uses the same
// numbering, and _paint_at_rest undoes it with % 8 and / 8.
int key_of(chess::Cell c) { return c.y * 8 + c.x; }

// Classic piece measures in a 75-unit square: height by kind, width 39 for pawns else 47.
double classic_height(char kind)
{
    // The king has no case of its own and takes the default of 66, as does an unknown kind.
    switch (kind) {
    case 'P': return 46;
    case 'R': return 54;
    case 'N': return 57;
    case 'B': return 60;
    case 'Q': return 64;
    default: return 66;
    }
}

}  // namespace

ReviewBoard::ReviewBoard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReviewBoard"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMinimumSize(120, 120);
}

// Slides advance only on ticks of the clock bound here. Null is accepted and leaves the board
// without one.
void ReviewBoard::bind_clock(platform::FrameClock* clock)
{
    // The old clock is cut off first, so binding a second clock, or the same one twice, does not
    // advance a slide twice per tick.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &ReviewBoard::advance);
}

QString ReviewBoard::board_key()
{
    return cosmetics::BoardColors::current_board + u'|' + cosmetics::BoardColors::current_pieces;
}

void ReviewBoard::advance(double dt)
{
    // Progress runs from 0 to 1, where 1 means no slide is running. A negative dt counts as zero,
    // so a slide never runs backwards, and the cap at 1.0 makes the end exact.
    if (progress < 1.0) {
        progress = std::min(1.0, progress + SLIDE_SPEED * std::max(0.0, dt));
        // The slides are dropped at the moment the end is reached, and the update below then draws
        // the pieces on their final squares.
        if (progress >= 1.0) _slides.clear();
        update();
    }
    // A colour chosen while the board is shown takes effect within a frame.
    if (isVisible() && !_still_key.isEmpty() && !_still_key.startsWith(board_key() + u'|')) update();
}

// Replaces the position and drops the selection, its legal targets and a running slide. Arrows and
// highlights are left as they are; clear_marks removes those.
bool ReviewBoard::show_fen(const QString& fen, bool animate, chess::Cell from, chess::Cell to)
{
    auto parsed = chess::Notation::from_fen(fen.toStdString());
    // Unreadable text returns before a field is touched, so the previous position stays on show.
    if (!parsed) return false;
    // The old position is copied before it is overwritten, because the slide search below compares
    // both. On the first position there is nothing to compare and no slide starts.
    const std::optional<chess::Rules> old = pos;
    pos = std::move(parsed);
    last_from = from;
    last_to = to;
    selected = chess::EMPTY;
    legal.clear();
    _slides.clear();
    progress = 1.0;
    if (animate && old) {
        // Each changed square looks, in FEN order, for a vacated square that held its piece.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const chess::Cell c{x, y};
                const chess::Piece now = pos->board.at(c);
                // A square is considered only if it now holds a piece that was not there before. A
                // capture qualifies, since the square changes from one piece to another.
                if (now.empty() || now == old->board.at(c)) continue;
                // The break below leaves just the inner loop; this check ends the search over rows
                // once a start square has been recorded.
                for (int oy = 0; oy < 8 && !_slides.contains(key_of(c)); ++oy) {
                    for (int ox = 0; ox < 8; ++ox) {
                        const chess::Cell o{ox, oy};
                        // The start square must have held the same piece and be empty now. For a
                        // pawn going from x 4, y 6 to x 4, y 4, the first square passes both
                        // tests. A promoted queen normally finds no vacated queen square and
                        // simply appears.
                        if (old->board.at(o) == now && pos->board.at(o).empty()) {
                            // Both ends are stored as widget points, already turned for the
                            // current orientation, and filed under the destination square.
                            _slides.insert(key_of(c), {center(o), center(c)});
                            break;
                        }
                    }
                }
            }
        }
        // With no slide found, progress stays at 1.0 and the new position shows at once.
        if (!_slides.isEmpty()) progress = 0.0;
    }
    update();
    return true;
}

void ReviewBoard::set_arrows(const QList<Arrow>& list)
{
    arrows = list;
    update();
}

void ReviewBoard::clear_marks()
{
    arrows.clear();
    highlight.clear();
    update();
}

void ReviewBoard::set_flipped(bool on)
{
    if (flipped == on) return;
    // The orientation is part of the still board's key, so the next paint rebuilds that picture,
    // and its new cache key in turn renews the picture of pieces at rest.
    flipped = on;
    update();
}

// The shorter side has to hold eight squares plus a frame of FRAME squares on both ends, so the
// board with its frame fits a widget of either proportion.
double ReviewBoard::tile() const
{
    return std::min(width(), height()) / (8.0 + 2.0 * FRAME);
}

// Top left corner of the squares, not of the frame, which reaches FRAME squares further out. The
// longer side's spare room is split evenly.
QPointF ReviewBoard::origin() const
{
    const double t = tile();
    return {(width() - 8.0 * t) / 2.0, (height() - 8.0 * t) / 2.0};
}

// Turns the board by 180 degrees when flipped: x 4, y 6 is shown at x 3, y 1. Applying it twice
// gives the cell back, so it serves for drawing and for hit testing.
chess::Cell ReviewBoard::display(chess::Cell c) const
{
    return flipped ? chess::Cell{7 - c.x, 7 - c.y} : c;
}

QPointF ReviewBoard::center(chess::Cell c) const
{
    const chess::Cell d = display(c);
    const double t = tile();
    return origin() + QPointF((d.x + 0.5) * t, (d.y + 0.5) * t);
}

chess::Cell ReviewBoard::cell_at(QPointF point) const
{
    const double t = tile();
    const QPointF local = point - origin();
    // Negative offsets are refused before the division, because the cast to int rounds towards
    // zero and would turn -0.5 into column 0.
    if (t <= 0 || local.x() < 0 || local.y() < 0) return chess::EMPTY;
    const int dx = int(local.x() / t);
    const int dy = int(local.y() / t);
    // Points on the right or lower frame give 8 or more. Within the squares, with 50 pixel tiles,
    // the offset 210, 330 gives column 4, row 6.
    if (dx > 7 || dy > 7) return chess::EMPTY;
    return display({dx, dy});  // the mapping is its own inverse
}

QPointF ReviewBoard::piece_point(chess::Cell cell) const
{
    const auto it = _slides.constFind(key_of(cell));
    if (it == _slides.cend() || progress >= 1.0) return center(cell);
    // The slide starts fast and slows into its target: at progress 0.5, k is 1 - 0.125 = 0.875, so
    // most of the way is already covered.
    const double k = 1.0 - std::pow(1.0 - progress, 3.0);
    return it->from + (it->to - it->from) * k;
}

// A first click selects a piece of the side to move and a second on one of its legal targets
// proposes the move. Another own piece moves the selection there, and other squares clear it.
void ReviewBoard::click_cell(chess::Cell cell)
{
    if (!interactive || !pos) return;
    if (!chess::Rules::inside(cell)) return;
    if (chess::Rules::inside(selected) && std::find(legal.begin(), legal.end(), cell) != legal.end()) {
        // The kind is given as a queen for every move, with no choice offered here.
        const chess::Move move{selected, cell, 'Q'};
        // The selection is cleared before the signal goes out, since a directly connected slot may
        // call show_fen and must not find old targets or have its state overwritten afterwards.
        selected = chess::EMPTY;
        legal.clear();
        update();
        emit move_tried(move);
        return;
    }
    const chess::Piece piece = pos->board.at(cell);
    if (!piece.empty() && piece.color == pos->turn) {
        selected = cell;
        legal = pos->legal_from(cell);
    } else {
        selected = chess::EMPTY;
        legal.clear();
    }
    update();
}

void ReviewBoard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && interactive && pos) {
        click_cell(cell_at(event->position()));
        event->accept();
        return;
    }
    event->accept();  // nothing below the board takes the press
}

bool ReviewBoard::event(QEvent* event)
{
    if (event->type() == QEvent::TouchBegin) {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (interactive && pos && !touch->points().isEmpty()) {
            click_cell(cell_at(touch->points().first().position()));
        }
        // Accepting the touch and returning true keeps Qt from also synthesizing a mouse press for
        // the same tap, which would click the square a second time.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ReviewBoard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No cached picture is dropped here: size and tile are part of their keys, and the next paint
    // compares them.
    update();
}

void ReviewBoard::_ensure_still()
{
    // Compared field by field: the written key is only made when the picture is.
    const StillFor now{cosmetics::BoardColors::current_board, cosmetics::BoardColors::current_pieces,
                       size(), flipped, devicePixelRatioF()};
    if (now == _still_for && !_still.isNull()) return;
    _still_for = now;
    _still_key = board_key() + u'|' + QString::number(width()) + u'x' + QString::number(height()) +
                 (flipped ? u'f' : u'n') + QString::number(devicePixelRatioF());
    const double dpr = devicePixelRatioF();
    // The pixmap is sized in device pixels and then given the ratio, so _paint_still can go on
    // using widget coordinates. Its fresh content is undefined, hence the transparent fill.
    _still = QPixmap(QSize(int(width() * dpr), int(height() * dpr)));
    _still.setDevicePixelRatio(dpr);
    _still.fill(Qt::transparent);
    {
        QPainter p(&_still);
        _paint_still(p);
    }
    // The solid middle is kept without an alpha channel, so a frame copies it instead of
    // blending it; only the rim around it is blended. A board that covers its whole widget
    // paints every pixel itself and needs nothing drawn under it.
    _still_core = {};
    _still_solid = {};
    // The opaque core is a rectangle in image pixels, and it equals widget coordinates only at a
    // ratio of 1. At other ratios both stay empty and _draw_still blends the whole picture.
    if (dpr == 1.0) {
        const QImage image = _still.toImage();
        _still_core = ui_kit::opaque_core(image);
        if (!_still_core.isEmpty())
            _still_solid = QPixmap::fromImage(image.copy(_still_core).convertToFormat(QImage::Format_RGB32));
    }
    // With this attribute Qt does not erase the widget before a paint, so it is set only when the
    // opaque core covers the whole widget. _paint also reads it to decide whether a kept picture
    // may be used.
    setAttribute(Qt::WA_OpaquePaintEvent, !_still_core.isEmpty() && _still_core == rect());
}

void ReviewBoard::_draw_still(QPainter& p)
{
    if (_still_solid.isNull()) {
        p.drawPixmap(0, 0, _still);
        return;
    }
    const QRect all = _still.rect();
    const QRect c = _still_core;
    p.drawPixmap(c.topLeft(), _still_solid);
    // Four strips surround the core without overlapping, since a translucent pixel drawn twice
    // would come out too dense. QRect corners are inclusive, hence the steps of one: a core
    // starting at row 10 leaves rows 0 to 9 to the top strip. A core that touches an edge gives an
    // empty strip, which is skipped.
    const QRect rim[] = {
        QRect(QPoint(all.left(), all.top()), QPoint(all.right(), c.top() - 1)),
        QRect(QPoint(all.left(), c.bottom() + 1), QPoint(all.right(), all.bottom())),
        QRect(QPoint(all.left(), c.top()), QPoint(c.left() - 1, c.bottom())),
        QRect(QPoint(c.right() + 1, c.top()), QPoint(all.right(), c.bottom())),
    };
    for (const QRect& r : rim)
        if (!r.isEmpty()) p.drawPixmap(r.topLeft(), _still, r);
}

void ReviewBoard::_paint_still(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double t = tile();
    const QPointF o = origin();
    const QRectF squares(o, QSizeF(8 * t, 8 * t));
    if (!_art_loaded) {
        // Set before the load is tried, so missing art is not looked for again by this board; the
        // plain squares below are drawn instead.
        _art_loaded = true;
        // Decoded once for the run: every board of both screens shares it.
        static const QImage art = [] {
            QImage img;
            const QString path = platform::AssetLocator().path(QString::fromLatin1(ART_PATH));
            if (!path.isEmpty()) img.load(path);
            return img;
        }();
        _art = art;
    }
    const QRectF framed = squares.adjusted(-FRAME * t, -FRAME * t, FRAME * t, FRAME * t);
    if (!_art.isNull()) {
        // The art resized once per size for the run: opening a page costs no resampling.
        static QHash<quint64, QImage> sized;
        const QSize want = (framed.size() * devicePixelRatioF()).toSize();
        // Width goes in the upper 32 bits and height in the lower, so two different sizes cannot
        // share a key.
        const quint64 key = (quint64(want.width()) << 32) | quint64(want.height());
        auto it = sized.find(key);
        if (it == sized.end()) {
            // The cache is emptied before the insert, not after, because clearing would invalidate
            // the iterator used for drawing below.
            if (sized.size() > 16) sized.clear();
            it = sized.insert(key, _art.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        p.drawImage(framed, *it);
    } else {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                p.fillRect(QRectF(o.x() + x * t, o.y() + y * t, t, t),
                           QColor((x + y) % 2 == 0 ? 0xcbb273 : 0x557a3e));
            }
        }
    }
    // Whether each display square is light, for the ink of its coordinate.
    std::array<bool, 64> light{};
    // Indexed by display square, y * 8 + x. A half turn changes x + y to 14 - (x + y), which keeps
    // its parity, so the pattern holds in both orientations.
    for (int i = 0; i < 64; ++i) light[size_t(i)] = (i % 8 + i / 8) % 2 == 0;
    // A coloured board lays the recoloured squares over the wood, square by display square.
    if (const auto material = cosmetics::BoardColors::board_material(cosmetics::BoardColors::current_board)) {
        const QImage& tinted = material->tinted();
        const double step = tinted.width() / 8.0;
        for (int i = 0; i < 64; ++i) {
            const QPointF c((i % 8 + 0.5) * step, (i / 8 + 0.5) * step);
            // The pixel at the middle of the recoloured square replaces the checker guess, so the
            // ink follows the shade really shown there.
            if (tinted.valid(c.toPoint())) light[size_t(i)] = qGray(tinted.pixel(c.toPoint())) > 120;
        }
        const double cell = tinted.width() / 8.0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                p.drawImage(QRectF(o.x() + x * t, o.y() + y * t, t, t), tinted,
                            QRectF(x * cell, y * cell, cell, cell));
            }
        }
    }
    // Coordinates follow the orientation.
    QFont font = p.font();
    // The size follows the tile, 12 pixels at a tile of 60, but stays at 9 or more so that small
    // boards keep legible coordinates.
    font.setPixelSize(std::max(9, int(0.2 * t)));
    p.setFont(font);
    // Dark ink on the light squares, light ink on the dark ones, so every letter reads.
    const QColor on_light = QColor::fromRgbF(0.1f, 0.12f, 0.08f, 0.85f);
    const QColor on_dark = QColor::fromRgbF(0.95f, 0.9f, 0.78f, 0.9f);
    const auto ink = [&](int x, int y) { return light[size_t(y * 8 + x)] ? on_light : on_dark; };
    for (int i = 0; i < 8; ++i) {
        // Column 0 shows a, or h when flipped; likewise row 0 shows rank 8, or 1 when flipped.
        const QChar file = QChar(u'a' + (flipped ? 7 - i : i));
        const QRectF bottom(o.x() + i * t, o.y() + 7 * t, t - 3, t - 2);
        p.setPen(ink(i, 7));
        p.drawText(bottom, Qt::AlignRight | Qt::AlignBottom, QString(file));
        const int rank = flipped ? i + 1 : 8 - i;
        const QRectF left(o.x() + 3, o.y() + i * t + 2, t, t);
        p.setPen(ink(0, i));
        p.drawText(left, Qt::AlignLeft | Qt::AlignTop, QString::number(rank));
    }
}

// Brings the scaled pieces into line with the chosen set and tile size. It works from the source
// images to the set's pieces, then to pixmaps, and ends by refreshing the index that drawing
// reads.
void ReviewBoard::_ensure_pieces()
{
    const QString set = cosmetics::BoardColors::current_pieces;
    if (_classic.isEmpty()) {
        static const QHash<QString, QImage> classic = [] {
            QHash<QString, QImage> out;
            const platform::AssetLocator assets;
            for (const char* c : {"wP", "wN", "wB", "wR", "wQ", "wK", "bP", "bN", "bB", "bR", "bQ", "bK"}) {
                const QString code = QString::fromLatin1(c);
                const QString path = assets.path(QString::fromLatin1(CLASSIC_DIR) + code + QStringLiteral(".png"));
                QImage img;
                if (!path.isEmpty()) img.load(path);
                if (!img.isNull()) out.insert(code, img);
            }
            return out;
        }();
        _classic = classic;
    }
    const double t = tile();
    // A tile that differs by less than a hundredth of a pixel counts as unchanged.
    if (set == _pieces_set && std::abs(t - _scaled_tile) < 0.01 && !_scaled.isEmpty()) return;
    // The set's own pieces are rebuilt only when the set changes; a new size just rescales them.
    if (set != _pieces_set) {
        _pieces_set = set;
        if (set == cosmetics::BoardColors::CLASSICAS) {
            _pieces = cosmetics::BoardColors::classic_map(_classic);
        } else {
            _pieces = cosmetics::BoardColors::pieces(set, cosmetics::BoardColors::original_pieces());
        }
    }
    _scaled.clear();
    _scaled_tile = t;
    const double dpr = devicePixelRatioF();
    // Pieces at this size were already drawn for another board of the run.
    static QHash<QString, QHash<QString, ScaledPiece>> shared;
    const QString shared_key = set + u'|' + QString::number(t, 'f', 2) + u'|' + QString::number(dpr);
    if (const auto hit = shared.constFind(shared_key); hit != shared.cend()) {
        _scaled = *hit;
        _index_pieces();
        return;
    }
    // The pixmap is one and a half tiles wide, leaving a quarter tile around the cell for art that
    // reaches beyond it. A tile of 50 gives 75 pixels with the cell starting at 12.5. _draw_piece
    // relies on this when it steps back 0.75 of a tile from the centre.
    const int side = std::max(1, int(std::ceil(1.5 * t * dpr)));
    for (auto it = _pieces.cbegin(); it != _pieces.cend(); ++it) {
        if (it->texture.isNull()) continue;
        QPixmap pm(side, side);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF cell(0.25 * t, 0.25 * t, t, t);
        if (it->region.isEmpty()) {
            const char kind = it.key().size() > 1 ? it.key().at(1).toLatin1() : 'K';
            const double u = t / 75.0;
            const double w = (kind == 'P' ? 39 : 47) * u;
            const double h = classic_height(kind) * u;
            const double foot = cell.center().y() + 27.0 * u;
            p.drawImage(QRectF(cell.center().x() - w / 2, foot - h, w, h), it->texture);
        } else {
            cosmetics::BoardColors::draw_piece(p, _pieces, it.key(), cell);
        }
        // Painting has to end before trimmed reads the pixmap.
        p.end();
        _scaled.insert(it.key(), trimmed(pm));
    }
    if (shared.size() > 16) shared.clear();
    shared.insert(shared_key, _scaled);
    _index_pieces();
}

ReviewBoard::ScaledPiece ReviewBoard::trimmed(const QPixmap& pm)
{
    // Most of a piece's square is see-through: blending it changes no pixel, so only the
    // rows and columns that hold a visible pixel are kept, with their place in the square.
    if (pm.devicePixelRatio() != 1.0) return {pm, QPoint()};
    const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The bounds start inside out, so the first visible pixel sets all four. If none is found,
    // right stays at -1 and the result is a null pixmap, which _draw_piece skips.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {QPixmap(), QPoint()};
    const QRect box(QPoint(left, top), QPoint(right, bottom));
    return {pm.copy(box), box.topLeft()};
}

// Copies the pieces into twelve slots, white first and then black, in the order PNBRQK, so drawing
// needs no text lookup. Slot 7 is the black knight. _draw_piece and _piece_box compute the same
// slot number and must change together with this order. A piece without a picture gets an empty
// slot.
void ReviewBoard::_index_pieces()
{
    for (std::size_t i = 0; i < _by_piece.size(); ++i) {
        const char code[3] = {i < 6 ? chess::WHITE : chess::BLACK, "PNBRQK"[i % 6], 0};
        const auto it = _scaled.constFind(QString::fromLatin1(code));
        _by_piece[i] = it == _scaled.cend() ? ScaledPiece() : *it;
    }
}

void ReviewBoard::_draw_piece(QPainter& p, chess::Piece piece, QPointF c)
{
    static constexpr char KINDS[] = "PNBRQK";
    const char* k = piece.kind ? std::find(KINDS, KINDS + 6, piece.kind) : KINDS + 6;
    if (k == KINDS + 6 || (piece.color != chess::WHITE && piece.color != chess::BLACK)) return;
    const ScaledPiece& scaled = _by_piece[std::size_t((piece.color == chess::BLACK ? 6 : 0) + (k - KINDS))];
    if (scaled.pixmap.isNull()) return;
    const double t = tile();
    // The first point is the corner of the untrimmed square around the centre; the offset then
    // restores the rows and columns trimmed away.
    p.drawPixmap(QPointF(c.x() - 0.75 * t, c.y() - 0.75 * t) + QPointF(scaled.offset), scaled.pixmap);
}

void ReviewBoard::_paint_arrow(QPainter& p, const Arrow& arrow) const
{
    const QPainterPath& path = _arrow_outline(arrow);
    if (!path.isEmpty()) p.fillPath(path, arrow.color);
}

// The returned reference points into the kept list, so use it before the next call, which may
// remove or append entries. The colour is not part of the key because it does not affect the
// shape.
const QPainterPath& ReviewBoard::_arrow_outline(const Arrow& arrow) const
{
    // The outline is united from its shaft and head once per place and size; a frame fills it.
    const ArrowKey key{arrow.from, arrow.to, tile(), origin(), flipped};
    for (const KeptArrow& kept : _arrow_paths)
        if (kept.key == key) return kept.path;
    // At eight outlines the oldest one goes before a new one is added.
    if (_arrow_paths.size() >= 8) _arrow_paths.removeFirst();
    _arrow_paths.append({key, _arrow_path(arrow)});
    return _arrow_paths.last().path;
}

QPainterPath ReviewBoard::_arrow_path(const Arrow& arrow) const
{
    const double t = tile();
    const QPointF a = center(arrow.from);
    const QPointF b = center(arrow.to);
    const QPointF v = b - a;
    const double len = std::hypot(v.x(), v.y());
    // An arrow from a square to itself has no direction; the empty path avoids dividing by zero,
    // and _paint_arrow skips it.
    if (len < 1e-6) return {};
    const QPointF d = v / len;
    const QPointF n(-d.y(), d.x());
    // The tip stops short of the target's centre. With a tile of 100 and squares 200 apart, the
    // tip lies at 182, the head's base at 150, and the shaft runs from 25 to 162.8, reaching 12.8
    // into the head so that no gap shows.
    const QPointF tip = b - d * (0.18 * t);
    const double head = 0.32 * t;
    const double half_head = 0.6 * head;
    const QPointF base = tip - d * head;
    const QPointF shaft_start = a + d * (0.25 * t);
    const QPointF shaft_end = tip - d * (0.6 * head);
    const double half_shaft = 0.07 * t;
    QPainterPath path;
    // The shaft is added only if its end lies ahead of its start along the arrow, so it can never
    // point backwards.
    if ((shaft_end - shaft_start).x() * d.x() + (shaft_end - shaft_start).y() * d.y() > 0) {
        path.moveTo(shaft_start + n * half_shaft);
        path.lineTo(shaft_end + n * half_shaft);
        path.lineTo(shaft_end - n * half_shaft);
        path.lineTo(shaft_start - n * half_shaft);
        path.closeSubpath();
    }
    QPainterPath head_path;
    head_path.moveTo(tip);
    head_path.lineTo(base + n * half_head);
    head_path.lineTo(base - n * half_head);
    head_path.closeSubpath();
    // Uniting the shapes removes their overlap, which would otherwise be left as a hole by the
    // path's default odd-even fill, or blended twice if a translucent colour filled them
    // separately.
    return path.united(head_path);
}

// Multiplies red, green and blue by the three factors in place and leaves alpha alone.
void ReviewBoard::apply_modulate(QImage& image, const std::array<double, 3>& f)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied) image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // Fixed point, 8 fractional bits. Opaque pixels (nearly the whole board) go through one
    // table per channel; the rest are clamped to their alpha, as premultiplied colours must be.
    const int k[3] = {int(std::lround(f[0] * 256)), int(std::lround(f[1] * 256)), int(std::lround(f[2] * 256))};
    std::array<std::array<quint8, 256>, 3> table;
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v) table[c][v] = quint8(std::min(255, (v * k[c] + 128) >> 8));
    const int w = image.width(), h = image.height();
    // Counted in pixels of four bytes, and taken from the image because a row may be longer than
    // its visible width.
    const qsizetype stride = image.bytesPerLine() / 4;
    QRgb* const first = reinterpret_cast<QRgb*>(image.bits());
    for (int y = 0; y < h; ++y) {
        QRgb* const line = first + y * stride;
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x];
            const uint a = c >> 24;
            if (a == 255) {
                line[x] = 0xff000000u | uint(table[0][(c >> 16) & 0xff]) << 16 | uint(table[1][(c >> 8) & 0xff]) << 8 |
                          table[2][c & 0xff];
            } else if (a != 0) {
                // Fully transparent pixels never get here and stay as they are. For the others the
                // cap is the pixel's own alpha instead of 255.
                const auto scale = [&](int v, int kk) { return uint(std::min(int(a), (v * kk + 128) >> 8)); };
                line[x] = a << 24 | scale(qRed(c), k[0]) << 16 | scale(qGreen(c), k[1]) << 8 | scale(qBlue(c), k[2]);
            }
        }
    }
}

void ReviewBoard::paintEvent(QPaintEvent*)
{
    if (modulate == std::array<double, 3>{1.0, 1.0, 1.0}) {
        QPainter p(this);
        _paint(p);
        return;
    }
    // A modulated frame is drawn aside and tinted as a whole, pieces and arrows included.
    // The buffer is kept: the flash lasts half a second, a fresh 4 MB picture a frame is not free.
    const qreal dpr = devicePixelRatioF();
    if (_modulated.size() != size() * dpr) {
        _modulated = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        _modulated.setDevicePixelRatio(dpr);
    }
    // A board that covers its widget writes every pixel of the buffer itself.
    if (!testAttribute(Qt::WA_OpaquePaintEvent)) _modulated.fill(Qt::transparent);
    {
        QPainter q(&_modulated);
        // The inner block ends the painter on the buffer before apply_modulate changes its pixels.
        _paint(q);
    }
    apply_modulate(_modulated, modulate);
    QPainter p(this);
    p.drawImage(0, 0, _modulated);
}

void ReviewBoard::_paint(QPainter& p)
{
    // This has to come first, because it sets or clears the opaque attribute that the choice below
    // depends on.
    _ensure_still();
    if (pos) _ensure_pieces();
    // On a board that covers its widget, the still picture, the marks and the pieces at rest
    // are kept as one opaque picture while they stay the same, so a sliding frame copies it
    // and draws only what moves and the arrows over it.
    const bool keep = testAttribute(Qt::WA_OpaquePaintEvent) && p.worldTransform().isIdentity() &&
                      p.device() && p.device()->devicePixelRatioF() == 1.0 && p.opacity() == 1.0 &&
                      p.compositionMode() == QPainter::CompositionMode_SourceOver;
    // The arrows are kept in the picture too while no sliding piece comes near them: drawn
    // over the pieces at rest either way, and apart from the moving ones.
    bool arrows_kept = keep && !arrows.isEmpty();
    if (arrows_kept && pos && progress < 1.0) {
        std::vector<QRect> moving;
        pos->board.for_each([&](chess::Cell c, chess::Piece piece) {
            if (sliding(c)) moving.push_back(_piece_box(piece, piece_point(c)));
        });
        for (const Arrow& arrow : arrows) {
            // The outline's box is widened by two pixels to leave room for smoothed edges.
            const QRect near = _arrow_outline(arrow).boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
            // One arrow near one moving piece takes all arrows out of the kept picture; they are
            // then drawn last, over the slide.
            for (const QRect& box : moving) arrows_kept = arrows_kept && !near.intersects(box);
        }
    }
    if (keep) {
        std::vector<qint64> at_rest = _at_rest();
        // The flag and the arrows' squares and colours join the key, so a picture with arrows is
        // not mistaken for one without them.
        at_rest.push_back(arrows_kept ? 1 : 0);
        if (arrows_kept) {
            for (const Arrow& arrow : arrows) {
                at_rest.insert(at_rest.end(), {arrow.from.y * 8 + arrow.from.x, arrow.to.y * 8 + arrow.to.x,
                                               qint64(arrow.color.rgba64())});
            }
        }
        if (at_rest != _kept_at_rest || _kept.isNull()) {
            _kept_at_rest = at_rest;
            QImage image(size(), QImage::Format_ARGB32_Premultiplied);
            {
                QPainter q(&image);
                _draw_still(q);
                _paint_at_rest(q);
                if (arrows_kept)
                    for (const Arrow& arrow : arrows) _paint_arrow(q, arrow);
            }
            // Dropping the alpha channel is possible because the still board fills every pixel
            // here, and it lets each later frame copy the picture without blending.
            _kept = image.convertToFormat(QImage::Format_RGB32);
        }
        p.drawImage(0, 0, _kept);
        // On this path _paint_at_rest set smoothing on the picture's painter, not on this one, and
        // the arrows drawn below need it.
        p.setRenderHint(QPainter::Antialiasing);
    } else {
        _kept = QImage();
        _draw_still(p);
        _paint_at_rest(p);
    }
    // Moving pieces go over the resting ones and under arrows that are not kept.
    if (pos && progress < 1.0) {
        pos->board.for_each([&](chess::Cell c, chess::Piece piece) {
            if (sliding(c)) _draw_piece(p, piece, piece_point(c));
        });
    }
    if (!arrows_kept)
        for (const Arrow& arrow : arrows) _paint_arrow(p, arrow);
}

// Repeats the placement of _draw_piece, so the two must change together. A piece that would not be
// drawn gives an empty box, which intersects nothing.
QRect ReviewBoard::_piece_box(chess::Piece piece, QPointF c) const
{
    // The pixels a piece drawn at `c` may touch, with one to spare for the rounding.
    static constexpr char KINDS[] = "PNBRQK";
    const char* k = piece.kind ? std::find(KINDS, KINDS + 6, piece.kind) : KINDS + 6;
    if (k == KINDS + 6 || (piece.color != chess::WHITE && piece.color != chess::BLACK)) return {};
    const ScaledPiece& scaled = _by_piece[std::size_t((piece.color == chess::BLACK ? 6 : 0) + (k - KINDS))];
    if (scaled.pixmap.isNull()) return {};
    const double t = tile();
    const QPointF at = QPointF(c.x() - 0.75 * t, c.y() - 0.75 * t) + QPointF(scaled.offset);
    return QRectF(at, QSizeF(scaled.pixmap.size()) / scaled.pixmap.devicePixelRatio())
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

// Lists what the resting picture depends on, for comparison with the list it was last drawn from.
// Progress itself is left out, so the list stays equal throughout a slide.
std::vector<qint64> ReviewBoard::_at_rest() const
{
    std::vector<qint64> v;
    v.reserve(128);
    // A cache key changes with the picture's content, so a rebuilt board or rescaled pieces show
    // up here without comparing pixels.
    v.push_back(_still.cacheKey());
    for (const ScaledPiece& s : _by_piece) v.push_back(s.pixmap.cacheKey());
    for (const chess::Cell c : {last_from, last_to, selected}) v.push_back(c.y * 8 + c.x);
    for (auto it = highlight.cbegin(); it != highlight.cend(); ++it) {
        v.push_back(it.key());
        v.push_back(qint64(it.value().rgba64()));
    }
    // The -1 marks the end of a list of varying length, as no square has that number; without it a
    // highlight entry could pass for a legal target.
    v.push_back(-1);
    for (const chess::Cell c : legal) v.push_back(c.y * 8 + c.x);
    v.push_back(-1);
    if (pos) {
        v.push_back(pos->turn);
        pos->board.for_each([&](chess::Cell c, chess::Piece piece) {
            // Square, colour, kind and a moving bit are packed into one number. When a slide ends
            // the bit falls to 0, so the picture is redrawn once with the arrived piece in it.
            v.push_back((c.y * 8 + c.x) << 20 | piece.color << 12 | piece.kind << 4 |
                        (sliding(c) && progress < 1.0 ? 1 : 0));
        });
    }
    return v;
}

void ReviewBoard::_paint_at_rest(QPainter& p)
{
    const double t = tile();
    const QPointF o = origin();
    // Takes a board cell and turns it for the orientation itself, so callers must not call display
    // first.
    auto square = [&](chess::Cell c, double inset) {
        const chess::Cell d = display(c);
        return QRectF(o.x() + d.x * t + inset, o.y() + d.y * t + inset, t - 2 * inset, t - 2 * inset);
    };
    p.setRenderHint(QPainter::Antialiasing);
    for (const chess::Cell c : {last_from, last_to}) {
        if (chess::Rules::inside(c)) p.fillRect(square(c, 2), QColor::fromRgbF(1.0f, 0.78f, 0.2f, 0.28f));
    }
    for (auto it = highlight.cbegin(); it != highlight.cend(); ++it) {
        p.fillRect(square({it.key() % 8, it.key() / 8}, 2), it.value());
    }
    if (chess::Rules::inside(selected)) {
        p.setPen(QPen(QColor(0xf3d25c), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(square(selected, 4.5));
    }
    if (!pos) return;
    for (const chess::Cell c : legal) {
        const chess::Piece there = pos->board.at(c);
        // Only a target holding an enemy piece gets the red frame; an empty one gets the dot.
        if (!there.empty() && there.color != pos->turn) {
            p.setPen(QPen(QColor(0xd94f3d), 3));
            p.setBrush(Qt::NoBrush);
            p.drawRect(square(c, 5.5));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgbF(0.95f, 0.83f, 0.35f, 0.8f));
            p.drawEllipse(center(c), 0.11 * t, 0.11 * t);
        }
    }
    // Pieces at rest first; the sliding ones are drawn over them.
    pos->board.for_each([&](chess::Cell c, chess::Piece piece) {
        // A sliding piece is left out while it moves, because _paint draws it at its current point
        // and it would otherwise show twice.
        if (!sliding(c) || progress >= 1.0) _draw_piece(p, piece, center(c));
    });
}

}  // namespace analysis
