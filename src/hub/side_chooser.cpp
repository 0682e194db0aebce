/*
 * Builds the overlay once, hidden, and then drives it from outside through sync and tick. The
 * constructor puts the art, the opponent line and four hotspots into one design-space panel, so a
 * resize only has to set the panel's geometry. sync shows or hides the whole overlay and arms the
 * fade, and tick then moves the fade forward on each frame. A click leaves as a signal, and
 * nothing here hides the overlay in answer to it, so the owner has to call sync(false).
 */
#include "hub/side_chooser.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "hub/cached_picture.h"
#include "hub/design_box.h"
#include "hub/desk_geometry.h"
#include "platform/fonts.h"
#include "ui_kit/art_button.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/ref_page.h"

namespace hub {

namespace {

using G = DeskGeometry;

}  // namespace

// The picture is not loaded here; sync fetches it at the first showing.
SideChooser::SideChooser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SideChoiceArt"));
    hide();
    _panel = new DesignBox(G::SIDE_REF, this);
    _panel->setObjectName(QStringLiteral("SidePanel"));
    auto* art = new CachedPicture(_panel);
    art->setObjectName(QStringLiteral("SideArt"));
    _art = art;
    _panel->place(art, QRectF(QPointF(), G::SIDE_REF));
    auto* line = new ui_kit::OutlineLabel(_panel);
    line->setObjectName(QStringLiteral("SideOpponent"));
    line->setTextFormat(Qt::PlainText);
    line->set_color(QColor(0xf1, 0xe6, 0xc8));
    line->set_outline(QColor(0x06, 0x08, 0x0e, 220), 3);
    line->setAlignment(Qt::AlignCenter);
    // The line lies over the panel, so it lets clicks through to whatever is beneath it.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setText(QStringLiteral("Adversário: BOT MADEIRA"));
    _opponent = line;
    // An empty side marks the way back; the other values are sent out unchanged by side_chosen.
    // side_button looks the buttons up by these names, so both lists must change together.
    const struct {
        const char* name;
        const char* side;
        QRectF rect;
        const char* tip;
    } spots[] = {
        {"SideWhite", "w", G::SIDE_WHITE, "BRANCAS"},
        {"SideBlack", "b", G::SIDE_BLACK, "PRETAS"},
        {"SideRandom", "random", G::SIDE_RANDOM, "ALEATÓRIO"},
        {"SideBack", "", G::SIDE_BACK, "VOLTAR AOS NÍVEIS"},
    };
    for (const auto& spot : spots) {
        const QString side = QString::fromLatin1(spot.side);
        // The lambda keeps its own copy of the side, because the table is gone once the
        // constructor returns. The empty rectangle is a placeholder until place() sets the real
        // one.
        ui_kit::ArtButton* b = ui_kit::RefPage::hotspot(
            _panel, QRectF(),
            [this, side] {
                if (side.isEmpty()) emit back_requested();
                else emit side_chosen(side);
            },
            QString::fromLatin1(spot.name));
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::StrongFocus);
        // The tips carry accented letters and need UTF-8, while names and sides are plain ASCII.
        b->setToolTip(QString::fromUtf8(spot.tip));
        b->setProperty("title", QString::fromUtf8(spot.tip));
        b->set_look(ui_kit::ArtButton::State::Focus,
                    ui_kit::ArtButton::Look::glow(QColor::fromRgbF(1.0, 0.86, 0.45, 0.2), 10));
        _panel->place(b, spot.rect);
    }
    _fit_opponent();
}

void SideChooser::set_opponent(const QString& text)
{
    // The cast holds because the constructor stores nothing but an OutlineLabel in this field. A
    // new text may need another size, hence the refit.
    static_cast<ui_kit::OutlineLabel*>(_opponent)->setText(text);
    _fit_opponent();
}

QString SideChooser::opponent() const
{
    return static_cast<ui_kit::OutlineLabel*>(_opponent)->text();
}

void SideChooser::_fit_opponent()
{
    // 38, 34, 30 and then 27 px: the first size at which the line fits its box less 12.
    const QString text = opponent();
    // Kept when not even 27 px fits, so a very long line still gets a size.
    _opponent_px = 27;
    for (int px : {38, 34, 30, 27}) {
        if (QFontMetricsF(platform::Fonts::body_font(px, QFont::Bold)).horizontalAdvance(text) <=
            G::SIDE_OPPONENT.width() - 12) {
            _opponent_px = px;
            break;
        }
    }
    _opponent->setFont(platform::Fonts::body_font(_opponent_px, QFont::Bold));
    _panel->place(_opponent, G::SIDE_OPPONENT, _opponent_px);
}

QPushButton* SideChooser::side_button(const QString& side) const
{
    // Anything other than "w", "b" or "random", the empty string included, gives the back button.
    const QString name = side == u"w"   ? QStringLiteral("SideWhite")
                         : side == u"b" ? QStringLiteral("SideBlack")
                         : side == u"random" ? QStringLiteral("SideRandom")
                                             : QStringLiteral("SideBack");
    return _panel->findChild<QPushButton*>(name);
}

void SideChooser::sync(bool shown)
{
    // Read before show() changes it. isHidden() tells an explicit hide apart from a parent that is
    // merely not visible, so repeated sync(true) calls do not restart the fade.
    const bool was_hidden = isHidden();
    if (!shown) {
        hide();
        return;
    }
    if (!_art->has_image()) _art->set_image(ui_kit::RefPage::tex(QStringLiteral("lado_bg")));
    show();
    raise();
    _layout();
    if (was_hidden) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
        // The effect is created once and reused; the widget owns it after setGraphicsEffect. It
        // covers the dim and the panel together.
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(effect);
        }
        _fade = animated ? 0.0 : 1.0;
        _fading = animated;
        effect->setOpacity(_fade);
        // Without animation the effect is switched off, so the overlay is painted directly at full
        // opacity.
        effect->setEnabled(animated);
    }
}

void SideChooser::tick(double delta)
{
    if (!_fading) return;
    // `delta` is in seconds, like FADE_S. After 0.09 s _fade is 0.5 and the eased opacity is 1 -
    // 0.5 * 0.5 = 0.75; fade() reports the linear value.
    _fade = std::min(1.0, _fade + delta / FADE_S);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    const double eased = 1.0 - (1.0 - _fade) * (1.0 - _fade);
    if (effect) {
        effect->setOpacity(eased);
        // At the end the effect is disabled, so later repaints skip the offscreen pass.
        effect->setEnabled(_fade < 1.0);
    }
    if (_fade >= 1.0) _fading = false;
}

void SideChooser::focus_first()
{
    if (QPushButton* b = side_button(QStringLiteral("w"))) b->setFocus(Qt::OtherFocusReason);
}

void SideChooser::resizeEvent(QResizeEvent*)
{
    _layout();
}

void SideChooser::_layout()
{
    // The tighter side decides the scale, leaving a margin all round. For a panel of 1122 x 1402
    // in a 1920 x 1080 window, height gives about 0.724 against 1.574 for width, so the panel
    // becomes 812 x 1015 at (554, 32).
    const double k = std::min(0.92 * width() / G::SIDE_REF.width(), 0.94 * height() / G::SIDE_REF.height());
    const QSizeF s = G::SIDE_REF * k;
    _panel->setGeometry(int(std::lround((width() - s.width()) / 2)),
                        int(std::lround((height() - s.height()) / 2)), int(std::lround(s.width())),
                        int(std::lround(s.height())));
}

void SideChooser::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgbF(0.029, 0.034, 0.043, 0.72));
}

}  // namespace hub
