/*
 * Draws the season pass button of the home screen and keeps its data fresh. The plate and the XP
 * fill are painted once, in the plate's own pixel grid, and every later drawing scales that grid
 * to the widget, so the constants below tie the still picture to the moving parts. setup() wires
 * the card to the doors, the pass, the wallet and the frame clock. Each tick then runs step(),
 * which polls the pass and schedules a repaint, and the repaint reads the pass state anew.
 */
#include "premium/pass_home_card.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "account/account_service.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "player/season_pass.h"
#include "player/wallet.h"
#include "premium/crowns_doors.h"
#include "premium/pass_view.h"
#include "ui_kit/kit.h"

namespace premium {

namespace {

// These positions and lengths are in plate pixels, before the scale to the widget. paint_plate()
// and _paint() both use the fill and level ones, so moving one moves the track with its fill, or
// the medallion with its number.
constexpr QPointF SUBTITLE_AT{460, 295};
constexpr double SUBTITLE_ROOM = 1120;
constexpr QPointF FILL_AT{453, 335};
constexpr double FILL_LENGTH = 1184;
constexpr double FILL_HEIGHT = 40;
// Width of the rounded tip of the fill, which is never stretched.
constexpr double END = 32;
constexpr double LEVEL_X = 1830.5;
constexpr double LEVEL_BASELINE = 353;
const QColor GOLD{0xf4, 0xce, 0x7f};
const QColor PALE_GOLD{0xff, 0xf1, 0xc8};
const QColor CREAM{0xef, 0xe3, 0xc4};

// Makes the brighter plate shown under the pointer or while pressed. Pixels are premultiplied, so
// no channel may exceed its alpha: with alpha 128, a red of 120 becomes 134 and is capped at 128.
// Red gains more than blue, which warms the picture.
QImage lit(const QImage& source)
{
    QImage out = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = row[x];
            row[x] = qRgba(std::min(qAlpha(c), int(qRed(c) * 1.12)), std::min(qAlpha(c), int(qGreen(c) * 1.1)),
                           std::min(qAlpha(c), int(qBlue(c) * 1.04)), qAlpha(c));
        }
    }
    return out;
}

// The shape is given in units of s around c, with y growing downwards, so the middle spike rises
// 0.7 s above c. The band below it spans 0.62 s to 0.92 s under c.
void crown(QPainter& p, const QPointF& c, double s)
{
    QPolygonF shape;
    shape << QPointF(-1.0, 0.55) << QPointF(-1.1, -0.45) << QPointF(-0.5, 0.05) << QPointF(0, -0.7)
          << QPointF(0.5, 0.05) << QPointF(1.1, -0.45) << QPointF(1.0, 0.55);
    for (QPointF& pt : shape) pt = c + pt * s;
    QLinearGradient g(c - QPointF(0, s), c + QPointF(0, s));
    g.setColorAt(0, QColor(0xff, 0xe7, 0xa6));
    g.setColorAt(1, QColor(0xc8, 0x8e, 0x34));
    p.setPen(QPen(QColor(0x4a, 0x2e, 0x10), s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPolygon(shape);
    p.drawRoundedRect(QRectF(c.x() - s, c.y() + 0.62 * s, 2 * s, 0.3 * s), 0.08 * s, 0.08 * s);
    p.setBrush(QColor(0xd6, 0x3b, 0x4a));
    for (double x : {-0.5, 0.0, 0.5}) p.drawEllipse(c + QPointF(x * s, 0.3 * s), 0.11 * s, 0.11 * s);
}

}  // namespace

QImage PassHomeCard::paint_plate()
{
    QImage img(PLATE, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 8 leaves room for the outer half of the 12-pixel border, which would otherwise
    // be cut off at the image's edge.
    const QRectF outer(8, 8, PLATE.width() - 16, PLATE.height() - 16);
    QLinearGradient bg(outer.topLeft(), outer.bottomLeft());
    bg.setColorAt(0, QColor(0x22, 0x31, 0x58));
    bg.setColorAt(1, QColor(0x0d, 0x14, 0x27));
    p.setPen(QPen(QColor(0xd9, 0xb1, 0x60), 12));
    p.setBrush(bg);
    p.drawRoundedRect(outer, 70, 70);
    p.setPen(QPen(QColor(0x8a, 0x62, 0x2c), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer.adjusted(22, 22, -22, -22), 52, 52);
    // The emblem on the left.
    QRadialGradient halo(QPointF(235, 251), 175);
    halo.setColorAt(0, QColor(0x3b, 0x52, 0x8c));
    halo.setColorAt(1, QColor(0x12, 0x1b, 0x33));
    p.setPen(QPen(QColor(0xd9, 0xb1, 0x60), 10));
    p.setBrush(halo);
    p.drawEllipse(QPointF(235, 251), 165, 165);
    crown(p, QPointF(235, 245), 95);
    // The title.
    QFont title = ui_kit::Kit::font_bold(96);
    title.setPixelSize(96);
    p.setFont(title);
    QPainterPath text;
    text.addText(QPointF(460, 200), title, QStringLiteral("PASSE DA TEMPORADA"));
    // The outline is stroked first and the gold laid over it, which hides its inner half and
    // leaves 5 pixels of dark edge around the letters.
    p.setPen(QPen(QColor(0x1a, 0x10, 0x06), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(GOLD);
    p.drawPath(text);
    // The XP track.
    const QRectF track(FILL_AT.x() - 10, FILL_AT.y() - 10, FILL_LENGTH + 20, FILL_HEIGHT + 20);
    p.setPen(QPen(QColor(0x8a, 0x62, 0x2c), 5));
    p.setBrush(QColor(0x07, 0x0b, 0x16));
    p.drawRoundedRect(track, 30, 30);
    // The level medallion.
    QRadialGradient medal(QPointF(LEVEL_X, 290), 160);
    medal.setColorAt(0, QColor(0x2c, 0x3e, 0x6e));
    medal.setColorAt(1, QColor(0x0e, 0x15, 0x2a));
    p.setPen(QPen(QColor(0xd9, 0xb1, 0x60), 12));
    p.setBrush(medal);
    p.drawEllipse(QPointF(LEVEL_X, 290), 150, 150);
    QFont small = ui_kit::Kit::font_bold(40);
    small.setPixelSize(40);
    p.setFont(small);
    p.setPen(QColor(0xb9, 0xad, 0x8e));
    const QString level = QStringLiteral("NÍVEL");
    // drawText takes the left end of the baseline, so half the text's width is taken off to centre
    // it on the medallion.
    p.drawText(QPointF(LEVEL_X - QFontMetricsF(small).horizontalAdvance(level) / 2, 412), level);
    return img;
}

// Paints the fill as a strip that _paint() cuts in two: a body to stretch and a tip to keep. The
// gradient runs only from top to bottom, so stretching the body sideways leaves its colours
// unchanged.
QImage PassHomeCard::paint_fill()
{
    QImage img(512, int(FILL_HEIGHT), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, FILL_HEIGHT);
    g.setColorAt(0, QColor(0xff, 0xe6, 0x9e));
    g.setColorAt(0.5, QColor(0xf0, 0xb8, 0x4e));
    g.setColorAt(1, QColor(0xb8, 0x7a, 0x26));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The body runs to the edge; the last 32 pixels round off into the end.
    p.drawRect(QRectF(0, 0, img.width() - END, FILL_HEIGHT));
    // This piece is 64 pixels wide, twice the tip, so its rounded left corners lie under the body
    // and only the right ones show.
    p.drawRoundedRect(QRectF(img.width() - 2 * END, 0, 2 * END, FILL_HEIGHT), FILL_HEIGHT / 2, FILL_HEIGHT / 2);
    return img;
}

PassHomeCard::PassHomeCard(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("PassHomeCard"));
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QString::fromUtf8(TOOLTIP));
    setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;}"));
    _plate = paint_plate();
    _fill = paint_fill();
}

// Doors may be null, which leaves the card painted with its default texts and a click that does
// nothing. Each call adds its connections again, so call it once per card: after a second call,
// one click would open the pass twice.
void PassHomeCard::setup(CrownsDoors* doors, const QString& style)
{
    _doors = doors;
    _style = style;
    _pass = doors ? doors->pass() : nullptr;
    connect(this, &QPushButton::clicked, this, [this] {
        if (_doors) _doors->open_pass();
    });
    if (!doors) return;
    if (_pass) connect(_pass, &player::SeasonPass::changed, this, qOverload<>(&QWidget::update));
    if (doors->wallet())
        connect(doors->wallet(), &player::Wallet::rewarded, this, [this](int, const QStringList& lines) {
            // A reward line that starts with "Passe" asks for the pass state at once instead of
            // waiting for the next poll. The return keeps it to one request however many lines
            // match.
            for (const QString& line : lines)
                if (line.startsWith(QLatin1String("Passe"))) {
                    _request();
                    return;
                }
        });
    if (platform::FrameClock* clock = doors->home().clock)
        connect(clock, &platform::FrameClock::ticked, this, &PassHomeCard::step);
}

// Leaves _timer alone, so these extra requests do not shift the regular polling.
void PassHomeCard::_request()
{
    if (_pass && _pass->ready()) _pass->request();
}

void PassHomeCard::step(double delta)
{
    // While hidden, neither the poll timer nor the animation advances; both go on from where they
    // stopped once the card shows again.
    if (!isVisible()) return;
    _timer -= delta;
    _anim += delta;
    if (_timer <= 0) {
        if (_pass && _pass->ready()) {
            _pass->request();
            // The wait depends on whether a state is held already: FIRST_POLL_S until there is
            // one, POLL_S afterwards. A pass that is not ready is looked at again after
            // NOT_READY_S.
            _timer = _pass->held() ? POLL_S : FIRST_POLL_S;
        } else {
            _timer = NOT_READY_S;
        }
    }
    // Needed on every tick, not just after new data, because the glint, the number's pulse and the
    // badge all move with _anim.
    update();
}

QString PassHomeCard::subtitle() const
{
    const PassView v = PassView::read(_pass ? _pass->state() : QJsonObject{}, true);
    // Without a held state, or with the pass unavailable, the card falls back to a general
    // invitation.
    if (!v.held || !v.available) return QStringLiteral("Suba de nível jogando e ganhe prêmios");
    QString text = v.name;
    if (v.has_ends) text += QStringLiteral(" • ") + PassView::days_text(v.ends_in_s);
    return text;
}

double PassHomeCard::fraction() const
{
    const PassView v = PassView::read(_pass ? _pass->state() : QJsonObject{}, true);
    return v.held && v.available ? v.fraction() : 0.0;
}

// Goes from the place wanted for the plate to the widget geometry that yields it. The plate is
// fitted and centred with its proportions kept, then room is added above and below for the badge
// that sticks out. The room is equal on both sides because plate_rect() centres the plate again;
// the width then sets the scale, so _k() gives back the same k.
QRectF PassHomeCard::box_for(const QRectF& plate)
{
    const double k = std::min(plate.width() / PLATE.width(), plate.height() / PLATE.height());
    const QSizeF shown = QSizeF(PLATE) * k;
    const QRectF fitted(plate.center() - QPointF(shown.width(), shown.height()) / 2, shown);
    return fitted.adjusted(0, -BADGE_ROOM * k, 0, BADGE_ROOM * k);
}

double PassHomeCard::_k() const
{
    return std::min(width() / double(PLATE.width()), height() / double(PLATE.height()));
}

QRectF PassHomeCard::plate_rect() const
{
    // The size is rounded to whole pixels so that the cached pixmap is drawn without another
    // scaling, and kept at 1 or more so that a tiny widget never asks for an empty image.
    const double k = _k();
    const QSize shown(std::max(1, int(std::lround(PLATE.width() * k))),
                      std::max(1, int(std::lround(PLATE.height() * k))));
    return QRectF(QPointF((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0),
                  shown);
}

// In plate pixels and shared with _paint(), so the box reported and the box drawn agree. The width
// is the text plus 35, half of it on each side, and the top lies 10.5 above the plate. A change to
// the text or font here must be made in _paint() too.
QRectF PassHomeCard::_badge_in_plate() const
{
    const double h = 70;
    QFont bf = ui_kit::Kit::serif_bold(int(h * 0.62));
    bf.setPixelSize(int(h * 0.62));
    const double w = QFontMetricsF(bf).horizontalAdvance(QStringLiteral("XP 2x")) + h / 2;
    return QRectF(LEVEL_X - w / 2, -0.15 * h, w, h);
}

// Maps the badge to widget coordinates. It gives the box whether or not a boost is running.
QRectF PassHomeCard::badge_rect() const
{
    const double k = _k();
    const QRectF b = _badge_in_plate();
    // Half of the 1 px border lies outside the box.
    return QRectF(plate_rect().topLeft() + b.topLeft() * k, b.size() * k)
        .adjusted(-0.5, -0.5, 0.5, 0.5);
}

void PassHomeCard::paintEvent(QPaintEvent*)
{
    // Painted whole into a picture of its own first, so the antialiased edges blend with the
    // plate and never with whatever lies under the card.
    if (_frame.size() != size()) _frame = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    // The frame is reused between paints, so without this the translucent parts would pile up on
    // the last picture.
    _frame.fill(Qt::transparent);
    {
        // The inner block ends this painter before the finished frame is drawn to the widget.
        QPainter p(&_frame);
        _paint(p);
    }
    QPainter(this).drawImage(0, 0, _frame);
}

void PassHomeCard::_paint(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double k = _k();
    // A widget with no area has nothing to draw, and the divisions by k further down need it above
    // zero.
    if (k <= 0) return;
    const QRectF plate = plate_rect();
    const QSize shown = plate.size().toSize();
    // Smooth scaling and brightening are too heavy for every tick, so both pixmaps are kept until
    // the shown size changes.
    if (_scaled.size() != shown) {
        const QImage scaled = _plate.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        _scaled = QPixmap::fromImage(scaled);
        _scaled_lit = QPixmap::fromImage(lit(scaled));
    }
    const QPointF origin = plate.topLeft();
    const bool bright = isDown() || underMouse();
    p.drawPixmap(origin, bright ? _scaled_lit : _scaled);
    // The plate was drawn at its final size; from here on everything is in plate pixels, scaled by
    // k.
    p.translate(origin);
    p.scale(k, k);

    const PassView v = PassView::read(_pass ? _pass->state() : QJsonObject{}, true);
    // The subtitle, shrunk to its room.
    const QString sub = subtitle();
    // The font loses one pixel at a time until the text fits, but stops at 6 even if it is still
    // too wide.
    int px = 68;
    QFont f = ui_kit::Kit::serif_bold(px);
    f.setPixelSize(px);
    while (px > 6 && QFontMetricsF(f).horizontalAdvance(sub) > SUBTITLE_ROOM) f.setPixelSize(--px);
    p.setFont(f);
    // The shadow goes first, 4.5 plate pixels lower, so that the cream text covers it.
    p.setPen(QColor(0, 0, 0, 115));
    p.drawText(SUBTITLE_AT + QPointF(0, 4.5), sub);
    p.setPen(CREAM);
    p.drawText(SUBTITLE_AT, sub);

    // The XP fill: a body stretched, then its end; a glint sweeps to the tip.
    const double length = fraction() * FILL_LENGTH;
    if (length > 1) {
        const double fw = _fill.width();
        if (length >= END) {
            p.drawImage(QRectF(FILL_AT, QSizeF(length - END, FILL_HEIGHT)), _fill,
                        QRectF(0, 0, fw - END, FILL_HEIGHT));
            p.drawImage(QRectF(FILL_AT + QPointF(length - END, 0), QSizeF(END, FILL_HEIGHT)), _fill,
                        QRectF(fw - END, 0, END, FILL_HEIGHT));
        } else {
            p.drawImage(QRectF(FILL_AT, QSizeF(length, FILL_HEIGHT)), _fill,
                        QRectF(fw - END, 0, length, FILL_HEIGHT));
        }
        // Runs from 0 to 1 every GLINT_S and starts over. The clip below is needed because the
        // 20-pixel glint reaches past the fill at both ends of its way.
        const double sweep = std::fmod(_anim, GLINT_S) / GLINT_S;
        const double x = FILL_AT.x() + sweep * length;
        p.save();
        p.setClipRect(QRectF(FILL_AT, QSizeF(length, FILL_HEIGHT)));
        p.fillRect(QRectF(x - 10, FILL_AT.y() + 6, 20, FILL_HEIGHT - 12), QColor(0xff, 0xe8, 0xf0, 46));
        p.restore();
    }

    // The level number, fitted to its place, outlined, its gold pulsing.
    // The number's outline is kept: the same path every frame, whatever the font engine's caches.
    const QString level = QString::number(v.level);
    // The path is rebuilt only when the level's text changes. The number starts at 137 pixels and
    // shrinks until it is at most 120 wide; the baseline stays fixed, so smaller digits do not
    // move up.
    if (level != _digits_of) {
        int lpx = 137;
        QFont lf = ui_kit::Kit::font_bold(lpx);
        lf.setPixelSize(lpx);
        while (lpx > 6 && QFontMetricsF(lf).horizontalAdvance(level) > 120) lf.setPixelSize(--lpx);
        _digits = QPainterPath();
        _digits.addText(QPointF(LEVEL_X - QFontMetricsF(lf).horizontalAdvance(level) / 2, LEVEL_BASELINE), lf,
                        level);
        _digits_of = level;
    }
    const QPainterPath& digits = _digits;
    // The outline is 10 plate pixels but never under 2 on the widget: at k = 0.1 it widens to 20,
    // which is drawn as 2.
    p.setPen(QPen(QColor(0x2a, 0x16, 0x08), std::max(10.0, 2.0 / k), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(digits);
    // Swings between 0 and 0.25, so the gold goes at most a quarter of the way to the pale tone,
    // about once every 2.6 units of _anim.
    const double pulse = 0.25 * (0.5 + 0.5 * std::sin(_anim * 2.4));
    const QColor gold = QColor::fromRgbF(GOLD.redF() + (PALE_GOLD.redF() - GOLD.redF()) * pulse,
                                         GOLD.greenF() + (PALE_GOLD.greenF() - GOLD.greenF()) * pulse,
                                         GOLD.blueF() + (PALE_GOLD.blueF() - GOLD.blueF()) * pulse);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(digits);

    if (v.boost) {
        const QRectF badge = _badge_in_plate();
        const double h = badge.height();
        QFont bf = ui_kit::Kit::serif_bold(int(h * 0.62));
        bf.setPixelSize(int(h * 0.62));
        const QString text = QStringLiteral("XP 2x");
        // Swings between 0 and 1, taking the badge's red from 150 to 220 and back, about twice as
        // fast as the number's pulse.
        const double red = 0.5 + 0.5 * std::sin(_anim * 5.0);
        // Dividing by k undoes the painter's scale, so the border stays one pixel wide at any card
        // size, as badge_rect() assumes.
        p.setPen(QPen(QColor(0xff, 0xe3, 0x9a), 1.0 / k));
        p.setBrush(QColor(int(150 + 70 * red), int(24 + 16 * red), int(30 + 14 * red)));
        p.drawRoundedRect(badge, h / 4, h / 4);
        p.setFont(bf);
        p.setPen(Qt::white);
        p.drawText(QPointF(badge.left() + h / 4, badge.top() + 0.74 * h), text);
    }
}

}  // namespace premium
