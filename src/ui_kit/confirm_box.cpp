/*
 * Shows a modal yes/no question and turns every way of responding into a single result. A static
 * call creates the box on the owner's window and then builds its dim, panel, labels and buttons.
 * Buttons, dim presses, the Escape key and the Escape stack all lead to `answer`, where `_done`
 * lets only the first one through. The signal goes out before the stored callback runs, and the
 * box frees itself afterwards. The destructor shares the same flag, so an unanswered box still
 * reports "no".
 */
#include "ui_kit/confirm_box.h"

#include <QBoxLayout>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "platform/layer_depths.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/mobile_layout.h"

namespace ui_kit {

namespace {

// Colours given as six hex digits are opaque, because QColor ignores the alpha byte of a plain RGB
// value.
const QColor PREMIUM_GOLD(0xf2c66d);
const QColor PREMIUM_CREAM(0xf1e6c8);

// The dark framed panel: deep navy with a gold bevel and a dark outline.
class ConfirmPanel : public QWidget {
public:
    explicit ConfirmPanel(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ConfirmBoxPanel"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0.0, QColor(0x18243f));
        fill.setColorAt(1.0, QColor(0x0b1224));
        p.setPen(QPen(QColor(0x0a0604), 4));
        p.setBrush(fill);
        p.drawRoundedRect(r, 14, 14);
        p.setPen(QPen(PREMIUM_GOLD, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 11, 11);
        QColor inner(0xffe2a0);
        inner.setAlphaF(0.3f);
        p.setPen(QPen(inner, 1));
        p.drawRoundedRect(r.adjusted(8, 8, -8, -8), 8, 8);
    }
    // Accepting ends the press here, so a click on the panel's surface or on its labels gives no
    // answer and is not passed on to the parent.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

// The dim under the panel: any press on it answers "no".
class ConfirmDim : public QWidget {
public:
    ConfirmDim(QWidget* parent, std::function<void()> on_press)
        : QWidget(parent), _on_press(std::move(on_press))
    {
        setObjectName(QStringLiteral("ConfirmDim"));
        // Qt delivers touch events only to widgets with this attribute; without it the TouchBegin
        // branch in `event` would not run.
        setAttribute(Qt::WA_AcceptTouchEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * ConfirmBox::DIM_ALPHA))));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        // The callback answers the box that owns this dim. The box is freed with deleteLater, so
        // the dim still exists when this handler returns.
        _on_press();
    }
    void wheelEvent(QWheelEvent* e) override
    {
        e->accept();
        _on_press();
    }
    bool event(QEvent* e) override
    {
        // Accepting the touch also keeps Qt from synthesising a mouse press from it. The dim
        // therefore answers on first contact, not on release.
        if (e->type() == QEvent::TouchBegin) {
            e->accept();
            _on_press();
            return true;
        }
        return QWidget::event(e);
    }

private:
    std::function<void()> _on_press;
};

QString cta_sheet(bool gold, int font_px)
{
    if (gold) {
        return QStringLiteral(
                   "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                   "stop:0 #f7d883, stop:1 #c9902f); color: #2a1a04; border: 2px solid #fff0b8; "
                   "border-radius: 8px; font-size: %1px; font-weight: bold; }"
                   "QPushButton:hover { background: #f9e09a; }"
                   "QPushButton:pressed { background: #b98226; }")
            .arg(font_px);
    }
    return QStringLiteral(
               "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
               "stop:0 #22304f, stop:1 #101a30); color: #f1e6c8; border: 2px solid #c99a45; "
               "border-radius: 8px; font-size: %1px; font-weight: bold; }"
               "QPushButton:hover { background: #2b3b60; }"
               "QPushButton:pressed { background: #0c1426; }")
        .arg(font_px);
}

}  // namespace

// A null result has two meanings: the automatic yes, where `on_ok` has already run before this
// returns, or a missing owner, where nothing runs and no answer is given. A returned box belongs
// to the window and deletes itself after its answer, so a caller that keeps the pointer needs a
// guard such as QPointer.
ConfirmBox* ConfirmBox::ask(QWidget* owner, const QString& title, const QString& body,
                            const QString& ok_text, std::function<void()> on_ok,
                            const QString& cancel_text, const ui_kit::MobileLayout* layout)
{
    if (qEnvironmentVariable(AUTO_CONFIRM_ENV) == QLatin1String("1")) {
        if (on_ok) on_ok();
        return nullptr;
    }
    if (!owner) {
        qWarning() << "[confirmar] pergunta sem dono:" << title;
        return nullptr;
    }
    QWidget* root = owner->window();
    auto* box = new ConfirmBox(root, std::move(on_ok));
    box->_build(title, body, ok_text, cancel_text, layout && layout->active());
    return box;
}

ConfirmBox* ConfirmBox::ask_change(QWidget* owner, const QString& what, const QString& name_text,
                                   std::function<void()> on_ok,
                                   const ui_kit::MobileLayout* layout)
{
    return ask(owner, QString::fromUtf8(CHANGE_TITLE),
               QString::fromUtf8(CHANGE_TEXT).arg(what, name_text), QString::fromUtf8(CHANGE_OK),
               std::move(on_ok), QString::fromUtf8(NO_TEXT), layout);
}

// Phones scale by width alone: 420 wide gives 1.0 and 360 gives about 0.86. Desktops scale by the
// tighter dimension: 1280x720 gives about 0.83, 1920x1080 gives 1.25, and larger windows stop at
// 1.3.
double ConfirmBox::size_factor(const QSizeF& vs, bool phone)
{
    if (phone) return std::clamp(vs.width() / 420, 0.85, 2.6);
    return std::clamp(std::min(vs.width() / 1920, vs.height() / 1080) * 1.25, 0.75, 1.3);
}

ConfirmBox::ConfirmBox(QWidget* root, std::function<void()> on_ok)
    : CanvasLayer(platform::LAYER_CONFIRM_BOX, root, Input::Block), _on_ok(std::move(on_ok))
{
    setObjectName(QString::fromUtf8(NODE_NAME));
    setFocusPolicy(Qt::StrongFocus);
    // An answered box lives on until its deferred deletion. Reporting `_done` here makes it count
    // as closed during that time.
    ui_kit::EscStack::register_member(this, {.esc_open = [this] { return !_done; },
                                              .esc_close = [this] { answer(false); },
                                              .awaits_answer = true});
}

ConfirmBox::~ConfirmBox()
{
    // Freed unanswered (its window closing): the question is answered "no" so a waiting
    // caller is never left hanging, and `on_ok` never runs.
    if (!_done) {
        // Set before the signal, so a slot that calls `answer` from here returns at once.
        _done = true;
        emit answered(false);
    }
}

void ConfirmBox::_build(const QString& title, const QString& body, const QString& ok_text,
                        const QString& cancel_text, bool phone)
{
    const QSizeF vs = parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF(1280, 720);
    // The narrow flag and the scale are fixed here, once. A later resize moves the panel but keeps
    // its fonts, margins and button order.
    _narrow = is_narrow(vs);
    _k = size_factor(vs, phone);

    // Created before the panel because later siblings stack higher; in the other order the dim
    // would cover the buttons and take their presses.
    _dim = new ConfirmDim(this, [this] { answer(false); });
    _dim->setGeometry(rect());

    _panel = new ConfirmPanel(this);
    auto* column = new QVBoxLayout(_panel);
    const int margin = int(24 * _k);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(int(14 * _k));

    _title = new QLabel(title, _panel);
    _title->setObjectName(QStringLiteral("ConfirmBoxTitle"));
    // Plain text shows any markup in a caller's string literally instead of interpreting it.
    _title->setTextFormat(Qt::PlainText);
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    QFont title_font = platform::Fonts::title_font(int(28 * _k));
    title_font.setPixelSize(int(28 * _k));
    _title->setFont(title_font);
    _title->setStyleSheet(QStringLiteral("color: %1;").arg(PREMIUM_GOLD.name()));
    column->addWidget(_title);

    _body = new QLabel(body, _panel);
    _body->setObjectName(QStringLiteral("ConfirmBoxBody"));
    _body->setTextFormat(Qt::PlainText);
    _body->setAlignment(Qt::AlignCenter);
    _body->setWordWrap(true);
    QFont body_font = platform::Fonts::body_font(int(19 * _k));
    body_font.setPixelSize(int(19 * _k));
    _body->setFont(body_font);
    _body->setStyleSheet(QStringLiteral("color: %1;").arg(PREMIUM_CREAM.name()));
    column->addWidget(_body);

    _no = new QPushButton(cancel_text, _panel);
    _no->setObjectName(QStringLiteral("ConfirmBoxNo"));
    _yes = new QPushButton(ok_text, _panel);
    _yes->setObjectName(QStringLiteral("ConfirmBoxYes"));
    for (QPushButton* b : {_no, _yes}) {
        // The buttons never take focus, so it stays on the box: Escape reaches `keyPressEvent`,
        // and Space cannot trigger a button by accident.
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedHeight(int(std::lround(56 * _k)));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QFont f = platform::Fonts::title_font(int(19 * _k));
        f.setPixelSize(int(19 * _k));
        b->setFont(f);
    }
    _no->setStyleSheet(cta_sheet(false, int(19 * _k)));
    _yes->setStyleSheet(cta_sheet(true, int(19 * _k)));
    connect(_no, &QPushButton::clicked, this, [this] { answer(false); });
    connect(_yes, &QPushButton::clicked, this, [this] { answer(true); });

    auto* row = new QBoxLayout(_narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    row->setSpacing(int(14 * _k));
    // Stacked buttons put yes on top, while side by side yes is on the right.
    if (_narrow) {
        row->addWidget(_yes, 1);
        row->addWidget(_no, 1);
    } else {
        row->addWidget(_no, 1);
        row->addWidget(_yes, 1);
    }
    column->addLayout(row);

    // Leaves 16 px on each side of a small window: on a 360 px phone the limit of 328 wins over
    // 531, while a 1280x720 desktop gets 516.
    _panel->setMinimumWidth(int(std::min(vs.width() - 32, 620 * _k)));
    _place_panel();
    show();
    raise();
    CanvasLayer::restack(parentWidget());
    setFocus(Qt::OtherFocusReason);
}

void ConfirmBox::_place_panel()
{
    // A resize can arrive before `_build` has made the panel. The dim is created first, so this
    // one test covers both.
    if (!_panel) return;
    _dim->setGeometry(rect());
    const int width = std::min(_panel->minimumWidth(), std::max(1, this->width()));
    _panel->adjustSize();
    const int w = std::max(width, _panel->width());
    // The wrapped labels make the height depend on the width, so the height is asked for at the
    // final width. A 516x200 panel in a 1280x720 box lands at 382, 260.
    const int h = _panel->layout()->hasHeightForWidth() ? _panel->layout()->heightForWidth(w)
                                                          : _panel->sizeHint().height();
    _panel->setGeometry((this->width() - w) / 2, (this->height() - h) / 2, w, h);
}

void ConfirmBox::answer(bool ok)
{
    if (_done) return;
    // The flag goes up before anything outside runs, so a slot or callback that answers again is
    // ignored. deleteLater only schedules the deletion, which keeps `_on_ok` alive while it is
    // being called.
    _done = true;
    emit answered(ok);
    deleteLater();
    if (ok && _on_ok) _on_ok();
}

void ConfirmBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        answer(false);
        return;
    }
    CanvasLayer::keyPressEvent(event);
}

bool ConfirmBox::eventFilter(QObject* watched, QEvent* event)
{
    return CanvasLayer::eventFilter(watched, event);
}

bool ConfirmBox::event(QEvent* event)
{
    // The base class handles the event first; the panel is then centred using the size the box has
    // by that point.
    const bool handled = CanvasLayer::event(event);
    if (event->type() == QEvent::Resize) _place_panel();
    return handled;
}

}  // namespace ui_kit
