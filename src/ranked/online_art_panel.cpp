/*
 * Draws the desktop queue lobby as one cached picture and lays invisible buttons over it. `setup`
 * must run first, because it creates the buttons that `layout` places. `layout` then derives the
 * scale `k` and the `origin`, copies the real buttons' enabled state onto the queue hits and asks
 * for a repaint when the state key differs from the last drawing's. `paintEvent` redraws the
 * cached image through `_paint_panel` if the key or the pixel size changed, and otherwise just
 * copies it. Mouse events reach `hover` through the event filter, and `hover` is part of the key,
 * so a glow appears with the next redraw.
 */
#include "ranked/online_art_panel.h"

#include "ui_kit/opaque_core.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <cmath>
#include <QStringList>
#include <tuple>

#include "account/account_service.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "ranked/online_art.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/art_source.h"
#include "ui_kit/outlined_text.h"

namespace ranked {

namespace {

using P = OnlineArt::Panel;

// GOLD marks titles, the open tab and the connecting notice, CREAM the ordinary captions, MUTED
// the secondary lines and ERROR_RED any other notice.
const QColor CREAM(0xf4, 0xea, 0xd2);
const QColor GOLD(0xf7, 0xd2, 0x7a);
const QColor MUTED(0xc3, 0xc9, 0xbb);
const QColor ERROR_RED(0xff, 0x9a, 0x82);

QFont title_font(double px)
{
    QFont f = platform::Fonts::title_font(int(px), QFont::Bold);
    // The exact pixel size is set again after the font is fetched, rounded instead of cut off. The
    // floor of 1 matters at tiny scales, since Qt does not accept a pixel size of zero.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    return f;
}
QFont body_font(double px)
{
    QFont f = platform::Fonts::body_font(int(px), QFont::DemiBold);
    f.setPixelSize(std::max(1, int(std::lround(px))));
    return f;
}

// Shrinks by one from `px` (not below 10) until the text fits `width`.
QFont fitted(const QString& text, double px, double width, bool title, double k)
{
    QFont f = title ? title_font(px * k) : body_font(px * k);
    // `px` and `width` are in picture units and both get multiplied by `k`, so the fit hardly
    // depends on the window size: 30 units in a width of 300 at k = 0.5 tests a 15 px font against
    // 150 px. At 10 units the loop gives up, and a longer text may then still be wider than its
    // area.
    while (px > 10 && QFontMetricsF(f).horizontalAdvance(text) > width * k) {
        px -= 1;
        f = title ? title_font(px * k) : body_font(px * k);
    }
    return f;
}

// A centred caption with a dark outline, through the shared cached painter.
void outlined(QPainter& p, const QString& text, const QFont& f, const QRectF& r, const QColor& c,
              double outline)
{
    ui_kit::TextLook look;
    look.font = f;
    look.fill = c;
    look.outline = QColor(8, 5, 2, 220);
    look.outline_px = outline;
    const QFontMetricsF fm(f);
    const double w = ui_kit::OutlinedText::advance(text, look);
    // The text is placed by its baseline, half a capital's height below the centre, so capitals
    // sit in the middle: with a cap height of 20 and a centre at y = 100 the baseline is 110 and
    // the capitals span 90 to 110. Nothing clips here, so a text that is too wide spills equally
    // on both sides.
    ui_kit::OutlinedText::draw(p, QPointF(r.center().x() - w / 2, r.center().y() + fm.capHeight() / 2), text,
                               look);
}

}  // namespace

OnlineArtPanel::OnlineArtPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OnlineArtPanel"));
    hide();
}

const QImage& OnlineArtPanel::_picture()
{
    // Loaded on first use and kept. If the load fails the image stays null, the next call tries
    // again, and `_paint_panel` draws its texts without the picture.
    if (_art.isNull()) _art.load(platform::AssetLocator().path(QString::fromLatin1(ART_PATH)));
    return _art;
}

// Makes an invisible child button that the panel owns as its parent. It takes no keyboard focus,
// and the panel filters its events so that `eventFilter` can track the hover. The object name
// doubles as the hover name, except for the back button.
QPushButton* OnlineArtPanel::_make_hit(const QString& name)
{
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setAttribute(Qt::WA_Hover);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    b->installEventFilter(this);
    return b;
}

void OnlineArtPanel::setup(RankedUi* owner)
{
    _owner = owner;
    // Four hits are made once and reused for whichever modes are open, so a hit stands for a slot
    // and not for a fixed mode. `_queue` must hold all four, because `layout` indexes it from 0 to
    // 3.
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = _make_hit(QStringLiteral("queue_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { _press_queue(i); });
        _queue.push_back(b);
    }
    _tab_l = _make_hit(QStringLiteral("tab_l"));
    _tab_r = _make_hit(QStringLiteral("tab_r"));
    _invite = _make_hit(QStringLiteral("invite"));
    _back = _make_hit(QString::fromLatin1(RankedUi::BACK_NAME));
    // A tab asks for a switch only when its family is not the open one, so pressing the lit tab
    // does nothing.
    connect(_tab_l, &QPushButton::clicked, this, [this] {
        if (_owner && _owner->kind != QLatin1String("casual"))
            emit _owner->switch_requested(QStringLiteral("casual"));
    });
    connect(_tab_r, &QPushButton::clicked, this, [this] {
        if (_owner && _owner->kind != QLatin1String("ranked"))
            emit _owner->switch_requested(QStringLiteral("ranked"));
    });
    connect(_invite, &QPushButton::clicked, this, [this] {
        if (_owner && !_owner->rated()) emit _owner->invite_requested();
    });
    connect(_back, &QPushButton::clicked, this, [this] {
        if (!_owner) return;
        if (QPushButton* real = _owner->button(QStringLiteral("BackButton")))
            if (real->isEnabled()) real->click();
    });
    // The back-button pulse glows over the painted back plate.
    _back->setProperty("art_src", QVariant::fromValue(ui_kit::ArtSourceFn([this] {
        // The source is built when it is asked for, so the picture need not be loaded during
        // `setup`.
        return ui_kit::ArtSource{_picture(), P::BACK};
    })));
    hide();
}

QPushButton* OnlineArtPanel::hit(const QString& name) const
{
    // The back button carries `RankedUi::BACK_NAME` as its object name, so its hover name "back"
    // needs this special case. Other names are looked up among the direct children, and an unknown
    // one gives null.
    if (name == QLatin1String("back")) return _back;
    return findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

void OnlineArtPanel::_press_queue(int i)
{
    if (!_owner) return;
    // The list is read again at the click, so slot `i` presses the mode that is open now. If the
    // list has become shorter since the last layout, the press is dropped.
    const QList<ModeInfo> open = _owner->mode_list();
    if (i >= open.size()) return;
    QPushButton* real = _owner->button(QStringLiteral("Queue_") + open.at(i).id);
    if (real && real->isEnabled()) real->click();
}

QPointF OnlineArtPanel::slot_offset(int i, int n)
{
    const double sx = P::SLOT_STEP.x(), sy = P::SLOT_STEP.y();
    // Four cards fill a 2 × 2 grid, row by row: i = 3 gives (512, 230). With three, the last one
    // is centred under the first two at (256, 230). Two stand side by side at half height, (0,
    // 115) and (512, 115), and a single card takes the middle at (256, 115).
    if (n >= 4) return {sx * (i % 2), sy * (i / 2)};
    if (n == 3) return i < 2 ? QPointF(sx * i, 0) : QPointF(sx / 2, sy);
    if (n == 2) return {sx * i, sy / 2};
    return {sx / 2, sy / 2};
}

void OnlineArtPanel::_place(QPushButton* b, const QRectF& ref)
{
    // Maps picture units to panel pixels. With k = 0.5 and an origin of (100, 20), the invite area
    // at (402, 344), 320 × 42, becomes (301, 192), 160 × 21. The geometry is set only when it
    // differs, as this runs on every layout.
    const QRect r = QRectF(origin + ref.topLeft() * k, ref.size() * k).toRect();
    if (b->geometry() != r) b->setGeometry(r);
}

void OnlineArtPanel::layout(const QSize& viewport)
{
    if (geometry() != QRect(QPoint(), viewport)) setGeometry(QRect(QPoint(), viewport));
    // The picture is never enlarged and keeps 20 pixels free left and right and 10 above and
    // below. A 1280 × 720 viewport gives min(1, 1240 / 1122, 700 / 965), about 0.725. The floor of
    // 0.05 keeps the scale positive when the viewport is smaller than those margins.
    k = std::min({1.0, (viewport.width() - 40.0) / P::SIZE.width(),
                  (viewport.height() - 20.0) / P::SIZE.height()});
    k = std::max(k, 0.05);
    origin = QPointF((viewport.width() - P::SIZE.width() * k) / 2,
                     (viewport.height() - P::SIZE.height() * k) / 2);
    const QList<ModeInfo> open = _owner ? _owner->mode_list() : QList<ModeInfo>();
    const int n = std::min<int>(4, open.size());
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = _queue[i];
        b->setVisible(i < n);
        if (i >= n) continue;
        // `i < n` implies that `_owner` is set, since `n` is 0 without an owner.
        QPushButton* real = _owner->button(QStringLiteral("Queue_") + open.at(i).id);
        // This copy must come before the key comparison at the end, because `_state_key` and the
        // painting read the enabled state from the hit and not from the real button.
        b->setEnabled(real && real->isEnabled());
        _place(b, P::QUEUE.translated(slot_offset(i, n)));
    }
    _place(_tab_l, P::TAB_L);
    _place(_tab_r, P::TAB_R);
    _place(_back, P::BACK);
    _place(_invite, P::INVITE);
    _invite->setVisible(_owner && !_owner->rated() && n > 0);
    // A hit hidden while the mouse is over it must not keep its glow: when the fourth mode closes,
    // "queue_3" is dropped here.
    if (!hover.isEmpty()) {
        QPushButton* h = hit(hover == QLatin1String("back") ? hover : hover);
        if (!h || !h->isVisible()) hover.clear();
    }
    // Laid out on every frame: drawn again only when what it shows changed (a new size
    // repaints it anyway).
    if (_owner && _state_key() != _drawn_key) update();
}

bool OnlineArtPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* b = qobject_cast<QPushButton*>(watched);
    if (b && (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter)) {
        hover = b == _back ? QStringLiteral("back") : b->objectName();
        update();
    } else if (b && (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave)) {
        const QString name = b == _back ? QStringLiteral("back") : b->objectName();
        // Cleared only if it still names this button. When the mouse moves straight to a neighbour
        // whose enter event has already set `hover`, a late leave event does not wipe it.
        if (hover == name) hover.clear();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

QString OnlineArtPanel::notice_text(bool* connecting) const
{
    if (connecting) *connecting = false;
    QString text = _owner && _owner->notice ? _owner->notice->text() : QString();
    // The owner's own notice wins. Without one, the casual lobby shows the connecting text until
    // an account exists and is online; the ranked lobby returns an empty text.
    if (text.isEmpty() && _owner && !_owner->rated() &&
        !(_owner->account() && _owner->account()->online_ready())) {
        if (connecting) *connecting = true;
        return QStringLiteral("Conectando ao servidor…");
    }
    return text;
}

QString OnlineArtPanel::_state_key() const
{
    // Everything the drawing shows; the panel is drawn again only when one of these changes.
    QStringList parts{QString::number(k, 'g', 10), _owner->kind, hover};
    bool connecting = false;
    parts << notice_text(&connecting) << QString::number(int(connecting));
    const QVariantMap standings = _owner->account() ? _owner->account()->ranked() : QVariantMap();
    const QList<ModeInfo> open = _owner->mode_list();
    for (int i = 0; i < open.size() && i < 4; ++i) {
        const QVariantMap st = standings.value(open[i].id).toMap();
        parts << open[i].id << QString::number(int(_queue[i]->isEnabled()))
              << st.value(QStringLiteral("league")).toString() << st.value(QStringLiteral("pl")).toString();
    }
    // Joined with a control character that the texts are not expected to contain, so neighbouring
    // parts cannot run together: "1" and "23" stay distinct from "12" and "3".
    return parts.join(QChar(0x1f));
}

void OnlineArtPanel::paintEvent(QPaintEvent*)
{
    if (!_owner) return;
    QPainter out(this);
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = _drawn_pixels();
    const QString key = _state_key();
    // The size is compared as well as the key, because a new device pixel ratio changes the pixels
    // needed while `k` may stay the same.
    if (key != _drawn_key || _drawn.size() != pixels) {
        _drawn = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        _drawn.setDevicePixelRatio(dpr);
        _drawn.fill(Qt::transparent);
        QPainter p(&_drawn);
        _paint_panel(p);
        p.end();
        // Measured once per drawing, so `opaque_rect` only has to convert a stored rectangle.
        _drawn_core = ui_kit::opaque_core(_drawn);
        _drawn_key = key;
        ++_redraws;
    }
    // Whole pixels, so the copy is never resampled.
    out.drawImage(_drawn_at(), _drawn);
}

QSize OnlineArtPanel::_drawn_pixels() const
{
    // Two spare pixels in each direction leave room for the rounding of the scaled size.
    return (P::SIZE * k * devicePixelRatioF()).toSize() + QSize(2, 2);
}

QPointF OnlineArtPanel::_drawn_at() const
{
    const qreal dpr = devicePixelRatioF();
    // Rounds in device pixels and converts back: x = 233.1 at a ratio of 1.5 is 349.65 pixels,
    // becomes 350 and returns as 233.33.
    return QPointF(std::round(origin.x() * dpr) / dpr, std::round(origin.y() * dpr) / dpr);
}

QRect OnlineArtPanel::opaque_rect() const
{
    // After a resize the old drawing no longer matches the expected size, so nothing is reported
    // as covered until the next paint.
    if (!isVisible() || _drawn.isNull() || _drawn.size() != _drawn_pixels()) return {};
    return ui_kit::inner_units(_drawn_core, _drawn.devicePixelRatio(), _drawn_at() + QPointF(pos()));
}

void OnlineArtPanel::_paint_panel(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // `origin` is left out on purpose: the cached image begins at the panel's corner, and
    // `paintEvent` adds the offset when it copies the image.
    const auto R = [this](const QRectF& ref) { return QRectF(ref.topLeft() * k, ref.size() * k); };
    const QImage& art = _picture();
    const QList<ModeInfo> all = _owner->all_modes();
    const QList<ModeInfo> open = _owner->mode_list();
    const int n = std::min<int>(4, open.size());
    if (!art.isNull()) {
        p.drawImage(R(QRectF(QPointF(), P::SIZE)), art);
        // With every mode open the painted cards already lie in the right slots, so the picture is
        // used as it is.
        if (n < all.size()) {
            // The card area is cleared to the plain well, then each open mode's own card art is
            // copied from its place in the full list into its new slot.
            const QColor well = art.pixelColor(P::CARD_AREA.center().toPoint() + QPoint(0, -2));
            // The fill colour was taken at (562, 627), in the narrow gap between the card rows:
            // the upper cards end at 398 + 226 = 624 and the lower ones begin at 628. The inset of
            // 4 spares the area's edge.
            p.fillRect(R(P::CARD_AREA.adjusted(4, 4, -4, -4)), well);
            for (int i = 0; i < n; ++i) {
                int full = 0;
                for (int j = 0; j < all.size(); ++j)
                    if (all[j].id == open[i].id) full = j;
                // The copied area reaches 6 units past the card on three sides and 10 below. If
                // the first and fourth modes are open, the fourth card is taken from offset (512,
                // 230) and lands at (512, 115), so it moves up by 115. `from` is used as source
                // pixels, so the picture file must have the size given in `P::SIZE`.
                const QRectF from = P::CARD.translated(slot_offset(full, 4)).adjusted(-6, -6, 6, 10);
                const QRectF to = from.translated(slot_offset(i, n) - slot_offset(full, 4));
                p.drawImage(R(to), art, from);
            }
        }
    }
    const bool casual = !_owner->rated();
    // Tabs: the open one is lit gold, the hovered one lighter.
    for (const auto& [rect, text, name, on] :
         {std::tuple{P::TAB_L, QStringLiteral("CASUAL"), QStringLiteral("tab_l"), casual},
          std::tuple{P::TAB_R, QStringLiteral("RANQUEADA"), QStringLiteral("tab_r"), !casual}}) {
        const QRectF r = R(rect.adjusted(8, 8, -8, -8));
        if (on) p.fillRect(r, QColor(255, 214, 120, 40));
        if (hover == name) p.fillRect(r, QColor(255, 255, 255, 30));
        // The caption is centred in what remains after the tab's left 70 units. Like the other
        // captions, its outline has a lower limit so it stays visible at small scales: at k = 0.4
        // it is 1.5 pixels and not 1.2.
        outlined(p, text, fitted(text, 30, rect.width() - 130, true, k),
                 R(rect.adjusted(70, 0, 0, 0)), on ? GOLD : CREAM, std::max(1.5, 3 * k));
    }
    const QString title = casual ? QStringLiteral("JOGAR ONLINE") : QStringLiteral("JOGAR RANQUEADO");
    outlined(p, title, fitted(title, 50, P::TITLE.width() - 120, true, k), R(P::TITLE), GOLD,
             std::max(2.0, 4 * k));
    const QString sub = casual ? QStringLiteral("PARTIDA CASUAL  ·  ESCOLHA O RITMO E ENTRE NA FILA")
                               : QStringLiteral("RANQUEADA  ·  CADA RITMO TEM LIGA E PL PRÓPRIOS");
    outlined(p, sub, fitted(sub, 22, P::SUBTITLE.width(), false, k), R(P::SUBTITLE), CREAM,
             std::max(1.0, 2 * k));
    bool connecting = false;
    const QString note = notice_text(&connecting);
    if (!casual) {
        const QString d = QStringLiteral(
            "Cada ritmo tem liga, PL e estatísticas próprios. Cores sorteadas pelo servidor.");
        outlined(p, d, fitted(d, 19, P::DESCRIPTION.width(), false, k), R(P::DESCRIPTION), MUTED,
                 std::max(1.0, 2 * k));
    }
    if (!note.isEmpty()) {
        const QRectF nr = casual ? P::NOTICE_CASUAL : P::NOTICE_RANKED;
        outlined(p, note, fitted(note, 19, nr.width(), false, k), R(nr),
                 connecting ? GOLD : ERROR_RED, std::max(1.0, 2 * k));
    }
    if (n == 0) {
        const QString t = _owner->unavailable_title();
        const QString l = casual ? QStringLiteral(
                                       "As partidas online voltam em breve. Enquanto isso, jogue "
                                       "contra o computador.")
                                 : QStringLiteral("Novas filas serão abertas em breve.");
        // With no mode open, a dark board covers the whole card area and the card loop below has
        // nothing to do.
        p.fillRect(R(P::CARD_AREA), QColor(4, 7, 14, 200));
        outlined(p, t, fitted(t, 34, P::CARD_AREA.width() - 60, true, k),
                 R(QRectF(P::CARD_AREA.left(), 560, P::CARD_AREA.width(), 60)), GOLD, std::max(1.5, 3 * k));
        outlined(p, l, fitted(l, 22, P::CARD_AREA.width() - 60, false, k),
                 R(QRectF(P::CARD_AREA.left(), 630, P::CARD_AREA.width(), 40)), CREAM, std::max(1.0, 2 * k));
    }
    const QVariantMap standings = _owner->account() ? _owner->account()->ranked() : QVariantMap();
    for (int i = 0; i < n; ++i) {
        const ModeInfo& m = open[i];
        const QRectF card = P::CARD.translated(slot_offset(i, n));
        const QPointF at = card.topLeft();
        outlined(p, m.name, fitted(m.name, 34, 290, true, k), R(P::CARD_NAME.translated(at)), GOLD,
                 std::max(1.5, 3 * k));
        const QString mins = QStringLiteral("%1 min por jogador").arg(m.minutes);
        outlined(p, mins, fitted(mins, 22, P::CARD_MINUTES.width(), false, k),
                 R(P::CARD_MINUTES.translated(at)), CREAM, std::max(1.0, 2 * k));
        QString line = QStringLiteral("sem PL");
        if (!casual) {
            // A mode without a stored standing yields an empty map, so it shows as league 0 with 0
            // PL.
            const QVariantMap s = standings.value(m.id).toMap();
            line = RankedUi::league_line(s.value(QStringLiteral("league")).toInt(),
                                         s.value(QStringLiteral("pl")).toInt());
        }
        outlined(p, line, fitted(line, 20, P::CARD_LINE.width(), false, k),
                 R(P::CARD_LINE.translated(at)), MUTED, std::max(1.0, 2 * k));
        const QRectF q = P::QUEUE.translated(slot_offset(i, n));
        const QString cap = casual ? QStringLiteral("ENTRAR NA FILA") : QStringLiteral("BUSCAR PARTIDA");
        outlined(p, cap, fitted(cap, 26, q.width() - 40, true, k), R(q), CREAM, std::max(1.5, 3 * k));
        // Drawn after the card's texts, so the shade dims them too. A disabled card gets no hover
        // glow.
        if (!_queue[i]->isEnabled()) {
            p.fillRect(R(card), QColor(0, 0, 0, 120));
        } else if (hover == _queue[i]->objectName()) {
            p.fillRect(R(card.adjusted(6, 6, -6, -6)), QColor(255, 230, 170, 26));
        }
    }
    if (casual && n > 0) {
        const QRectF r = R(P::INVITE);
        p.setPen(QPen(GOLD, std::max(1.0, 2 * k)));
        p.setBrush(hover == QLatin1String("invite") ? QColor(60, 80, 130, 230) : QColor(24, 34, 60, 230));
        p.drawRoundedRect(r, 10 * k, 10 * k);
        const QString inv = QStringLiteral("CONVIDAR AMIGO");
        outlined(p, inv, fitted(inv, 22, P::INVITE.width() - 30, true, k), r, CREAM, std::max(1.0, 2 * k));
    }
    if (hover == QLatin1String("back")) p.fillRect(R(P::BACK.adjusted(10, 10, -10, -10)), QColor(255, 230, 170, 30));
}

}  // namespace ranked
