/*
 * Builds the phone's match buttons with two companions on the same layer, the status line and the
 * promotion choice. Clicks leave as signals, except on the two sound switches, which act on the
 * home handed over by setup. From then on refresh turns a State into captions and visibility,
 * shown_items counts what the row holds, and place applies the rectangles, direction and sizes of
 * a finished layout.
 */
#include "stage/phone_bar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "hub/home_host.h"
#include "ui_kit/mode_sound.h"
#include "voice/voice_control.h"

namespace stage {

namespace {

// %1 takes the side padding and %2 the font size, in the order of the arg calls in place: 10 and
// 15 give "padding: 0 10px" and "font-size: 15px". The hover, pressed and focus rule repeats the
// resting background, so a touched button keeps its colour.
const char* const PHONE_STYLE =
    "QPushButton { color: #f1e6c8; background: rgba(12,18,30,225); border: 1px solid #d9c28a;"
    " border-radius: 8px; padding: 0 %1px; font-size: %2px; }"
    " QPushButton:hover, QPushButton:pressed, QPushButton:focus { background: rgba(12,18,30,225);"
    " }";

const char* const BADGE_STYLE =
    "QLabel { color: #f1e6c8; background: rgba(12,18,30,210); border: 1px solid #b99555;"
    " border-radius: 8px; padding: 2px 8px; font-size: 15px; }";

// The status line lies under the bar on the layer: made before it.
QLabel* make_status(QWidget* layer)
{
    auto* line = new QLabel(layer);
    line->setObjectName(QStringLiteral("MobileStatus"));
    line->setAlignment(Qt::AlignCenter);
    // Plain text shows the status as written; markup characters in it are not interpreted.
    line->setTextFormat(Qt::PlainText);
    line->setStyleSheet(QString::fromLatin1(BADGE_STYLE));
    line->hide();
    return line;
}

}  // namespace

// The argument is evaluated before the delegated constructor attaches the bar to the layer, and a
// later sibling stacks higher.
PhoneBar::PhoneBar(QWidget* layer) : PhoneBar(layer, make_status(layer)) {}

PhoneBar::PhoneBar(QWidget* layer, QLabel* line) : QWidget(layer), status(line)
{
    setObjectName(QStringLiteral("MobileActions"));
    auto* bar = new QBoxLayout(QBoxLayout::LeftToRight, this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(6);
    // Each call appends to the row, so the order of the calls below is the order on the screen.
    auto button = [&](const char* object, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(object));
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        bar->addWidget(b);
        return b;
    };
    restart = button("MobileRestart", QStringLiteral("Reiniciar"));
    connect(restart, &QPushButton::clicked, this, &PhoneBar::restart_requested);
    mark = button("MobileMark", QStringLiteral("Marcar p/ revisar"));
    connect(mark, &QPushButton::clicked, this, &PhoneBar::mark_requested);
    analyze = button("MobileAnalyze", QStringLiteral("Analisar partida"));
    connect(analyze, &QPushButton::clicked, this, &PhoneBar::analyse_requested);
    // The phone's way to offer a draw (the draw controls show no button on phones).
    draw = button("MobileDraw", QStringLiteral("Oferecer empate"));
    connect(draw, &QPushButton::clicked, this, &PhoneBar::draw_requested);
    music = button("MobileMusic", QStringLiteral("Música: SIM"));
    // The home is looked up at the click, so before setup the switch does nothing. The caption
    // changes only with the next refresh, from State::music_off.
    connect(music, &QPushButton::clicked, this, [this] {
        if (_home) ui_kit::ModeSound::toggle_music(_home->home_widget());
    });
    fx = button("MobileEffects", QStringLiteral("Efeitos: SIM"));
    connect(fx, &QPushButton::clicked, this, [this] {
        if (_home) ui_kit::ModeSound::toggle_effects(_home->home_widget());
    });
    fullscreen = button("MobileFullscreen", QStringLiteral("Tela cheia"));
    connect(fullscreen, &QPushButton::clicked, this, &PhoneBar::fullscreen_requested);
    voice = new voice::VoiceControl(this);
    bar->addWidget(voice);
    // The bar starts hidden, and nothing in this class shows it; that is left to the code that
    // uses it.
    hide();

    // A child of the layer, not of the bar: the row does not lay it out, shown_items does not
    // count it, and hiding the bar leaves it alone.
    promotion = new QWidget(layer);
    promotion->setObjectName(QStringLiteral("MobilePromotion"));
    auto* promo = new QVBoxLayout(promotion);
    promo->addWidget(new QLabel(QStringLiteral("PROMOÇÃO DO PEÃO"), promotion));
    const std::pair<const char*, char> KINDS[] = {
        {"Dama", 'Q'}, {"Torre", 'R'}, {"Bispo", 'B'}, {"Cavalo", 'N'}};
    for (const auto& [label, kind] : KINDS) {
        auto* b = new QPushButton(QString::fromUtf8(label), promotion);
        // The letter is copied into the handler because KINDS is gone once the constructor
        // returns.
        connect(b, &QPushButton::clicked, this, [this, k = kind] { emit promotion_chosen(k); });
        promo->addWidget(b);
    }
    promotion->hide();
}

void PhoneBar::setup(voice::VeldorVoice* service, ::hub::HomeHost* home)
{
    _home = home;
    voice->setup(service, true);
}

// As a direct child the toggle is counted by shown_items and styled by place like the bar's own
// buttons.
void PhoneBar::dock(QPushButton* toggle)
{
    if (!toggle) return;
    // The guarded pointer turns null if the toggle is destroyed, which show_chat_toggle tests for.
    _chat_toggle = toggle;
    toggle->setParent(this);
    if (auto* bar = qobject_cast<QBoxLayout*>(layout())) bar->addWidget(toggle);
    toggle->setMinimumHeight(44);
    toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont f = toggle->font();
    f.setPixelSize(15);
    toggle->setFont(f);
    // Hidden matches the initial _chat_shown, so the first show_chat_toggle(true) reports a
    // change.
    toggle->hide();
}

// The player's turn is tested before the thinking bot. "XEQUE" must open the text to count: "XEQUE
// - SUA VEZ" gives "XEQUE! SUA VEZ", while the same word further in gives plain "SUA VEZ".
// Matching is case-sensitive, and a text with neither phrase passes unchanged.
QString PhoneBar::status_text(const QString& board_status)
{
    if (board_status.contains(QLatin1String("SUA VEZ"))) {
        return board_status.startsWith(QLatin1String("XEQUE")) ? QStringLiteral("XEQUE! SUA VEZ")
                                                               : QStringLiteral("SUA VEZ");
    }
    if (board_status.contains(QLatin1String("PENSANDO"))) return QStringLiteral("BOT PENSANDO…");
    return board_status;
}

void PhoneBar::refresh(const State& s)
{
    fullscreen->setVisible(s.fullscreen_supported);
    fullscreen->setText(s.fullscreen_on ? QStringLiteral("Sair da tela cheia")
                                        : QStringLiteral("Tela cheia"));
    restart->setText(s.online ? QStringLiteral("Desistir") : QStringLiteral("Reiniciar"));
    restart->setVisible(!s.restart_hidden);
    mark->setVisible(s.mark);
    analyze->setVisible(s.analyse);
    draw->setVisible(s.draw_offer);
    if (s.draw_offer && draw->text() != s.draw_caption) draw->setText(s.draw_caption);
    music->setText(QStringLiteral("Música: ") +
                   (s.music_off ? QStringLiteral("NÃO") : QStringLiteral("SIM")));
    fx->setText(QStringLiteral("Efeitos: ") +
                (s.fx_off ? QStringLiteral("NÃO") : QStringLiteral("SIM")));
    status->setVisible(s.status);
    const QString text = status_text(s.board_status);
    // The last text is remembered so that repeated refreshes do not set the label again.
    if (text != _status_shown) {
        _status_shown = text;
        status->setText(text);
    }
    // Every refresh closes the promotion choice, so a caller that wants it open must show it after
    // this call.
    promotion->hide();
}

// Visibility is applied on each call, but true is returned only on a change: false, true, true
// from the start return false, true, false.
bool PhoneBar::show_chat_toggle(bool shown)
{
    if (!_chat_toggle) return false;
    _chat_toggle->setVisible(shown);
    if (shown == _chat_shown) return false;
    _chat_shown = shown;
    return true;
}

void PhoneBar::show_marked(int count)
{
    // refresh leaves this caption alone, so the count stays on the button.
    mark->setText(QStringLiteral("Marcado (%1)").arg(count));
}

int PhoneBar::shown_items() const
{
    int items = 0;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden reads the item's own flag, so the count is right even while the bar itself is
        // hidden; isVisible would then give 0.
        if (!w->isHidden()) ++items;
    }
    return items;
}

void PhoneBar::place(const StageLayout::Result& r)
{
    status->setGeometry(r.status.toRect());
    setGeometry(r.action_bar.toRect());
    if (auto* bar = qobject_cast<QBoxLayout*>(layout())) {
        bar->setDirection(r.bar_vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
    const int font = r.crowded ? 13 : 15;
    const int margin = r.crowded ? 4 : 10;
    const QString style = QString::fromLatin1(PHONE_STYLE).arg(margin).arg(font);
    // Direct children only: the docked chat toggle is included, while buttons nested inside the
    // voice control keep their own style.
    for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        b->setStyleSheet(style);
        b->setFixedHeight(int(r.button_h));
    }
    // Half of 180 by 220 is 90 by 110, so the box is centred on the board: a centre of (200, 300)
    // puts its corner at (110, 190).
    promotion->setGeometry(
        QRectF(r.board.center() - QPointF(90, 110), QSizeF(180, 220)).toRect());
}

}  // namespace stage
