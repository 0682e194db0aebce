/*
 * Draws an animated emote icon: a still picture rendered once, then moved by a pose computed from
 * the elapsed time. make looks up the emote's art and motion and renders the picture; the bound
 * clock drives advance, which adds time and asks for a repaint; paintEvent applies the pose, zoom,
 * opacity and shade. Rendering happens again when the drawn size or pixel ratio is found changed
 * on a resize.
 */
#include "emote/emote_fx.h"

#include <QHash>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "cosmetics/theme_catalog.h"
#include "monetization/premium_icons.h"
#include "platform/frame_clock.h"

namespace emote {

namespace {

constexpr double PI = std::numbers::pi;

// The piece pictures stay loaded once used: icons come and go all match long (banners,
// pickers), and the shared texture cache lets a picture go with its last user.
std::shared_ptr<const QImage> piece_art(const QString& path)
{
    static QHash<QString, std::shared_ptr<const QImage>> held;
    // The catalog is asked on every call and its answer replaces the held one, so a failed load is
    // not kept as final.
    auto texture = cosmetics::ThemeCatalog::texture(path);
    held.insert(path, texture);
    return texture;
}

// std::fmod keeps the sign of `t`, so negative times are lifted into the period: wrap(-0.2, 0.9)
// gives 0.7.
double wrap(double t, double period)
{
    const double m = std::fmod(t, period);
    return m < 0 ? m + period : m;
}

}  // namespace

// Art starting with "glyph:" goes to the icon painter, and other names complete the piece
// picture's path. The motion must be a word pose() tests for; "pulse" is its final branch, which
// also catches unknown words.
const EmoteFx::Fx EmoteFx::FX[25] = {
    {u"emote_ola", u"peao_branco", u"wave"},
    {u"emote_boa_jogada", u"cavalo_branco", u"jump"},
    {u"emote_obrigado", u"glyph:heart", u"pulse"},
    {u"emote_boa_partida", u"glyph:trophy", u"bounce"},
    {u"emote_uau", u"glyph:gem", u"spin"},
    {u"emote_pensando", u"glyph:hourglass", u"flip"},
    {u"emote_sorte", u"glyph:star", u"spin"},
    {u"emote_calma", u"glyph:shield", u"shake"},
    {u"emote_mate_vem", u"rei_branco", u"shake"},
    {u"emote_lenda", u"glyph:trophy", u"bounce"},
    {u"emote_rei_chegou", u"glyph:crown", u"spin"},
    {u"emote_respeito", u"rei_branco", u"bow"},
    {u"emote_boa_sorte", u"glyph:star", u"spin"},
    {u"emote_parabens", u"glyph:crown", u"bounce"},
    {u"emote_revanche", u"glyph:sword", u"shake"},
    {u"emote_quase", u"glyph:target", u"pulse"},
    {u"emote_ops", u"peao_branco", u"shake"},
    {u"emote_merecido", u"glyph:seal", u"pulse"},
    {u"emote_que_jogada", u"dama_branca", u"jump"},
    {u"emote_eu_vi", u"glyph:magnifier", u"shake"},
    {u"emote_vamos", u"torre_branca", u"bounce"},
    {u"emote_xeque", u"rei_branco", u"shake"},
    {u"emote_interessante", u"bispo_branco", u"bow"},
    {u"emote_doeu", u"glyph:hammer", u"shake"},
    {u"emote_de_novo", u"glyph:heart", u"bounce"},
};

EmoteFx::Fx EmoteFx::fx_of(QStringView id)
{
    for (const Fx& fx : FX)
        if (fx.id == id) return fx;
    // The fallback's id views the caller's string, so it must not outlive it.
    return {id, u"glyph:star", u"pulse"};
}

EmoteFx::EmoteFx(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

EmoteFx* EmoteFx::make(const QString& id, int side, QWidget* parent)
{
    auto* fx = new EmoteFx(parent);
    const Fx entry = fx_of(id);
    fx->emote_id = id;
    fx->motion = entry.motion.toString();
    fx->_art_name = entry.art.toString();
    fx->setFixedSize(side, side);
    // Rendered here because Qt holds back the resize event of a widget that is not shown yet.
    fx->_render_art();
    return fx;
}

// Works out the pose from time alone, with no stored state. `s` scales the vertical moves, and
// turns are in radians.
Pose EmoteFx::pose(QStringView motion, double t, double s)
{
    Pose p;
    if (motion == u"jump") {
        // Halfway through, at t = 0.45, the icon is 0.32 * s up and upright. The last 8 % of the
        // cycle squashes it, as if landing.
        const double k = wrap(t, 0.9) / 0.9;
        p.dy = -std::sin(PI * k) * 0.32 * s;
        p.turn = std::sin(2 * PI * k) * 0.25;
        if (k > 0.92) {
            p.sx = 1.08;
            p.sy = 0.9;
        }
    } else if (motion == u"spin") {
        const double c = std::cos(4 * t);
        // The width follows a cosine, and its negative half mirrors the picture. Near zero it is
        // held at 0.06 so the icon never vanishes edge on.
        p.sx = std::abs(c) < 0.06 ? 0.06 : c;
    } else if (motion == u"flip") {
        // Rests for 0.9, then makes a half turn over 0.5: t = 1.15 gives a quarter turn.
        p.turn = std::clamp((wrap(t, 1.4) - 0.9) / 0.5, 0.0, 1.0) * PI;
    } else if (motion == u"bounce") {
        p.dy = -std::abs(std::sin(5 * t)) * 0.18 * s;
    } else if (motion == u"shake") {
        // The second sine swells the fast shake between 0.2 and 1 times its full 0.12.
        p.turn = std::sin(30 * t) * 0.12 * (0.6 + 0.4 * std::sin(3 * t));
    } else if (motion == u"wave") {
        p.turn = std::sin(7 * t) * 0.32;
    } else if (motion == u"bow") {
        p.turn = std::sin(PI * wrap(t, 1.6) / 1.6) * 0.45;
    } else {
        const double k = 1 + 0.14 * std::sin(7 * t);
        p.sx = k;
        p.sy = k;
    }
    return p;
}

// Returns true only when time moved on. While paused or out of sight the elapsed time stands
// still, so the motion resumes where it stopped.
bool EmoteFx::advance(double delta)
{
    // Shown but clipped away (scrolled out of a gallery, under a parent's edge) counts as off
    // screen too.
    if (!playing || !isVisible() || delta <= 0 || visibleRegion().isEmpty()) return false;
    elapsed += delta;
    update();
    return true;
}

void EmoteFx::bind_clock(platform::FrameClock* clock)
{
    // The old clock is released first; otherwise two clocks would both advance the icon. Passing
    // null just unbinds.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &EmoteFx::advance);
}

void EmoteFx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (_drawn_side != std::min(width(), height()) || _drawn_dpr != devicePixelRatioF()) _render_art();
}

// The art is painted once per size into a square of the icon's side, so a frame only
// transforms one image.
void EmoteFx::_render_art()
{
    const int side = std::max(1, std::min(width(), height()));
    const qreal dpr = devicePixelRatioF();
    _drawn_side = std::min(width(), height());
    _drawn_dpr = dpr;
    // The image has physical pixels but is painted in logical units: a side of 48 at ratio 2 makes
    // 96 x 96 pixels, still drawn as 48.
    QImage img(QSize(side, side) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    bool drawn = true;
    if (_art_name.startsWith(QLatin1String("glyph:"))) {
        p.setRenderHint(QPainter::Antialiasing);
        // Leaves a clear border of 7 % on each side; the pieces below keep at least 5 %.
        // paintEvent relies on it for soft edges.
        const double g = 0.86 * side;
        const QRectF box((side - g) / 2, (side - g) / 2, g, g);
        monetization::PremiumIcons::icon(p, QStringView(_art_name).mid(6), box,
                                         QColor::fromRgb(GLYPH_COLOUR));
    } else {
        const auto piece = piece_art(QString::fromLatin1(PIECE_ART).arg(_art_name));
        if (piece && !piece->isNull()) {
            const double room = 0.9 * side;
            const QSizeF fitted = QSizeF(piece->size()).scaled(room, room, Qt::KeepAspectRatio);
            p.drawImage(QRectF((side - fitted.width()) / 2, (side - fitted.height()) / 2,
                               fitted.width(), fitted.height()),
                        *piece);
        } else {
            drawn = false;
        }
    }
    p.end();
    // Without a picture the art is null and paintEvent draws nothing. The darkened copy is dropped
    // because it came from the previous art.
    _art = drawn ? img : QImage();
    _dimmed = QImage();
    update();
}

void EmoteFx::paintEvent(QPaintEvent*)
{
    if (_art.isNull() || opacity <= 0 || zoom <= 0) return;
    QPainter p(this);
    // Smooth sampling only: the art has a clear border, so the square's own edges never show,
    // and an antialiased transformed copy costs a hundred times more.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const Pose pose = current_pose();
    const double side = std::min(width(), height());
    p.setOpacity(std::clamp(opacity, 0.0, 1.0));
    // The painter applies these to the picture in reverse: stretch, turn, shift, then zoom about
    // the widget's centre. The zoom therefore enlarges the jump's height as well.
    p.translate(width() / 2.0, height() / 2.0);
    if (zoom != 1.0) p.scale(zoom, zoom);
    p.translate(pose.dx, pose.dy);
    p.rotate(pose.turn * 180.0 / PI);
    p.scale(pose.sx, pose.sy);
    const QRectF target(-side / 2, -side / 2, side, side);
    if (shade >= 1.0) {
        p.drawImage(target, _art);
        return;
    }
    // The darkened copy is kept until the shade or the art changes, so ordinary frames skip this
    // work. A shade of 0.7 lays black at 0.3 opacity over the art.
    if (_dimmed.isNull() || _dimmed_shade != shade) {
        // Darken the art's colour, keeping its shape: black over it, only where it is.
        _dimmed = _art;
        QPainter d(&_dimmed);
        d.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        d.fillRect(_dimmed.rect(),
                   QColor::fromRgbF(0, 0, 0, float(1.0 - std::clamp(shade, 0.0, 1.0))));
        d.end();
        _dimmed_shade = shade;
    }
    p.drawImage(target, _dimmed);
}

}  // namespace emote
