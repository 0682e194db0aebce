/*
 * Draws the card from a PlayerCardState it reads but does not change, and reports the pointer and
 * button presses as signals. Text, score bar and button are painted from the state on each paint,
 * while the portrait and badge seal are child widgets that refresh rebuilds or updates. After the
 * state changes, refresh must therefore be called; a repaint alone leaves the old picture and
 * seal. The layout is in units of a 360-wide card, and _u turns them into pixels by the widget's
 * current width.
 */
#include "social/player_card_view.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "player/look_rules.h"
#include "social/friends_pictures.h"
#include "social/player_card_state.h"

namespace social {

namespace {

// Written without alpha: QColor built from a QRgb ignores those bits and is opaque.
constexpr QRgb GOLD = 0xf2c66d;
constexpr QRgb GOLD_DIM = 0xe9b86a;
constexpr QRgb CREAM = 0xf1e6c8;
constexpr QRgb DIM = 0xa9b2a4;
constexpr QRgb GREEN = 0x7fd98a;
constexpr QRgb RED = 0xff8a78;
constexpr QRgb NAVY_TOP = 0x1b2a47;
constexpr QRgb NAVY_BOTTOM = 0x0d1628;
constexpr QRgb OUTLINE = 0x05070d;

// Base-unit layout of the card (360 wide).
constexpr double PAD = 18;
// The portrait ends at 18 + 84 = 102, which leaves 16 units before the text.
constexpr double PORTRAIT = 84;
constexpr double TEXT_X = 118;
// The button ends at 248 of the 258 units of a full card. On a short card of 178 it would lie
// outside, which is why full_height counts a button label.
constexpr double BUTTON_Y = 218;
constexpr double BUTTON_H = 30;

// A font size of the card: its base size times the scale, never below what a phone still reads.
int font_px(double base, double scale, int floor_px)
{
    // At scale 0.75 a base of 14 rounds to 11, and a floor of 12 wins. Small cards thus have text
    // larger than their layout scale, and draw_text shortens what no longer fits.
    return std::max(floor_px, int(std::lround(base * scale)));
}

void draw_text(QPainter& p, const QRectF& r, const QString& text, const QFont& font,
               const QColor& colour, int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.setFont(font);
    p.setPen(colour);
    // Long names and titles end in an ellipsis instead of running past their box.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, int(r.width()));
    p.drawText(r, flags | Qt::TextSingleLine, shown);
}

}  // namespace

// The state is a QObject and cannot be copied, so the view refers to the caller's object, which
// must outlive it.
PlayerCardView::PlayerCardView(const PlayerCardState& state, QWidget* parent)
    : QWidget(parent), _state(state)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    _picture = new FriendPicture(int(PORTRAIT), true, this);
}

double PlayerCardView::scale() const
{
    // The scale follows the widget's own width, so whoever sizes the card should use size_for; a
    // 540-wide card has scale 1.5.
    return width() / double(PlayerCardState::BASE_SIZE.width());
}

QRectF PlayerCardView::_u(double x, double y, double w, double h) const
{
    const double s = scale();
    return {x * s, y * s, w * s, h * s};
}

QRect PlayerCardView::button_rect() const
{
    // An empty rectangle means no button, and mousePressEvent relies on that. Painting uses this
    // same rectangle, so the clickable area matches the drawn one.
    if (_state.button_label().isEmpty()) return {};
    return _u(PAD, BUTTON_Y, 360 - 2 * PAD, BUTTON_H).toAlignedRect();
}

void PlayerCardView::_place_portrait()
{
    const QRect r = _u(PAD, PAD, PORTRAIT, PORTRAIT).toRect();
    // The picture gets its size at construction, so a new scale means a new widget. The
    // replacement has no image or frame yet, which is why refresh calls this before setting them.
    // A child made after its parent is visible stays hidden until show is called.
    if (_picture->photo_rect().size() != r.size()) {
        delete _picture;
        _picture = new FriendPicture(r.width(), true, this);
        _picture->show();
    }
    _picture->move(r.topLeft());
}

void PlayerCardView::refresh()
{
    _place_portrait();
    _picture->set_image(_state.info().value(QStringLiteral("avatar")).value<QImage>());
    // The look is empty for a bot, and for a player whose info has no look before the card
    // arrives; both get no frame.
    const QString frame = _state.look().isEmpty()
                              ? QString()
                              : player::LookRules::public_frame(_state.look());
    _picture->set_frame(frame == QLatin1String("liga") ? QString() : frame, scale() < 0.9);
    // The badge seal over the portrait's lower-right corner.
    delete _seal;
    const int side = int(std::lround(34 * scale()));
    _seal = FriendsPictures::seal(this, _state.look(), side);
    if (_seal) {
        const QRect photo = _u(PAD, PAD, PORTRAIT, PORTRAIT).toRect();
        // The seal hangs over the corner by about a third of its side. At scale 1 the photo's last
        // pixel is 101, so a 34-pixel seal starts at 101 - 23 = 78 and ends at 111, short of the
        // text at 118.
        _seal->move(photo.right() - int(side * 0.7), photo.bottom() - int(side * 0.7));
        // Mouse events over the seal go to what lies beneath it, so it does not get in the way of
        // the card.
        _seal->setAttribute(Qt::WA_TransparentForMouseEvents);
        _seal->show();
        _seal->raise();
    }
    update();
}

void PlayerCardView::resizeEvent(QResizeEvent*)
{
    // The portrait and seal have pixel sizes of their own and do not follow the width by
    // repainting.
    refresh();
}

void PlayerCardView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double s = scale();
    const QRectF all = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = 14 * s;

    // The plate: a navy gradient inside a dark outline and a bevelled gold trim.
    QLinearGradient ground(all.topLeft(), all.bottomLeft());
    ground.setColorAt(0, QColor(NAVY_TOP));
    ground.setColorAt(1, QColor(NAVY_BOTTOM));
    p.setPen(QPen(QColor(OUTLINE), std::max(1.0, 3 * s)));
    p.setBrush(ground);
    p.drawRoundedRect(all, radius, radius);
    QLinearGradient trim(all.topLeft(), all.bottomLeft());
    trim.setColorAt(0, QColor(0xffe3a0));
    trim.setColorAt(0.5, QColor(GOLD));
    trim.setColorAt(1, QColor(0x9c7330));
    p.setPen(QPen(QBrush(trim), std::max(1.0, 2 * s)));
    p.setBrush(Qt::NoBrush);
    const double inset = 2.5 * s;
    // The radius shrinks by the inset so that the trim's corners stay parallel to the outline's.
    p.drawRoundedRect(all.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);

    // The portrait's empty square, under the picture when there is none.
    const QRectF portrait = _u(PAD, PAD, PORTRAIT, PORTRAIT);
    if (_picture->image().isNull()) {
        p.setPen(QPen(QColor(GOLD_DIM), std::max(1.0, 1.5 * s)));
        p.setBrush(QColor(0x0a1120));
        p.drawRoundedRect(portrait, 6 * s, 6 * s);
    }
    const double text_w = 360 - TEXT_X - PAD;
    draw_text(p, _u(TEXT_X, 20, text_w, 36), _state.name(), platform::Fonts::title_font(font_px(24, s, 18)),
              QColor(CREAM));
    draw_text(p, _u(TEXT_X, 58, text_w, 24), _state.subtitle(),
              platform::Fonts::body_font(font_px(15, s, 12), QFont::DemiBold), QColor(GOLD_DIM));

    // A thin gold rule under the head.
    p.setPen(QPen(QColor(GOLD).darker(160), std::max(1.0, s)));
    p.drawLine(_u(PAD, 114, 0, 0).topLeft(), _u(360 - PAD, 114, 0, 0).topLeft());
    draw_text(p, _u(PAD, 120, 360 - 2 * PAD, 22), _state.score_title(),
              platform::Fonts::title_font(font_px(13, s, 11)), QColor(GOLD));

    // Without a clock the time is 0, and the loading line stays at one dot.
    const qint64 now = now_ms ? now_ms() : 0;
    if (const auto score = _state.score()) {
        const QFont big = platform::Fonts::title_font(font_px(17, s, 13));
        draw_text(p, _u(PAD, 146, 160, 24), QStringLiteral("%1 VITÓRIAS").arg(score->wins), big,
                  QColor(GREEN));
        draw_text(p, _u(360 - PAD - 160, 146, 160, 24),
                  QStringLiteral("%1 DERROTAS").arg(score->losses), big, QColor(RED),
                  Qt::AlignRight | Qt::AlignVCenter);
        const QRectF bar = _u(PAD, 174, 360 - 2 * PAD, 10);
        // With no games the bar is left out, and percent_line says there are none yet.
        if (score->games > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2b3550));
            p.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
            p.save();
            QPainterPath clip;
            clip.addRoundedRect(bar, bar.height() / 2, bar.height() / 2);
            // The clip rounds the outer ends of the square-cornered fills. The save and restore
            // around it keep it from cutting off the text drawn later.
            p.setClipPath(clip);
            const double win_w = bar.width() * score->win_pct / 100.0;
            const double loss_w = bar.width() * score->loss_pct / 100.0;
            p.setBrush(QColor(0x4fb565));
            p.drawRect(QRectF(bar.left(), bar.top(), win_w, bar.height()));
            p.setBrush(QColor(0xd9534a));
            // Wins grow from the left and losses from the right, so draws show as the bare bar
            // between them. With 50 and 30 percent of 324 units the fills are 162 and 97.2,
            // leaving 64.8. When rounding makes the two add up to 101, the loss fill is painted
            // last and covers the overlap.
            p.drawRect(QRectF(bar.right() - loss_w, bar.top(), loss_w, bar.height()));
            p.restore();
        }
        draw_text(p, _u(PAD, 188, 360 - 2 * PAD, 20), PlayerCardState::percent_line(*score),
                  platform::Fonts::body_font(font_px(14, s, 12)), QColor(DIM));
    } else {
        p.setFont(platform::Fonts::body_font(font_px(15, s, 12)));
        p.setPen(QColor(_state.state() == PlayerCardState::State::Loading ? CREAM : DIM));
        // Wrapped rather than shortened, since some of the state lines are whole sentences.
        p.drawText(_u(PAD, 146, 360 - 2 * PAD, 48), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   _state.state_line(now));
    }

    const QString notice = _state.notice();
    if (!notice.isEmpty()) {
        // The colour depends on the first word, so these must match the start of the notices
        // ok_arrived sets. Any other notice, such as an error message, is drawn in red.
        const bool good = notice.startsWith(QLatin1String("Pedido")) ||
                          notice.startsWith(QLatin1String("Agora"));
        draw_text(p, _u(PAD, 198, 360 - 2 * PAD, 18), notice,
                  platform::Fonts::body_font(font_px(13, s, 11), QFont::DemiBold),
                  QColor(good ? GREEN : RED));
    }

    const QString label = _state.button_label();
    if (!label.isEmpty()) {
        const QRectF b = button_rect();
        const bool active = PlayerCardState::button_active(label);
        QLinearGradient face(b.topLeft(), b.bottomLeft());
        face.setColorAt(0, QColor(active ? 0x4c9a58 : 0x313a4c));
        face.setColorAt(1, QColor(active ? 0x2d6b39 : 0x232a38));
        p.setPen(QPen(QColor(active ? GOLD : 0x5a6274), std::max(1.0, 1.5 * s)));
        p.setBrush(face);
        p.drawRoundedRect(b, 8 * s, 8 * s);
        draw_text(p, b, label, platform::Fonts::title_font(font_px(14, s, 12)),
                  QColor(active ? CREAM : 0x8d968a), Qt::AlignCenter);
    }
}

void PlayerCardView::mousePressEvent(QMouseEvent* event)
{
    // Accepted before the button is checked, so that no press on the card passes on to the parent
    // widget behind it.
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const QRect b = button_rect();
    // The signal comes on the press, not the release, and a grey label such as "AMIGOS ✓" emits
    // nothing.
    if (!b.isEmpty() && b.contains(event->position().toPoint()) &&
        PlayerCardState::button_active(_state.button_label()))
        emit button_pressed();
}

void PlayerCardView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void PlayerCardView::enterEvent(QEnterEvent*)
{
    // The state's pointer_entered has to hear of this, or a close delay started by unhover would
    // hide the card under the pointer.
    emit pointer_entered();
}

void PlayerCardView::leaveEvent(QEvent*)
{
    emit pointer_left();
}

}  // namespace social
