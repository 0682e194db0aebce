/*
 * Shows a short message or question on a card with one to three buttons, sized to the modal's
 * body. show_notice(), ask() and ask_two() fill in the same label, buttons and stored actions,
 * then open the modal and fit the card. Fitting runs in a fixed order: _fit_card() chooses widths
 * and stacking from the visible buttons, then _shrink_to_fit() lowers the sizes until
 * _needed_height() fits, with _apply_sizes() writing them to the widgets at each step. A layout
 * pass repeats the fitting, so nothing in the sizes depends on earlier fits.
 */
#include "hub/notice_modal.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>

#include "platform/fonts.h"

namespace hub {

NoticeModal::NoticeModal(QWidget* parent) : ui_kit::HomeModal(parent)
{
    setObjectName(QStringLiteral("NoticeModal"));
}

void NoticeModal::setup(QObject* hub, const QString& title, platform::FrameClock* clock)
{
    build(hub, title, clock);
    _card = new QFrame(body());
    _card->setObjectName(QString::fromLatin1(CARD_NAME));
    _card->setStyleSheet(QStringLiteral(
        "#NoticeCard { background: rgba(12,18,32,235); border: 1px solid #b99555;"
        " border-radius: 14px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(_card);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 170));
    _card->setGraphicsEffect(shadow);
    _column = new QVBoxLayout(_card);
    _text = new QLabel(_card);
    _text->setObjectName(QString::fromLatin1(TEXT_NAME));
    _text->setTextFormat(Qt::PlainText);
    _text->setWordWrap(true);
    _text->setAlignment(Qt::AlignCenter);
    _text->setStyleSheet(QStringLiteral("color: #efe3c4; background: transparent;"));
    _column->addWidget(_text, 1);
    auto* row_host = new QWidget(_card);
    _row = new QBoxLayout(QBoxLayout::LeftToRight, row_host);
    _row->setContentsMargins(0, 0, 0, 0);
    // This stretch and its twin after the buttons keep the group centred, in a row or stacked.
    _row->addStretch(1);
    _yes = button(QStringLiteral("ABRIR"), 22, true);
    _yes->setObjectName(QString::fromLatin1(YES_NAME));
    _alt = button(QStringLiteral("INSTAGRAM"), 22, true);
    _alt->setObjectName(QString::fromLatin1(ALT_NAME));
    _ok = button(QStringLiteral("ENTENDI"), 22, true);
    _ok->setObjectName(QString::fromLatin1(OK_NAME));
    for (QPushButton* b : {_yes, _alt, _ok}) {
        b->setParent(row_host);
        _row->addWidget(b, 0, Qt::AlignCenter);
    }
    _row->addStretch(1);
    _column->addWidget(row_host, 0);
    body_layout()->addWidget(_card, 1, Qt::AlignCenter);
    _yes->hide();
    _alt->hide();
    // Closing comes first (it raises `closed`), then the button's action.
    connect(_ok, &QPushButton::clicked, this, [this] {
        // The action is taken out and the member cleared before close(), because a handler of
        // `closed` may ask a new question here; clearing afterwards would wipe that question's no
        // action. The explicit nullptr is needed since a moved-from std::function has no specified
        // content.
        auto action = std::move(_no_action);
        _no_action = nullptr;
        close();
        if (action) action();
    });
    connect(_yes, &QPushButton::clicked, this, [this] {
        // A copy runs, not the member: the action may itself call ask(), which would overwrite the
        // function while it is executing.
        auto action = _yes_action;
        close();
        if (action) action();
    });
    connect(_alt, &QPushButton::clicked, this, [this] {
        auto action = _alt_action;
        close();
        if (action) action();
    });
}

// Clears the three actions, so the one button just closes, whatever question was up before. A call
// made before setup() is ignored.
void NoticeModal::show_notice(const QString& title, const QString& text)
{
    if (!_card) return;
    _no_action = nullptr;
    _yes_action = nullptr;
    _alt_action = nullptr;
    title_label()->setText(title);
    _text->setText(text);
    _yes->hide();
    _alt->hide();
    _ok->setText(QStringLiteral("ENTENDI"));
    style_button(_ok, true);
    _ok->show();
    open();
    _fit_card();
}

void NoticeModal::ask(const QString& title, const QString& text, const QString& yes_text,
                      const QString& no_text, std::function<void()> action,
                      std::function<void()> no_action)
{
    if (!_card) return;
    _no_action = std::move(no_action);
    _alt_action = nullptr;
    title_label()->setText(title);
    _text->setText(text);
    _yes_action = std::move(action);
    _yes->setText(yes_text);
    style_button(_yes, true);
    _yes->show();
    _alt->hide();
    _ok->setText(no_text);
    // The no button is the same widget as a notice's "ENTENDI", restyled as secondary here;
    // show_notice() sets its text and style back.
    style_button(_ok, false);
    _ok->show();
    open();
    _fit_card();
}

// Builds on ask(), which hides the alternative button and clears its action, so those can be set
// only after that call. The card is fitted again because the third button changes the count. No
// action is taken for the no button: it just closes.
void NoticeModal::ask_two(const QString& title, const QString& text, const QString& yes_text,
                          std::function<void()> action, const QString& alt_text,
                          std::function<void()> alt_action, const QString& no_text)
{
    ask(title, text, yes_text, no_text, std::move(action));
    _alt_action = std::move(alt_action);
    _alt->setText(alt_text);
    style_button(_alt, true);
    _alt->show();
    _fit_card();
}

void NoticeModal::_layout()
{
    HomeModal::_layout();
    _fit_card();
}

void NoticeModal::_fit_card()
{
    if (!_card) return;
    const QRectF b = body_rect();
    // A body without area would give negative widths below.
    if (b.isEmpty()) return;
    const bool slim = narrow();
    const double bw = b.width();
    // On a wide window the card takes 62% of the body, at least 280 px and at most the body less
    // 8: a body of 1000 gives 620, one of 400 gives 280.
    _card_w = int(slim ? bw - 8 : std::min(bw - 8, std::max(280.0, 0.62 * bw)));
    _margin_h = slim ? 14 : 36;
    _text_px = slim ? 16 : ts(26);
    // isHidden() tells whether the button itself was hidden. isVisible() would be false for all of
    // them while the modal is closed, and the count would be wrong.
    const int n = 1 + (!_yes->isHidden() ? 1 : 0) + (!_alt->isHidden() ? 1 : 0);
    const int inner = _card_w - 2 * _margin_h;
    _stacked = false;
    if (slim && n == 3) {
        _stacked = true;
    } else if (slim && n == 2) {
        // Two buttons stay side by side only if each text plus 28 px fits its half. With an inner
        // width of 300 a half is 144, so a 120 px text needs 148 and both are stacked.
        const QFontMetrics m(platform::Fonts::title_font(14));
        const double half = (inner - 12) / 2.0;
        _stacked = m.horizontalAdvance(_ok->text()) + 28 > half ||
                   m.horizontalAdvance(_yes->text()) + 28 > half;
    }
    if (n == 1) {
        _button_w = slim ? 200 : ts(300);
    } else if (!slim) {
        _button_w = ts(240);
    } else if (_stacked) {
        _button_w = inner;
    } else {
        // Reached with two buttons on a narrow window: (300 - 12) / 2 = 144 each.
        _button_w = (inner - 12 * (n - 1)) / n;
    }
    _button_px = slim ? 14 : ts(22);
    _button_h = slim ? 46 : ts(58);
    if (!slim && n > 1) {
        // Side by side, every button's text shows whole: wider buttons (and card) first, then
        // a smaller text where the body has no more room.
        const QList<QPushButton*> shown = {_yes, _alt, _ok};
        auto widest = [&](int px) {
            int w = 0;
            for (QPushButton* b : shown) {
                if (b->isHidden()) continue;
                QFont f = b->font();
                f.setPixelSize(px);
                w = std::max(w, QFontMetrics(f).horizontalAdvance(b->text()) + 2 * ts(24));
            }
            return w;
        };
        // The width left for the buttons in the widest card allowed. A body of 1000 with margins
        // of 36 and three buttons leaves 992 - 72 - 24 = 896, so a button may grow to 298.
        const int room = int(bw - 8) - 2 * _margin_h - 12 * (n - 1);
        _button_w = std::min(std::max(_button_w, widest(_button_px)), room / n);
        while (_button_px > 12 && widest(_button_px) > _button_w) --_button_px;
        // The card grows to hold the widened buttons: 3 * 298 + 24 + 72 = 990, still within the
        // 992 allowed.
        _card_w = std::max(_card_w, n * _button_w + 12 * (n - 1) + 2 * _margin_h);
    }
    _shrink_to_fit();
}

// Measures with the font the label has now, so _apply_sizes() must have run for the current sizes.
// Each line after the first adds 6 px of reserve; three lines add 12.
int NoticeModal::_needed_height() const
{
    const QFontMetrics m(_text->font());
    const QRect text = m.boundingRect(QRect(0, 0, _card_w - 2 * _margin_h, 100000),
                                      Qt::TextWordWrap | Qt::AlignCenter, _text->text());
    const int lines = std::max(1, text.height() / std::max(1, m.lineSpacing()));
    const int text_h = text.height() + 6 * (lines - 1);
    const int n = 1 + (!_yes->isHidden() ? 1 : 0) + (!_alt->isHidden() ? 1 : 0);
    // Stacked buttons count with their gaps: two of 46 px with a gap of 12 need 104.
    const int buttons = _stacked ? n * _button_h + (n - 1) * _button_gap : _button_h;
    return 2 * _margin_v + text_h + _gap + buttons;
}

void NoticeModal::_shrink_to_fit()
{
    const double room = body_rect().height() - 12;
    // Gaps and margins start from full size on every fit, as the text and button sizes do in
    // _fit_card(), so a card that shrank grows back when the window does.
    _gap = 26;
    _button_gap = 12;
    _margin_v = 30;
    _steps = 0;
    _apply_sizes();
    for (int i = 0; i < SHRINK_STEPS; ++i) {
        if (_needed_height() <= room) break;
        // Each size has its own floor and stops there while the others go on. The gap goes 26, 22,
        // 18, 14, 10, 8, so after five steps it gives no more.
        _gap = std::max(8, _gap - 4);
        _button_gap = std::max(6, _button_gap - 2);
        _margin_v = std::max(12, _margin_v - 4);
        _text_px = std::max(12, _text_px - 1);
        _button_h = std::max(36, _button_h - 3);
        ++_steps;
        // Must follow every step, or the next height check would still measure the old font.
        _apply_sizes();
    }
}

void NoticeModal::_apply_sizes()
{
    _card->setFixedWidth(_card_w);
    _column->setContentsMargins(_margin_h, _margin_v, _margin_h, _margin_v);
    _column->setSpacing(_gap);
    QFont tf = platform::Fonts::body_font(_text_px, QFont::DemiBold);
    _text->setFont(tf);
    // A font size in a style sheet overrides setFont(), so the same size goes into both to keep
    // them in agreement.
    _text->setStyleSheet(QStringLiteral("color: #efe3c4; background: transparent;"
                                        " font-size: %1px; font-weight: 600;")
                             .arg(_text_px));
    _text->setMinimumWidth(_card_w - 2 * _margin_h);
    _row->setDirection(_stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _row->setSpacing(_button_gap);
    for (QPushButton* b : {_yes, _alt, _ok}) {
        b->setFixedSize(_button_w, _button_h);
        QFont f = b->font();
        f.setPixelSize(_button_px);
        b->setFont(f);
    }
    // The height needed may still exceed the body after the last step; the card then stops at the
    // body's height.
    _card->setFixedHeight(std::min(int(body_rect().height()), _needed_height()));
}

}  // namespace hub
