/*
 * Paints the report's display widgets with QPainter and builds its panel and labels. `Ring` and
 * `EvalBar` each hold a goal and the value now on screen: a clock tick calls `advance`, which
 * moves the screen value towards the goal and asks for a repaint, and `paintEvent` draws whatever
 * that value is. With no clock bound and no direct call to `advance`, they stay at their starting
 * value. The other widgets don't animate and draw from their size and picture alone. `Backdrop`
 * instances share one cache of scaled pictures.
 */
#include "analysis/analysis_art.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analysis/analysis_config.h"
#include "platform/frame_clock.h"
#include "ui_kit/kit.h"
#include "ui_kit/outline_label.h"

namespace analysis {

namespace {

class PanelBox : public QWidget {
public:
    explicit PanelBox(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("ArtPanel")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the shadow, since a widget can't paint outside its own rect:
        // the widest ring, i = 6, reaches 3 px to each side and 4.8 px down.
        const QRectF r = QRectF(rect()).adjusted(3, 2, -3, -5);
        // A soft shadow of a few rings below the box.
        for (int i = 6; i >= 1; --i) {
            p.setPen(Qt::NoPen);
            // The rings are nearly clear but overlap, so the shadow deepens towards the box: six
            // layers of 0.05 add up to about 0.26.
            p.setBrush(QColor::fromRgbF(0, 0, 0, 0.05f));
            p.drawRoundedRect(r.adjusted(-i * 0.5, 0, i * 0.5, i * 0.8), 6 + i * 0.5, 6 + i * 0.5);
        }
        p.setBrush(QColor::fromRgbF(0.045f, 0.038f, 0.03f, 0.94f));
        QColor border(0xd9b25f);
        border.setAlphaF(0.55f);
        p.setPen(QPen(border, 1));
        p.drawRoundedRect(r, 6, 6);
    }
};

}  // namespace

QWidget* AnalysisArt::panel(int margin, QWidget* parent)
{
    auto* box = new PanelBox(parent);
    // Building the layout on `box` installs it, so a caller reaches it through `layout()` to add
    // content.
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(8);
    return box;
}

QLabel* AnalysisArt::caps(QWidget* parent, const QString& text, int size, const QColor& colour,
                          Qt::Alignment align)
{
    auto* label = new QLabel(parent);
    // Set explicitly because a QLabel otherwise guesses the format, and text that looks like
    // markup would be rendered instead of shown.
    label->setTextFormat(Qt::PlainText);
    QFont f = ui_kit::Kit::serif_bold(size);
    // The spacing is cut to whole pixels and never falls below 1: size 12 gives 1, size 20 gives
    // 2.
    f.setLetterSpacing(QFont::AbsoluteSpacing, std::max(1, int(0.12 * size)));
    label->setFont(f);
    label->setText(text);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setWordWrap(false);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

ui_kit::OutlineLabel* AnalysisArt::big(QWidget* parent, const QString& text, int size,
                                       const QColor& colour, const QColor& outline, Qt::Alignment align)
{
    auto* label = new ui_kit::OutlineLabel(parent);
    label->setFont(ui_kit::Kit::font_bold(size));
    label->setText(text);
    label->set_color(colour);
    // The outline grows with the text but never falls below 2: size 20 gives 2, size 60 gives 4.
    label->set_outline(outline, std::max(2, int(0.07 * size)));
    label->setAlignment(align | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

ui_kit::OutlineLabel* AnalysisArt::move(QWidget* parent, const QString& san, int size, const QColor& colour)
{
    ui_kit::OutlineLabel* label = big(parent, san, size, colour, QColor::fromRgbF(0.05f, 0.03f, 0.01f, 0.85f),
                                      Qt::AlignLeft);
    // Replaces the face that `big` has set; the outline still fits, as it was worked out from the
    // same `size`.
    label->setFont(ui_kit::Kit::serif_bold(size));
    return label;
}

QString AnalysisArt::percent_text(double value)
{
    // Values outside the range show as its ends: -3 gives "0,0%" and 104 gives "100,0%".
    // QString::number writes a point in every locale, so the replacement below always finds it.
    const double v = std::clamp(value, 0.0, 100.0);
    return QString::number(v, 'f', 1).replace(u'.', u',') + u'%';
}

// --- Ring

Ring::Ring(double value, int side, const QColor& accent, QWidget* parent)
    : QWidget(parent), _value(std::clamp(value, 0.0, 100.0)), _accent(accent)
{
    setObjectName(QStringLiteral("Ring"));
    // Must stay square: `paintEvent` takes both its centre and its radius from the width.
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Ring::bind_clock(platform::FrameClock* clock)
{
    // A null clock is accepted and leaves the arc empty. Bind only once: each call adds a
    // connection, and two of them would grow the arc twice as fast.
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &Ring::advance);
}

void Ring::advance(double dt)
{
    // Ends the repaints once the arc is complete.
    if (_shown >= _value) return;
    // `dt` is in seconds and a negative one counts as 0. The minimum stops the arc exactly at its
    // value: 87.5 is reached after about 0.97 s.
    _shown = std::min(_value, _shown + GROW * std::max(0.0, dt));
    update();
}

void Ring::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = width();
    const QPointF c(side / 2, side / 2);
    // Strokes straddle the radius, so it stays 5 px inside the edge: side 200 gives a radius of 95
    // and a stroke of 7.1, of which 3.6 px lie outside the radius.
    const double r = side / 2 - 5;
    const double stroke = std::max(5.0, 0.075 * r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0.02f, 0.015f, 0.01f, 0.62f));
    p.drawEllipse(c, r + stroke / 2, r + stroke / 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.12f), stroke));
    p.drawEllipse(c, r, r);
    if (_shown > 0) {
        const QRectF arc(c.x() - r, c.y() - r, 2 * r, 2 * r);
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. The
        // negative span runs clockwise from the top, where 90 * 16 starts it: a value of 25 gives
        // -1440, a quarter turn.
        const int span = -int(std::round(_shown / 100.0 * 360.0 * 16));
        QColor glow = _accent;
        glow.setAlphaF(0.28f);
        // The glow goes first, under the solid arc; being 6 px wider, it shows 3 px on either
        // side.
        p.setPen(QPen(glow, stroke + 6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(arc, 90 * 16, span);
        p.setPen(QPen(_accent, stroke, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(arc, 90 * 16, span);
    }
    // The final value from the start; the caption under it.
    QFont f = ui_kit::Kit::font_bold(std::max(8, int(0.21 * side)));
    // The number is drawn as a path so that it can be stroked and filled separately.
    QPainterPath text;
    const QString t = AnalysisArt::percent_text(_value);
    const QFontMetricsF fm(f);
    // `addText` takes the baseline, not the top, so the text is pushed below the centre by about a
    // third of its ascent to look centred.
    text.addText(c.x() - fm.horizontalAdvance(t) / 2, c.y() + fm.ascent() * 0.32, f, t);
    // The pen is centred on the glyph edge and the fill drawn later hides its inner half, hence
    // the doubling.
    p.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.55f), std::max(2.0, 0.07 * f.pixelSize()) * 2,
                  Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xfff6dc));
    p.drawPath(text);
    QFont cf = ui_kit::Kit::serif_bold(std::max(12, int(0.085 * side)));
    cf.setLetterSpacing(QFont::AbsoluteSpacing, std::max(1, int(0.12 * cf.pixelSize())));
    p.setFont(cf);
    p.setPen(_accent);
    p.drawText(QRectF(0, c.y() + 0.16 * side, side, 0.2 * side), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("PRECISÃO"));
}

// --- Portrait

Portrait::Portrait(const QImage& texture, int side, double zoom, QWidget* parent)
    : QWidget(parent), _texture(texture), _zoom(std::max(0.1, zoom))
{
    setObjectName(QStringLiteral("Portrait"));
    // The 2 px of extra height hold the shadow, which is the same disc moved down by 2.
    setFixedSize(side, side + 2);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Portrait::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double side = width();
    const QPointF c(side / 2, side / 2);
    const double r = side / 2 - 1;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.45f));
    p.drawEllipse(c + QPointF(0, 2), r, r);
    p.setBrush(QColor::fromRgbF(0.04f, 0.03f, 0.02f));
    p.drawEllipse(c, r, r);
    if (!_texture.isNull()) {
        // Stops half a pixel short of the gold ring, which covers r - 2 to r.
        const double inner = r - 2.5;
        QPolygonF poly;
        // With 64 corners the polygon strays from a true circle by only about 0.12 px at a radius
        // of 100.
        for (int i = 0; i < 64; ++i) {
            const double a = 2 * M_PI * i / 64;
            poly << c + QPointF(std::cos(a) * inner, std::sin(a) * inner);
        }
        QPainterPath clip;
        clip.addPolygon(poly);
        p.save();
        p.setClipPath(clip);
        // Zooming means taking a smaller centred part of the picture: at 1.18, a side of 512 px
        // yields its middle 434 px. The constructor keeps `_zoom` at 0.1 or more, so the division
        // can't meet a zero.
        const QSizeF src(_texture.width() / _zoom, _texture.height() / _zoom);
        const QRectF from((_texture.width() - src.width()) / 2, (_texture.height() - src.height()) / 2,
                          src.width(), src.height());
        p.drawImage(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner), _texture, from);
        // The clip has to go before the ring is drawn, as the ring lies outside it and would
        // vanish.
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xf3cf72), 2));
    p.drawEllipse(c, r - 1, r - 1);
}

// --- Backdrop

Backdrop::Backdrop(const QImage& texture, QWidget* parent) : QWidget(parent), _texture(texture)
{
    setObjectName(QStringLiteral("Backdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF Backdrop::picture_rect(const QSizeF& pic, const QSizeF& box)
{
    // Also keeps the divisions below away from a zero side.
    if (pic.isEmpty()) return {};
    // The larger ratio makes the picture cover both sides, with the excess cropped: 1600x900 in an
    // 800x600 box scales by 0.667 to 1067x600 and starts at x = -133.
    const double k = std::max(box.width() / pic.width(), box.height() / pic.height());
    const QSizeF s = pic * k;
    const double x = (box.width() - s.width()) / 2;
    // A tall picture hangs from 8 px below the top, so the faces stay in view.
    const double y = s.height() > box.height() + 8 ? 8.0 : (box.height() - s.height()) / 2;
    return {x, y, s.width(), s.height()};
}

void Backdrop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(rect());
    // Stays visible where the picture doesn't reach: in the 8 px above a tall one, or everywhere
    // when there is no picture.
    p.fillRect(box, QColor::fromRgbF(0.03f, 0.02f, 0.01f));
    p.setClipRect(box);
    if (!_texture.isNull()) {
        const QRectF at = picture_rect(_texture.size(), box.size());
        const QSize want = at.size().toSize();
        // The size alone tells whether `_scaled` is stale, because `_texture` is set only in the
        // constructor.
        if (_scaled.size() != want) {
            // One resampling per size for the run; the report page is rebuilt on resizes.
            static QHash<quint64, QPixmap> sized;
            // Copies of one QImage share their cacheKey until one is changed, so a rebuilt page
            // that passes the same image finds its pixmap here.
            const quint64 key = (quint64(_texture.cacheKey()) * 31 + quint64(want.width())) * 131071 + quint64(want.height());
            auto it = sized.find(key);
            if (it == sized.end()) {
                // Holds nine pixmaps at most, then starts afresh. Widgets already showing one are
                // unaffected, since `_scaled` keeps its own reference to the shared data.
                if (sized.size() > 8) sized.clear();
                it = sized.insert(key, QPixmap::fromImage(_texture.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            }
            _scaled = *it;
        }
        p.drawPixmap(at.topLeft(), _scaled);
    }
    const double w = box.width();
    const double h = box.height();
    // Each vignette is twelve strips fading inwards. The side ones cover 36% of the width each,
    // from opacity 0.72 at the edge to about 0.01; the bottom one covers 42% of the height,
    // starting at 0.55. The extra 0.5 px overlaps neighbouring strips to hide seams.
    for (int i = 0; i < 12; ++i) {
        const double t0 = i / 12.0;
        const double a = 0.72 * std::pow(1 - t0, 1.6);
        const double band = 0.36 * w / 12.0;
        p.fillRect(QRectF(i * band, 0, band + 0.5, h), QColor::fromRgbF(0, 0, 0, float(a)));
        p.fillRect(QRectF(w - (i + 1) * band, 0, band + 0.5, h), QColor::fromRgbF(0, 0, 0, float(a)));
        const double b = 0.55 * std::pow(1 - t0, 1.4);
        const double bh = 0.42 * h / 12.0;
        p.fillRect(QRectF(0, h - (i + 1) * bh, w, bh + 0.5), QColor::fromRgbF(0, 0, 0, float(b)));
    }
    p.setRenderHint(QPainter::Antialiasing);
    QColor gold(0xd9b25f);
    gold.setAlphaF(0.85f);
    p.setPen(QPen(gold, 1.5));
    p.setBrush(Qt::NoBrush);
    // Half of the 1.5 px pen falls outside the path, so an inset of 0.75 keeps the whole line
    // inside the widget.
    p.drawRect(box.adjusted(0.75, 0.75, -0.75, -0.75));
    gold.setAlphaF(0.25f);
    p.setPen(QPen(gold, 1));
    p.drawRect(box.adjusted(5.5, 5.5, -5.5, -5.5));
}

// --- ResultPlate

ResultPlate::ResultPlate(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ResultPlate"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ResultPlate::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double w = width();
    const double h = height();
    for (int i = 0; i < 24; ++i) {
        const double t = (i + 0.5) / 24.0;
        // `t` is the middle of the strip, which makes the band symmetric: the outermost strips get
        // an opacity of about 0.07 and the two middle ones about 0.78.
        const double a = 0.78 * (1 - std::pow(std::abs(t - 0.5) * 2, 2.2));
        p.fillRect(QRectF(i * w / 24.0, 0, w / 24.0 + 0.5, h), QColor::fromRgbF(0.02f, 0.012f, 0.006f, float(a)));
    }
    QColor gold(0xd9b25f);
    gold.setAlphaF(0.6f);
    p.setPen(QPen(gold, 1));
    p.drawLine(QPointF(0.12 * w, 0.5), QPointF(0.88 * w, 0.5));
    p.drawLine(QPointF(0.12 * w, h - 0.5), QPointF(0.88 * w, h - 0.5));
}

// --- EvalBar

EvalBar::EvalBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EvalBar"));
    setMinimumWidth(26);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EvalBar::bind_clock(platform::FrameClock* clock)
{
    // As with `Ring`, null is accepted, and a second call would speed the movement up.
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &EvalBar::advance);
}

void EvalBar::set_eval(double signed_pawns, const QString& text)
{
    // Takes pawns from White's side. A mate given as 100 pawns is capped at 99, which also keeps
    // the conversion to int in range. For 1.5 pawns the goal becomes 0.635; `_fill` isn't touched
    // here, so the bar glides there.
    const double clamped = std::clamp(signed_pawns, -99.0, 99.0);
    _target = AnalysisConfig::win_percent(int(clamped * 100.0)) / 100.0;
    _text = text;
    update();
}

void EvalBar::advance(double dt)
{
    if (std::abs(_fill - _target) <= 0.001) return;
    // Covers a share of the remaining way, about 13% per tick at 60 frames a second, so it slows
    // as it nears the goal. The cap of 1 keeps a long frame, 0.125 s or more, from overshooting.
    _fill += (_target - _fill) * std::min(1.0, 8.0 * std::max(0.0, dt));
    update();
}

QString EvalBar::shown_text() const
{
    QString t = _text;
    // Turns "+1.5" into "1,5" but keeps a minus sign: "-0.8" becomes "-0,8".
    return t.remove(u'+').replace(u'.', u',');
}

void EvalBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF box = QRectF(rect());
    p.fillRect(box, QColor(0x6e4b18));
    const QRectF inner = box.adjusted(2, 2, -2, -2);
    p.fillRect(inner, QColor::fromRgbF(0.07f, 0.08f, 0.1f));
    const double share = inner.height() * std::clamp(_fill, 0.0, 1.0);
    // White's end is the bottom, or the top when `flipped`.
    const QRectF white = flipped ? QRectF(inner.left(), inner.top(), inner.width(), share)
                                 : QRectF(inner.left(), inner.bottom() - share, inner.width(), share);
    p.fillRect(white, QColor(0xefe6cf));
    QColor mid(0xc99a45);
    mid.setAlphaF(0.8f);
    p.setPen(QPen(mid, 1));
    p.drawLine(QPointF(inner.left(), inner.center().y()), QPointF(inner.right(), inner.center().y()));
    p.setPen(QPen(QColor(0xc99a45), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(1, 1, -1, -1));
    const QString text = shown_text();
    if (text.isEmpty()) return;
    QFont f = ui_kit::Kit::serif_bold(int(std::clamp(0.46 * width(), 10.0, 14.0)));
    p.setFont(f);
    // Follows the moving `_fill` rather than the goal, so the text changes ends just as the edge
    // crosses the middle.
    const bool at_white = text_at_white();
    // The leader's end is at the bottom when White leads on an unflipped bar or Black leads on a
    // flipped one.
    const bool at_bottom = at_white != flipped;
    const QRectF spot = at_bottom ? QRectF(inner.left(), inner.bottom() - 22, inner.width(), 20)
                                  : QRectF(inner.left(), inner.top() + 2, inner.width(), 20);
    // Dark ink on White's light part, light ink on the dark one.
    p.setPen(at_white ? QColor::fromRgbF(0.1f, 0.08f, 0.05f) : QColor(0xefe6cf));
    p.drawText(spot, Qt::AlignCenter, text);
}

}  // namespace analysis
