/*
 * Paints the controls of the sign-in page: the text field, the plated buttons, the text links and
 * the divider. Each control keeps a scale `_k`, the pixels per reference unit, and lays itself out
 * in reference units. Plates and icons are drawn through a scaled painter, while captions are
 * drawn in device pixels with a font size picked by `fit_size` and then `device_px`. Plate images
 * are loaded on first use and shared. With `baked` set, a control leaves out its plate and adds
 * little more than its focus, hover or pressed look. A `Field` has no input until `setup` has run.
 */
#include "account/login_skin.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "account/login_art.h"
#include "platform/asset_locator.h"

namespace account {

namespace {

// A file that cannot be read gives a null image and no error here.
QImage load_art(const char* relative)
{
    return QImage(platform::AssetLocator().path(QString::fromLatin1(relative)));
}

// Takes alpha as a fraction from 0 to 1 and rounds it: 0.55 becomes 140.
QColor rgba(int r, int g, int b, double a)
{
    return QColor(r, g, b, int(std::lround(255.0 * a)));
}

// Moves each channel the fraction t of its way to white and keeps the alpha; t = 0 leaves the
// colour as it is.
QColor lighter(const QColor& c, double t)
{
    return QColor::fromRgbF(float(c.redF() + (1.0 - c.redF()) * t),
                            float(c.greenF() + (1.0 - c.greenF()) * t),
                            float(c.blueF() + (1.0 - c.blueF()) * t), c.alphaF());
}

// `at` is the left end of the baseline, not a top corner. The text becomes outlines so that
// callers can shift, stroke, fill and clip the letters.
QPainterPath text_path(const QFont& font, QPointF at, const QString& text)
{
    QPainterPath path;
    path.addText(at, font, text);
    return path;
}

// The width is centred on the letters' edge. Callers fill the text afterwards, which covers the
// inner half, so a width of 5 shows as a rim of about 2.5.
void stroke(QPainter& p, const QPainterPath& path, double width, const QColor& colour)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setJoinStyle(Qt::RoundJoin);
    s.setCapStyle(Qt::RoundCap);
    p.fillPath(s.createStroke(path), colour);
}

// The pixel size a text is drawn at in a scaled widget: its reference size times the scale,
// made smaller (never below 9) while rounding to whole pixels would let it outgrow its room.
double device_px(const QString& text, bool bold, double size, double k, double room_px)
{
    // Rounding can go up: size 31 at scale 0.5 gives 15.5 and so 16 pixels, which may be wider
    // than a text that fitted at 31.
    int px = std::max(9, int(std::lround(size * k)));
    // A caption kept at its floor although too wide is drawn at the floor.
    const QFont at_size = bold ? LoginArt::font_bold(size) : LoginArt::font_semi(size);
    // Measures at the reference size against the room in reference units. If the text is too wide
    // even there, shrinking is skipped and the rounded size is kept.
    if (QFontMetricsF(at_size).horizontalAdvance(text) > room_px / k) return px;
    // Goes down a pixel at a time until the text fits or 9 is reached; at 9 it may still be too
    // wide.
    while (px > 9) {
        const QFont f = bold ? LoginArt::font_bold(px) : LoginArt::font_semi(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= room_px) break;
        --px;
    }
    return px;
}

// The button state known to the application, wherever the press began.
bool left_button_down()
{
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

void make_plain_button(QPushButton* b)
{
    // A click on such a button leaves the keyboard focus where it was, for example in a text
    // field.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    // Makes Qt repaint the button when the pointer enters or leaves it.
    b->setAttribute(Qt::WA_Hover);
    // The built-in look is emptied: each skin button paints itself completely.
    b->setStyleSheet(QStringLiteral("background: transparent; border: none; color: transparent;"));
}

// The show-password button of a secret field.
class EyeButton : public QAbstractButton {
public:
    // The owner is also the Qt parent and deletes this button with itself, so the plain pointer
    // stays valid while the button is in use.
    explicit EyeButton(Field* owner) : QAbstractButton(owner), _owner(owner)
    {
        setObjectName(QStringLiteral("ShowPassword"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Mostrar senha"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double k = _owner->ref_scale();
        const QRectF r(rect());
        const double s = 40.0 * k;
        // The icon is read from the field on each paint, not stored, so whoever changes the echo
        // mode must also update this button, as `toggle_hidden` does.
        LoginArt::icon(p, _owner->text_hidden() ? QStringLiteral("eye") : QStringLiteral("eye_off"),
                       QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s),
                       QColor(0xe6, 0xdc, 0xc0));
    }

private:
    Field* _owner;
};

}  // namespace

// --- LoginSkinRef ---

ui_kit::NineSlice LoginSkinRef::nine(const QImage& image, int margin_x, int margin_y)
{
    return ui_kit::NineSlice(image, QMargins(margin_x, margin_y, margin_x, margin_y));
}

// The static is built on the first call and kept until the program ends, so the reference can be
// held. A failed load is kept as well and not tried again. The accessors below follow the same
// pattern.
const ui_kit::NineSlice& LoginSkinRef::nine_field()
{
    static const ui_kit::NineSlice style = nine(load_art(FIELD_ART), 80, 20);
    return style;
}

const ui_kit::NineSlice& LoginSkinRef::nine_button()
{
    static const ui_kit::NineSlice style = nine(load_art(BUTTON_ART), 110, 24);
    return style;
}

const ui_kit::NineSlice& LoginSkinRef::nine_google()
{
    static const ui_kit::NineSlice style = nine(load_art(GOOGLE_ART), 90, 20);
    return style;
}

const ui_kit::NineSlice& LoginSkinRef::nine_row()
{
    static const ui_kit::NineSlice style = nine(load_art(ROW_ART), 60, 10);
    return style;
}

const QImage& LoginSkinRef::divider_image()
{
    static const QImage image = load_art(DIVIDER_ART);
    return image;
}

// Paints in four layers: a shadow 3 units below, a dark brown outline, the gold letters and a thin
// highlight. The offsets and the outline width are in the painter's units and do not grow with
// `size`.
void LoginSkinRef::gold_text(QPainter& p, const QFont& font, QPointF at, const QString& text,
                             double size, bool lit)
{
    QFont f = font;
    // `size` overrides the size held in `font`. Qt refuses a pixel size of 0 or less, hence the
    // minimum of 1.
    f.setPixelSize(std::max(1, int(std::lround(size))));
    const QPainterPath path = text_path(f, at, text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path.translated(0, 3), rgba(0, 0, 0, 0.55));
    stroke(p, path, 5.0, QColor::fromRgbF(0.22f, 0.12f, 0.02f, 0.9f));
    p.fillPath(path, lit ? QColor(0xff, 0xe9, 0xb0) : QColor(0xf3, 0xd5, 0x8c));
    // The top highlight only shows above the letters' upper edges.
    p.setClipPath(path.subtracted(path.translated(0, 1)));
    p.fillPath(path.translated(0, -1), rgba(255, 250, 235, 0.35));
    p.restore();
}

// Everything is a fraction of the shorter side, so the icon stays in proportion in a rectangle
// that is not square.
void LoginSkinRef::person_icon(QPainter& p, const QRectF& rect, const QColor& colour)
{
    const double s = std::min(rect.width(), rect.height());
    const QPointF c = rect.center();
    // One thirteenth of the size, about 3.5 for a 46 unit icon, but at least 1.6 so that small
    // icons keep a visible line.
    const double w = std::max(1.6, s / 13.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(c.x(), c.y() - 0.2 * s), 0.19 * s, 0.19 * s);
    p.drawPolyline(LoginArt::_shoulders(QPointF(c.x(), c.y() + 0.36 * s), 0.38 * s, 0.3 * s));
    p.restore();
}

// Adds the kind "person" to those `LoginArt` draws; any other name is passed on, and an unknown
// one draws nothing.
void LoginSkinRef::any_icon(QPainter& p, const QString& kind, const QRectF& rect,
                            const QColor& colour)
{
    if (kind == QLatin1String("person")) person_icon(p, rect, colour);
    else LoginArt::icon(p, kind, rect, colour);
}

// Returns the largest whole size from `start` down at which the text fits `room`. `floor` is
// returned even if the text is still too wide there, and also when `start` lies below it.
int LoginSkinRef::fit_size(const QString& text, bool bold, int start, int floor, double room)
{
    int size = start;
    while (size > floor) {
        const QFont f = bold ? LoginArt::font_bold(size) : LoginArt::font_semi(size);
        if (QFontMetricsF(f).horizontalAdvance(text) <= room) break;
        --size;
    }
    return std::max(size, floor);
}

// --- Field ---

Field::Field(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

// Meant to be called once: each call creates a new input. Until then `line` has nothing to show,
// which is why the other methods test it.
void Field::setup(const QString& kind, bool is_secret)
{
    icon_kind = kind;
    secret = is_secret;
    line = new QLineEdit(this);
    line->setFrame(false);
    line->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    pal.setColor(QPalette::Text, LoginSkinRef::CREAM);
    pal.setColor(QPalette::PlaceholderText, LoginSkinRef::PLACEHOLDER);
    // 0.35 gives alpha 89, the same selection colour as in the style sheet below.
    pal.setColor(QPalette::Highlight, rgba(0xf3, 0xd5, 0x8c, 0.35));
    pal.setColor(QPalette::HighlightedText, LoginSkinRef::CREAM);
    // The input has no background of its own: the plate shows through.
    line->setStyleSheet(QStringLiteral(
        "QLineEdit { background: transparent; border: none; color: #f2e6c6;"
        " selection-background-color: rgba(243, 213, 140, 89); selection-color: #f2e6c6; }"));
    line->setPalette(pal);
    line->setAutoFillBackground(false);
    // Focus events go to the input, but the focus highlight is painted by this widget, so it has
    // to watch for them.
    line->installEventFilter(this);
    if (secret) {
        line->setEchoMode(QLineEdit::Password);
        eye = new EyeButton(this);
        connect(eye, &QAbstractButton::clicked, this, &Field::toggle_hidden);
    }
    // Runs last because it positions both the input and the eye button made above.
    _place();
}

bool Field::text_hidden() const
{
    // The echo mode is the single record of whether the text is hidden; there is no separate flag
    // to keep in step.
    return line && line->echoMode() == QLineEdit::Password;
}

void Field::toggle_hidden()
{
    if (!line || !secret) return;
    const bool hide = !text_hidden();
    line->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
    if (eye) {
        // The tooltip names what the next click will do, not the present state.
        eye->setToolTip(hide ? QStringLiteral("Mostrar senha") : QStringLiteral("Ocultar senha"));
        eye->update();
    }
}

void Field::set_ref_scale(double k)
{
    // A zero or negative scale becomes 1, since sizes are divided by it.
    k = k > 0 ? k : 1.0;
    if (k == _k) return;
    _k = k;
    _place();
    update();
}

void Field::resizeEvent(QResizeEvent*)
{
    _place();
}

void Field::_place()
{
    // A resize can arrive before `setup` has created the input.
    if (!line) return;
    const double w = width() / _k, h = height() / _k;
    // A secret field keeps 120 free on the right: the eye button is 72 wide and ends 24 from the
    // edge, which leaves 24 between it and the text. At a width of 738 the input gets 738 - 134 -
    // 120 = 484.
    const double right = secret ? 120.0 : 60.0;
    // The 134 on the left clears the icon, which ends at 106. The minimum of 1 keeps the size
    // positive when the field is very small.
    line->setGeometry(QRectF(134.0 * _k, 22.0 * _k, std::max(1.0, w - 134.0 - right) * _k,
                             std::max(1.0, h - 44.0) * _k)
                          .toAlignedRect());
    // Typed text (an e-mail above all) shows as typed: the title face has only capitals, so
    // the field uses the body face, whose lower case reads as lower case.
    QFont f = LoginArt::font_typed((big ? 38.0 : 32.0) * _k);
    // The font size contains the scale, so it is set again here on each change of scale. A change
    // of `big` takes effect at the next placement.
    line->setFont(f);
    if (eye)
        eye->setGeometry(
            QRectF((w - 72.0 - 24.0) * _k, (h - 72.0) / 2.0 * _k, 72.0 * _k, 72.0 * _k)
                .toAlignedRect());
}

bool Field::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == line && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // The event is passed on, so the input still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void Field::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(_k, _k);
    const QRectF r(0, 0, width() / _k, height() / _k);
    // With `baked`, both the plate and the icon are left out; the focus highlight below is still
    // drawn.
    if (!baked) {
        LoginSkinRef::nine_field().draw(p, r);
        LoginArt::icon(p, icon_kind, QRectF(50, 32, 56, 56), LoginSkinRef::GOLD);
    }
    if (line && line->hasFocus()) {
        const QRectF in = r.adjusted(18, 10, -18, -10);
        p.setBrush(rgba(255, 214, 140, 0.07));
        p.setPen(QPen(rgba(255, 200, 120, 0.35), 2.0));
        p.drawRoundedRect(in, 14, 14);
    }
}

// --- TextBand ---

TextBand::TextBand(QWidget* parent) : QWidget(parent)
{
    // `SkinButton` lays its bands over its whole surface, so a band that took mouse events would
    // block hover and clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TextBand::set_band(const QFont& font, QPointF baseline, const QString& text,
                        const QColor& colour, double clip_bottom)
{
    // `SkinButton` calls this while it is painting. A see-through child has its parent repainted
    // beneath it, so an update without a change would keep the two repainting each other.
    if (font == _font && baseline == _baseline && text == _text && colour == _colour &&
        clip_bottom == _clip_bottom)
        return;
    _font = font;
    _baseline = baseline;
    _text = text;
    _colour = colour;
    _clip_bottom = clip_bottom;
    update();
}

void TextBand::paintEvent(QPaintEvent*)
{
    if (_text.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // `_clip_bottom` is measured from the widget's top, and the text shows above that line.
    p.setClipRect(QRectF(0, 0, width(), _clip_bottom));
    p.fillPath(text_path(_font, _baseline, _text), _colour);
}

// --- SkinButton ---

SkinButton::SkinButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    make_plain_button(this);
}

// The plate's image, or a null image when `baked` is set and the button draws none.
QImage SkinButton::plate_texture() const
{
    if (baked) return {};
    return primary ? LoginSkinRef::nine_button().image() : LoginSkinRef::nine_google().image();
}

void SkinButton::set_ref_scale(double k)
{
    k = k > 0 ? k : 1.0;
    if (k == _k) return;
    _k = k;
    update();
}

QSizeF SkinButton::_ref_size() const
{
    return QSizeF(width() / _k, height() / _k);
}

// The caption size in reference units, not pixels; `_paint_caption` turns it into pixels.
int SkinButton::caption_size() const
{
    const QSizeF r = _ref_size();
    double room = r.width() - side;
    // The icon is a square of half the button's height, so a button 104 high gives up 52 plus the
    // gap.
    if (LoginArt::has_icon(icon_kind)) room -= r.height() / 2.0 + ICON_GAP;
    return LoginSkinRef::fit_size(text(), true, font_size, FLOOR, room);
}

void SkinButton::tick(double delta)
{
    // Without `glow` the time stands still and no repaint is asked for.
    if (!glow) return;
    _glow_t += delta;
    update();
}

double SkinButton::glow_opacity() const
{
    // Swings between 0.12 and 0.48, once in about 2 seconds (2π / 3.2).
    return 0.3 + 0.18 * std::sin(3.2 * _glow_t);
}

bool SkinButton::pressed_look() const
{
    // Also true while the left button is held over the widget without `isDown` being set, for
    // example after a press that began elsewhere.
    return isDown() || (underMouse() && left_button_down());
}

void SkinButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    update();
}

void SkinButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    update();
}

// Works in three passes: glow and plate in reference units, the caption in device pixels, then the
// state shade in reference units. A widget takes one active painter at a time, so each one ends
// before the next begins.
void SkinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(_k, _k);
    const QRectF r(QPointF(0, 0), _ref_size());
    if (glow) _paint_glow(p, r);
    if (!baked) _paint_plate(p, r);
    p.end();
    if (!baked) {
        QPainter q(this);
        q.setRenderHint(QPainter::Antialiasing);
        _paint_caption(q, r);
    } else {
        // Bands are child widgets and would go on showing from an earlier paint, so they must be
        // hidden explicitly.
        if (_band_mid) _band_mid->hide();
        if (_band_top) _band_top->hide();
    }
    QPainter s(this);
    s.setRenderHint(QPainter::Antialiasing);
    s.scale(_k, _k);
    _paint_state(s, r);
}

void SkinButton::_paint_glow(QPainter& p, const QRectF& r) const
{
    const double h = r.height();
    const QRectF core = r.adjusted(h * 0.1, h * 0.1, -h * 0.1, -h * 0.1);
    const double halo = h * 0.16, radius = h * 0.22;
    // The clamp keeps the opacity valid for the colour built from it.
    const double a = std::clamp(glow_opacity(), 0.0, 1.0);
    p.save();
    p.setPen(Qt::NoPen);
    // A soft halo: rings fading outwards.
    const int steps = 8;
    // From the largest ring to the smallest. Each ring is stronger than the one outside it, from
    // about 0.04 to 0.30 of the opacity, and they overlap, so the light gathers at the core.
    for (int i = steps; i >= 1; --i) {
        const double g = halo * i / steps;
        p.setBrush(QColor::fromRgbF(1.0f, 0.8f, 0.3f, float(a * (1.0 - double(i) / (steps + 1)) / 3.0)));
        p.drawRoundedRect(core.adjusted(-g, -g, g, g), radius + g, radius + g);
    }
    p.restore();
}

void SkinButton::_paint_plate(QPainter& p, const QRectF& r) const
{
    (primary ? LoginSkinRef::nine_button() : LoginSkinRef::nine_google()).draw(p, r);
    // The veil covers the middle 52 % of the width and 46 % of the height, behind the caption.
    if (veil) {
        const QRectF v(r.center().x() - r.width() * 0.26, r.center().y() - r.height() * 0.23,
                       r.width() * 0.52, r.height() * 0.46);
        p.save();
        p.setPen(Qt::NoPen);
        // The four dark layers grow 4 units down but 2 up per step, so together they look like a
        // shadow falling downwards. The blue veil then goes on top.
        for (int i = 4; i >= 1; --i)
            p.setBrush(QColor(0, 0, 0, 18)), p.drawRoundedRect(v.adjusted(-i * 3, -i * 2, i * 3, i * 4),
                                                               v.height() * 0.4, v.height() * 0.4);
        p.setBrush(QColor(22, 52, 122, 150));
        p.drawRoundedRect(v, v.height() * 0.4, v.height() * 0.4);
        p.restore();
    }
}

// Not const, because the first caption in the `entrar_style` creates the two bands.
void SkinButton::_paint_caption(QPainter& p, const QRectF& r)
{
    // Text in device pixels: the reference layout times the scale.
    const int size = caption_size();
    // The same room as in `caption_size`; the two must change together, or the chosen size and the
    // pixel fit would disagree.
    double room = r.width() - side;
    if (LoginArt::has_icon(icon_kind)) room -= r.height() / 2.0 + ICON_GAP;
    // At least 1 unit of room is passed on, so a very narrow button does not yield zero or a
    // negative width.
    const QFont font = LoginArt::font_bold(device_px(text(), true, size, _k, std::max(room, 1.0) * _k));
    const QFontMetricsF fm(font);
    const double text_w = fm.horizontalAdvance(text());
    const bool has_icon = LoginArt::has_icon(icon_kind);
    const double box = r.height() / 2.0 * _k;
    // Icon, gap and text are centred as one group.
    const double total = text_w + (has_icon ? box + ICON_GAP * _k : 0.0);
    double x = (r.width() * _k - total) / 2.0;
    // Capitals are taken as 0.72 of the ascent, so half of that below the middle centres them.
    // With an ascent of 50 the baseline is 18 below the middle and the letters reach 18 above it.
    const double baseline = r.height() / 2.0 * _k + 0.36 * fm.ascent();
    if (has_icon) {
        const QRectF ib(x, (r.height() * _k - box) / 2.0, box, box);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, int(255 * 0.97)));
        p.drawEllipse(ib.center(), 0.52 * box, 0.52 * box);
        const double in = box * 0.14;
        LoginArt::icon(p, icon_kind, ib.adjusted(in, in, -in, -in), Qt::white);
        x += box + ICON_GAP * _k;
    }
    const bool hovered = underMouse() && isEnabled();
    const QPointF at(x, baseline);
    // Plain captions need no bands, so any left from the other style are hidden.
    if (!entrar_style) {
        LoginSkinRef::gold_text(p, font, at, text(), font.pixelSize(), hovered);
        if (_band_mid) _band_mid->hide();
        if (_band_top) _band_top->hide();
        return;
    }
    const QPainterPath path = text_path(font, at, text());
    // This style builds its gradient in steps: shadow, outline and a dark gold base here, then two
    // lighter copies of the text in the bands, each cut off at a different height.
    p.fillPath(path.translated(0, 4 * _k), rgba(0, 0, 0, 0.6));
    stroke(p, path, 6.0 * _k, QColor(58, 30, 6, 235));
    p.fillPath(path, hovered ? QColor(226, 182, 96) : QColor(206, 158, 72));
    // Made once and reused by later paints; the button is their parent and deletes them.
    if (!_band_mid) {
        _band_mid = new TextBand(this);
        _band_top = new TextBand(this);
    }
    const double cap = 0.72 * fm.ascent();
    const double cap_top = baseline - cap;
    const double lift = hovered ? 0.08 : 0.0;
    // The bands cover the button exactly, so `at` and the clip heights mean the same in their
    // coordinates.
    _band_mid->setGeometry(rect());
    _band_top->setGeometry(rect());
    // Measured down from the top of the capitals, the top band ends at 34 % and this one at 62 %,
    // and the base colour shows below. For capitals 36 pixels high the cuts lie about 12 and 22
    // pixels down.
    _band_mid->set_band(font, at, text(), lighter(QColor(241, 196, 104), lift), cap_top + cap * 0.62);
    // Created after the middle band, so it is stacked above it and wins where the two overlap.
    _band_top->set_band(font, at, text(), lighter(QColor(250, 226, 136), lift), cap_top + cap * 0.34);
    _band_mid->show();
    _band_top->show();
}

void SkinButton::_paint_state(QPainter& p, const QRectF& r) const
{
    // The pressed and hover shades are kept inside the plate's border, while the disabled shade
    // below covers the whole button.
    const QRectF inner = primary ? r.adjusted(56, 14, -56, -14) : r.adjusted(50, 10, -50, -10);
    const double radius = inner.height() * 0.3;
    p.setPen(Qt::NoPen);
    // One state at most is shown: disabled goes before pressed, and pressed before hover.
    if (!isEnabled()) {
        p.setBrush(rgba(8, 14, 30, 0.45));
        p.drawRoundedRect(r, radius, radius);
    } else if (pressed_look()) {
        p.setBrush(rgba(0, 0, 0, 0.22));
        p.drawRoundedRect(inner, radius, radius);
    } else if (underMouse()) {
        p.setBrush(rgba(255, 244, 225, 0.10));
        p.drawRoundedRect(inner, radius, radius);
    }
}

// --- SkinLink ---

SkinLink::SkinLink(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    make_plain_button(this);
}

void SkinLink::set_ref_scale(double k)
{
    k = k > 0 ? k : 1.0;
    if (k == _k) return;
    _k = k;
    update();
}

// A row keeps 190 free, of which 125 lie before the text, so a width of 550 leaves 360.
// `paintEvent` uses the same two amounts for its room.
int SkinLink::text_size() const
{
    const double w = width() / _k;
    if (small) return LoginSkinRef::fit_size(text(), false, 30, SMALL_FLOOR, w - 12.0);
    // A positive `fixed_fs` replaces the starting size of 33, but the text is still made smaller
    // when it does not fit.
    return LoginSkinRef::fit_size(text(), false, fixed_fs > 0 ? fixed_fs : 33, ROW_FLOOR, w - 190.0);
}

void SkinLink::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    update();
}

void SkinLink::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    update();
}

void SkinLink::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool hovered = underMouse();
    const QRectF r(0, 0, width() / _k, height() / _k);
    // Text is drawn at the device's pixels: sizes and places times the scale.
    const double room = (small ? r.width() - 12.0 : r.width() - 190.0) * _k;
    const QFont font = LoginArt::font_semi(device_px(text(), false, text_size(), _k, std::max(room, 1.0)));
    const QFontMetricsF fm(font);
    // A small link is centred text with no plate or icon; what follows this branch is for rows.
    if (small) {
        if (hovered) p.fillRect(rect(), rgba(255, 246, 220, 0.06));
        const double tw = fm.horizontalAdvance(text());
        const QPointF at((width() - tw) / 2.0, height() / 2.0 + 0.36 * fm.ascent());
        const QPainterPath path = text_path(font, at, text());
        // Three faint strokes from wide to narrow overlap, so the glow is strongest next to the
        // letters.
        if (halo)
            for (double w : {14.0, 9.0, 5.0}) stroke(p, path, w * _k, rgba(0xf3, 0xd5, 0x8c, 0.10));
        // The outline never gets thinner than 2 pixels, so it remains visible at small scales.
        stroke(p, path, std::max(2.0, 3.0 * _k), rgba(20, 10, 2, 0.85));
        p.fillPath(path, hovered ? QColor(0xff, 0xf0, 0xc8) : LoginSkinRef::CREAM);
        return;
    }
    // The scale applies to the plate, the hover tint and the icon. It is undone before the text,
    // whose font size already contains it.
    p.save();
    p.scale(_k, _k);
    if (!baked) LoginSkinRef::nine_row().draw(p, r);
    if (hovered) p.fillRect(r.adjusted(40, 8, -40, -8), rgba(255, 246, 220, 0.06));
    const QColor ic = hovered ? QColor(0xff, 0xe9, 0xb0) : LoginSkinRef::GOLD;
    LoginSkinRef::any_icon(p, icon_kind, QRectF(50, (r.height() - 46) / 2.0, 46, 46), ic);
    p.restore();
    // The text starts at 125, clear of the icon that ends at 96. Its capitals are centred on a
    // line fixed at 31 units from the top, whatever the row's height.
    const QPointF at(125.0 * _k, 31.0 * _k + 0.36 * fm.ascent());
    const QPainterPath path = text_path(font, at, text());
    stroke(p, path, std::max(2.0, 3.0 * _k), rgba(20, 10, 2, 0.8));
    p.fillPath(path, hovered ? QColor(0xff, 0xf6, 0xde) : LoginSkinRef::CREAM);
}

// --- Divider ---

Divider::Divider(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Divider::set_ref_scale(double k)
{
    k = k > 0 ? k : 1.0;
    if (k == _k) return;
    _k = k;
    update();
}

void Divider::paintEvent(QPaintEvent*)
{
    const QImage& image = LoginSkinRef::divider_image();
    // A missing image leaves the divider empty.
    if (image.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(_k, _k);
    const QRectF r(0, 0, width() / _k, height() / _k);
    QSizeF s = image.size();
    // Shrinks in proportion and does not enlarge: an image 800 by 40 in a width of 600 is drawn at
    // 600 by 30, while a narrower one keeps its size and is centred.
    if (s.width() > r.width()) s *= r.width() / s.width();
    p.drawImage(QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(),
                       s.height()),
                image);
}

}  // namespace account
