/*
 * Shows a reward as a notice that fades in, holds and fades out over the widget it was given.
 * show_reward() sets the texts, restarts the time `_t` and places the panel; the clock's ticks
 * then advance `_t`, and _apply() turns it into the panel's opacity. `_running` ties the parts
 * together: while it is false, tick() does nothing and a resize of the covered widget moves
 * nothing. The texts must be set before _place(), which measures the panel by them.
 */
#include "premium/reward_toast.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "player/wallet.h"
#include "ui_kit/home_modal.h"
#include "ui_kit/kit.h"
#include "ui_kit/nine_slice.h"
#include "ui_kit/outline_label.h"

namespace premium {

namespace {

class ToastPanel : public QWidget {
public:
    explicit ToastPanel(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _frame = ui_kit::NineSlice(ui_kit::Kit::tex(QString::fromLatin1(RewardToast::BACKGROUND)),
                                   QMargins(18, 18, 18, 18));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (_frame.is_empty()) {
            // Without the packaged art: a plain blue plate with a gold rim.
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(0x1d, 0x3a, 0x6e));
            p.setPen(QPen(QColor(0xf4, 0xce, 0x7f), 2));
            // A 2 px pen is centred on its path, so the 1 px inset keeps the outer half of the rim
            // inside the widget.
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
            return;
        }
        _frame.draw(p, rect());
    }

private:
    ui_kit::NineSlice _frame;
};

}  // namespace

RewardToast::RewardToast(QWidget* over, platform::FrameClock* clock)
    : platform::CanvasLayer(platform::LAYER_CROWNS_NOTICE, over, Input::PassAll)
{
    setObjectName(QStringLiteral("CrownsToastLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _panel = new ToastPanel(this);
    _panel->setObjectName(QStringLiteral("CrownsToast"));
    auto* row = new QHBoxLayout(_panel);
    row->setContentsMargins(30, 16, 30, 16);
    row->setSpacing(12);
    auto* crown = new QLabel(_panel);
    crown->setObjectName(QStringLiteral("CrownsToastCrown"));
    crown->setFixedSize(46, 42);
    crown->setAlignment(Qt::AlignCenter);
    const QImage art(platform::AssetLocator().path(QString::fromLatin1(CROWN_PICTURE)));
    // The label keeps its 46x42 size without a picture, so the texts start at the same place
    // either way.
    if (!art.isNull())
        crown->setPixmap(QPixmap::fromImage(
            art.scaled(46, 42, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    row->addWidget(crown, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    _title = new ui_kit::OutlineLabel(_panel);
    _title->setObjectName(QStringLiteral("CrownsToastTitle"));
    _title->setTextFormat(Qt::PlainText);
    _title->setFont(platform::Fonts::display_font(26, QFont::Bold));
    _title->set_color(QColor(ui_kit::HomeModal::GOLD));
    _title->set_outline(QColor(ui_kit::HomeModal::OUTLINE), 5);
    column->addWidget(_title);
    _lines = new ui_kit::OutlineLabel(_panel);
    _lines->setObjectName(QStringLiteral("CrownsToastLines"));
    // The causes come from the server.
    _lines->setTextFormat(Qt::PlainText);
    _lines->setFont(platform::Fonts::display_font(15, QFont::DemiBold));
    _lines->set_color(QColor(ui_kit::HomeModal::CREAM));
    _lines->set_outline(QColor(ui_kit::HomeModal::OUTLINE), 3);
    column->addWidget(_lines);
    row->addLayout(column);
    // One effect on the panel fades frame, crown and texts together. opacity() and _apply() cast
    // graphicsEffect() back to this type, so another kind of effect here would break both.
    auto* effect = new QGraphicsOpacityEffect(_panel);
    effect->setOpacity(0);
    _panel->setGraphicsEffect(effect);
    if (over) {
        setGeometry(over->rect());
        over->installEventFilter(this);
    }
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &RewardToast::tick);
    hide();
}

QString RewardToast::title_text() const
{
    return _title->text();
}

QString RewardToast::lines_text() const
{
    // isHidden() tells whether the label itself was hidden for want of lines, so the last text can
    // still be read after the whole toast has gone.
    return _lines->isHidden() ? QString() : _lines->text();
}

double RewardToast::opacity() const
{
    auto* e = static_cast<QGraphicsOpacityEffect*>(_panel->graphicsEffect());
    return isVisible() && e ? e->opacity() : 0.0;
}

void RewardToast::show_reward(int gained, const QStringList& lines)
{
    _title->setText(QStringLiteral("+%1 COROAS").arg(player::Wallet::fmt(gained)));
    _lines->setText(lines.join(QLatin1Char('\n')));
    _lines->setVisible(!lines.isEmpty());
    _t = 0;
    _running = true;
    show();
    raise();
    _place();
    _apply();
}

void RewardToast::tick(double delta)
{
    if (!_running) return;
    _t += delta;
    // The run lasts 0.2 + 4.2 + 0.5 = 4.9 s. `_running` drops here, so later ticks cost nothing
    // until the next reward.
    if (_t >= FADE_IN_S + HOLD_S + FADE_OUT_S) {
        _running = false;
        hide();
        return;
    }
    _apply();
}

void RewardToast::_apply()
{
    // A ramp, a plateau and a ramp: `_t` 0.1 gives 0.1 / 0.2 = 0.5, 2.0 gives 1, and 4.65 gives 1
    // - 0.25 / 0.5 = 0.5.
    double a = 1.0;
    if (_t < FADE_IN_S) a = _t / FADE_IN_S;
    else if (_t > FADE_IN_S + HOLD_S) a = 1.0 - (_t - FADE_IN_S - HOLD_S) / FADE_OUT_S;
    static_cast<QGraphicsOpacityEffect*>(_panel->graphicsEffect())->setOpacity(std::clamp(a, 0.0, 1.0));
}

void RewardToast::_place()
{
    QWidget* over = parentWidget();
    if (!over) return;
    setGeometry(over->rect());
    // No layout of the layer sizes the panel, so it must be fitted to the new texts before its
    // width and height are used below.
    _panel->adjustSize();
    const bool wide = over->width() >= 900;
    double top = wide ? 92 : 64;
    // Over an open home modal it stands at the foot of the window, over the frame's lower
    // edge: a page's title and first lines, where the reward was earned, stay in sight.
    for (ui_kit::HomeModal* modal : ui_kit::HomeModal::group_members()) {
        if (!modal->is_open()) continue;
        const QRectF f = modal->frame_rect();
        const double foot = over->height() - _panel->height() - (wide ? 12 : 8);
        // The lowest of the three positions wins. In a wide window 720 high with a panel of 80,
        // `foot` is 720 - 80 - 12 = 628; in a very low window the plain 92 or 64 takes over.
        top = std::max({top, f.top() + f.height() * (wide ? 0.19 : 0.3), foot});
        break;
    }
    const int left = static_cast<int>(std::floor((over->width() - _panel->width()) / 2.0));
    _panel->move(left, static_cast<int>(top));
}

bool RewardToast::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && _running) _place();
    return platform::CanvasLayer::eventFilter(watched, event);
}

}  // namespace premium
