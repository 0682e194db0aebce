/*
 * Draws the portrait art home: one tall painting is cut into a top layer, a ground strip and a
 * navigation band, and live texts, buttons and hotspots are laid over it. setup() builds the
 * widgets once and records a rectangle in art units for the ones that sit on the painting;
 * layout() works out one scale for the box and turns those records into pixels. refresh() copies
 * the hub's player data into the widgets, and tick() calls it again when that data has changed.
 * The rows and tabs hold no game logic, they hand over to the hub, to the phone controller or to
 * the desk buttons. The painting is released on hide and loaded again on show, so code that uses
 * it must cope with a null image.
 */
#include "hub/mobile_home_ref.h"

#include "ui_kit/opaque_core.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "cosmetics/theme_catalog.h"
#include "hub/cached_picture.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "monetization/club_home_entry.h"
#include "hub/mobile_home.h"
#include "hub/mobile_home_geometry.h"
#include "hub/mobile_hotspot.h"
#include "hub/paint_cache.h"
#include "league/catalog.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "player/look.h"
#include "player/standing.h"
#include "profile/premium_cosmetics.h"
#include "ui_kit/app_download_button.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/whatsapp_button.h"

namespace hub {

namespace {

using G = MobileHomeGeometry;

const QColor RANKED_GOLD(0xff, 0xd3, 0x6e);
const QColor CREAM(0xf4, 0xed, 0xda);

// The avatar clipped to the painted portrait square: "warrior" whole and centred, any other
// picture filling the window and cut at its edges.
class PortraitWindow : public QWidget {
public:
    explicit PortraitWindow(QWidget* parent) : QWidget(parent)
    {
        // This widget lies over the card's hotspot, so it lets the mouse through; otherwise a tap
        // on the avatar would not open the profile.
        setObjectName(QStringLiteral("RefPortrait"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void set_picture(const QImage& picture, bool whole)
    {
        _picture = picture;
        _whole = whole;
        // The scaled copy belongs to the old picture and mode, and a new picture may have the same
        // widget size, so it is dropped here and made again at the next paint.
        _scaled = QImage();
        update();
    }
    const QImage& picture() const { return _picture; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (_picture.isNull()) return;
        if (_scaled.isNull() || _scaled_for != size()) {
            _scaled_for = size();
            // In a 92 x 92 window a 300 x 200 picture becomes 92 x 61 when shown whole, drawn 15
            // px down, and 138 x 92 when it fills the window, drawn at x = -23 so that both sides
            // are cut alike.
            const QSize fit = _picture.size().scaled(
                size(), _whole ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
            _scaled = _picture.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        QPainter p(this);
        p.setClipRect(rect());
        p.drawImage((width() - _scaled.width()) / 2, (height() - _scaled.height()) / 2, _scaled);
    }

private:
    QImage _picture;
    QImage _scaled;
    QSize _scaled_for;
    bool _whole = true;
};

// The shield's dark niche on the card, shown only with the shield: a player without one sees
// the plain card instead of an empty box.
class ShieldNiche : public QWidget {
public:
    explicit ShieldNiche(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("RefShieldNiche"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The widget knows just its pixel size, so the art scale is read back from its width: 84
        // px over 168 units gives 0.5, hence a corner radius of 7 px and a line of 0.6 px.
        const double k = width() / MobileHomeGeometry::SHIELD_NICHE.width();
        const double line = 1.2 * k;
        // A pen paints half its width on either side of the path, so the path is drawn in by half
        // a line to keep the border inside the widget.
        const QRectF r = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
        QPainterPath path;
        path.addRoundedRect(r, 14 * k, 14 * k);
        p.fillPath(path, QColor(0x02, 0x04, 0x0a, 153));
        p.setPen(QPen(QColor(214, 168, 76), line));
        p.drawPath(path);
    }
};

// The soft light behind the shield: white at 95 % in the middle to nothing at the edge, added
// over what lies below, tinted by league, its alpha set from outside every frame.
class ShieldGlow : public QWidget {
public:
    explicit ShieldGlow(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("RefShieldGlow"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Both fields are plain values: whoever changes them must call update() too, or the old light
    // stays on screen.
    QColor tint = Qt::white;
    double alpha = 1.0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The gradient is painted again only for a new size or tint. The alpha is left out of the
        // sprite and applied when it is copied, so the pulse does not rebuild the gradient on each
        // frame.
        if (_sprite.size() != size() || _sprite_tint != tint) {
            _sprite_tint = tint;
            _sprite = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            _sprite.fill(Qt::transparent);
            QPainter sp(&_sprite);
            // The radius is half the shorter side, so the light has faded to nothing before it
            // reaches the nearest edge and no square outline shows.
            QRadialGradient g(QRectF(rect()).center(), std::min(width(), height()) / 2.0);
            QColor c = tint;
            c.setAlphaF(0.95f);
            g.setColorAt(0.0, c);
            c.setAlphaF(0.0f);
            g.setColorAt(1.0, c);
            sp.fillRect(rect(), g);
        }
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.setOpacity(alpha);
        p.drawImage(0, 0, _sprite);
    }

private:
    QImage _sprite;
    QColor _sprite_tint;
};

// A plain fill (the level bar).
class Fill : public QWidget {
public:
    // Paints a vertical gradient from `a` at the top to `b` at the bottom with fully round ends.
    // It knows nothing of levels: its length is the widget's width, which _apply_placements()
    // sets.
    Fill(const QColor& a, const QColor& b, QWidget* parent) : QWidget(parent), _a(a), _b(b)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (width() <= 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, _a);
        g.setColorAt(1, _b);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    QColor _a, _b;
};

// Buttons of the kit that outline their captions on every paint are drawn once per look and
// then copied.
void keep_drawing(QAbstractButton* b)
{
    // The key must name whatever alters the look of the button, or an outdated drawing would be
    // shown. Down counts 1 and hover 2, so a pressed button under the pointer gives 3 in the
    // second field.
    new PaintCache(b, [b] {
        return QStringLiteral("%1|%2|%3").arg(b->text()).arg(int(b->isDown()) + 2 * int(b->underMouse()))
            .arg(b->isEnabled());
    });
}

// Multiplies each channel by its factor, so a red of 200 with r = 0.42 becomes about 84. The RGB32
// copy has no alpha, and the caller's picture is left as it was.
QImage darkened(const QImage& art, double r, double g, double b)
{
    QImage out = art.convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(out.rect(), QColor::fromRgbF(r, g, b));
    return out;
}

// The picture without its alpha channel when every pixel is opaque (drawn as a copy, and
// nothing under it needs painting); unchanged otherwise.
QImage opaque_if_solid(const QImage& art)
{
    // The format is tested first, so a picture without an alpha channel is returned at once,
    // without a test of its pixels.
    if (!art.hasAlphaChannel() || !ui_kit::fully_opaque(art)) return art;
    return art.convertToFormat(QImage::Format_RGB32);
}

// The band's upper edge fades in over its first rows (smooth step).
QImage faded_band(const QImage& band, double fade_rows)
{
    // In the premultiplied format the colours already carry the alpha, so a pixel is faded by
    // scaling its four channels alike; scaling the alpha alone would leave colours brighter than
    // the format allows.
    QImage out = band.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int rows = std::min(out.height(), int(std::ceil(fade_rows)));
    for (int y = 0; y < rows; ++y) {
        // With 34 fade rows, row 0 is fully clear, row 17 has t = 0.5 and keeps half, and row 33
        // keeps almost the whole. Rows from 34 on are not touched.
        const double t = std::clamp(y / fade_rows, 0.0, 1.0);
        const double a = t * t * (3.0 - 2.0 * t);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgba(int(qRed(c) * a), int(qGreen(c) * a), int(qBlue(c) * a),
                            int(qAlpha(c) * a));
        }
    }
    return out;
}

}  // namespace

MobileHomeRef::MobileHomeRef(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

MobileHomeRef::~MobileHomeRef() = default;

// The position in this list picks the plate in G::MENU, so the two must keep the same order and
// length, and row 0 is the one painted in gold. The first text finds the desk button and is the
// key in `buttons`; the second is what the player reads. The flag selects the small centred grid
// title in place of the wide left-aligned one.
const QList<MobileHomeRef::MenuRow>& MobileHomeRef::menu()
{
    static const QList<MenuRow> rows = {
        {"JOGAR RANQUEADO", "JOGAR RANQUEADO", false, "Compita e conquiste seu lugar"},
        {"JOGAR ONLINE", "JOGAR ONLINE", false, "Partida casual · fila automática"},
        {"JOGAR CONTRA O COMPUTADOR", "CONTRA O COMPUTADOR", false, "Treine e evolua seu jogo"},
        {"MARCHA REAL", "MARCHA REAL", true, ""},
        {"XEQUE", "XEQUE", true, ""},
        {"LIGAS E RANKING", "LIGAS E RANKING", true, ""},
        {"HISTÓRICO DE PARTIDAS", "HISTÓRICO", true, ""},
    };
    return rows;
}

// The position picks the tab rectangle and the caption colour, the id picks the action in
// _build_nav(), and the caption is also the key in `buttons`. Moving an entry therefore moves its
// place and may change its colour, but not what it does.
const QList<MobileHomeRef::NavTab>& MobileHomeRef::nav()
{
    static const QList<NavTab> tabs = {{"inicio", "INÍCIO"},
                                       {"amigos", "AMIGOS"},
                                       {"passe", "PASSE"},
                                       {"conta", "MINHA CONTA"},
                                       {"mais", "MAIS"}};
    return tabs;
}

QColor MobileHomeRef::glow_color(const QString& id)
{
    static const QHash<QString, QColor> table = {
        {QStringLiteral("ferro"), QColor::fromRgbF(0.75, 0.8, 0.9)},
        {QStringLiteral("bronze"), QColor::fromRgbF(1.0, 0.65, 0.35)},
        {QStringLiteral("prata"), QColor::fromRgbF(0.85, 0.9, 1.0)},
        {QStringLiteral("ouro"), QColor::fromRgbF(1.0, 0.8, 0.3)},
        {QStringLiteral("platina"), QColor::fromRgbF(0.5, 0.9, 1.0)},
        {QStringLiteral("esmeralda"), QColor::fromRgbF(0.35, 1.0, 0.55)},
        {QStringLiteral("diamante"), QColor::fromRgbF(0.4, 0.65, 1.0)},
        {QStringLiteral("mestre"), QColor::fromRgbF(0.8, 0.45, 1.0)},
        {QStringLiteral("grande_mestre"), QColor::fromRgbF(1.0, 0.35, 0.3)},
        {QStringLiteral("challenger"), QColor::fromRgbF(0.55, 0.75, 1.0)},
    };
    // A league id that is not in the table gets a warm gold light.
    return table.value(id, QColor::fromRgbF(1.0, 0.82, 0.45));
}

// Finds the pixels per art unit for a box. The art fills the width and may grow up to 6 % wider to
// use a tall box: 400 x 1000 gives 0.496, so the art is 424 px wide and loses 12 px on each side.
// If 1712 units would then not fit the height, the height decides: 600 x 1000 gives 0.584 instead
// of 0.703, and the art is narrower than the box.
double MobileHomeRef::scale_for(QSizeF box)
{
    const double w = box.width();
    const double h = box.height();
    double k = std::max(w / G::DESIGN.width(),
                        std::min(h / G::DESIGN.height(), 1.06 * w / G::DESIGN.width()));
    if (G::MIN_H * k > h) k = h / G::MIN_H;
    return k;
}

QImage MobileHomeRef::_badge_cut(const QString& league_id)
{
    const auto& order = cosmetics::ThemeCatalog::BADGE_ORDER;
    const auto it = std::find(order.begin(), order.end(), QStringView(league_id));
    // An id without a place on the sheet takes the catalog's own badge, as does a league whose
    // region cannot be cut below.
    if (it == order.end()) return cosmetics::ThemeCatalog::badge_texture(league_id);
    // The sheet is read once, at the first call with a listed league, and kept for the run. A
    // failed load is kept as well, so later calls go on using the fallback.
    static const QImage sheet(
        platform::AssetLocator().path(QString::fromLatin1(INSIGNIA_CUT_PATH)));
    const QRect region = cosmetics::ThemeCatalog::BADGE_RECTS[std::size_t(it - order.begin())];
    if (sheet.isNull() || !sheet.rect().contains(region))
        return cosmetics::ThemeCatalog::badge_texture(league_id);
    return sheet.copy(region);
}

// Full opacity removes the effect rather than setting it to 1, because a widget with a graphics
// effect is drawn through an extra offscreen picture. The widget owns its effect, and installing
// another one deletes the one before.
void MobileHomeRef::set_opacity(QWidget* text, double opacity)
{
    if (!text) return;
    if (opacity >= 1.0) {
        text->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(text);
    effect->setOpacity(opacity);
    text->setGraphicsEffect(effect);
}

// Loads the painting and hands its pieces to the layers that exist by now. It does nothing when
// the painting is already held, and when the file is missing or unreadable it leaves the layers as
// they are.
void MobileHomeRef::_load_art()
{
    if (!_art.isNull()) return;
    const QString file = platform::AssetLocator().path(QString::fromLatin1(ART_PATH));
    if (!file.isEmpty()) _art.load(file);
    if (_art.isNull()) return;
    const QRect top(0, 0, int(G::DESIGN.width()), int(G::NAV_TOP));
    const QImage top_art = opaque_if_solid(_art.copy(top));
    if (_top_art) _top_art->set_image(top_art);
    // The top layer holds nothing but widgets over its art: opaque art covers it whole.
    if (_top) _top->setAttribute(Qt::WA_OpaquePaintEvent, !top_art.hasAlphaChannel());
    // The backdrop is cut from the same 1655 rows as the top layer, which is why layout() uses
    // NAV_TOP, not the full design height, for its proportions.
    if (_backdrop) _backdrop->set_image(darkened(top_art, 0.42, 0.45, 0.42));
    if (_ground) _ground->set_image(opaque_if_solid(_art.copy(G::GROUND.toAlignedRect())));
    // The band is cut from the painting only when no separate navigation picture was loaded, so
    // setup() has to try that picture before it calls this method.
    if (_nav_picture && _nav_art.isNull())
        _nav_picture->set_image(faded_band(
            _art.copy(QRect(0, int(G::NAV_TOP), int(G::DESIGN.width()), int(G::NAV_H))),
            G::NAV_FADE));
}

void MobileHomeRef::_release_art()
{
    // The artwork and every picture cut from it go while the view is hidden.
    _art = QImage();
    for (CachedPicture* c : {_top_art, _backdrop, _ground}) {
        if (c) c->set_image(QImage());
    }
    // Without its art the top layer no longer covers its area, so the promise to paint every pixel
    // must be taken back, or stale pixels could show through.
    if (_top) _top->setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (_nav_picture && _nav_art.isNull()) _nav_picture->set_image(QImage());
}

// Cuts a plate's picture for a hotspot's glow, with 3 units of margin on each side. The result is
// null while the painting is not loaded.
QImage MobileHomeRef::_cut(const QRectF& design) const
{
    if (_art.isNull()) return {};
    return _art.copy(design.adjusted(-3, -3, 3, 3).toAlignedRect());
}

// Call it once, before layout(): it creates the child widgets and appends to the placement lists,
// so a second call would add a second set.
void MobileHomeRef::setup(MainHub* owner_hub, MobileHome* owner_mobile)
{
    _hub = owner_hub;
    _mobile = owner_mobile;
    setObjectName(QString::fromLatin1(NODE_NAME));
    // 1-4: backdrop, top layer, ground strip, navigation layer.
    _backdrop = new CachedPicture(this);
    _backdrop->setObjectName(QStringLiteral("RefBackdrop"));
    _backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
    _top = new QWidget(this);
    _top->setObjectName(QStringLiteral("RefTop"));
    _top_art = new CachedPicture(_top);
    _top_art->setObjectName(QStringLiteral("RefTopArt"));
    _top_art->setAttribute(Qt::WA_TransparentForMouseEvents);
    _ground = new CachedPicture(this);
    _ground->setObjectName(QStringLiteral("RefGround"));
    _ground->setAttribute(Qt::WA_TransparentForMouseEvents);
    _nav = new QWidget(this);
    _nav->setObjectName(QStringLiteral("RefNav"));
    _nav_picture = new CachedPicture(_nav);
    _nav_picture->setObjectName(QStringLiteral("RefNavArt"));
    _nav_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString nav_file = platform::AssetLocator().path(QString::fromLatin1(NAV_PATH));
    // The fade is given in art units, so it is converted to the rows of this picture: one 374 rows
    // high stands for 187 units, and 34 units become 68 rows.
    if (!nav_file.isEmpty() && _nav_art.load(nav_file))
        _nav_picture->set_image(faded_band(_nav_art, G::NAV_FADE * _nav_art.height() / G::NAV_H));
    // This has to come after the layers, which it fills, and before the two builders, whose
    // hotspots cut their glow pictures from the painting.
    _load_art();
    _build_top();  // 5
    _build_nav();  // 6
    if (_hub && _hub->frame_clock())
        connect(_hub->frame_clock(), &platform::FrameClock::ticked, this, &MobileHomeRef::tick);
    refresh();
}

// Records the widget without moving it; _apply_placements() sets the geometry later. `design` is
// in units of the whole painting even for a child of the band or of a hotspot: `nav` and `within`
// tell which origin to subtract. A `font_px` above 0 marks a text to be fitted; its value is not
// used as a size.
void MobileHomeRef::_place(QWidget* w, const QRectF& design, bool nav, QWidget* within,
                           double font_px)
{
    _placed.append(Placed{w, design, nav, within, font_px});
}

MobileHotspot* MobileHomeRef::_hit(QWidget* layer, const QRectF& design, const QString& caption,
                                   std::function<void()> action, bool nav)
{
    auto* hot = new MobileHotspot(caption, layer);
    hot->set_hover_glow(true);
    hot->set_glow_art(_cut(design));
    hot->set_action(std::move(action));
    // The pair serves twice: showEvent() cuts the glow again from this rectangle, and
    // _apply_placements() takes its corner as the origin for texts inside the hotspot.
    _glows.append({hot, design});
    _place(hot, design, nav);
    return hot;
}

// Makes a label that lets the mouse through and places it. The outline is kept in art units as a
// property, because the pixel scale changes with each layout and _fit_text() must work it out
// afresh. `holder` is the parent widget, while `within` names the hotspot whose corner the
// rectangle is measured from.
ui_kit::OutlineLabel* MobileHomeRef::_text(QWidget* holder, const QString& text,
                                           const QRectF& design, const QColor& colour,
                                           bool squeeze, double outline, double thick,
                                           bool centred, bool nav, QWidget* within)
{
    auto* label = new ui_kit::OutlineLabel(holder);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    label->set_color(colour);
    label->setProperty("outline_units", outline);
    label->setProperty("thick_units", thick);
    label->setProperty("squeeze", squeeze);
    label->setText(text);
    _place(label, design, nav, within, 1);
    return label;
}

void MobileHomeRef::_fit_text(ui_kit::OutlineLabel* label, const Placed& placed)
{
    // The capitals nearly fill the rectangle's height; "fit" shrinks the size until the text
    // fits the width, "squeeze" narrows the letters (down to 55 %) and only then shrinks.
    const double h = placed.design.height() * _k;
    const double outline = label->property("outline_units").toDouble() * _k;
    // The outline stands out on both sides of the letters, so it is taken off the width twice,
    // with 2 px to spare. A grid title of 332 units at scale 0.5 with a 4 unit outline has 166 - 4
    // - 2 = 160 px.
    const double room = placed.design.width() * _k - 2 * outline - 2;
    const bool body = label->property("body").toBool();
    const auto font_at = [body](int px) {
        return body ? platform::Fonts::body_font(px, QFont::Bold) : platform::Fonts::title_font(px);
    };
    int px = std::max(8, int(std::floor(h / (body ? 1.05 : 0.92))));
    QFont f = font_at(px);
    const QString text = label->text();
    if (label->property("squeeze").toBool()) {
        const double ink = QFontMetricsF(f).horizontalAdvance(text);
        // With 160 px of room, a text 200 px wide is set at 80 % and fits. One of 400 px would
        // need 40 %, stops at 55 % and is still about 220 px wide, so the loop below makes it
        // smaller.
        const double sx = ink > 0 ? std::clamp(room / ink, 0.55, 1.0) : 1.0;
        f.setStretch(std::max(1, int(std::floor(sx * 100))));
    }
    // The size goes down 1 px at a time and stops at 8 px even if the text is still too wide.
    // font_at() returns a fresh font, so the narrowing has to be set again at each step.
    while (px > 8 && QFontMetricsF(f).horizontalAdvance(text) > room) {
        const int stretch = f.stretch();
        f = font_at(--px);
        if (stretch > 0 && stretch != QFont::AnyStretch) f.setStretch(stretch);
    }
    label->setFont(f);
    label->set_outline(QColor::fromRgbF(0.03, 0.02, 0.0, 0.85), std::max(1, int(std::lround(outline))));
}

// Children of the same parent are painted in the order they are made, so the order here is the
// stacking order: the card's hotspot comes first, and the portrait, texts and shield made later
// lie over it and let the mouse through. The actions hold the hub through a QPointer, as the hub
// may be gone when they run.
void MobileHomeRef::_build_top()
{
    // 1: the season pass card.
    QPointer<MainHub> hub = _hub;
    auto* pass = _hit(_top, G::PASS, QStringLiteral("PASSE DA TEMPORADA"), [hub] {
        MobileHome::open_pass(hub);
    }, false);
    pass->setObjectName(QStringLiteral("PassHomeStrip"));
    buttons.remove(QStringLiteral("PASSE DA TEMPORADA"));
    // 2: the help strip.
    // Its buttons sit on the view itself, above the ground strip, which is stretched over the
    // art's bottom and would otherwise hide the strip's lower half.
    auto* whatsapp = new ui_kit::WhatsAppButton(this);
    const bool app = MobileHome::app_banner();
    // A lone button takes the whole strip of 734 units. Two take 362 each with 10 between them,
    // which fills the same strip.
    _place(whatsapp, app ? G::HELP_LEFT : G::HELP);
    keep_drawing(whatsapp);
    _help.append(whatsapp);
    if (app) {
        auto* download = new ui_kit::AppDownloadButton(this);
        _place(download, G::HELP_RIGHT);
        keep_drawing(download);
        _help.append(download);
    }
    // 3: the Club entry.
    club_entry = new monetization::ClubHomeEntry(_top);
    club_entry->setObjectName(QStringLiteral("ClubHomeEntryMobile"));
    club_entry->over_art = true;
    club_entry->art_sub = false;
    // This is the size of the rectangle the entry is placed in below: the plate of 372 x 86 less
    // 8.5 on the left and right and 6.5 at the top and bottom. Change both together.
    club_entry->art_size = QSizeF(355, 73);
    club_entry->art_tx = 106;
    club_entry->art_title_y = 49;
    club_entry->art_title_size = 30;
    club_entry->art_title_room = 175;
    club_entry->art_seal = QPointF(318, 37);
    if (hub) club_entry->bind_clock(hub->frame_clock());
    connect(club_entry, &QPushButton::clicked, this, [hub] {
        if (!hub) return;
        hub->open_premium();
        hub->play_ui_cue();
    });
    // Centred on the painted plate; the entry scales its measures with itself.
    _place(club_entry, G::CLUB.adjusted(8.5, 6.5, -8.5, -6.5));
    // 4: the sound button and the other five top squares.
    if (_hub) {
        // The button is made without an action because its action needs the button itself, as the
        // place where the volume control opens; it is connected just below.
        sound_button = _hub->make_top_button(QStringLiteral("sound_on"), QString(), {}, 66);
        sound_button->setObjectName(QStringLiteral("SoundButtonMobile"));
        QPointer<ui_kit::HudButton> anchor = sound_button;
        connect(sound_button, &QPushButton::clicked, this, [hub, anchor] {
            if (hub && anchor) hub->open_home_volume(anchor);
        });
        ui_kit::HudButton* row[] = {
            sound_button,
            _hub->make_top_button(QStringLiteral("chat"), QStringLiteral("Chat global"),
                                  [hub] { if (hub) hub->open_global_chat(); }, 66),
            _hub->make_top_button(QStringLiteral("trophy"), QStringLiteral("Ranking"),
                                  [hub] { if (hub) hub->open_leaderboard(); }, 66),
            _hub->make_top_button(QStringLiteral("crown"), QStringLiteral("Coroas: —"),
                                  [hub] { if (hub) hub->open_crowns(); }, 66),
            _hub->make_mail_button(66),
            _hub->make_top_button(QStringLiteral("support"), QStringLiteral("Falar com o suporte"),
                                  [hub] { if (hub) hub->open_support(); }, 66),
        };
        // These names go by position in the array above, so a button inserted there shifts them.
        // Slot 0 is the rightmost: the sound button stands at x = 762 and slot 5 at 762 - 5 * 71 =
        // 407, just right of the Club plate.
        row[3]->setObjectName(QStringLiteral("CrownsTopButtonMobile"));
        row[4]->setObjectName(QStringLiteral("MailTopButtonMobile"));
        row[5]->setObjectName(QStringLiteral("SupportTopButtonMobile"));
        for (int slot = 0; slot < 6; ++slot) {
            row[slot]->setParent(_top);
            // setGeometry() does not go below a widget's minimum size, and at scale 0.5 a 66 unit
            // square must shrink to 33 px.
            row[slot]->setMinimumSize(1, 1);
            _place(row[slot], G::top_slot(slot));
            ui_kit::HudButton* b = row[slot];
            // These buttons show more than a caption, so glyph, badge, focus and the lit state are
            // in the key as well. The third number packs three flags: 1 for down, 2 for hover, 4
            // for focus.
            new PaintCache(b, [b] {
                return QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(b->glyph, b->text())
                    .arg(b->badge())
                    .arg(int(b->isDown()) + 2 * int(b->underMouse()) + 4 * int(b->hasFocus()))
                    .arg(b->isEnabled())
                    .arg(b->lit());
            });
        }
    }
    // 5: the profile card.
    _hit(_top, G::CARD, QStringLiteral("PERFIL"), [hub] {
        if (hub) hub->show_page(QStringLiteral("profile"));
    }, false)->setObjectName(QStringLiteral("RefProfileCard"));
    // 6: the portrait window (no league or Club frame on it); the Club frame goes on a holder
    // 5 units larger on every side.
    _portrait = new PortraitWindow(_top);
    _place(_portrait, G::PORTRAIT);
    _frame_holder = new QWidget(_top);
    _frame_holder->setObjectName(QStringLiteral("RefFrameHolder"));
    _frame_holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    _place(_frame_holder, G::PORTRAIT.adjusted(-5, -5, 5, 5));
    // 7: name, league, bar and title.
    _name = _text(_top, QString(), G::NAME, CREAM, false, 4, 0, false, false, nullptr);
    _name->setObjectName(QStringLiteral("RefName"));
    _league = _text(_top, QString(), G::LEAGUE, QColor(0xd8, 0xcf, 0xb4), false, 3, 0, false,
                    false, nullptr);
    _league->setObjectName(QStringLiteral("RefLeague"));
    // The property can be set after _text() because the font is chosen later, in _fit_text(), when
    // the placements are applied.
    _league->setProperty("body", true);
    _bar_fill = new Fill(QColor(0xff, 0xe6, 0x94), QColor(0xc8, 0x8a, 0x22), _top);
    _bar_fill->setObjectName(QStringLiteral("RefBarFill"));
    // Placed at the full length of the bar; _apply_placements() shortens it to the share of points
    // reached.
    _place(_bar_fill, G::BAR);
    _title = _text(_top, QString(), G::TITLE, CREAM, false, 4, 0, true, false, nullptr);
    _title->setObjectName(QStringLiteral("RefTitleLine"));
    _title->hide();
    // 8: the shield: niche, glow, plate, insignia.
    _shield_niche = new ShieldNiche(_top);
    _place(_shield_niche, G::SHIELD_NICHE);
    auto* glow = new ShieldGlow(_top);
    _shield_glow = glow;
    _place(glow, G::SHIELD.adjusted(-40, -40, 40, 40));
    auto* plate = new ui_kit::PictureNode(_top);
    plate->setObjectName(QStringLiteral("RefShieldPlate"));
    plate->setAttribute(Qt::WA_TransparentForMouseEvents);
    plate->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
    plate->load(platform::AssetLocator().path(QString::fromLatin1(SHIELD_PATH)));
    _shield = plate;
    _place(plate, G::SHIELD);
    auto* insignia = new ui_kit::PictureNode(_top);
    insignia->setObjectName(QStringLiteral("RefInsignia"));
    insignia->setAttribute(Qt::WA_TransparentForMouseEvents);
    insignia->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
    _insignia = insignia;
    _place(insignia, G::SHIELD.adjusted(-10, -6, 10, 6));
    // 9: the seven menu hotspots, each pressing the desk entry of its title.
    for (int i = 0; i < menu().size(); ++i) {
        const MenuRow& row = menu().at(i);
        const QString desk_title = QString::fromUtf8(row.desk_title);
        QPointer<QPushButton> source = _mobile ? _mobile->_source_button(desk_title) : nullptr;
        // Without a desk button there is nothing to press, so the row gets no hotspot, no live
        // text and no entry in `buttons`. The rows that follow keep their own plates, since the
        // index still counts.
        if (!source) continue;
        const QRectF r = G::MENU[std::size_t(i)];
        auto* hot = new MobileHotspot(desk_title, _top);
        hot->setObjectName(MobileHotspot::name_for(desk_title));
        hot->set_hover_glow(true);
        hot->set_glow_art(_cut(r));
        // The desk entry plays the cue itself.
        hot->set_action([source] {
            // Emitting the signal runs what is connected to the desk button even while that button
            // is disabled, when click() would do nothing.
            if (source) emit source->clicked();
        });
        // Needed for the texts below: without this pair their rectangles would not be made
        // relative to the hotspot.
        _glows.append({hot, r});
        _place(hot, r);
        const bool ranked = i == 0;
        // The rectangle is first moved to the plate's place on the painting and made relative
        // again in _apply_placements(). For the first row, 196, 28 becomes 232, 638 here and 196,
        // 28 again inside the hotspot at 36, 610.
        const QRectF title_rect =
            (row.squeeze ? G::GRID_TITLE : G::ROW_TITLE).translated(r.topLeft());
        auto* title = _text(hot, QString::fromUtf8(row.shown), title_rect,
                            ranked ? RANKED_GOLD : CREAM, row.squeeze, 4, row.squeeze ? 0 : 1,
                            row.squeeze, false, hot);
        title->setObjectName(QStringLiteral("RefTitle"));
        // Tests the first character, so the grid rows, whose subtitle is an empty string, get no
        // second label.
        if (*row.subtitle) {
            auto* sub = _text(hot, QString::fromUtf8(row.subtitle), G::ROW_SUB.translated(r.topLeft()),
                              CREAM, false, 3, 0, false, false, hot);
            sub->setObjectName(QStringLiteral("RefSubtitle"));
            sub->setProperty("body", true);
        }
        buttons.insert(desk_title, hot);
    }
}

// Makes a hotspot with a caption for each tab. "inicio" matches none of the cases, so its action
// stays empty: the player is already on this page.
void MobileHomeRef::_build_nav()
{
    QPointer<MainHub> hub = _hub;
    QPointer<MobileHome> mobile = _mobile;
    QPointer<QPushButton> friends = _mobile ? _mobile->_source_button(QStringLiteral("AMIGOS")) : nullptr;
    for (int i = 0; i < nav().size(); ++i) {
        const NavTab& tab = nav().at(i);
        const QString id = QString::fromLatin1(tab.id);
        std::function<void()> action;
        if (id == QLatin1String("amigos"))
            action = [friends] {
                if (friends) emit friends->clicked();
            };
        else if (id == QLatin1String("passe"))
            action = [hub] { MobileHome::open_pass(hub); };
        else if (id == QLatin1String("conta"))
            action = [hub] {
                if (hub) emit hub->account_requested();
            };
        else if (id == QLatin1String("mais"))
            action = [mobile] {
                if (mobile) mobile->show_page(QStringLiteral("mais"));
            };
        const QString caption = QString::fromUtf8(tab.caption);
        MobileHotspot* hot = _hit(_nav, G::tab(i), caption, action, true);
        hot->setObjectName(QStringLiteral("RefNav_") + id);
        // The friends entry plays its own cue; the others play it here.
        if (id != QLatin1String("amigos") && id != QLatin1String("inicio"))
            hot->set_after([hub] {
                if (hub) hub->play_ui_cue();
            });
        const QColor colour = i == 0   ? QColor(0xff, 0xd8, 0x5a)
                              : i == 2 ? QColor(0xf2, 0xd9, 0x96)
                                       : CREAM;
        auto* text = _text(hot, caption, G::tab_caption(i), colour, true, 3, 1, true, true, hot);
        text->setObjectName(QStringLiteral("RefNavCaption"));
        buttons.insert(caption, hot);
    }
}

// Turns a rectangle of the painting into pixels of this widget. At scale 0.5 with no side offset,
// the card at 36, 350 sized 782 x 236 lands at 18, 175 sized 391 x 118.
QRectF MobileHomeRef::to_view(const QRectF& design) const
{
    return QRectF(_x0 + design.x() * _k, design.y() * _k, design.width() * _k,
                  design.height() * _k);
}

bool MobileHomeRef::ground_shown() const
{
    return _ground && !_ground->isHidden();
}

QRectF MobileHomeRef::ground_rect() const
{
    return _ground ? QRectF(_ground->geometry()) : QRectF();
}

// Must run after setup(), as it uses the layers without testing them. `box` becomes this widget's
// geometry and `full` is given in the same coordinates. The top layer hangs from the upper edge
// and the band stands on the lower one, so a height that differs from the scaled art shows as a
// gap or an overlap between them.
void MobileHomeRef::layout(const QRectF& box, const QRectF& full)
{
    _box = box;
    _full = full;
    setGeometry(box.toAlignedRect());
    const double w = box.width();
    const double h = box.height();
    _k = scale_for(box.size());
    // Centres the art. The offset is negative when the art is wider than the box, and both sides
    // are then cut alike.
    _x0 = (w - G::DESIGN.width() * _k) / 2.0;
    // The backdrop covers the whole screen, kept in aspect.
    const QRectF f = full.translated(-box.topLeft());
    // The larger of the two ratios leaves no bare edge: a 400 x 1000 screen gives 0.468 and 0.604,
    // so 0.604 is taken and the picture is 516 px wide, with 58 px cut on each side.
    const double c = std::max(f.width() / G::DESIGN.width(), f.height() / G::NAV_TOP);
    const QSizeF cover(G::DESIGN.width() * c, G::NAV_TOP * c);
    _backdrop->setGeometry(QRectF(f.center() - QPointF(cover.width(), cover.height()) / 2.0, cover)
                               .toAlignedRect());
    _top->setGeometry(QRectF(_x0, 0, G::DESIGN.width() * _k, G::NAV_TOP * _k).toAlignedRect());
    _top_art->setGeometry(_top->rect());
    _nav_y = h - G::NAV_H * _k;
    _nav->setGeometry(QRectF(_x0, _nav_y, G::DESIGN.width() * _k, G::NAV_H * _k).toAlignedRect());
    _nav_picture->setGeometry(_nav->rect());
    const double ground_bottom = _nav_y + G::NAV_FADE * _k;
    // The strip closes the gap between the top layer and the band and reaches under the band's
    // faded rows, which are partly clear. In a 400 x 1000 box it runs from about 794 to 924 px, so
    // about 45 px of art are stretched to 130. Where the band has climbed over the top layer there
    // is no gap, and the strip is hidden. The half pixel absorbs rounding.
    const bool ground = ground_bottom > G::NAV_TOP * _k + 0.5;
    _ground->setVisible(ground);
    if (ground)
        _ground->setGeometry(QRectF(_x0, G::GROUND.top() * _k, G::DESIGN.width() * _k,
                                    ground_bottom - G::GROUND.top() * _k)
                                 .toAlignedRect());
    // The ground strip overlaps the top layer, and the band overlaps the strip, so the order is
    // set again here: the help buttons stay above the ground, and the band above both.
    _backdrop->lower();
    _top->raise();
    _ground->raise();
    for (QWidget* w : std::as_const(_help)) w->raise();
    _nav->raise();
    _apply_placements();
}

// Turns the recorded rectangles into widget geometry at the current scale. It can be run again at
// will, since it starts from the art units each time and leaves the records unchanged. Entries
// whose widget is gone are skipped.
void MobileHomeRef::_apply_placements()
{
    for (const Placed& placed : _placed) {
        if (!placed.widget) continue;
        QRectF r = placed.design;
        // `within` wins over `nav`: a tab caption is a child of its hotspot, so it is measured
        // from the hotspot's corner, not from the top of the band.
        if (placed.within) {
            // Texts inside a hotspot are placed relative to it.
            for (const auto& g : _glows)
                if (g.first == placed.within) r.translate(-g.second.topLeft());
        } else if (placed.nav) {
            r.translate(0, -G::NAV_TOP);
        }
        if (_help.contains(placed.widget.data())) r = _help_rect(r);
        QRectF px(r.x() * _k, r.y() * _k, r.width() * _k, r.height() * _k);
        if (placed.widget == _bar_fill)
            px.setWidth(G::BAR.width() * _k * _bar_fraction);
        // The capitals fill the text rectangle, so the accents of "INÍCIO" and "HISTÓRICO"
        // stand above it: the label reaches past it on both sides, still centred on it.
        if (placed.font_px > 0) px.adjust(0, -0.4 * px.height(), 0, 0.4 * px.height());
        // The help buttons are children of the view, not of the top layer, so the layer's position
        // is added to bring them in line with the art.
        if (_help.contains(placed.widget.data())) px.translate(_top->pos());
        placed.widget->setGeometry(px.toAlignedRect());
        if (placed.font_px > 0)
            if (auto* label = qobject_cast<ui_kit::OutlineLabel*>(placed.widget.data()))
                _fit_text(label, placed);
    }
}

QRectF MobileHomeRef::_help_rect(const QRectF& painted) const
{
    // On a box wider than the art the navigation climbs over the painted strip; the strip
    // then rises and thins to the room between the grid and the band, never below 40 units.
    const double nav_top = _k > 0 ? _nav_y / _k : G::NAV_TOP;
    // The band is at or below the strip's painted lower edge, so nothing is covered. Otherwise,
    // with the band at 1620 units, the strip of 66 would start at 1554, is held at 1566, and ends
    // up 54 units high.
    if (painted.bottom() <= nav_top) return painted;
    const double bottom = std::max(nav_top, G::HELP_MIN_TOP + 40);
    const double top = std::max(G::HELP_MIN_TOP, bottom - painted.height());
    return QRectF(painted.left(), top, painted.width(), bottom - top);
}

// Joins the values that tick() watches, so a change of name, league, points, avatar, title or
// frame shows without a signal. The Club state and the sound setting are not part of it: a change
// in those alone needs a call to refresh().
QString MobileHomeRef::display_key() const
{
    if (!_hub) return {};
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(_hub->player_name, league::Catalog::id_at(_hub->standing()->league()))
        .arg(_hub->standing()->lp())
        .arg(_hub->look()->avatar(), _hub->look()->choices().title, _hub->look()->choices().frame);
}

void MobileHomeRef::refresh()
{
    if (!_hub) return;
    // Stored at the start, so the next tick() compares against the state that is now being shown.
    _key = display_key();
    const auto set = [](ui_kit::OutlineLabel* label, const QString& text) {
        // The text is set only when it differs, which spares the label needless work as refresh()
        // may run often.
        if (label && label->text() != text) label->setText(text);
    };
    set(_name, _hub->player_name);  // 1
    const int lp = _hub->standing()->lp();
    const QString league_id = league::Catalog::id_at(_hub->standing()->league());
    set(_league, QStringLiteral("%1 · %2 / 100 PL")
                     .arg(league::Catalog::name_at(_hub->standing()->league()))
                     .arg(lp));  // 2
    // The clamp keeps the bar inside its groove for points outside 0 to 100. With 37 points the
    // fraction is 0.37 and the bar is about 122 of its 330 units long.
    _bar_fraction = std::clamp(lp / 100.0, 0.0, 1.0);  // 3
    // 4: the title in its own colour.
    const QString title_id = _hub->current_title();
    const QString title_text = profile::PremiumCosmetics::title_text(title_id);
    set(_title, title_text);
    const QColor title_colour = profile::PremiumCosmetics::title_color(title_id);
    _title->set_color(title_colour);
    _title->setVisible(!title_text.isEmpty());
    // 5: the portrait.
    static_cast<PortraitWindow*>(_portrait)
        ->set_picture(_hub->avatar_texture(), _hub->look()->avatar() == QLatin1String("warrior"));
    // 6: the Club frame, compact on the phone; a picture frame's hole is the portrait
    // window, 5 units in.
    _frame_holder->setProperty("art_inset", int(std::lround(5 * _k)));
    _hub->attach_club_frame(_frame_holder, false, true);
    // 7: the shield.
    const bool no_shield = league_id == QLatin1String("madeira") || league_id == QLatin1String("wood");
    // The four parts are shown or hidden together; for the lowest league, under either of its two
    // ids, the card stays plain.
    _shield->setVisible(!no_shield);
    _shield_glow->setVisible(!no_shield);
    _insignia->setVisible(!no_shield);
    _shield_niche->setVisible(!no_shield);
    if (!no_shield) {
        static_cast<ui_kit::PictureNode*>(_insignia)
            ->set_image(_badge_cut(league_id));
        static_cast<ShieldGlow*>(_shield_glow)->tint = glow_color(league_id);
        _shield_glow->update();
    }
    // 9, 10: the Club entry and the sound glyph.
    if (club_entry) club_entry->set_active(_hub->club_active());
    if (sound_button) {
        sound_button->glyph = _hub->home_sound_off() ? QStringLiteral("sound_off")
                                                     : QStringLiteral("sound_on");
        sound_button->update();
    }
    // The new texts may need another font size and the bar another length, and both are worked out
    // in the placements.
    _apply_placements();
}

void MobileHomeRef::tick(double delta)
{
    // A hidden view neither animates nor checks for changes, so the pulse goes on from where it
    // stopped once the view is shown.
    if (!isVisible()) return;
    // The shield glow: alpha 1.0 -> 0.35 -> 1.0, 1.4 s each way, sine easing.
    _glow_t = std::fmod(_glow_t + delta, 2.8);
    // Folds the 2.8 s cycle into a ramp from 0 to 1 and back. At 0.7 s t is 0.5 and the alpha
    // 0.675; at 1.4 s t is 1 and the alpha 0.35; at 2.1 s t is 0.5 again.
    const double t = _glow_t < 1.4 ? _glow_t / 1.4 : (2.8 - _glow_t) / 1.4;
    _glow_alpha = 1.0 - 0.65 * (0.5 - 0.5 * std::cos(t * M_PI));
    if (_shield_glow && _shield_glow->isVisible()) {
        static_cast<ShieldGlow*>(_shield_glow)->alpha = _glow_alpha;
        _shield_glow->update();
    }
    // Player data is compared by value on each tick while the view is visible, so whatever changes
    // it does not have to notify this class.
    if (display_key() != _key) refresh();
}

void MobileHomeRef::showEvent(QShowEvent* event)
{
    // At the first show the painting is normally still held from setup(). After a release it is
    // loaded again, and hotspots that have no glow picture get theirs cut anew.
    if (_art.isNull()) {
        _load_art();
        for (const auto& g : _glows)
            if (g.first && !g.first->has_glow_art()) g.first->set_glow_art(_cut(g.second));
    }
    QWidget::showEvent(event);
}

void MobileHomeRef::hideEvent(QHideEvent* event)
{
    // Only a real hide lets the art go (not a hidden window or parent).
    if (isHidden()) _release_art();
    QWidget::hideEvent(event);
}

}  // namespace hub
