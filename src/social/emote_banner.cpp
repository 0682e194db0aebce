/*
 * Draws an emote banner: a picture, a phrase in one or two outlined lines and, when an emote id is
 * given, an animated icon. The measuring happens once, in make: fit chooses the lines and font
 * size through split and best_size, then the baselines and the icon are placed. Later calls change
 * only opacity, scale and the icon's clock. Opacity and scale must reach both the banner's own
 * paintEvent and the icon, which draws itself. The scaled picture comes from a cache that the
 * banners share.
 */
#include "social/emote_banner.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "cosmetics/theme_catalog.h"
#include "emote/emote_fx.h"
#include "platform/fonts.h"
#include "ui_kit/outlined_text.h"

namespace social {

namespace {

// Measuring and drawing both take their font from here; a different font in one of them would
// break the fit and the centring.
QFont phrase_font(int px)
{
    return platform::Fonts::title_font(px, QFont::Bold);
}

ui_kit::TextLook phrase_look(const EmoteBanner::Fit& fit)
{
    ui_kit::TextLook look;
    look.font = phrase_font(fit.px);
    // GOLD has no alpha byte; fromRgb ignores alpha and gives an opaque colour, where fromRgba
    // would give a fully transparent one.
    look.fill = QColor::fromRgb(EmoteBanner::GOLD);
    look.outline = QColor::fromRgbF(0.08f, 0.04f, 0.0f, 0.9f);
    // A pen of 2o reaches o past the letters, the margin the room leaves on each side.
    look.outline_px = 2.0 * fit.outline;
    return look;
}

// The banner's picture scaled to `px` pixels. The picture stays loaded and its last few
// sizes are kept: banners come and go all match long, at the same heights.
QImage scaled_art(QSize px)
{
    static std::shared_ptr<const QImage> held;
    static QHash<QString, QImage> sizes;
    held = cosmetics::ThemeCatalog::texture(QString::fromLatin1(EmoteBanner::ART_PATH));
    if (!held || held->isNull()) return {};
    // The picture's cacheKey is part of the key, so sizes made from an earlier picture are not
    // returned for a newly loaded one.
    const QString key = QStringLiteral("%1:%2x%3").arg(held->cacheKey()).arg(px.width()).arg(px.height());
    if (const auto it = sizes.constFind(key); it != sizes.constEnd()) return *it;
    // With six sizes held, a new one empties the cache first, so it never holds more than six.
    if (sizes.size() >= 6) sizes.clear();
    const QImage scaled = held->scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    sizes.insert(key, scaled);
    return scaled;
}

}  // namespace

EmoteBanner::EmoteBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QStringList EmoteBanner::split(const QString& text)
{
    // For "ABC D EF" the length is 8 and the middle 4; the blanks at 3 and 5 tie, so the cut gives
    // "ABC" and "D EF".
    const qsizetype middle = text.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char(' ')) continue;
        // Strictly nearer only, so the earlier blank keeps a tie.
        if (best < 0 || std::abs(i - middle) < std::abs(best - middle)) best = i;
    }
    if (best < 0) return {};
    return {text.left(best), text.mid(best + 1)};
}

double EmoteBanner::line_height(int px, int lines)
{
    const double h = QFontMetricsF(phrase_font(px)).height();
    return lines == 2 ? h * 0.92 : h;
}

int EmoteBanner::best_size(const QStringList& lines, const QSizeF& room, int largest)
{
    if (lines.isEmpty()) return 0;
    // MIN_PX itself is never measured: it is the answer once each larger size has failed, so the
    // text may still overflow the room there.
    for (int px = std::max(largest, MIN_PX); px > MIN_PX; --px) {
        const QFontMetricsF fm(phrase_font(px));
        double widest = 0;
        for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
        // The 0.92 must match line_height, which make uses to lay out the block measured here.
        const double block = fm.height() * lines.size() * (lines.size() == 2 ? 0.92 : 1.0);
        if (widest <= room.width() && block <= room.height()) return px;
    }
    return MIN_PX;
}

EmoteBanner::Fit EmoteBanner::fit(const QString& phrase, double height)
{
    // At height 104, u is 0.5: the outline is 2, the room 168 by 50 and the largest size 31.
    const double u = height / DESIGN_H;
    const QString text = phrase.toUpper();
    Fit f;
    f.outline = std::max(1, int(std::lround(4 * u)));
    const QSizeF room(PLATE.width() * u - 2.0 * f.outline, PLATE.height() * u);
    const int largest = std::max(MIN_PX, int(std::floor(62 * u)));
    const int one = best_size({text}, room, largest);
    const QStringList halves = split(text);
    const int two = halves.isEmpty() ? 0 : best_size(halves, room, largest);
    // One line is preferred unless two lines gain clearly: at 12 for one line, two need 19 or
    // more, since 18 is exactly 1.5 times. Below 10 a gain of one pixel is enough, so 9 against 10
    // splits.
    if (two > 0 && (two > 1.5 * one || (one < 10 && two > one))) {
        f.lines = halves;
        f.px = two;
    } else {
        f.lines = {text};
        f.px = one;
    }
    return f;
}

EmoteBanner* EmoteBanner::make(const QString& phrase, const QString& emote_id, double height,
                               QWidget* parent)
{
    auto* b = new EmoteBanner(parent);
    b->_u = std::max(height, 1.0) / DESIGN_H;
    const double u = b->_u;
    b->_phrase = phrase.toUpper();
    b->_emote_id = emote_id;
    b->_fit = fit(phrase, height);
    // The size is set before the icon is placed, because _place_icon takes its pivot from
    // height().
    b->setFixedSize(int(std::lround(DESIGN_W * u)), int(std::lround(DESIGN_H * u)));

    // The block is centred on the plate; each line on its middle, whole units.
    const QFontMetricsF fm(phrase_font(b->_fit.px));
    const int count = int(b->_fit.lines.size());
    const double fh = fm.height();
    const double lh = line_height(b->_fit.px, count);
    const QPointF centre = (PLATE.center()) * u;
    const double top = centre.y() - lh * count / 2.0;
    for (int i = 0; i < count; ++i) {
        const double w = fm.horizontalAdvance(b->_fit.lines.at(i));
        // Two lines share a tightened height, and the cut is taken equally above and below: with a
        // font height of 50 the line height is 46, so each baseline moves up by 2.
        b->_origins.append(QPointF(std::round(centre.x() - w / 2.0),
                                   std::round(top + lh * i + fm.ascent() - (fh - lh) / 2.0)));
    }

    if (!emote_id.isEmpty()) {
        b->_icon_side = std::max(1, int(std::lround(ICON_SCALE * MEDAL_RADIUS * u)));
        b->_icon = emote::EmoteFx::make(emote_id, b->_icon_side, b);
        b->_place_icon();
    }
    return b;
}

void EmoteBanner::bind_clock(platform::FrameClock* clock)
{
    if (_icon) _icon->bind_clock(clock);
}

void EmoteBanner::set_opacity(double opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == _opacity) return;
    _opacity = opacity;
    if (_icon) {
        // The painter opacity set in paintEvent does not reach the icon, so it is handed the same
        // value to fade together with the plate.
        _icon->opacity = opacity;
        _icon->update();
    }
    update();
}

void EmoteBanner::set_scale(double scale)
{
    scale = std::max(scale, 0.0);
    if (scale == _scale) return;
    _scale = scale;
    _place_icon();
    update();
}

// The icon keeps its size (its art is drawn once); under a scale it moves with the medal and
// draws itself smaller.
void EmoteBanner::_place_icon()
{
    if (!_icon) return;
    const QPointF pivot(0, height() / 2.0);
    // This repeats paintEvent's scaling about the left middle and must stay in step with it. At
    // height 208 and scale 0.5 the pivot is (0, 104), so the medal's centre moves from (129, 119)
    // to (64.5, 111.5).
    const QPointF c = pivot + (MEDAL_CENTRE * _u - pivot) * _scale;
    _icon->zoom = _scale;
    _icon->move(int(std::lround(c.x() - _icon_side / 2.0)), int(std::lround(c.y() - _icon_side / 2.0)));
    _icon->update();
}

void EmoteBanner::_draw(QPainter& p)
{
    const QSize px(p.device()->width(), p.device()->height());
    const QImage art = scaled_art(px);
    if (!art.isNull()) p.drawImage(QRectF(QPointF(0, 0), QSizeF(size())), art);
    const ui_kit::TextLook look = phrase_look(_fit);
    for (int i = 0; i < _fit.lines.size(); ++i) ui_kit::OutlinedText::draw(p, _origins.at(i), _fit.lines.at(i), look);
}

void EmoteBanner::paintEvent(QPaintEvent*)
{
    if (_opacity <= 0 || _scale <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, _scale != 1.0);
    p.setOpacity(_opacity);
    if (_scale != 1.0) {
        p.translate(0, height() / 2.0);
        p.scale(_scale, _scale);
        p.translate(0, -height() / 2.0);
    }
    // Lines, baselines and look stay as make set them, so opacity and scale are put on the painter
    // outside the kept drawing and need no new one.
    _kept.paint(p, size(), QString(), [this](QPainter& q) { _draw(q); });
}

}  // namespace social
