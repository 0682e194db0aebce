/*
 * Draws a grid of avatar cards and works out from the hub's answers how each one looks. setup
 * stores the hub and builds the cards through refresh; a tap then goes through _tapped, which
 * moves focus_id, updates the cards and emits inspected. A card does not store its state:
 * paintEvent asks the gallery's state_of and paints one of two looks, chosen by ref_cards. Several
 * cached images stand between a picture and the screen, so whatever affects a look has to be part
 * of the matching cache key.
 */
#include "profile/avatar_gallery.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include "cosmetics/theme_catalog.h"
#include "platform/asset_locator.h"
#include "player/avatar_catalog.h"
#include "ui_kit/kit.h"
#include "ui_kit/nine_slice.h"

namespace profile {

using player::AvatarCatalog;
using player::AvatarEntry;

namespace {

const QColor EMERALD(0x49, 0xd1, 0x7a);
const QColor GOLD(0xff, 0xd9, 0x8a);
const QColor PALE_GOLD(0xff, 0xf0, 0xb8);
const QColor LOCKED_GREY(0x3a, 0x40, 0x38);
const QColor SALMON(0xe8, 0x9a, 0x7a);
const QColor CREAM(0xf1, 0xe6, 0xc8);
const QColor MUTED(0xa8, 0xa8, 0x9a);
const QColor BOX(0x1f, 0x26, 0x30);

// Read once on first use and shared by the cards. The image is null when the file cannot be read,
// so both painters test it first.
const QImage& padlock()
{
    static const QImage img(platform::AssetLocator().path(QStringLiteral("ui_kit/pages/ico_cadeado.png")));
    return img;
}

// Measuring and drawing names both go through this function; a different font in one of them would
// make the fitted sizes wrong.
QFont name_font(int px)
{
    return ui_kit::Kit::font_bold(px);
}

}  // namespace

// --- The gallery.

AvatarGallery::AvatarGallery(QWidget* parent) : QWidget(parent)
{
    _grid = new QGridLayout(this);
    _grid->setContentsMargins(0, 0, 0, 0);
}

// Three columns leave two gaps. A width of 380 gives (380 - 20) / 3 = 120, and the height follows
// the design ratio: 120 * 296 / 222 = 160. A width too small for the gaps still gives one pixel.
QSize AvatarGallery::phone_card(int width)
{
    const int cw = std::max(1, (width - 2 * SPACING) / 3);
    return {cw, int(std::lround(cw * double(REF_CARD.height()) / REF_CARD.width()))};
}

// refresh comes last because it reads the hub, the column count and the card size. The hub is not
// owned and has to outlive its use here.
void AvatarGallery::setup(GalleryHub* hub, int columns, QSize card_size)
{
    _hub = hub;
    // refresh divides by this number, so zero or less becomes one column.
    _columns = std::max(1, columns);
    _card_size = card_size;
    _grid->setHorizontalSpacing(SPACING);
    _grid->setVerticalSpacing(SPACING);
    refresh();
}

// Both unlocked and no_art_unlocked fall through to the plain pf_card. The bright look tints the
// same file and is kept under a key ending in +, apart from the normal slice.
ui_kit::NineSlice AvatarGallery::card_art(const QString& state, bool bright) const
{
    const QString name = state == QLatin1String("selected") ? QStringLiteral("pf_card_sel")
                       : state == QLatin1String("locked")   ? QStringLiteral("pf_card_locked")
                                                            : QStringLiteral("pf_card");
    const QString key = card_art_dir + name + (bright ? QStringLiteral("+") : QString());
    const auto found = _card_art.constFind(key);
    if (found != _card_art.constEnd()) return *found;
    const auto art = cosmetics::ThemeCatalog::texture(card_art_dir + name + QStringLiteral(".png"));
    ui_kit::NineSlice slice;
    if (art && !art->isNull()) {
        constexpr int M = CARD_ART_MARGIN;
        slice = ui_kit::NineSlice(*art, QMargins(M, M, M, M));
        if (bright) slice.set_tint(1.18, 1.14, 1.05);
    }
    // An empty slice is stored too, so an absent file is asked for once per look and not on each
    // repaint.
    _card_art.insert(key, slice);
    return slice;
}

void AvatarGallery::set_card_size(QSize card_size)
{
    if (card_size == _card_size) return;
    _card_size = card_size;
    for (AvatarCard* c : std::as_const(_cards)) c->setMinimumSize(_card_size);
    adjustSize();
}

// Rebuilds the grid from the catalog. The old cards are deleted at once, so pointers obtained
// earlier from card() dangle afterwards. When only states have changed, update_states is enough.
void AvatarGallery::refresh()
{
    for (AvatarCard* c : std::as_const(_cards)) delete c;
    _cards.clear();
    _order.clear();
    int i = 0;
    for (const AvatarEntry& e : AvatarCatalog::entries()) {
        // A repeated id is skipped without advancing i, so it leaves no hole in the grid and no
        // card that _cards cannot reach.
        if (_cards.contains(e.id)) continue;
        auto* c = new AvatarCard(this, e.id, this);
        c->setMinimumSize(_card_size);
        // With 4 columns, index 5 lands in row 1, column 1.
        _grid->addWidget(c, i / _columns, i % _columns);
        _cards.insert(e.id, c);
        _order.push_back(e.id);
        connect(c, &QPushButton::clicked, this, [this, id = e.id] { _tapped(id); });
        ++i;
    }
    update_states();
}

void AvatarGallery::update_states()
{
    for (AvatarCard* c : std::as_const(_cards)) {
        // Hidden cards stay without a picture until showEvent loads it. A visible card that has
        // none is tried again on each call.
        if (c->isVisible() && !c->has_picture()) c->load_picture();
        c->setToolTip(tooltip_of(c->avatar()));
        c->update();
    }
}

void AvatarGallery::unload_art()
{
    for (AvatarCard* c : std::as_const(_cards)) c->drop_picture();
}

// focus_id moves first, so the receivers of inspected already see the new card. The avatar in use
// is not changed here.
void AvatarGallery::_tapped(const QString& id)
{
    focus_id = id;
    update_states();
    emit inspected(id);
}

// Without a hub this answers true while state_of answers locked, so the two are not
// interchangeable before setup.
bool AvatarGallery::unlocked(const QString& id) const
{
    return !_hub || _hub->avatar_unlocked(id);
}

QString AvatarGallery::hint(const QString& id) const
{
    return _hub ? _hub->avatar_lock_hint(id) : QString();
}

// The order of the tests decides. Locked comes first, so a current avatar that is not open still
// shows as locked; missing art comes before selected, so an avatar without art is never selected.
QString AvatarGallery::state_of(const QString& id) const
{
    if (!_hub) return QStringLiteral("locked");
    const bool open = unlocked(id);
    if (!AvatarCatalog::has_art(id)) return open ? QStringLiteral("no_art_unlocked")
                                                 : QStringLiteral("locked");
    if (!open) return QStringLiteral("locked");
    // An own photo takes the place of the catalog avatar: while the hub has one, no card is
    // selected.
    if (id == _hub->current_avatar_id() && _hub->custom_avatar().isNull())
        return QStringLiteral("selected");
    return QStringLiteral("unlocked");
}

int AvatarGallery::count_unlocked() const
{
    int n = 0;
    for (const QString& id : _order) n += unlocked(id) ? 1 : 0;
    return n;
}

QString AvatarGallery::tooltip_of(const QString& id) const
{
    const QString state = state_of(id);
    if (state == QLatin1String("locked")) return QStringLiteral("BLOQUEADO · ") + hint(id);
    if (state == QLatin1String("no_art_unlocked"))
        return QStringLiteral("Conquistado · a arte deste avatar ainda será adicionada");
    return AvatarCatalog::display_name(id);
}

QImage AvatarGallery::grey_out(const QImage& picture, double amount)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const double l = (0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c)) * 0.62;
            const auto mix = [&](int v, double k) {
                return std::clamp(int(std::lround(v + (l * k - v) * amount)), 0, 255);
            };
            line[x] = qRgba(mix(qRed(c), 0.78), mix(qGreen(c), 0.82), mix(qBlue(c), 0.80), qAlpha(c));
        }
    }
    return out;
}

// --- The card.

AvatarCard::AvatarCard(AvatarGallery* gallery, const QString& avatar_id, QWidget* parent)
    : QPushButton(parent), _gallery(gallery), _avatar(avatar_id)
{
    setObjectName(QStringLiteral("AvatarCard_") + avatar_id);
    setFlat(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void AvatarCard::load_picture()
{
    GalleryHub* hub = _gallery->hub();
    _picture = hub && AvatarCatalog::has_art(_avatar) ? hub->avatar_texture(_avatar) : QImage();
    // The fitted copy remembers its size and look but not which picture it came from, so it has to
    // be dropped here.
    _fitted = QImage();
}

// The reference is to a member that the next call with other arguments overwrites. For a 400 x 300
// picture and a 100 x 100 box at a pixel ratio of 2, px is 200 x 200, the covering size is 266 x
// 200, and the brush is moved by -33 so that both sides are cut equally.
const QImage& AvatarCard::fitted_picture(const QRect& box, bool locked, bool ground)
{
    const double dpr = std::max(1.0, devicePixelRatioF());
    const QSize px = (QSizeF(box.size()) * dpr).toSize();
    if (!_fitted.isNull() && _fitted_size == px && _fitted_locked == locked &&
        _fitted_ground == ground)
        return _fitted;
    _fitted_size = px;
    _fitted_locked = locked;
    _fitted_ground = ground;
    _fitted = QImage();
    if (_picture.isNull() || px.isEmpty()) return _fitted;
    // One good downscale, then the grey-out on the small picture only.
    const QSize cover = _picture.size().scaled(px, Qt::KeepAspectRatioByExpanding);
    QImage shown = _picture.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (locked) shown = AvatarGallery::grey_out(shown);
    QImage out(px, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter q(&out);
    q.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(px)), 6 * dpr, 6 * dpr);
    if (ground) q.fillPath(shape, QColor(0x14, 0x18, 0x20));
    QBrush brush(shown);
    brush.setTransform(QTransform::fromTranslate((px.width() - cover.width()) / 2.0,
                                                 (px.height() - cover.height()) / 2.0));
    q.fillPath(shape, brush);
    q.end();
    // Painting above was in device pixels. Setting the ratio only now makes drawImage show the
    // result at the logical size of the box.
    out.setDevicePixelRatio(dpr);
    _fitted = out;
    return _fitted;
}

void AvatarCard::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    if (!has_picture()) load_picture();
}

void AvatarCard::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    update();
}

void AvatarCard::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    update();
}

// An avatar without a catalog name shows its id. The sizing functions measure this upper-case
// text, the same one that is drawn.
QString AvatarCard::name_text() const
{
    const AvatarEntry e = AvatarCatalog::entry(_avatar);
    return (e.name.isEmpty() ? _avatar : e.name).toUpper();
}

QString AvatarCard::status_text() const
{
    const QString state = _gallery->state_of(_avatar);
    if (state == QLatin1String("locked")) return QStringLiteral("BLOQUEADO");
    if (state == QLatin1String("selected"))
        return has_card_art() ? QStringLiteral("EM USO") : QStringLiteral("SELECIONADO");
    if (state == QLatin1String("no_art_unlocked"))
        return QStringLiteral("Conquistado · arte em breve");
    return AvatarCatalog::entry(_avatar).source == QLatin1String("initial")
               ? QStringLiteral("Inicial")
               : QStringLiteral("Conquistado");
}

// The smaller ratio wins so the design fits both ways. A 120 x 160 card gives 0.54 on either axis;
// with other proportions the design keeps to the top left.
double AvatarCard::_art_scale() const
{
    return std::min(width() / double(AvatarGallery::REF_CARD.width()),
                    height() / double(AvatarGallery::REF_CARD.height()));
}

QRectF AvatarCard::_portrait_rect() const
{
    if (_gallery->ref_cards) {
        const double k = _art_scale();
        const QRectF r = AvatarGallery::REF_PORTRAIT;
        return {r.x() * k, r.y() * k, r.width() * k, r.height() * k};
    }
    // On a 128 x 166 card min(112, 120) gives a square of 112 at x 8, with 46 pixels below it for
    // the texts.
    const double side = std::min(width() - 16, height() - 46);
    return {(width() - side) / 2, 8, side, side};
}

// The name first shrinks on one line, down to 9. Only if that takes it below 11, and at least 50
// pixels lie under the portrait, is it split at its last space. The default 128 x 166 card has 46
// there and keeps one line.
QStringList AvatarCard::fitted_name(int* px_out) const
{
    const QString name = name_text();
    const double room = width() - 8;
    int px = has_card_art() ? 15 : 13;
    while (px > 9 && QFontMetricsF(name_font(px)).horizontalAdvance(name) > room) --px;
    const double below = height() - _portrait_rect().bottom();
    const int space = int(name.lastIndexOf(u' '));
    if (px < 11 && space > 0 && below >= 50) {
        const QStringList lines{name.left(space), name.mid(space + 1)};
        int both = 12;
        // Both lines share the smaller size: fits of 12 and 10 give 10. A line still too wide at 9
        // stays at 9.
        for (const QString& l : lines) {
            int p = 12;
            while (p > 9 && QFontMetricsF(name_font(p)).horizontalAdvance(l) > room) --p;
            both = std::min(both, p);
        }
        *px_out = both;
        return lines;
    }
    *px_out = px;
    return {name};
}

void AvatarCard::_paint_box(QPainter& p, const QString& state, bool hot)
{
    const bool locked = state == QLatin1String("locked");
    const bool selected = state == QLatin1String("selected");
    const bool focused = _gallery->focus_id == _avatar;
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    if (selected || hot) {
        // A soft glow behind the box: green on the card in use, warm under the pointer.
        const QColor glow = selected ? QColor(73, 209, 122, 90) : QColor(255, 210, 130, 60);
        // The widest and faintest ring is drawn first: for the green glow a pen of 6 at alpha 30,
        // then 4 at 45, then 2 at 90.
        for (int i = 3; i >= 1; --i) {
            p.setPen(QPen(QColor(glow.red(), glow.green(), glow.blue(), glow.alpha() / i), i * 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(-i + 1, -i + 1, i - 1, i - 1), 10, 10);
        }
    }
    p.setBrush(locked ? BOX.darker(140) : BOX);
    // The first match wins, so a focused locked card gets the pale gold border although its fill
    // stays dark.
    QColor border = selected ? EMERALD
                  : focused  ? PALE_GOLD
                  : locked   ? LOCKED_GREY
                  : state == QLatin1String("no_art_unlocked") ? GOLD.darker(125)
                                                              : GOLD;
    if (hot && !locked) border = border.lighter(120);
    p.setPen(QPen(border, selected || focused ? 3 : 2));
    p.drawRoundedRect(r, 9, 9);
}

void AvatarCard::_paint_portrait(QPainter& p, const QString& state)
{
    const bool locked = state == QLatin1String("locked");
    const QRectF pr = _portrait_rect();
    // The save and restore keep the placeholder's clip away from the border and padlock, which are
    // drawn on and beyond the portrait's edge.
    p.save();
    if (!_picture.isNull()) {
        const QRect box = pr.toRect();
        p.drawImage(box.topLeft(), fitted_picture(box, locked, false));
    } else {
        QPainterPath clip;
        clip.addRoundedRect(pr, 6, 6);
        p.setClipPath(clip);
        // A placeholder silhouette, the league badge and "ARTE EM BREVE".
        p.fillRect(pr, QColor(0x14, 0x18, 0x20));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, locked ? 18 : 34));
        p.drawEllipse(QPointF(pr.center().x(), pr.top() + pr.height() * 0.38), pr.width() * 0.17,
                      pr.width() * 0.19);
        // This ellipse runs down to 1.22 of the portrait's height; the clip cuts it off and leaves
        // a pair of shoulders.
        p.drawEllipse(QRectF(pr.left() + pr.width() * 0.2, pr.top() + pr.height() * 0.62,
                             pr.width() * 0.6, pr.height() * 0.6));
        const QImage badge = cosmetics::ThemeCatalog::badge_texture(AvatarCatalog::entry(_avatar).league);
        if (!badge.isNull()) {
            const double bw = pr.width() * 0.38;
            p.setOpacity(locked ? 0.45 : 1.0);
            p.drawImage(QRectF(pr.right() - bw - 2, pr.bottom() - bw - 2, bw, bw), badge);
            p.setOpacity(1.0);
        }
        p.setPen(CREAM);
        p.setFont(name_font(9));
        p.drawText(QRectF(pr.left() + 5, pr.bottom() - 26, pr.width() / 2, 12), Qt::AlignLeft,
                   QStringLiteral("ARTE"));
        p.drawText(QRectF(pr.left() + 5, pr.bottom() - 14, pr.width() / 2, 12), Qt::AlignLeft,
                   QStringLiteral("EM BREVE"));
    }
    if (state == QLatin1String("selected")) {
        const QRectF tag(pr.center().x() - 30, pr.bottom() - 20, 60, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x12, 0x3a, 0x2c, 230));
        p.drawRoundedRect(tag, 7, 7);
        p.setPen(EMERALD);
        p.setFont(name_font(9));
        p.drawText(tag, Qt::AlignCenter, QStringLiteral("EM USO"));
    }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(locked ? QColor(0x5a, 0x40, 0x20) : GOLD, 1.2));
    p.drawRoundedRect(pr, 6, 6);
    if (locked && !padlock().isNull()) {
        // A fifth of the padlock sticks out above and to the right: at a portrait width of 112 it
        // is 22.4 wide and overhangs by about 4.5.
        const double s = std::max(16.0, pr.width() * 0.2);
        p.drawImage(QRectF(pr.right() - s * 0.8, pr.top() - s * 0.2, s, s), padlock());
    }
}

void AvatarCard::_paint_texts(QPainter& p, const QString& state)
{
    const bool locked = state == QLatin1String("locked");
    const QRectF pr = _portrait_rect();
    int px = 13;
    const QStringList lines = fitted_name(&px);
    p.setFont(name_font(px));
    p.setPen(locked ? MUTED
             : state == QLatin1String("no_art_unlocked") ? CREAM
                                                         : GOLD);
    // y runs down the card by one font height per name line, so the status follows the last line
    // in one-line and two-line layouts alike.
    double y = pr.bottom() + 4;
    const double line_h = QFontMetricsF(p.font()).height();
    for (const QString& l : lines) {
        p.drawText(QRectF(4, y, width() - 8, line_h), Qt::AlignHCenter | Qt::AlignTop, l);
        y += line_h;
    }
    // On card art the status is larger and in lighter tones.
    const bool art = has_card_art();
    p.setFont(ui_kit::Kit::serif(art ? 13 : 11));
    if (art) p.setPen(locked ? SALMON.lighter(115) : state == QLatin1String("selected") ? EMERALD.lighter(125)
                                                                                        : MUTED.lighter(120));
    else p.setPen(locked ? SALMON : state == QLatin1String("selected") ? EMERALD : MUTED);
    p.drawText(QRectF(4, y + 1, width() - 8, 16), Qt::AlignHCenter | Qt::AlignTop, status_text());
}

// Asking for the normal look is enough, as the bright one comes from the same file. The answer
// depends on the card's state, so it can differ within one gallery.
bool AvatarCard::has_card_art() const
{
    return !_gallery->card_art(_gallery->state_of(_avatar), false).is_empty();
}

QString AvatarCard::art_status_text() const
{
    const QString state = _gallery->state_of(_avatar);
    if (state == QLatin1String("selected")) return QStringLiteral("EM USO");
    if (state == QLatin1String("no_art_unlocked")) return QStringLiteral("Arte em breve");
    return status_text();
}

// At a scale of 0.54 the start is int(30 * k) = 16 and the room is 206 * k - 6, about 105 pixels.
// The size drops a step at a time until the name fits; the answer is never below 7, even if the
// name is still too wide.
int AvatarCard::art_name_px() const
{
    const double k = _art_scale();
    int px = std::max(6, int(30 * k));
    const double room = AvatarGallery::REF_NAME.width() * k - 6;
    while (px > 6 && QFontMetricsF(name_font(px)).horizontalAdvance(name_text()) > room) --px;
    return std::max(7, px);
}

int AvatarCard::art_status_px() const
{
    const double k = _art_scale();
    int px = std::max(9, int(28 * k));
    // Leaves 20 design units of the status box free: 150 * k, about 81 pixels at a scale of 0.54.
    const double room = AvatarGallery::REF_STATUS.width() * k - 20 * k;
    while (px > 9 &&
           QFontMetricsF(ui_kit::Kit::serif_bold(px)).horizontalAdvance(art_status_text()) > room)
        --px;
    return px;
}

namespace {

// The card frame, tinted: green on the card in use, warm under the pointer or focus. Kept
// per look so a redraw only blits.
QImage card_frame(bool locked, int tint)
{
    // Shared by the cards of all galleries while the program runs. Frames are kept at their file
    // size and scaled when drawn, so the card size is not part of the key.
    static QHash<int, QImage> cache;
    // Tints run from 0 to 2, so the offset puts locked frames at 10 to 12, apart from the open
    // ones.
    const int key = (locked ? 10 : 0) + tint;
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) return *found;
    const auto art = cosmetics::ThemeCatalog::texture(QString::fromLatin1(
        locked ? AvatarGallery::REF_FRAME_LOCKED : AvatarGallery::REF_FRAME));
    QImage img = art ? art->convertToFormat(QImage::Format_ARGB32_Premultiplied) : QImage();
    if (!img.isNull() && tint) {
        QPainter p(&img);
        // SourceAtop keeps the frame's own alpha: its transparent parts stay clear, and the
        // portrait beneath is not tinted.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(img.rect(), tint == 1 ? QColor(73, 209, 122, 70) : QColor(255, 214, 140, 55));
    }
    cache.insert(key, img);
    return img;
}

// Text centred in a box, outlined in black so it reads on any art.
void outlined_text(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                   const QColor& colour)
{
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text);
    // addText takes a baseline. With ascent 12 and descent 4 around a centre at 20 the baseline is
    // 24, so the line spans 12 to 28.
    const QPointF at(box.center().x() - w / 2, box.center().y() + (fm.ascent() - fm.descent()) / 2);
    QPainterPath path;
    path.addText(at, font, text);
    p.setPen(QPen(QColor(0, 0, 0, 220), std::max(2.0, font.pixelSize() / 6.0), Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The outline goes first and the fill then covers its inner half; the other way round the
    // stroke would eat into the letters. At 18 pixels the pen is 3 wide and 1.5 of it stays
    // visible.
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

}  // namespace

void AvatarCard::_paint_art_card(QPainter& p, const QString& state, bool hot)
{
    const bool locked = state == QLatin1String("locked");
    const bool selected = state == QLatin1String("selected");
    const bool focused = _gallery->focus_id == _avatar;
    const double k = _art_scale();
    const QRectF pr = _portrait_rect();
    // The picture goes under the frame, so the frame's art can cover the portrait's edges.
    _paint_picture(p, pr, locked);
    const QImage frame = card_frame(locked, selected ? 1 : (hot || focused) ? 2 : 0);
    const QRectF card(0, 0, AvatarGallery::REF_CARD.width() * k,
                      AvatarGallery::REF_CARD.height() * k);
    if (!frame.isNull()) {
        p.drawImage(card, frame);
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(locked ? LOCKED_GREY : GOLD, 2));
        p.drawRoundedRect(card.adjusted(1, 1, -1, -1), 10, 10);
    }
    const auto scaled = [k](const QRect& r) {
        return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
    };
    outlined_text(p, scaled(AvatarGallery::REF_NAME), name_text(), name_font(art_name_px()),
                  locked ? MUTED : QColor(0xfb, 0xf1, 0xd8));
    outlined_text(p, scaled(AvatarGallery::REF_STATUS), art_status_text(),
                  ui_kit::Kit::serif_bold(art_status_px()),
                  locked ? SALMON : selected ? QColor(0x9c, 0xf0, 0xb4) : CREAM);
    if (locked && !padlock().isNull()) {
        const double s = std::max(16.0, pr.width() * 0.16);
        p.drawImage(QRectF(pr.right() - s - 4 * k, pr.top() + 4 * k, s, s), padlock());
    }
}

void AvatarCard::_paint_picture(QPainter& p, const QRectF& pr, bool locked)
{
    if (!_picture.isNull()) {
        const QRect box = pr.toRect();
        // With ground set, transparent parts of a picture show the same dark colour as the
        // placeholder. The standard portrait passes false and lets its card show through.
        p.drawImage(box.topLeft(), fitted_picture(box, locked, true));
        return;
    }
    QPainterPath clip;
    clip.addRoundedRect(pr, 6, 6);
    p.save();
    p.setClipPath(clip);
    p.fillRect(pr, QColor(0x14, 0x18, 0x20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, locked ? 18 : 34));
    p.drawEllipse(QPointF(pr.center().x(), pr.top() + pr.height() * 0.38), pr.width() * 0.17,
                  pr.width() * 0.19);
    p.drawEllipse(QRectF(pr.left() + pr.width() * 0.2, pr.top() + pr.height() * 0.62,
                         pr.width() * 0.6, pr.height() * 0.6));
    p.restore();
}

void AvatarCard::paintEvent(QPaintEvent*)
{
    const QString state = _gallery->state_of(_avatar);
    // hot covers the pointer and keyboard focus, while focused means the card last tapped in the
    // gallery; they may be different cards.
    const bool hot = underMouse() || hasFocus();
    const bool focused = _gallery->focus_id == _avatar;
    const double dpr = std::max(1.0, devicePixelRatioF());
    // A card changes only with its state, the pointer, the focus and its picture: a scroll
    // copies the card drawn last time.
    const QString key = QStringLiteral("%1|%2|%3|%4x%5@%6|%7")
                            .arg(state)
                            .arg(hot)
                            .arg(focused)
                            .arg(width())
                            .arg(height())
                            .arg(dpr)
                            .arg(_picture.isNull() ? 0 : _picture.cacheKey());
    // The picture's cacheKey changes when another one is loaded. Whatever else the painters come
    // to depend on has to join this key, or the old drawing is copied again. drop_picture clears
    // _drawn, which also forces a redraw.
    if (_drawn.isNull() || key != _drawn_key) {
        // The image is made in device pixels, 192 x 249 for a 128 x 166 card at 1.5; its ratio
        // lets the painters keep using logical coordinates.
        QImage img((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::transparent);
        QPainter q(&img);
        _paint_card(q, state, hot, focused);
        q.end();
        _drawn = img;
        _drawn_key = key;
    }
    QPainter p(this);
    p.drawImage(QPointF(0, 0), _drawn);
}

// Paints from back to front: ground or box, portrait, texts, ring. The art-card look returns early
// and uses none of these.
void AvatarCard::_paint_card(QPainter& p, const QString& state, bool hot, bool focused)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_gallery->ref_cards) {
        _paint_art_card(p, state, hot);
        return;
    }
    const bool bright = hot || focused;
    const qreal dpr = devicePixelRatioF();
    const QString key = QStringLiteral("%1/%2/%3x%4@%5")
                            .arg(state, bright ? QStringLiteral("+") : QString())
                            .arg(width())
                            .arg(height())
                            .arg(dpr);
    if (key != _ground_key) {
        // The key is stored even when no art is found, so the null pixmap is remembered and
        // _paint_box is used without another lookup.
        _ground_key = key;
        _ground = QPixmap();
        const ui_kit::NineSlice art = _gallery->card_art(state, bright);
        if (!art.is_empty()) {
            _ground = QPixmap((QSizeF(size()) * dpr).toSize());
            _ground.setDevicePixelRatio(dpr);
            _ground.fill(Qt::transparent);
            QPainter g(&_ground);
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            art.draw(g, QRectF(rect()));
        }
    }
    if (_ground.isNull()) _paint_box(p, state, hot);
    else p.drawPixmap(0, 0, _ground);
    _paint_portrait(p, state);
    _paint_texts(p, state);
    // The focus ring above everything: warm on the focused card, green on the one in use.
    if (focused || state == QLatin1String("selected")) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(focused ? QColor(255, 220, 120, 150) : QColor(73, 209, 122, 150), 1.5));
        p.drawRoundedRect(QRectF(rect()).adjusted(6, 6, -6, -6), 7, 7);
    }
}

}  // namespace profile
