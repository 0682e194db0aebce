/*
 * Shows a full overlay with one of two screens, the choice of how to play or the search for
 * players, and keeps it in step with the server's queue messages. `screen` says which is built and
 * is empty when closed; `_in_queue` separately remembers whether a place in the queue is believed
 * held. Buttons, server messages and link loss lead to a rebuild of the one panel or to `close`. A
 * build clears the old widgets, fills the column and runs `_layout`, and during a search the frame
 * clock drives `update_wait`.
 */
#include "party/party_online_ui.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "account/account_service.h"
#include "party/choice_card.h"
#include "party/ornate_frame.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "protocol/fields.h"
#include "protocol/party.h"
#include "protocol/party_tables.h"
#include "ui_kit/crisp_tex.h"

namespace party {

namespace {

namespace wire = protocol::party;

constexpr QRgb GOLD = 0xfff4ce7f;
constexpr QRgb CREAM = 0xffefe3c4;
constexpr QRgb DIM = 0xffb9ad8e;
constexpr QRgb ERROR_RED = 0xffff9a8a;

// Room the panel leaves above and below its frame for the crests.
constexpr double CREST_ROOM = 14.0;

// Dynamic properties that `_label` and `_button` put on their widgets and `_layout` reads to
// choose each font; a widget without the size property keeps its font.
const char* const NOMINAL_PX = "party_nominal_px";
const char* const TITLE_FACE = "party_title_face";

// The panel: the ornate frame with its crests behind one column of content.
class Panel : public QWidget {
public:
    explicit Panel(QWidget* parent) : QWidget(parent) {}
    // Written by `_layout` before it asks for a repaint.
    double s = 1.0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // At scale 1 this leaves 14 above and 9.8 below, enough for the crest gems, which stick
        // out 11.7 and 6.7. `_layout` counts the same room into the column's margins, so a change
        // here has to be matched there.
        const QRectF frame = QRectF(rect()).adjusted(1, CREST_ROOM * s, -1, -CREST_ROOM * s * 0.7);
        OrnateFrame::paint(p, frame, s);
        OrnateFrame::crests(p, frame, s);
    }
};

// The gold line with diamonds under the choice's question.
class Ornament : public QWidget {
public:
    explicit Ornament(QWidget* parent) : QWidget(parent) {}
    double s = 1.0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const double w = std::min(width() * 0.7, 420.0 * s);
        OrnateFrame::ornament(p, QRectF((width() - w) / 2, 0, w, height()), s);
    }
};

QString button_sheet(bool primary)
{
    const QColor bg = primary ? QColor(0xd9a33a) : QColor(0x15213a);
    const QColor border = primary ? QColor(0xfff0b8) : QColor(0xc99a45);
    const QColor text = primary ? QColor(0x2a1a04) : QColor(GOLD);
    const auto state = [&](const char* selector, const QColor& fill) {
        return QStringLiteral("QPushButton%1 { background: %2; border: 2px solid %3; "
                              "border-radius: 4px; color: %4; padding: 2px 8px; }")
            .arg(QString::fromUtf8(selector), fill.name(), border.name(), text.name());
    };
    // Order matters: a pressed button is usually hovered as well, and of equally specific rules
    // the later one wins, so the pressed rule comes last.
    return state("", bg) + state(":hover", bg.lighter(112)) + state(":pressed", bg.darker(112));
}

}  // namespace

QString PartyOnlineUi::game_name(const QString& game)
{
    if (game == wire::GAME_XEQUE) return QStringLiteral("XEQUE");
    if (game == wire::GAME_MARCHA) return QStringLiteral("MARCHA REAL");
    // An unknown game gives a null string, which leaves the heading blank.
    return {};
}

QString PartyOnlineUi::wait_text(qint64 seconds)
{
    seconds = std::max<qint64>(0, seconds);
    // Minutes are not split into hours and seconds are padded to two digits: 75 gives "1:15" and
    // 3600 gives "60:00".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString PartyOnlineUi::count_text(int others)
{
    if (others <= 0) return QStringLiteral("Esperando outros jogadores…");
    // The second argument is just the plural ending: 1 gives "1 pessoa na fila com você", 3 gives
    // "3 pessoas na fila com você".
    return QStringLiteral("%1 pessoa%2 na fila com você")
        .arg(others)
        .arg(others == 1 ? QString() : QStringLiteral("s"));
}

PartyOnlineUi::PartyOnlineUi(QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_PARTY_QUEUE_SCREEN, parent, Input::Block)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setFocusPolicy(Qt::NoFocus);
    _monotonic.start();
    auto* panel = new Panel(this);
    panel->setObjectName(QString::fromLatin1(PANEL_NAME));
    _panel = panel;
    _column = new QVBoxLayout(_panel);
    // `_layout` sets the panel's geometry by hand, so the column must not impose its own minimum
    // size on it.
    _column->setSizeConstraint(QLayout::SetNoConstraint);
    hide();
}

PartyOnlineUi::~PartyOnlineUi() = default;

void PartyOnlineUi::setup(account::AccountService* account, platform::FrameClock* clock,
                          std::function<qint64()> now_ms)
{
    _account = account;
    _now_ms = std::move(now_ms);
    // Without a clock nothing ticks, and the wait display changes just when a message or a build
    // calls `update_wait`.
    if (clock) {
        connect(clock, &platform::FrameClock::ticked, this, [this](double) {
            if (screen == QLatin1String(SCREEN_SEARCH) && isVisible()) update_wait();
        });
    }
}

qint64 PartyOnlineUi::_now() const
{
    // `since_ms` and the later readings have to come from the same clock, so the source should be
    // set before a search opens.
    return _now_ms ? _now_ms() : _monotonic.elapsed();
}

bool PartyOnlineUi::is_open() const
{
    return isVisible();
}

void PartyOnlineUi::open_choice(const QString& game_id)
{
    game = game_id;
    _build_choice();
}

void PartyOnlineUi::open_search(const QString& game_id, int group_size, int waiting_count)
{
    game = game_id;
    // These fields are set before the build, which reads them. The count covers the player's own
    // group, so it is raised to at least that size: a group of 2 with a count of 1 becomes 2,
    // meaning no others. Opening also starts the wait time from zero.
    group = std::max(1, group_size);
    waiting = std::max(waiting_count, group);
    since_ms = _now();
    _in_queue = true;
    _build_search();
}

void PartyOnlineUi::close()
{
    hide();
    // An empty `screen` marks the overlay as closed. `_in_queue` and `game` stay as they are:
    // whoever gives up the place clears the first, and the bots buttons still need the second.
    screen.clear();
}

QString PartyOnlineUi::queue_online(const QString& game_id)
{
    // Returns the text to show on failure and an empty string on success. The game is stored
    // first, because both the sign-in request and the queue message use it.
    game = game_id;
    if (!_account || !_account->has_profile()) {
        // Signed in with the profile still on its way, nothing more is asked.
        const bool on_its_way = _account && _account->account_pending() &&
                                !(_account->server_ready() && _account->needs_nickname());
        if (!on_its_way) emit sign_in_wanted(game);
        return QStringLiteral("Entre na sua conta para jogar online.");
    }
    if (!_account->send_server(protocol::party_tables::write_queue(game)))
        return QStringLiteral("Sem conexão com o servidor. Tente de novo em instantes.");
    // The search opens as soon as the request is sent, before any answer. The server's later
    // confirmation for the same game then just updates the count and leaves the wait time running.
    open_search(game, 1, 1);
    return {};
}

void PartyOnlineUi::on_message(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (!type.startsWith(wire::PREFIX)) return;
    const QString msg_game = msg.value(wire::field::GAME).toString();
    // Taken before any branch runs, since the builders and `close` change `screen`.
    const bool searching = screen == QLatin1String(SCREEN_SEARCH);
    if (type == wire::QUEUED) {
        const int msg_waiting = msg.value(wire::field::WAITING).toInt(1);
        if (!searching || msg_game != game) {
            open_search(msg_game, msg.value(wire::field::GROUP).toInt(1), msg_waiting);
        } else {
            // A confirmation can raise the count but not lower it; a status message replaces it
            // and may do both.
            waiting = std::max(waiting, msg_waiting);
            update_wait();
        }
        _in_queue = true;
    } else if (type == wire::QUEUE_STATUS) {
        if (msg_game != game) return;
        // A status without a group size keeps the current one, and 0 or less is read as 1.
        const int g = std::max(1, msg.value(wire::field::GROUP).toInt(group));
        if (!searching) {
            // A status that was already on its way when the player left the queue.
            if (!_in_queue) return;
            waiting = msg.value(wire::field::WAITING).toInt(waiting);
            // The place is still held but another screen is showing, so the search comes back,
            // with its wait time counted from zero again.
            open_search(game, g, waiting);
            return;
        }
        waiting = msg.value(wire::field::WAITING).toInt(waiting);
        if (g != group) {
            group = g;
            // The subtitle is chosen while building, so a friend joining or leaving needs a
            // rebuild. `since_ms` is untouched, so the wait time carries on.
            _build_search();
        } else {
            update_wait();
        }
    } else if (type == wire::QUEUE_ERROR) {
        _in_queue = false;
        if (screen.isEmpty()) return;
        // The rebuild must come before the error is shown, because clearing the panel wipes the
        // error text and its label.
        if (searching) _build_choice();
        const QString text = msg.value(wire::field::MESSAGE).toString();
        _show_error(text.isEmpty() ? QStringLiteral("Não foi possível entrar na fila.") : text);
    } else if (type == wire::QUEUE_CANCELLED) {
        if (!searching) return;
        _in_queue = false;
        const QString error = msg.value(wire::field::ERROR).toString();
        // A cancellation with a reason returns to the choice and shows it; the server's own text
        // wins over the friend message. Without either, the overlay just closes.
        if (msg.value(wire::field::BY_FRIEND).toBool(false) || !error.isEmpty()) {
            _build_choice();
            _show_error(error.isEmpty() ? QStringLiteral("Seu amigo saiu da fila.") : error);
        } else {
            close();
        }
    } else if (type == wire::START) {
        _in_queue = false;
        close();
    }
}

void PartyOnlineUi::link_lost()
{
    // The server drops the queue place of a link that closes; a search shown on would wait
    // for a table that never comes.
    const bool searching = screen == QLatin1String(SCREEN_SEARCH);
    // Cleared even when no search is showing, so a late status message cannot bring one back.
    _in_queue = false;
    if (!searching) return;
    _build_choice();
    _show_error(QStringLiteral("Sem conexão com o servidor. Tente de novo em instantes."));
}

QString PartyOnlineUi::error_text() const
{
    return _error;
}

// Building.

void PartyOnlineUi::_clear_panel()
{
    while (QLayoutItem* item = _column->takeAt(0)) delete item;
    // The old screen's widgets go at the next turn of the loop (one of them may be the button
    // being pressed); until then they are hidden and nameless, so a lookup by name finds only
    // the screen on show.
    for (QWidget* w : _panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->hide();
        w->setObjectName(QString());
        for (QObject* inner : w->findChildren<QObject*>()) inner->setObjectName(QString());
        w->deleteLater();
    }
    // The old widgets live on until the event loop deletes them, so these pointers are dropped
    // now; otherwise `update_wait` or `_show_error` could write to a screen that is gone.
    _error_label = nullptr;
    _subtitle = nullptr;
    _time = nullptr;
    _count = nullptr;
    _hint = nullptr;
    _ornament = nullptr;
    _cards.clear();
    _wrapped.clear();
    _error.clear();
    // -1 stands for no height measured yet. No real height equals it, so the first `update_wait`
    // after a build runs the layout.
    _last_min_height = -1;
}

QLabel* PartyOnlineUi::_label(const QString& name, const QString& text, int nominal_px,
                              QRgb colour, bool title_face, bool wrap)
{
    auto* label = new QLabel(_panel);
    label->setObjectName(name);
    // Server text can end up in the error label; as plain text, any markup in it is shown
    // literally.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(wrap);
    label->setProperty(NOMINAL_PX, nominal_px);
    label->setProperty(TITLE_FACE, title_face);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(pal);
    // Wrapped labels are listed so that `_layout` can give them a fixed width, which their height
    // depends on.
    if (wrap) _wrapped.append(label);
    return label;
}

QPushButton* PartyOnlineUi::_button(const QString& name, const QString& text, bool primary)
{
    auto* b = new QPushButton(text, _panel);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setStyleSheet(button_sheet(primary));
    b->setProperty(NOMINAL_PX, 22);
    b->setProperty(TITLE_FACE, true);
    return b;
}

void PartyOnlineUi::_build_choice()
{
    _clear_panel();
    screen = QString::fromLatin1(SCREEN_CHOOSE);
    _column->addWidget(_label(QString::fromLatin1(HEADING_NAME), game_name(game), 20, GOLD, true,
                              false));
    _column->addWidget(_label(QString::fromLatin1(TITLE_NAME),
                              QStringLiteral("COMO VOCÊ QUER JOGAR?"), 34, CREAM, true, true));
    auto* ornament = new Ornament(_panel);
    ornament->setObjectName(QString::fromLatin1(ORNAMENT_NAME));
    _ornament = ornament;
    _column->addWidget(ornament);

    auto* cards = new QWidget(_panel);
    cards->setObjectName(QStringLiteral("PartyChoiceCards"));
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, cards);
    row->setContentsMargins(0, 0, 0, 0);
    auto* bots = new ChoiceCard(QStringLiteral("CONTRA BOTS"),
                                QStringLiteral("Comece agora contra o computador"), cards);
    bots->setObjectName(QString::fromLatin1(CHOICE_BOTS));
    if (!_medallion_loaded) {
        // Set before the lookup, so a missing image is not searched for again on later builds; the
        // card then draws its figures.
        _medallion_loaded = true;
        const QString path = platform::AssetLocator().path(QString::fromLatin1(MEDALLION_PATH));
        if (!path.isEmpty()) _medallion = ui_kit::CrispTex::load(path);
    }
    bots->set_picture(_medallion);
    auto* online = new ChoiceCard(
        QStringLiteral("JOGAR ONLINE"),
        game == wire::GAME_MARCHA ? QStringLiteral("Fila com outras pessoas · duplas")
                                  : QStringLiteral("Fila com outras pessoas"),
        cards);
    online->setObjectName(QString::fromLatin1(CHOICE_ONLINE));
    row->addWidget(bots);
    row->addWidget(online);
    // `_layout` reaches the row through the first card's parent, so the cards have to share that
    // parent and its box layout.
    _cards = {bots, online};
    connect(bots, &QAbstractButton::clicked, this, &PartyOnlineUi::_choose_bots);
    connect(online, &QAbstractButton::clicked, this, &PartyOnlineUi::_choose_online);
    _column->addWidget(cards);

    _error_label = _label(QString::fromLatin1(ERROR_NAME), QString(), 17, ERROR_RED, false, true);
    // Starts hidden so that it takes no room in the column; `_show_error` reveals it when there is
    // text.
    _error_label->hide();
    _column->addWidget(_error_label);
    auto* back = _button(QString::fromLatin1(CHOICE_BACK), QStringLiteral("VOLTAR"), false);
    connect(back, &QPushButton::clicked, this, &PartyOnlineUi::close);
    _column->addWidget(back, 0, Qt::AlignHCenter);
    _show_built();
}

void PartyOnlineUi::_build_search()
{
    _clear_panel();
    screen = QString::fromLatin1(SCREEN_SEARCH);
    _column->addWidget(_label(QString::fromLatin1(HEADING_NAME), game_name(game), 20, GOLD, true,
                              false));
    _column->addWidget(_label(QString::fromLatin1(TITLE_NAME),
                              QStringLiteral("PROCURANDO JOGADORES"), 34, CREAM, true, true));
    _subtitle = _label(QString::fromLatin1(SUBTITLE_NAME),
                       group >= 2 ? QStringLiteral("Você e seu amigo estão na fila")
                                  : QStringLiteral("A mesa tem 4 lugares: os vazios viram bots "
                                                   "se demorar"),
                       18, DIM, false, true);
    _column->addWidget(_subtitle);
    _time = _label(QString::fromLatin1(SEARCH_TIME), QStringLiteral("0:00"), 52, GOLD, true, false);
    _column->addWidget(_time);
    _count = _label(QString::fromLatin1(SEARCH_COUNT), QString(), 20, CREAM, false, true);
    _column->addWidget(_count);

    auto* hint = new QWidget(_panel);
    hint->setObjectName(QString::fromLatin1(ALONE_HINT));
    auto* hint_column = new QVBoxLayout(hint);
    hint_column->setContentsMargins(0, 0, 0, 0);
    QLabel* hint_text = _label(QStringLiteral("PartyAloneText"),
                               QStringLiteral("Ninguém mais na fila agora. Continue esperando ou "
                                              "jogue contra bots."),
                               17, CREAM, false, true);
    // `_label` makes its widgets children of the panel. Moving this one under the hint lets the
    // text and button appear and vanish together, and the recursive search in `_layout` still
    // finds both.
    hint_text->setParent(hint);
    hint_column->addWidget(hint_text);
    QPushButton* bots =
        _button(QString::fromLatin1(SEARCH_BOTS), QStringLiteral("JOGAR CONTRA BOTS"), true);
    bots->setParent(hint);
    connect(bots, &QPushButton::clicked, this, &PartyOnlineUi::_search_bots);
    hint_column->addWidget(bots, 0, Qt::AlignHCenter);
    hint->hide();
    _hint = hint;
    _column->addWidget(hint);

    auto* cancel =
        _button(QString::fromLatin1(SEARCH_CANCEL), QStringLiteral("CANCELAR BUSCA"), false);
    connect(cancel, &QPushButton::clicked, this, &PartyOnlineUi::_cancel_search);
    _column->addWidget(cancel, 0, Qt::AlignHCenter);
    // Puts in the real time and count before the screen is shown, which matters on a rebuild in
    // mid-search.
    update_wait();
    _show_built();
}

void PartyOnlineUi::_show_built()
{
    show();
    raise();
    _layout();
    // Once more when the new content has its sizes.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) _layout();
    });
}

void PartyOnlineUi::_show_error(const QString& text)
{
    // Kept even when the current screen has no error label, so `error_text` still reports it.
    _error = text;
    if (!_error_label) return;
    _error_label->setText(text);
    _error_label->setVisible(!text.isEmpty());
    _layout();
}

// The wait display.

void PartyOnlineUi::update_wait()
{
    // These three exist together on the search screen; after any other build they are null and
    // there is nothing to update.
    if (!_time || !_count || !_hint) return;
    // Whole seconds, rounded down: 12900 ms reads as 12. A clock behind the start gives 0.
    const qint64 s = std::max<qint64>(0, (_now() - since_ms) / 1000);
    const QString time = wait_text(s);
    // This runs on each tick, so labels are touched just when their text changes, sparing needless
    // layout work.
    if (_time->text() != time) _time->setText(time);
    const int others = std::max(0, waiting - group);
    const QString count = count_text(others);
    bool relayout = false;
    if (_count->text() != count) {
        _count->setText(count);
        relayout = true;
    }
    const bool alone = others == 0 && s >= ALONE_HINT_S;
    // Asks whether the hint would show if the panel did. During a build the overlay may still be
    // hidden, and `isVisible` would then report false for a hint already switched on.
    if (_hint->isVisibleTo(_panel) != alone) {
        _hint->setVisible(alone);
        relayout = true;
    }
    const int min_h = _column->totalHeightForWidth(_panel->width());
    // A changed height also catches content that altered its size without passing through the two
    // branches above.
    if (relayout || min_h != _last_min_height) _layout();
}

// Layout.

int PartyOnlineUi::_px(int nominal) const
{
    // Small texts stop at 11 pixels: at the lowest scale of 0.55, a nominal 17 would give 9.
    return std::max(11, int(std::lround(nominal * _scale)));
}

void PartyOnlineUi::_layout()
{
    const double w = width();
    const double h = height();
    // The tighter side decides: 800 by 600 gives 0.727 from the width, while 1920 by 1080 gives
    // 1.42 from the height and is held at 1.3. The narrow test uses plain pixels, not scaled ones.
    _scale = std::clamp(std::min(w / 1100.0, h / 760.0), 0.55, 1.3);
    _narrow = w < 700;
    const double s = _scale;
    const int panel_w =
        int(std::lround(_narrow ? w - 32 : std::min(w - 32, 900.0 * s)));
    // The constructor stores a `Panel` in this pointer, which is what makes the cast valid.
    static_cast<Panel*>(_panel)->s = s;
    const int side = int(std::lround(30 * s));
    _column->setContentsMargins(side, int(std::lround((CREST_ROOM + 26) * s)), side,
                                int(std::lround((CREST_ROOM * 0.7 + 22) * s)));
    _column->setSpacing(int(std::lround(12 * s)));

    const int button_w = std::min(int(std::lround(380 * s)), panel_w - 2 * side);
    const int button_h = int(std::lround(58 * s));
    for (QWidget* child : _panel->findChildren<QWidget*>()) {
        const QVariant nominal = child->property(NOMINAL_PX);
        if (!nominal.isValid()) continue;
        const int px = _px(nominal.toInt());
        child->setFont(child->property(TITLE_FACE).toBool() ? platform::Fonts::title_font(px)
                                                            : platform::Fonts::body_font(px));
        if (auto* b = qobject_cast<QPushButton*>(child)) b->setFixedSize(button_w, button_h);
    }
    for (const QPointer<QWidget>& label : _wrapped) {
        // The 60 is the column's two side margins of 30, so a wrapped label fills the inner width
        // and its height can be worked out from it.
        if (label) label->setFixedWidth(std::max(40, panel_w - int(std::lround(60 * s))));
    }
    if (_ornament) {
        auto* ornament = static_cast<Ornament*>(_ornament.data());
        ornament->s = s;
        ornament->setFixedHeight(int(std::lround(18 * s)));
    }
    for (const QPointer<ChoiceCard>& card : _cards) {
        if (!card) continue;
        card->set_scale(s, _px(26), _px(16));
        card->setMinimumHeight(int(std::lround((_narrow ? 120 : 150) * s)));
    }
    if (!_cards.isEmpty() && _cards.first()) {
        if (auto* row = qobject_cast<QBoxLayout*>(_cards.first()->parentWidget()->layout())) {
            // A narrow overlay stacks the cards; a wide one puts them side by side.
            row->setDirection(_narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
            row->setSpacing(int(std::lround(14 * s)));
        }
    }
    // Fonts, widths and card sizes have just changed, so the cached size hints are dropped before
    // the heights are measured.
    _column->invalidate();
    _column->activate();
    const int panel_h = std::max(_column->totalHeightForWidth(panel_w),
                                 _column->totalMinimumSize().height());
    _last_min_height = _column->totalHeightForWidth(panel_w);
    const int x = int(std::floor((w - panel_w) / 2));
    // A panel taller than the overlay starts at the top, so its heading stays in view and the
    // excess runs off the bottom.
    const int y = std::max(0, int(std::floor((h - panel_h) / 2)));
    _panel->setGeometry(x, y, panel_w, panel_h);
    _panel->update();
    update();
}

void PartyOnlineUi::resizeEvent(QResizeEvent* event)
{
    CanvasLayer::resizeEvent(event);
    // With no screen built there is nothing to place; the next build runs the layout at the new
    // size.
    if (!screen.isEmpty()) _layout();
}

void PartyOnlineUi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(6, 6, 12, int(std::lround(255 * DIM_ALPHA))));
}

// The controls.

void PartyOnlineUi::_choose_bots()
{
    // Closing comes before the signal, so a receiver finds the overlay already gone; `game`
    // survives `close`.
    close();
    emit bots_chosen(game);
}

void PartyOnlineUi::_choose_online()
{
    const QString text = queue_online(game);
    // On success the search screen has already replaced this one, so there is no text to show.
    if (!text.isEmpty()) _show_error(text);
}

void PartyOnlineUi::_send_cancel()
{
    // Cleared whether or not the message can be sent, so a status still on its way does not reopen
    // the search. The send result is not used: the player leaves the screen even without a
    // connection.
    _in_queue = false;
    if (_account) _account->send_server(protocol::party_tables::write_queue_cancel(game));
}

void PartyOnlineUi::_cancel_search()
{
    _send_cancel();
    close();
}

void PartyOnlineUi::_search_bots()
{
    // The queue place is given up before the bots game is announced, so the cancel request goes
    // out ahead of whatever the receiver does.
    _send_cancel();
    close();
    emit bots_chosen(game);
}

}  // namespace party
