/*
 * Builds the widgets of a panel over a host window and keeps their look, geometry and opacity in
 * step with that window. dress comes first: it picks the layout and fills a FriendsStyle. set_body
 * then takes a body made in that style, and place turns the style and the body's height into
 * geometry. place remembers what it last worked from in _laid_for and _laid_body_h and skips the
 * work while they hold; set_body resets both. show_panel and hide_panel switch the pieces, and
 * step_fade drives one opacity shared by shade, panel and chrome.
 */
#include "social/friends_shell.h"

#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/canvas_layer.h"
#include "platform/layer_depths.h"
#include "social/friends_toast.h"
#include "social/social_ui.h"
#include "ui_kit/art_button.h"
#include "ui_kit/kit.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/nine_slice_picture.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/touch_scroll.h"

namespace social {

namespace {

// The dark shade over the whole window; it swallows the pointer.
class Shade : public QWidget {
public:
    explicit Shade(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QColor c(FriendsStyle::SHADE);
        c.setAlphaF(FriendsStyle::SHADE_ALPHA);
        p.fillRect(rect(), c);
    }
    // QWidget's own handlers ignore these events, which would pass them on to the parent. The
    // empty overrides leave them accepted, so a click or a wheel turn on the shade ends here.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent*) override {}
};

}  // namespace

FriendsShell::FriendsShell(QWidget* host, platform::FrameClock* clock,
                           const ui_kit::MobileLayout* layout, QObject* parent)
    : QObject(parent), _layout(layout)
{
    _layer = new platform::CanvasLayer(platform::LAYER_FRIENDS_PANEL, host);
    _layer->setObjectName(QString::fromLatin1(LAYER_NAME));
    // Siblings stack in the order they are made, so shade, panel, chrome and toast lie one above
    // the other. The wide page's back button has to be above the panel to get its clicks.
    _shade = new Shade(_layer);
    _shade->setObjectName(QString::fromLatin1(SocialUi::SHADE_NAME));

    _panel = new QWidget(_layer);
    _panel->setObjectName(QString::fromLatin1(SocialUi::PANEL_NAME));
    _frame = new ui_kit::NineSlicePicture(_panel);
    _page = new ui_kit::PictureNode(_panel);
    _page->set_fit(ui_kit::PictureNode::Fit::Stretch);
    _page->setAttribute(Qt::WA_TransparentForMouseEvents);
    _frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    _scroll = new QScrollArea(_panel);
    _scroll->setObjectName(QString::fromLatin1(SocialUi::SCROLL_NAME));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _scroll->viewport()->setAutoFillBackground(false);
    // No style sheet here: it would reach every row built in the body, and polishing
    // each one costs more than building it.
    QPalette clear = _scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    _scroll->setPalette(clear);
    _scroll->setAutoFillBackground(false);
    if (clock) ui_kit::TouchScroll::attach(_scroll, clock, layout);

    _chrome = new QWidget(_layer);
    _chrome->setObjectName(QString::fromLatin1(SocialUi::CHROME_NAME));
    _chrome_back = new ui_kit::ArtButton(_chrome);
    _chrome_back->setObjectName(QStringLiteral("FriendsChromeBack"));
    _chrome_back->set_look(ui_kit::ArtButton::State::Hover,
                           ui_kit::ArtButton::Look::glow(QColor(255, 240, 200, 34), 14));
    _chrome_back->set_look(ui_kit::ArtButton::State::Pressed,
                           ui_kit::ArtButton::Look::glow(QColor(0, 0, 0, 60), 14));
    _chrome_back->setFocusPolicy(Qt::NoFocus);
    _chrome_back->setCursor(Qt::PointingHandCursor);

    _toast = new FriendsToast(_layer);
    // A child made under a parent already on screen stays hidden until shown itself; the
    // layer shows for good, and its pieces show and hide.
    _layer->show();
}

QSizeF FriendsShell::visible() const
{
    const QWidget* host = _layer->parentWidget();
    return host ? QSizeF(host->size()) : QSizeF(1280, 720);
}

bool FriendsShell::phone() const
{
    return _layout && _layout->active();
}

QRectF FriendsShell::area() const
{
    const QRectF rect(QPointF(0, 0), visible());
    if (!phone()) return rect;
    return _layout->safe_rect(rect, _layer->window());
}

FriendsStyle FriendsShell::dress(FriendsLayout::Kind& kind)
{
    FriendsStyle style;
    kind = FriendsLayout::kind(visible(), phone());
    style.wide = kind == FriendsLayout::Kind::Wide;
    style.narrow = kind == FriendsLayout::Kind::Narrow;
    if (style.wide) {
        const FriendsLayout::Wide w = FriendsLayout::wide(visible());
        style.scale = w.scale;
        style.body_width = style.px(w.content.width()) - 14;
        if (_page->image().isNull()) {
            const QString path = platform::AssetLocator().path(QString::fromLatin1(PAGE_ART));
            if (!path.isEmpty()) _page->load(path);
        }
    } else {
        style.scale = FriendsLayout::framed_scale(phone());
        // Body height and margin are 0 because just the scroll area's width is read from this
        // result; place asks again with the real values.
        const FriendsLayout::Framed f = FriendsLayout::framed(area(), phone(), 0, 0);
        // The phone layout hides the scroll bar; elsewhere it takes its width.
        style.body_width = style.px(f.scroll.width()) - (phone() ? 0 : 14);
        // The kit's painel_amigos carries a side column this one-column body has no use
        // for; both framed layouts wear the clean frame, each at its own scale.
        const double k = (style.narrow ? 0.3 : ui_kit::Kit::COMPACT_SCALE) * style.scale;
        _frame->set_frame(ui_kit::Kit::box(QStringLiteral("painel_amigos_clean"), k));
    }
    _frame->setVisible(!style.wide);
    _page->setVisible(style.wide);
    // One "FriendsBack" at a time: the chrome's in the wide layout, the header's otherwise.
    _chrome_back->setObjectName(style.wide ? QString::fromLatin1(SocialUi::BACK_NAME)
                                           : QStringLiteral("FriendsChromeBack"));
    return style;
}

void FriendsShell::set_body(QWidget* body, const FriendsStyle& style)
{
    // takeWidget hands ownership to the caller, so the old body has to be freed here or it would
    // leak.
    if (QWidget* old = _scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    if (!body) return;
    if (style.wide) body->setMinimumWidth(style.px(FriendsLayout::wide(visible()).body_min_w));
    _scroll->setWidget(body);
    // Both marks are cleared so the next place lays the new body out: the framed layouts look at
    // the height, the wide one at the size. An empty QSizeF is -1 by -1, which no window size
    // equals.
    _laid_body_h = -1;
    _laid_for = {};
}

void FriendsShell::show_panel(bool wide)
{
    _shade->show();
    _panel->show();
    _chrome->setVisible(wide);
    to_front();
}

void FriendsShell::to_front()
{
    platform::CanvasLayer::restack(_layer->parentWidget());
}

void FriendsShell::hide_panel()
{
    _shade->hide();
    _panel->hide();
    _chrome->hide();
    stop_fade();
}

bool FriendsShell::shown() const
{
    // isHidden reads the panel's own flag, so this stays true while the host itself is off screen,
    // where isVisible would say false.
    return !_panel->isHidden();
}

void FriendsShell::start_fade()
{
    _fade = 0;
    _fading = true;
    _apply_fade();
}

void FriendsShell::stop_fade()
{
    _fading = false;
    _fade = 1;
    _apply_fade();
}

void FriendsShell::step_fade(double delta)
{
    if (!_fading) return;
    // At 0.09 s in, _fade is 0.5 and the opacity drawn is 1 - 0.5 * 0.5 = 0.75. The cap at 1 keeps
    // a long frame from overshooting.
    _fade = std::min(1.0, _fade + delta / FADE_S);
    if (_fade >= 1.0) _fading = false;
    _apply_fade();
}

void FriendsShell::_apply_fade()
{
    // Eased out: fast at first, settling at the end.
    const double shown = 1.0 - (1.0 - _fade) * (1.0 - _fade);
    for (QWidget* w : {_shade, _panel, _chrome}) {
        if (_fade >= 1.0) {
            // Setting a null effect deletes the old one, so after a finished or stopped fade the
            // widgets paint directly again.
            w->setGraphicsEffect(nullptr);
            continue;
        }
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(w);
            w->setGraphicsEffect(effect);
        }
        effect->setOpacity(shown);
    }
}

void FriendsShell::_style_bar()
{
    if (_bar_styled) return;
    _bar_styled = true;
    _scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #0a0f1a; width: 12px; margin: 2px;"
        " border-radius: 5px; }"
        "QScrollBar::handle:vertical { background: qlineargradient(x1:0, y1:0, x2:1,"
        " y2:0, stop:0 #f2c66d, stop:1 #8f5e18); min-height: 36px; border-radius: 5px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
}

double FriendsShell::frame_margin() const
{
    const QMarginsF fm = _frame->frame().content_margins();
    return fm.top() + fm.bottom();
}

// Cheap to call repeatedly: the wide geometry depends on the window size alone and the framed one
// also on the body's height, so with neither changed the panel isn't touched. A null body leaves
// the panel as it is.
void FriendsShell::place(const FriendsStyle& s, QWidget* body)
{
    _style_bar();
    if (!body) return;
    const QSizeF visible = this->visible();
    _shade->setGeometry(QRect(QPoint(0, 0), visible.toSize()));
    if (s.wide) {
        if (_laid_for == visible) return;
        _laid_for = visible;
        const FriendsLayout::Wide w = FriendsLayout::wide(visible);
        const QRect panel = w.panel.toRect();
        _panel->setGeometry(panel);
        _page->setGeometry(_panel->rect());
        // The panel rectangle is already in window pixels, while content and back are logical and
        // relative to the panel, hence the scaling.
        auto px = [&](const QRectF& r) {
            return QRect(s.px(r.x()), s.px(r.y()), s.px(r.width()), s.px(r.height()));
        };
        _scroll->setGeometry(px(w.content));
        _chrome->setGeometry(panel);
        const QRect back = px(w.back);
        _chrome_back->setGeometry(back);
        // The chrome covers the whole panel, so without the mask it would take the clicks and
        // wheel turns meant for the body.
        _chrome->setMask(QRegion(back));
        return;
    }
    // Framed: the panel grows with its body up to the area.
    const QRectF area = this->area();
    const QMarginsF fm = _frame->frame().content_margins();
    // Frame margins come in window pixels and the layout sums are logical: 30 above and 30 below
    // at a scale of 1.5 make 40.
    const double margin = (fm.top() + fm.bottom()) / s.scale;
    const double inner_w = (std::min(FriendsLayout::PANEL_MAX_W, (area.width() - 16) / s.scale) -
                            FriendsLayout::BODY_INSET) *
                           s.scale;
    if (_laid_body_h < 0 || _laid_for != visible) {
        _laid_for = visible;
        // The height of wrapped text depends on its width, so the body is measured at the width it
        // will have, less the scroll bar if one is showing.
        const int w =
            int(inner_w) -
            (_scroll->verticalScrollBar()->isVisible() ? _scroll->verticalScrollBar()->width() : 0);
        QLayout* lay = body->layout();
        _laid_body_h = lay && lay->hasHeightForWidth() ? lay->totalHeightForWidth(w)
                                                       : body->sizeHint().height();
        const FriendsLayout::Framed f =
            FriendsLayout::framed(area, phone(), _laid_body_h / s.scale, margin);
        _panel->setGeometry(f.panel.toRect());
        _frame->setGeometry(_panel->rect());
        // At least 50 logical pixels are kept for top and bottom together: a margin of 40 gives 50
        // and starts the body at 25, one of 60 gives 66 and starts it at 33.
        const double m = std::max(50.0, margin + 6);
        _scroll->setGeometry(QRect(s.px(FriendsLayout::BODY_INSET / 2), s.px(m / 2),
                                   s.px(f.scroll.width()), s.px(f.scroll.height())));
    }
}

void FriendsShell::place_cards(QWidget* card, double card_scale)
{
    const QRectF area = this->area();
    const bool phone = this->phone();
    const double scale = FriendsLayout::framed_scale(phone);
    double top = area.top();
    if (_toast && !_toast->isHidden()) {
        const QRectF r = FriendsLayout::top_card(area, phone, FriendsLayout::TOAST_MAX_W, 0);
        // Fitted before its height is read: fit sets the height that the card's position depends
        // on.
        _toast->fit(scale, int(r.width()));
        _toast->move(int(r.x()), int(r.y()));
        _toast->raise();
        top = r.y() + _toast->height();
    }
    if (card && std::abs(card_scale - scale) < 1e-6) {
        QRectF r = FriendsLayout::top_card(area, phone, FriendsLayout::CARD_MAX_W, 0);
        const int w = int(r.width());
        const int h = card->layout()->hasHeightForWidth() ? card->layout()->totalHeightForWidth(w)
                                                          : card->sizeHint().height();
        // The comparison counts as 0 or 1, so the 8 pixel gap applies when a toast has moved top
        // down. A toast at y 12 that is 40 high puts top at 52 and the card at 60; with no toast
        // the card keeps its own y.
        card->setGeometry(int(r.x()), int(std::max(r.y(), top + 8 * (top > area.top()))), w, h);
        card->raise();
    }
}

}  // namespace social
