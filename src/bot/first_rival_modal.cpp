/*
 * Builds and animates a full-screen challenge card over a dim background. Opening it creates a new
 * widget tree: a dim root holding the two buttons and a frame, with the artwork, reward effect and
 * texts stacked inside that frame. Clock ticks then drive one elapsed time, from which the frame's
 * entrance and the button's pulse are both computed. Frame contents are placed in reference pixels
 * and scaled by the frame's current width, so they grow with it. Closing discards the tree, and
 * the layer object stays for the next opening.
 */
#include "bot/first_rival_modal.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "bot/bot_ladder.h"
#include "bot/reward_modal.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ui_kit/reward_fx.h"
#include "ui_kit/esc_stack.h"

namespace bot {

namespace {

const QColor GOLD{0xf7, 0xd2, 0x7a};
const QColor CREAM{0xf4, 0xea, 0xd2};
const QColor MUTED{0xc3, 0xc9, 0xbb};
const QColor OUTLINE{0x1a, 0x0f, 0x04};
const QColor CROWNS{0xff, 0xe0, 0x8a};

enum class Face { Title, Bold, Medium };

QFont face_font(Face face, int px)
{
    QFont f = face == Face::Title  ? platform::Fonts::title_font(px, QFont::Bold)
              : face == Face::Bold ? platform::Fonts::body_font(px, QFont::Bold)
                                   : platform::Fonts::body_font(px, QFont::Medium);
    // Qt refuses pixel sizes of zero or less, so a tiny button height still yields a valid font.
    f.setPixelSize(std::max(1, px));
    return f;
}

// One outlined text of the frame, in reference pixels.
struct FrameText {
    QString text;
    QRectF box;
    // The wanted size; painting lowers it when the text is wider than the box.
    double px;
    Face face;
    QColor colour;
    // The width that stays visible around the glyphs, not the pen width.
    double outline;
};

// The frame's artwork, scaled by the frame's own size.
class FrameArt : public QWidget {
public:
    FrameArt(QWidget* parent, QImage art) : QWidget(parent), _art(std::move(art))
    {
        setObjectName(QStringLiteral("FirstRivalFrame"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!_art.isNull()) p.drawImage(QRectF(rect()), _art);
        else p.fillRect(rect(), QColor(0x1a, 0x14, 0x0c));
    }

private:
    QImage _art;
};

// The portrait and texts over the artwork and its reward effect.
class FrameTexts : public QWidget {
public:
    FrameTexts(QWidget* parent, QList<FrameText> texts, QImage portrait)
        : QWidget(parent), _texts(std::move(texts)), _portrait(std::move(portrait))
    {
        setObjectName(QStringLiteral("FirstRivalTexts"));
        // Presses fall through to the widgets beneath, since this layer covers the whole frame.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Taken from the current width on every paint, so the texts follow the frame while it
        // scales in; a width of 421 gives 0.5.
        const double k = width() / FirstRivalModal::REF_W;
        if (!_portrait.isNull()) _paint_portrait(p, k);
        for (const FrameText& t : _texts) _paint_text(p, t, k);
    }

private:
    void _paint_portrait(QPainter& p, double k)
    {
        const double d = 166 * k;
        const QPointF c(421 * k, 622 * k);
        const int side = std::max(2, int(std::ceil(d)));
        // The round cut-out is cached and rebuilt only when its pixel size changes, which happens
        // as the frame scales during the entrance. The portrait itself never changes within one
        // widget, so the size is a sufficient key.
        if (_cut.width() != side) {
            _cut = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
            _cut.fill(Qt::transparent);
            {
                QPainter q(&_cut);
                q.setRenderHint(QPainter::SmoothPixmapTransform);
                // The largest centred square is used, so the portrait isn't stretched: a 300 by
                // 200 image is cropped to 200 by 200 starting at x = 50.
                const double s = std::min(_portrait.width(), _portrait.height());
                q.drawImage(QRectF(0, 0, side, side), _portrait,
                            QRectF((_portrait.width() - s) / 2, (_portrait.height() - s) / 2, s, s));
            }
            // Fully opaque out to 0.47 of the size from the centre, clear at 0.5.
            for (int y = 0; y < side; ++y) {
                auto* line = reinterpret_cast<QRgb*>(_cut.scanLine(y));
                for (int x = 0; x < side; ++x) {
                    const double r = std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0) / side;
                    // The last 0.03 of the radius fades linearly to soften the edge; at r = 0.485,
                    // alpha is 0.015 / 0.03 = 0.5.
                    const double a = std::clamp((0.5 - r) / 0.03, 0.0, 1.0);
                    if (a >= 1) continue;
                    const QRgb v = line[x];
                    // The image is premultiplied, so the colour channels must shrink together with
                    // alpha. Scaling alpha alone would leave invalid pixels with colours above
                    // their alpha.
                    line[x] = qRgba(int(qRed(v) * a), int(qGreen(v) * a), int(qBlue(v) * a),
                                    int(qAlpha(v) * a));
                }
            }
        }
        p.drawImage(QRectF(c.x() - d / 2, c.y() - d / 2, d, d), _cut);
    }

    static void _paint_text(QPainter& p, const FrameText& t, double k)
    {
        const QRectF box(t.box.topLeft() * k, t.box.size() * k);
        int px = std::max(12, int(std::lround(t.px * k)));
        QFont f = face_font(t.face, px);
        // Shrinks a long name one pixel at a time until it fits its box. At 12 pixels the loop
        // ends even if the text is still too wide, and it then runs past both sides equally.
        while (px > 12 && QFontMetricsF(f).horizontalAdvance(t.text) > box.width())
            f.setPixelSize(--px);
        const QFontMetricsF fm(f);
        const double w = fm.horizontalAdvance(t.text);
        // addText takes the left end of the baseline, not a corner. Moving down from the centre by
        // half of ascent minus descent centres the line's height in the box.
        const QPointF base(box.center().x() - w / 2,
                           box.center().y() + (fm.ascent() - fm.descent()) / 2);
        QPainterPath path;
        path.addText(base, f, t.text);
        // A stroke is centred on the glyph edge and the fill drawn afterwards covers its inner
        // half, hence the doubling. An outline of 5 at k = 0.5 gives a 5 pixel pen, of which 2.5
        // remain visible.
        const double outline = std::max(1.0, t.outline * k * 2);
        p.setPen(QPen(OUTLINE, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(t.colour);
        p.drawPath(path);
    }

    QList<FrameText> _texts;
    QImage _portrait;
    QImage _cut;
};

// The full-screen dim under everything; it takes all pointer input.
class Dim : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor::fromRgbF(0, 0.01f, 0.03f, 0.82f));
    }
    // The empty body leaves the press accepted; QWidget's default would ignore it and pass it on
    // to the parent.
    void mousePressEvent(QMouseEvent*) override {}
};

}  // namespace

FirstRivalModal::FirstRivalModal(QWidget* parent, platform::AssetLocator locator)
    : platform::CanvasLayer(platform::LAYER_FIRST_RIVAL_MODAL, parent),
      _locator(std::move(locator))
{
    setObjectName(QStringLiteral("FirstRivalModal"));
    hide();
    ui_kit::EscStack::register_member(this, {.esc_open = [this] { return is_open(); },
                                              .esc_close = [this] { esc_close(); }});
}

void FirstRivalModal::bind_clock(platform::FrameClock* clock)
{
    // Dropping the old connection first keeps a rebind from advancing the animation twice per
    // tick. The clock is not owned here.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (_clock) connect(_clock, &platform::FrameClock::ticked, this, &FirstRivalModal::advance);
}

// Fits the frame and both buttons in one centred column. For 540 by 1200, the buttons are 90 high
// and art_space is 960; width is the limit, so frame_w is 524, k about 0.622 and frame_h about
// 655. The frame then starts near y = 166, the accept button near 832 and the skip button near
// 932. An empty size falls back to DEFAULT_SCREEN.
FirstRivalModal::Layout FirstRivalModal::layout_for(QSizeF screen)
{
    if (screen.isEmpty()) screen = QSizeF(DEFAULT_SCREEN);
    const double W = screen.width(), H = screen.height();
    Layout l;
    l.button_h = std::clamp(H * 0.075, 52.0, 96.0);
    l.art_space = H - 2 * l.button_h - 60;
    l.frame_w = std::min(W - 16, l.art_space * REF_W / REF_H);
    l.k = l.frame_w / REF_W;
    l.frame_h = REF_H * l.k;
    // When height is the limit, frame_h equals art_space and the remainder is 26, so top becomes
    // 13. The minimum of 10 matters only on screens too short for the clamped button heights.
    const double top = std::max(10.0, (H - (l.frame_h + 2 * l.button_h + 34)) / 2);
    l.frame = QRectF((W - l.frame_w) / 2, top, l.frame_w, l.frame_h);
    const double B = std::min(W - 32, 0.94 * l.frame_w);
    l.accept = QRectF((W - B) / 2, l.frame.bottom() + 12, B, l.button_h);
    const double sw = 0.7 * B, sh = 0.78 * l.button_h;
    l.skip = QRectF((W - sw) / 2, l.accept.bottom() + 10, sw, sh);
    return l;
}

void FirstRivalModal::open(const QString& bot_id, std::function<QImage(const QString&)> avatar_for,
                           int crowns)
{
    // Only one tree may exist at a time; reopening drops the earlier one without emitting a
    // signal.
    close();
    _build(bot_id, avatar_for, crowns);
}

void FirstRivalModal::_build(const QString& bot_id,
                             const std::function<QImage(const QString&)>& avatar_for, int crowns)
{
    show();
    raise();
    platform::CanvasLayer::restack(parentWidget());
    _layout = layout_for(size());
    const QJsonObject entry = BotLadder::bot(bot_id);
    QString name = entry.value("name").toString();
    if (name.isEmpty()) name = QStringLiteral("BOT");
    const QString title = entry.value("title").toString();
    const QJsonObject reward = BotLadder::reward(bot_id);
    // Stays empty for other reward types, which selects the general invitation text and leaves the
    // portrait out.
    const QString avatar =
        reward.value("type").toString() == QLatin1String("avatar") ? reward.value("id").toString()
                                                                    : QString();

    QList<FrameText> texts{
        {QStringLiteral("SEU PRIMEIRO"), {150, 352, 542, 70}, 64, Face::Title, GOLD, 5},
        {QStringLiteral("RIVAL"), {150, 418, 542, 78}, 78, Face::Title, GOLD, 6},
        {name, {110, 706, 622, 52}, 50, Face::Title, CREAM, 4},
        {title, {110, 752, 622, 34}, 30, Face::Medium, MUTED, 2},
        {avatar.isEmpty() ? QStringLiteral("Vença seu primeiro desafio!")
                          : QStringLiteral("Vença e ganhe o avatar ") +
                                RewardModal::avatar_display_name(avatar),
         {120, 818, 602, 46}, 34, Face::Bold, GOLD, 3},
    };
    if (crowns > 0)
        texts.push_back({QStringLiteral("+ %1 COROAS").arg(crowns), {120, 862, 602, 46}, 36,
                         Face::Title, CROWNS, 3});
    // Index 3 is the title line. The crowns line is appended at the end, so it doesn't shift this
    // index.
    if (title.isEmpty()) texts.removeAt(3);
    _texts.clear();
    for (const FrameText& t : texts) _texts << t.text;

    auto* root = new Dim(this);
    root->setObjectName(QStringLiteral("FirstRivalRoot"));
    root->setGeometry(rect());
    _root = root;
    auto* frame = new FrameArt(root, QImage(_locator.path(QString::fromLatin1(ART_PATH))));
    _frame = frame;
    auto* fx = new ui_kit::RewardFx(frame);
    fx->setObjectName(QStringLiteral("FirstRivalFx"));
    // The effect receives the clock only here, so bind_clock has to come before open for the
    // effect to get it.
    fx->bind_clock(_clock);
    const QImage portrait = !avatar.isEmpty() && avatar_for ? avatar_for(avatar) : QImage();
    // Created after the effect, as its sibling, so the portrait and texts are drawn on top of it.
    auto* over = new FrameTexts(frame, texts, portrait);

    auto make_button = [&](const QString& caption, const QString& key, const QRectF& r,
                           double font_share, const QString& style) {
        auto* b = new QPushButton(caption, root);
        b->setObjectName(key == QLatin1String("accept") ? QStringLiteral("FirstRivalAccept")
                                                        : QStringLiteral("FirstRivalSkip"));
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setGeometry(r.toRect());
        b->setFont(face_font(Face::Title, int(std::lround(r.height() * font_share))));
        // Fills the %1 in the style with the corner radius: a 90 pixel button gets 18.
        b->setStyleSheet(style.arg(std::lround(0.2 * r.height())));
        buttons[key] = b;
        return b;
    };
    QPushButton* accept = make_button(
        QStringLiteral("DESAFIAR O ") + name, QStringLiteral("accept"), _layout.accept, 0.34,
        QStringLiteral("QPushButton { background: #e9b23a; border: 3px solid #fff0b8; "
                       "border-radius: %1px; color: #2a1702; }"
                       "QPushButton:pressed { background: #c98f22; }"));
    auto* glow = new QGraphicsDropShadowEffect(accept);
    glow->setColor(QColor::fromRgbF(1, 0.75f, 0.25f, 0.45f));
    glow->setBlurRadius(12);
    glow->setOffset(0, 0);
    accept->setGraphicsEffect(glow);
    _accept = accept;
    _accept_rest = _layout.accept;
    make_button(QString::fromUtf8(SKIP_TEXT), QStringLiteral("skip"), _layout.skip, 0.36,
                QStringLiteral("QPushButton { background: #13264d; border: 3px solid #c9a24c; "
                               "border-radius: %1px; color: #f4ead2; }"
                               "QPushButton:hover { color: #fff4c8; }"
                               "QPushButton:pressed { background: #0c1a38; }"));
    // The modal closes before the signal goes out, so a slot sees is_open() as false and may open
    // it again at once.
    connect(accept, &QPushButton::clicked, this, [this] {
        close();
        emit accepted();
    });
    connect(buttons[QStringLiteral("skip")], &QPushButton::clicked, this, [this] {
        close();
        emit skipped();
    });

    _t = 0;
    _frame_scale = 0.86;
    _frame_alpha = 0;
    _pulse = 1;
    // Fades the frame with its children; the buttons belong to the root and are fully visible from
    // the start.
    auto* fade = new QGraphicsOpacityEffect(frame);
    fade->setOpacity(0);
    frame->setGraphicsEffect(fade);
    _place_frame();
    root->show();
    frame->show();
    fx->show();
    over->show();
}

void FirstRivalModal::_place_frame()
{
    if (!_frame) return;
    const QRectF f = _layout.frame;
    const QSizeF s = f.size() * _frame_scale;
    // Scaled about the centre of the resting rectangle, so the frame grows evenly on all sides.
    const QRectF r(f.center() - QPointF(s.width() / 2, s.height() / 2), s);
    _frame->setGeometry(r.toRect());
    const double k = r.width() / REF_W;
    for (QWidget* child : _frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(_frame->rect());
    if (auto* fx = _frame->findChild<ui_kit::RewardFx*>()) {
        // The same reference point as the portrait's centre, which keeps the effect around the
        // portrait at every scale.
        fx->center = QPointF(421, 622) * k;
        fx->radius = 300 * k;
        fx->sparkle_area = QRectF(QPointF(110, 280) * k, QSizeF(620, 640) * k);
    }
}

void FirstRivalModal::advance(double dt)
{
    if (!_root) return;
    // A negative delta can't run the animation backwards.
    _t += std::max(0.0, dt);
    // Entrance: scale 0.86 → 1 in 0.42 s (overshooting), fade in over 0.25 s.
    _frame_scale = 0.86 + 0.14 * QEasingCurve(QEasingCurve::OutBack)
                                     .valueForProgress(std::clamp(_t / 0.42, 0.0, 1.0));
    _frame_alpha = std::clamp(_t / 0.25, 0.0, 1.0);
    if (_frame) {
        if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(_frame->graphicsEffect())) {
            // Removing the effect deletes it and ends the offscreen rendering it needs. Later
            // ticks find no effect and skip this step.
            if (_frame_alpha >= 1) _frame->setGraphicsEffect(nullptr);
            else fade->setOpacity(_frame_alpha);
        }
    }
    _place_frame();
    // The challenge button breathes: up to 1.03 in 0.7 s and back, on a sine.
    _pulse = 1.0 + 0.015 * (1 - std::cos(std::numbers::pi * _t / 0.7));
    if (_accept) {
        // Computed from the resting rectangle rather than the current geometry, so rounding to
        // whole pixels never accumulates.
        const QSizeF s = _accept_rest.size() * _pulse;
        _accept->setGeometry(
            QRectF(_accept_rest.center() - QPointF(s.width() / 2, s.height() / 2), s).toRect());
    }
}

// Can be called repeatedly, and emits nothing itself. The tree is hidden at once but deleted
// later, because this also runs inside the clicked handler of a button in that tree. Clearing the
// pointers makes is_open() false immediately.
void FirstRivalModal::close()
{
    buttons.clear();
    if (_root) {
        _root->hide();
        _root->deleteLater();
    }
    _root = nullptr;
    _frame = nullptr;
    _accept = nullptr;
    _texts.clear();
    hide();
}

// Esc counts as declining. The result tells whether there was an open modal to close.
bool FirstRivalModal::esc_close()
{
    if (!is_open()) return false;
    close();
    emit skipped();
    return true;
}

QStringList FirstRivalModal::texts() const
{
    return _texts;
}

void FirstRivalModal::resizeEvent(QResizeEvent* event)
{
    platform::CanvasLayer::resizeEvent(event);
    // The layout is fixed per opening; only the dim follows the screen.
    if (_root) _root->setGeometry(rect());
}

}  // namespace bot
