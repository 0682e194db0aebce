/*
 * Recolours the board art and the piece sets, decides whether a choice is unlocked and draws
 * pieces into board cells. An id is looked up in the constant tables; a row with colours leads to
 * a tinted material or a set of coloured images, and a row without them yields no material or the
 * caller's own base map. Loaded and derived images live in one cache shared by the static methods
 * and guarded by a single mutex. That mutex is not recursive, so a method holding it must not call
 * another that takes it.
 */
#include "cosmetics/board_colors.h"

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cmath>

#include "cosmetics/theme_catalog.h"
#include "league/catalog.h"

namespace cosmetics {

QString BoardColors::current_board = QStringLiteral("madeira");
QString BoardColors::current_pieces = QStringLiteral("original");

namespace {

// The loaded flags are kept apart from the data so that a failed load also counts as done and is
// not tried again on each call.
struct Caches {
    QMutex mutex;
    QImage casas;
    bool casas_loaded = false;
    QHash<QString, std::shared_ptr<const BoardMaterial>> materials;
    int materials_made = 0;
    BoardColors::PieceMap original;
    bool original_loaded = false;
    QHash<QString, BoardColors::PieceMap> coloured;
};

Caches& caches()
{
    // A local static is built on first use and its initialisation is thread-safe, so the cache
    // does not depend on the start-up order of other globals.
    static Caches instance;
    return instance;
}

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown id;
// callers choose their own fallback.
template <size_t N>
const BoardColors::Row* find_row(const std::array<BoardColors::Row, N>& rows, QStringView id)
{
    for (const BoardColors::Row& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

// A plain board in the art's measures, for a package without the squares art.
QImage plain_casas()
{
    QImage image(640, 640, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Same parity as in tint(): the top left square is light. A different rule here would
            // make tint() apply the light colour to dark squares.
            const bool light = ((x / 80) + (y / 80)) % 2 == 0;
            // A faint ripple so the tint still has grain to keep.
            const int ripple = int(6.0 * std::sin(x * 0.21 + std::sin(y * 0.05) * 3.0));
            // With the ripple of at most 6 either way, channels stay between 58 and 177, so none
            // leaves the byte range. qRgb makes them opaque, which keeps the values valid in a
            // premultiplied image.
            const int base = light ? 171 : 94;
            line[x] = qRgb(base + ripple, base - 12 + ripple, base - 30 + ripple);
        }
    }
    return image;
}

double luminance(QRgb c)
{
    return (0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c)) / 255.0;
}

}  // namespace

// ---------------------------------------------------------------- material

BoardMaterial::BoardMaterial(const QColor& light, const QColor& dark, const QImage& art)
    : _light(light), _dark(dark), _tinted(tint(art, light, dark))
{
}

QRgb BoardMaterial::transfer(QRgb tone, bool light, const QColor& light_color,
                             const QColor& dark_color)
{
    // The pixel's tone relative to the typical tone of its kind of square becomes a lift
    // towards white or a fall towards black around the chosen colour: the grain's contrast
    // is kept, its hue is the colour's.
    const auto& stats = light ? BoardColors::STATS_LIGHT : BoardColors::STATS_DARK;
    // The floor keeps the division below finite if the reference tones are ever nearly equal. The
    // present spreads are 0.1642 for light and 0.0975 for dark squares.
    const double spread = std::max(0.03, stats[2] - stats[0]);
    const double d = std::clamp((luminance(tone) - stats[1]) / spread, -3.0, 3.0);
    // A median tone gives 0 and returns the chosen colour itself. Pure black on a dark square
    // gives d = -3.06, held at -3, so amount is -0.48 and a channel of 181 falls to 94.
    const double amount = std::clamp(0.16 * d, -0.5, 0.5);
    const QColor& c = light ? light_color : dark_color;
    const auto channel = [amount](int v) {
        const double f = v / 255.0;
        const double out = amount >= 0.0 ? f + (1.0 - f) * amount : f * (1.0 + amount);
        return std::clamp(int(std::lround(out * 255.0)), 0, 255);
    };
    return qRgba(channel(c.red()), channel(c.green()), channel(c.blue()), qAlpha(tone));
}

QImage BoardMaterial::tint(const QImage& art, const QColor& light, const QColor& dark)
{
    // The transfer depends only on the pixel's tone and its square's kind: one table of 256
    // tones per kind, so the whole art costs a lookup per pixel.
    std::array<std::array<QRgb, 256>, 2> table{};
    // Kind 1 is light and 0 is dark, matching the index used in the pixel loop. Alpha is masked
    // off here because each pixel puts its own back.
    for (int kind = 0; kind < 2; ++kind)
        for (int tone = 0; tone < 256; ++tone)
            table[size_t(kind)][size_t(tone)] =
                transfer(qRgb(tone, tone, tone), kind == 1, light, dark) & 0x00ffffffu;
    // Straight alpha is needed while tones are read: premultiplied channels would make translucent
    // pixels look darker than they are. The result goes back to premultiplied at the end.
    QImage out = art.convertToFormat(QImage::Format_ARGB32);
    // At least one pixel, so art smaller than 8 pixels does not cause a division by zero.
    const int cell_w = std::max(1, out.width() / 8);
    const int cell_h = std::max(1, out.height() / 8);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const int row = y / cell_h;
        for (int x = 0; x < out.width(); ++x) {
            const bool is_light = ((x / cell_w) + row) % 2 == 0;
            const QRgb c = line[x];
            // Luminance with the weights of `transfer`, rounded to a whole tone.
            const int tone = (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) + 500) / 1000;
            // The integer weights add up to 1000, so white gives 255500 / 1000 = 255 and the index
            // never passes the end of the table.
            line[x] = table[is_light ? 1 : 0][size_t(tone)] | (c & 0xff000000u);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// ---------------------------------------------------------------- catalogs

const BoardColors::Row& BoardColors::board(QStringView id)
{
    const Row* row = find_row(BOARDS, id);
    return row ? *row : BOARDS[0];
}

const BoardColors::Row& BoardColors::piece_set(QStringView id)
{
    const Row* row = find_row(PIECES, id);
    return row ? *row : PIECES[0];
}

bool BoardColors::is_board(QStringView id)
{
    return find_row(BOARDS, id) != nullptr;
}

bool BoardColors::is_piece_set(QStringView id)
{
    return find_row(PIECES, id) != nullptr;
}

// The words "founder" and "club" are tested first; any other non-empty unlock is taken as a league
// id. A null hub fails each test, so it gets the lock text. A league missing from the catalog is
// shown by its raw id.
QString BoardColors::lock_reason(QStringView unlock, const UnlockSource* hub)
{
    if (unlock.isEmpty()) return {};
    if (unlock == u"founder")
        return hub && hub->is_founder() ? QString() : QString::fromUtf8(LOCK_FOUNDER);
    if (unlock == u"club")
        return hub && hub->club_active() ? QString() : QString::fromUtf8(LOCK_CLUB);
    if (hub && hub->league_unlocked(unlock.toString())) return {};
    const int index = league::Catalog::index_of(unlock);
    const QString name = index >= 0 ? league::Catalog::name_at(index) : unlock.toString();
    return QString::fromUtf8(LOCK_LEAGUE).arg(name);
}

bool BoardColors::board_unlocked(QStringView id, const UnlockSource* hub)
{
    // An id outside the table resolves to the first row, which has no unlock, so the answer is
    // true; is_board() tells such ids apart.
    return lock_reason(board(id).unlock, hub).isEmpty();
}

bool BoardColors::pieces_unlocked(QStringView id, const UnlockSource* hub)
{
    return lock_reason(piece_set(id).unlock, hub).isEmpty();
}

// ---------------------------------------------------------------- art

const QImage& BoardColors::casas()
{
    Caches& c = caches();
    QMutexLocker lock(&c.mutex);
    if (!c.casas_loaded) {
        const auto art = ThemeCatalog::texture(SQUARES_PATH.toString());
        // The fallback is cached like the real art, so art that appears later is only picked up
        // after reset_caches().
        c.casas = art && !art->isNull() ? *art : plain_casas();
        c.casas_loaded = true;
    }
    return c.casas;
}

std::shared_ptr<const BoardMaterial> BoardColors::board_material(QStringView id)
{
    const Row* row = find_row(BOARDS, id);
    if (!row || !row->light || !row->dark) return nullptr;
    // Must come before the lock below: casas() takes the same mutex, and calling it with the mutex
    // held would deadlock.
    const QImage& art = casas();
    Caches& c = caches();
    QMutexLocker lock(&c.mutex);
    const QString key = id.toString();
    auto found = c.materials.constFind(key);
    if (found != c.materials.constEnd()) return *found;
    // Tinting under the lock makes a second thread asking for the same colour wait and then find
    // the finished material, instead of tinting again.
    auto material = std::make_shared<const BoardMaterial>(QColor::fromRgb(*row->light),
                                                          QColor::fromRgb(*row->dark), art);
    c.materials.insert(key, material);
    ++c.materials_made;
    return material;
}

int BoardColors::materials_made()
{
    Caches& c = caches();
    QMutexLocker lock(&c.mutex);
    return c.materials_made;
}

const BoardColors::PieceMap& BoardColors::original_pieces()
{
    Caches& c = caches();
    QMutexLocker lock(&c.mutex);
    if (!c.original_loaded) {
        for (const PieceFile& f : PIECE_FILES) {
            const auto image =
                ThemeCatalog::texture(ORIGINAL_DIR.toString() + f.file.toString() + ".png");
            // A piece whose image fails to load gets no entry, so piece_rect() returns an empty
            // rectangle for it and nothing is drawn.
            if (image && !image->isNull()) c.original.insert(f.code.toString(), {*image, f.region});
        }
        c.original_loaded = true;
    }
    return c.original;
}

BoardColors::PieceMap BoardColors::pieces(QStringView set_id, const PieceMap& base)
{
    const Row* row = find_row(PIECES, set_id);
    // The row's colour serves only as a sign that the set has its own images; no pixel is tinted
    // here.
    if (!row || !row->light) return base;
    Caches& c = caches();
    QMutexLocker lock(&c.mutex);
    const QString key = set_id.toString();
    auto found = c.coloured.constFind(key);
    if (found != c.coloured.constEnd()) return *found;
    PieceMap map;
    for (auto it = base.constBegin(); it != base.constEnd(); ++it) {
        QString file;
        for (const PieceFile& f : PIECE_FILES)
            if (f.code == it.key()) file = f.file.toString();
        std::shared_ptr<const QImage> own;
        if (!file.isEmpty())
            own = ThemeCatalog::texture(COLOUR_PIECES_DIR.toString() + key + "/" + file + ".png");
        // The set's image is cut with the base's region, so it must share the layout of the base
        // image. A code without a file name keeps the base texture.
        map.insert(it.key(), {own && !own->isNull() ? *own : it->texture, it->region});
    }
    c.coloured.insert(key, map);
    return map;
}

BoardColors::PieceMap BoardColors::classic_map(const QHash<QString, QImage>& classic)
{
    PieceMap map;
    for (auto it = classic.constBegin(); it != classic.constEnd(); ++it)
        map.insert(it.key(), {it.value(), QRect()});
    return map;
}

void BoardColors::reset_caches()
{
    // Materials already handed out stay alive through their shared pointers, but references from
    // casas() or original_pieces() see the emptied objects until the next load. The materials_made
    // count is not reset, so it keeps rising across resets.
    Caches& c = caches();
    QMutexLocker lock(&c.mutex);
    c.casas = {};
    c.casas_loaded = false;
    c.materials.clear();
    c.original.clear();
    c.original_loaded = false;
    c.coloured.clear();
}

// ---------------------------------------------------------------- drawing

QRectF BoardColors::piece_rect(const PieceMap& map, const QString& code, const QRectF& cell)
{
    const auto found = map.constFind(code);
    // The length test protects the read of the kind letter at index 1.
    if (found == map.constEnd() || found->texture.isNull() || code.size() < 2) return {};
    const double k = cell.width() / 75.0;
    const QPointF centre = cell.center();
    QSizeF size;
    double foot = 0.0;
    if (found->region.isEmpty()) {
        const QChar kind = code.at(1);
        const double w = kind == u'P' ? 39.0 : 47.0;
        double h = 66.0;
        switch (kind.toLatin1()) {
            case 'P': h = 46.0; break;
            case 'R': h = 54.0; break;
            case 'N': h = 57.0; break;
            case 'B': h = 60.0; break;
            case 'Q': h = 64.0; break;
            default: h = 66.0; break;
        }
        size = QSizeF(w * k, h * k);
        foot = 27.0 * k;
    } else {
        // In a 75-unit cell a white pawn's 51 by 61 region becomes 42.84 by 51.24, with its foot
        // 28 below the centre, 9.5 above the cell's lower edge. Scale follows the cell's width
        // alone.
        size = QSizeF(found->region.size()) * 0.84 * k;
        foot = 28.0 * k;
    }
    return QRectF(centre.x() - size.width() / 2.0, centre.y() + foot - size.height(),
                  size.width(), size.height());
}

void BoardColors::draw_piece(QPainter& canvas, const PieceMap& map, const QString& code,
                             const QRectF& cell)
{
    const QRectF target = piece_rect(map, code, cell);
    if (target.isEmpty()) return;
    // value() returns a temporary, and binding it to this const reference keeps it alive to the
    // end of the function.
    const PieceImage& piece = map.value(code);
    const QRect source = piece.region.isEmpty() ? piece.texture.rect() : piece.region;
    // Save and restore keep the smoothing hint from leaking into the caller's later drawing.
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(target, piece.texture, source);
    canvas.restore();
}

}  // namespace cosmetics
