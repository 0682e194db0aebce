/*
 * Runs the screens of one online family: mode list, search, found match, resign confirmation and
 * result, plus the strips around the board during a match. `screen` holds the name of the current
 * screen; `_show` sets it and rebuilds the content, and `close_panel` clears it. Control goes in a
 * circle: a button calls the controller, the controller's signals come back to the slots connected
 * in `setup`, and these pick the next screen. One screen may be drawn as a plain scrolling panel,
 * as desktop art or as phone art, and `_show` hides the forms it does not use. `tick` then keeps
 * sizes, times and captions current on each frame.
 */
#include "ranked/ranked_ui.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "account/account_service.h"
#include "account/login_frame.h"
#include "account/login_widgets.h"
#include "bot/bot_view.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/raster_bands.h"
#include "platform/layer_depths.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/match_strips.h"
#include "ranked/mobile_ranked_art.h"
#include "ranked/online_art_panel.h"
#include "ranked/promotion_modal.h"
#include "ranked/ranked_controller.h"
#include "ranked/search_art.h"
#include "ui_kit/desk_art_modal.h"
#include "ui_kit/touch_scroll.h"

namespace ranked {

namespace {

// Desktop pictures by the key that `desk_tex` takes. The result keys join an outcome and a family,
// as in "win_casual"; a key that is not listed gives a null image.
const QHash<QString, QString> ART_PATHS{
    {QStringLiteral("resign"), QStringLiteral("ranked/art/desk_resign_modal.png")},
    {QStringLiteral("found"), QStringLiteral("ranked/art/desk_found.png")},
    {QStringLiteral("win_ranked"), QStringLiteral("ranked/art/desk_win_ranked.png")},
    {QStringLiteral("win_casual"), QStringLiteral("ranked/art/desk_win_casual.png")},
    {QStringLiteral("loss_ranked"), QStringLiteral("ranked/art/desk_loss_ranked.png")},
    {QStringLiteral("loss_casual"), QStringLiteral("ranked/art/desk_loss_casual.png")},
    {QStringLiteral("draw_ranked"), QStringLiteral("ranked/art/desk_draw_ranked.png")},
    {QStringLiteral("draw_casual"), QStringLiteral("ranked/art/desk_draw_casual.png")},
    {QStringLiteral("resign_btn"), QStringLiteral("ranked/art/desk_resign_btn.png")},
};

// The dark veil under the screens; its opacity follows the search art's fade.
class Veil : public QWidget {
public:
    explicit Veil(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Veil")); }
    // Multiplies the veil's own strength of 0.82: 1.0 paints with alpha 209 of 255, 0.5 with alpha
    // 104.
    double opacity = 1.0;
    // Where a screen's art covers the veil with no see-through pixel (veil coordinates):
    // left undrawn, since nothing of it would show.
    std::function<QRect()> hole;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        const QColor colour(5, 8, 14, int(255 * 0.82 * opacity));
        QRegion shown(event->rect());
        // An empty rectangle takes nothing away, so the veil is then painted in full.
        if (hole) shown -= hole();
        for (const QRect& part : shown) platform::band_fill(p, part, colour);
    }
};

// Layout measures before scaling. `base` is the largest scale allowed and `smallest` the lowest;
// `top`, `bottom` and `side` are the panel's inner margins, and `room` is height kept free above
// the panel.
struct Metrics {
    double base, top, bottom, side, room, smallest;
};
constexpr Metrics DESKTOP{1.4, 64, 24, 34, 60, 0.8};
constexpr Metrics PHONE{1.0, 40, 14, 22, 52, 0.62};

}  // namespace

// Creates the widgets once and leaves the screens closed; `setup` and `set_clock` then connect
// them to the match, the account and the frame clock. The modes, found, confirm and result
// contents are not made here but by `_show`, each time it runs.
RankedUi::RankedUi(QWidget* parent) : platform::CanvasLayer(platform::LAYER_RANKED_SCREEN, parent)
{
    // Shared by all instances and started by the first one, so times from `now_ms` can be compared
    // between the two online screens. Being static, it also outlives the function object that
    // reads it.
    static QElapsedTimer monotonic;
    if (!monotonic.isValid()) monotonic.start();
    now_ms = [] { return monotonic.elapsed(); };
    // The HUD, the art modal and the promotion modal are layers of the screen's parent, so the
    // board under them keeps the pointer where they draw nothing.
    QWidget* host = parent ? parent : this;
    _strips = new MatchStrips(this, host);
    hud = _strips;
    resign_button = _strips->resign_button();
    strips.insert(QStringLiteral("top"), _strips->top.bg);
    strips.insert(QStringLiteral("bottom"), _strips->bottom.bg);
    _strips->hide();

    _veil = new Veil(this);
    _frame = new account::LoginFrame(this);
    _art_panel = new OnlineArtPanel(this);
    _search_art = new SearchArt(this);
    // `covered_rect` answers in this widget's coordinates while the veil paints in its own, hence
    // the shift by the veil's position.
    static_cast<Veil*>(_veil)->hole = [this] { return covered_rect().translated(-_veil->pos()); };
    // The mode list comes back at once, without waiting for the server to confirm that the search
    // has ended.
    connect(_search_art->cancel(), &QPushButton::clicked, this, [this] {
        if (_controller) _controller->cancel_queue();
        _show(QStringLiteral("modes"));
    });
    _mobile_art = new MobileRankedArt(this);

    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("OnlinePanel"));
    auto* outer = new QVBoxLayout(_panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _scroll = new QScrollArea(_panel);
    _scroll->setObjectName(QStringLiteral("OnlineScroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // Made without a parent because `setWidget` below hands it to the scroll area, which then owns
    // it.
    _box_widget = new QWidget;
    _box_widget->setObjectName(QStringLiteral("box"));
    _box = new QVBoxLayout(_box_widget);
    _box->setContentsMargins(0, 0, 0, 0);
    _box->setSpacing(10);
    _scroll->setWidget(_box_widget);
    outer->addWidget(_scroll);
    _footer = new QWidget(_panel);
    _footer->setObjectName(QStringLiteral("footer"));
    _footer_box = new QVBoxLayout(_footer);
    _footer_box->setContentsMargins(0, 6, 0, 0);
    outer->addWidget(_footer);
    _footer->hide();

    _desk_layer = new platform::CanvasLayer(platform::LAYER_DESK_ART, host);
    _desk_layer->setObjectName(QStringLiteral("DeskArtLayer"));
    _desk = new ui_kit::DeskArtModal(_desk_layer);
    _desk->setObjectName(QStringLiteral("DeskArtModal"));
    _desk->hide();
    _desk_layer->show();  // empty, it lets the pointer through
    _promotion = new PromotionModal(host);
    _promotion->setObjectName(QStringLiteral("PromotionModal"));
    // The mode kept for the promotion wins; only when it is empty is the mode taken from the last
    // result.
    connect(_promotion, &PromotionModal::play_again, this, [this] {
        const QString mode = _promo_mode.isEmpty() && _controller
                                 ? _controller->last_result.value(QStringLiteral("mode")).toString()
                                 : _promo_mode;
        _play_again(mode);
    });
    connect(_promotion, &PromotionModal::back_to_ranked, this, &RankedUi::_result_back);
    connect(_promotion, &PromotionModal::analyze, this, &RankedUi::_analyse);
    _end_pause = new QTimer(this);
    _end_pause->setSingleShot(true);
    // Must stay last: it touches the veil, the panel, the art widgets and both modals, so all of
    // them have to exist by now.
    close_panel();
}

RankedUi::~RankedUi() = default;

RankedController* RankedUi::controller() const
{
    return _controller.data();
}

account::AccountService* RankedUi::account() const
{
    return _account.data();
}

// Gives the screen its name and layer and connects it to its sources. `rated()` is read straight
// away, so the family has to be chosen before this call. Either pointer may be null: its
// connections are then left out, and the other methods test for it. Call it once per instance,
// since the connections made here add up.
void RankedUi::setup(account::AccountService* service, RankedController* ranked_controller)
{
    setObjectName(rated() ? QStringLiteral("RankedUI") : QStringLiteral("CasualUI"));
    set_layer(rated() ? platform::LAYER_RANKED_SCREEN : platform::LAYER_CASUAL_SCREEN);
    _account = service;
    _controller = ranked_controller;
    _art_panel->setup(this);
    _mobile_art->setup(this);
    _strips->draw_ui()->setup(this, ranked_controller, nullptr);
    if (ranked_controller) {
        connect(ranked_controller, &RankedController::queued, this, [this] {
            // Set before `_show`, which on a phone already builds a hint from the seconds searched
            // so far. Each `queued` signal starts the count from zero again.
            search_started = now_ms();
            _show(QStringLiteral("searching"));
        });
        connect(ranked_controller, &RankedController::found, this, [this] {
            // A pause left from the match before is stopped, so it cannot run out over the new
            // match, and the old connection text goes from the strips.
            _end_pause->stop();
            _strips->set_link_text({});
            _show(QStringLiteral("found"));
        });
        connect(ranked_controller, &RankedController::finished, this, &RankedUi::_on_finished);
        connect(ranked_controller, &RankedController::problem, this, &RankedUi::_on_problem);
        connect(ranked_controller, &RankedController::state_changed, this, [this] {
            // Only the found screen gives way when play starts. A resignation question stays open
            // while further states arrive.
            if (screen == QLatin1String("found") && _controller &&
                _controller->status == QLatin1String("playing"))
                close_panel();
        });
        connect(ranked_controller, &RankedController::rematch_changed, this, [this] {
            // Rematch news matters only while the result is on view; on another screen it must not
            // touch widgets that are no longer there.
            if (screen == QLatin1String("result")) _refresh_rematch();
        });
    }
    if (service) connect(service, &account::AccountService::changed, this, &RankedUi::_on_account_changed);
    close_panel();
    _strips->hide();
}

// Hands the frame clock to the parts that animate and starts `tick`. A null clock is passed on to
// them too, but then nothing is connected here and no touch scrolling is attached.
void RankedUi::set_clock(platform::FrameClock* clock)
{
    _clock = clock;
    _strips->set_clock(clock);
    _desk->bind_clock(clock);
    _promotion->bind_clock(clock);
    _frame->setup(clock);
    _mobile_art->attach_clock(clock);
    // An existing child is looked for first, so that another call does not put a second touch
    // handler on the same scroll area.
    if (clock && !_scroll->findChild<ui_kit::TouchScroll*>()) ui_kit::TouchScroll::attach(_scroll, clock);
    if (clock) {
        connect(clock, &platform::FrameClock::ticked, this, &RankedUi::tick, Qt::UniqueConnection);
        connect(clock, &platform::FrameClock::ticked, _strips->draw_ui(), [this] { _strips->draw_ui()->sync(); });
    }
}

// Counts as a desktop as long as the stage has not supplied its `phone` hook.
bool RankedUi::phone() const
{
    return stage.phone && stage.phone();
}

QImage RankedUi::desk_tex(const QString& key)
{
    if (!ART_PATHS.contains(key)) return {};
    // On the desktop each picture is read the first time a screen asks for it, not at start
    // (it is not on the first frame), and then kept for both online screens. Phones load
    // each picture when asked and keep none.
    static QHash<QString, QImage> kept;  // by file
    const QString file = platform::AssetLocator().path(ART_PATHS.value(key));
    if (const auto it = kept.constFind(file); it != kept.cend()) return *it;
    const QImage img(file);
    // A picture that failed to load is not kept, so the next request tries the file again. QImage
    // shares its pixels, so handing out copies of a kept one is cheap.
    if (!phone() && !img.isNull()) kept.insert(file, img);
    return img;
}

QList<ModeInfo> RankedUi::all_modes() const
{
    return OnlineTexts::modes(kind);
}

// Keeps the modes the account service reports as open for this family. With no account service
// every mode is listed.
QList<ModeInfo> RankedUi::mode_list() const
{
    QList<ModeInfo> out;
    for (const ModeInfo& m : all_modes()) {
        if (!_account || (rated() ? _account->ranked_mode_open(m.id) : _account->casual_mode_open(m.id)))
            out.push_back(m);
    }
    return out;
}

QString RankedUi::unavailable_title() const
{
    return rated() ? QStringLiteral("RANQUEADA TEMPORARIAMENTE INDISPONÍVEL")
                   : QStringLiteral("CASUAL TEMPORARIAMENTE INDISPONÍVEL");
}

// The mode of the last queue button pressed, else the default row. The family's mode list must
// therefore contain that row, as `at` does not accept an index out of range.
QString RankedUi::controller_mode_or_last() const
{
    return last_mode.isEmpty() ? all_modes().at(OnlineTexts::DEFAULT_ROW).id : last_mode;
}

ModeInfo RankedUi::_mode_info(const QString& id) const
{
    return OnlineTexts::mode_info(kind, id);
}

// Finds a button of the current screen by object name, first in the scrolling box and then in the
// footer; null when there is none. Replaced buttons are not found, since `_clear_panel` blanks
// their names.
QPushButton* RankedUi::button(const QString& name) const
{
    if (auto* b = _box_widget->findChild<QPushButton*>(name)) return b;
    return _footer->findChild<QPushButton*>(name);
}

void RankedUi::open_modes()
{
    _show(QStringLiteral("modes"));
}

// Leaves every screen but not the match strips. With `screen` empty, later ticks and account
// changes find no screen to update.
void RankedUi::close_panel()
{
    screen.clear();
    _veil->hide();
    _panel->hide();
    _frame->hide();
    _art_panel->hide();
    _search_art->close();
    _mobile_art->close();
    _desk->close();
    _promotion->close_modal();
}

// Asks the widgets themselves and not `screen`, so it is also false while a parent of theirs is
// hidden. The veil and the frame do not count, being only the backdrop of the others.
bool RankedUi::panel_open() const
{
    return _panel->isVisible() || _art_panel->isVisible() || _search_art->isVisible() ||
           _promotion->isVisible() || _mobile_art->isVisible() || _desk->is_open();
}

// The object the screen takes its match from: the bot view in a bot game, else the controller. May
// be null.
QObject* RankedUi::src() const
{
    if (src_is_bot()) return stage.bot_view.data();
    return _controller.data();
}

// Only the rated screen can stand for a bot game, and only with both a bot view and a `mode` hook
// that answers "bot".
bool RankedUi::src_is_bot() const
{
    return rated() && stage.bot_view && stage.mode && stage.mode() == QLatin1String("bot");
}

// Empties the box and the footer before a new screen is built. The pointers to labels and buttons
// are reset along with their widgets, so that `tick` and the slots, which test them, never reach a
// deleted one.
void RankedUi::_clear_panel()
{
    for (QLayout* l : {static_cast<QLayout*>(_box), static_cast<QLayout*>(_footer_box)}) {
        while (QLayoutItem* item = l->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->setObjectName(QString());  // gone for lookups by name at once
                // Deleted later and not at once, because the call may come from the click of one
                // of these very buttons, which is still on the stack.
                w->deleteLater();
            }
            // `takeAt` passes ownership of the layout item to the caller; deleting it does not
            // delete its widget.
            delete item;
        }
    }
    _footer->hide();
    notice = nullptr;
    found_label = nullptr;
    _rematch_btn = nullptr;
    _rematch_label = nullptr;
}

// Adds a centred, wrapping line to the box. The size also picks the style: from 22 up it is a gold
// title drawn 8 larger (22 becomes 30), below that body text at the size given.
QLabel* RankedUi::_text(const QString& text, int size)
{
    auto* l = new QLabel(text, _box_widget);
    l->setTextFormat(Qt::PlainText);  // nicknames and server texts
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    QFont f = size >= 22 ? platform::Fonts::title_font(size + 8) : platform::Fonts::body_font(size, QFont::DemiBold);
    l->setFont(f);
    l->setStyleSheet(size >= 22 ? QStringLiteral("color: #f7d27a;") : QStringLiteral("color: #f1e6c8;"));
    _box->addWidget(l);
    return l;
}

// Adds a button under a name that `button` can look up. A footer button sits outside the scroll
// area, so it stays in view while the modes scroll, and adding one brings back the footer that
// `_clear_panel` hid.
QPushButton* RankedUi::_button(const QString& caption, const QString& name, bool primary, bool in_footer)
{
    auto* b = new account::OrnateButton(caption, in_footer ? _footer : _box_widget);
    b->setObjectName(name);
    b->primary = primary;
    b->font_size = primary ? 20 : 17;
    b->setMinimumHeight(primary ? 52 : 48);
    b->setFocusPolicy(Qt::StrongFocus);
    if (in_footer) {
        _footer_box->addWidget(b);
        _footer->show();
    } else {
        _box->addWidget(b);
    }
    return b;
}

void RankedUi::_build_modes()
{
    _text(rated() ? QStringLiteral("PARTIDA RANQUEADA") : QStringLiteral("PARTIDA CASUAL"), 22);
    const QList<ModeInfo> modes = mode_list();
    if (modes.isEmpty()) _text(unavailable_title(), 18);
    // Only the casual buttons wait for the account to be ready online; rated ones stay enabled, as
    // do all when there is no account service.
    const bool enabled = rated() || !_account || _account->online_ready();
    for (const ModeInfo& m : modes) {
        _text(QStringLiteral("%1 · %2 min por jogador").arg(m.name).arg(m.minutes), 17);
        QPushButton* b = _button(rated() ? QStringLiteral("BUSCAR PARTIDA") : QStringLiteral("ENTRAR NA FILA"),
                                 QStringLiteral("Queue_") + m.id, true);
        b->setEnabled(enabled);
        // Copied for the click handler, since `m` belongs to a list that is gone when this method
        // returns.
        const QString id = m.id;
        connect(b, &QPushButton::clicked, this, [this, id] {
            // Stored before the request, because the search screen that follows names its mode
            // from `last_mode`.
            last_mode = id;
            if (_controller) _controller->queue(id);
        });
    }
    if (!rated() && !modes.isEmpty()) {
        QPushButton* invite = _button(QStringLiteral("CONVIDAR AMIGO PARA UMA PARTIDA"),
                                      QStringLiteral("InviteFriendButton"), true);
        connect(invite, &QPushButton::clicked, this, &RankedUi::invite_requested);
    }
    // Built empty each time, so that `_on_problem` has a label to write into.
    notice = _text(QString(), 16);
    notice->setObjectName(QStringLiteral("Notice"));
    notice->setStyleSheet(QStringLiteral("color: #ff9a82;"));
    QPushButton* back = _button(QStringLiteral("VOLTAR"), QStringLiteral("BackButton"), false, true);
    connect(back, &QPushButton::clicked, this, [this] {
        close_panel();
        emit back_requested();
    });
}

// Switches to the screen `which`, also when it is already the current one. The content is rebuilt
// first; then exactly one form is left in view: promotion modal, desktop art, search art, mode
// list art or plain panel. The first two return early, so work meant for all forms has to come
// before them.
void RankedUi::_show(const QString& which)
{
    // Read before `screen` is overwritten. It tells the search art below whether it is being
    // opened anew or was already running.
    const bool was_searching = screen == QLatin1String("searching") && _search_art->isVisible();
    screen = which;  // 1
    // `isHidden` is true only after an explicit hide, whereas `isVisible` would also be false
    // because of a hidden parent.
    if (isHidden()) show();
    _clear_panel();
    _promotion->close_modal();
    const QJsonObject result = _controller ? _controller->last_result : QJsonObject();
    const bool unknown = result.value(QStringLiteral("unknown")).toBool();
    // A missing `promoted` counts as false but a missing `saved` as true. So a rated result with
    // just `promoted` set opens the promotion, while one with `saved` false goes on to the
    // ordinary result.
    if (which == QLatin1String("result") && rated() && !unknown &&  // 2
        result.value(QStringLiteral("promoted")).toBool() && result.value(QStringLiteral("saved")).toBool(true)) {
        _promotion_open(result);
        return;
    }
    const bool on_phone = phone();
    const QString outcome = result.value(QStringLiteral("outcome")).toString();
    // Only these three outcomes have art. Anything else, such as the empty result when there is no
    // controller, ends in the plain panel for an unknown result.
    const bool known = outcome == QLatin1String("win") || outcome == QLatin1String("loss") ||
                       outcome == QLatin1String("draw");
    bool art_form = false;  // 3 and 5
    if (which == QLatin1String("modes")) {
        _build_modes();
    } else if (which == QLatin1String("found")) {
        if (on_phone) _build_found();
        else art_form = true;
    } else if (which == QLatin1String("confirm_resign")) {
        if (on_phone) _build_confirm_phone();
        else art_form = true;
    } else if (which == QLatin1String("result")) {
        if (unknown || !known) _build_result_unknown();
        else art_form = true;
    }
    _veil->setGeometry(rect());  // 4
    // Back to full strength, since a search may have left the veil partway through its fade.
    static_cast<Veil*>(_veil)->opacity = 1.0;
    _veil->show();
    _panel->show();
    _desk->close();
    if (art_form) {  // 5
        if (which == QLatin1String("found")) _build_found_art();
        else if (which == QLatin1String("confirm_resign")) _build_confirm_art();
        else _build_result_art();
        _panel->hide();
        _frame->hide();
        _art_panel->hide();
        _search_art->close();
        _mobile_art->close();
        _desk_layer->raise();
        _desk->show_modal();
        return;
    }
    if (which == QLatin1String("searching")) {  // 6
        _panel->hide();
        _search_art->open(!was_searching);
        _search_art->set_mode_text(search_mode_text());
        _search_art->set_time_text(QStringLiteral("0:00"));
        _search_art->layout(size());
        // Taken over in the same call, so the veil does not appear at full strength for one frame
        // before the search art fades in.
        static_cast<Veil*>(_veil)->opacity = _search_art->opacity;
    } else {
        _search_art->close();
    }
    // `_build_modes` has already filled the plain panel in both cases. That panel is hidden on
    // phone and desktop alike, but its `notice` label still holds the text that
    // `_on_account_changed` carries over.
    const bool art_panel = which == QLatin1String("modes") && !on_phone;  // 7
    _art_panel->setVisible(art_panel);
    if (which == QLatin1String("modes") && on_phone) {
        _panel->hide();
        _frame->hide();
        _veil->hide();
        // Open already: built again in place, so the reader keeps the scroll position.
        if (_mobile_art->isVisible()) _mobile_art->rebuild();
        else _mobile_art->open();
    } else {
        _mobile_art->close();
    }
    if (art_panel) {  // 8
        _panel->hide();
        _frame->hide();
        _art_panel->raise();
        _art_panel->layout(size());
    }
    _layout_panel();  // 9
    // Repeated on the next turn of the event loop, when the new widgets have settled their size
    // hints. It does nothing if the panel is hidden, and is dropped if this object is gone by
    // then.
    QTimer::singleShot(0, this, [this] { _layout_panel(); });
}

// Puts a problem where the player is looking: on the strips during a match, else in the mode list.
// A running search first returns to that list, and the text must be set after that, because
// `_show` makes a new, empty notice. With another screen open, or none, the text is not shown.
void RankedUi::_on_problem(const QString& text)
{
    if (text.isEmpty()) return;  // 1
    if (_controller && _controller->in_match()) {  // 2
        _strips->set_link_text(text);
        return;
    }
    if (screen == QLatin1String("searching")) _show(QStringLiteral("modes"));  // 3
    if (screen == QLatin1String("modes")) {
        if (notice) notice->setText(text);
        _art_panel->update();
        if (_mobile_art->isVisible()) _mobile_art->set_notice(text);
    }
}

// Rebuilds the mode list, as the open modes or the ready state may have changed. The notice text
// is saved first, because `_show` discards the label and points `notice` at a new one.
void RankedUi::_on_account_changed()
{
    if (screen != QLatin1String("modes")) return;
    const QString kept = notice ? notice->text() : QString();
    _show(QStringLiteral("modes"));
    if (notice) notice->setText(kept);
    _art_panel->update();
    if (_mobile_art->isVisible() && !kept.isEmpty()) _mobile_art->set_notice(kept);
}

QString RankedUi::search_mode_text() const
{
    // A search waiting to be queued again shows the reconnecting text in place of the mode.
    if (_controller && _controller->requeue_pending) return OnlineTexts::RECONNECTING;
    const QString base = OnlineTexts::search_mode_line(kind, _mode_info(controller_mode_or_last()));
    // Whole seconds: 12500 ms of searching counts as 12.
    if (phone()) return search_hint(base, int((now_ms() - search_started) / 1000));
    return base;
}

QString RankedUi::search_time_text() const
{
    return OnlineTexts::elapsed((now_ms() - search_started) / 1000);
}

// Runs once per frame and updates only what is on view. Sizes are worked out again each time, so a
// change of text or safe area is followed without a signal of its own.
void RankedUi::tick(double dt)
{
    if (_panel->isVisible()) _layout_panel();
    if (screen == QLatin1String("searching") && _search_art->isVisible()) {
        _search_art->layout(size());
        _search_art->advance(dt);
        // The veil fades in with the search art, then holds still.
        auto* veil = static_cast<Veil*>(_veil);
        // The repaint is asked for only while the value moves, so a finished fade costs no further
        // veil painting.
        if (veil->opacity != _search_art->opacity) {
            veil->opacity = _search_art->opacity;
            _veil->update();
        }
        _search_art->set_time_text(search_time_text());
        _search_art->set_mode_text(search_mode_text());
    }
    if (screen == QLatin1String("found") && found_label && _controller) {
        // The controller's own clock is used here, not `now_ms`, because `state_at` was taken on
        // it. With `starts_in_ms` 3000, `state_at` 10000 and a clock at 11200, the countdown gets
        // 3000 and 1200 elapsed.
        const QString text = OnlineTexts::countdown(
            _controller->starts_in_ms, _controller->clock.now_ms() - _controller->state_at);
        if (found_label->text() != text) found_label->setText(text);
    }
    if (_art_panel->isVisible()) _art_panel->layout(size());
    if (_strips->isVisible()) _strips->refresh();
    if (screen == QLatin1String("result")) _fit_rematch_caption();
}

// The area the veil may leave unpainted: the search art's opaque part if it has one, else the mode
// art's. Empty while this widget is hidden.
QRect RankedUi::covered_rect() const
{
    if (!isVisible()) return {};
    const QRect search = _search_art->opaque_rect();
    return search.isEmpty() ? _art_panel->opaque_rect() : search;
}

// Sizes and centres the plain panel, shrinking it when the content is too tall and leaving the
// rest to the scroll area once the lowest scale is reached. Called on each tick, so it must be
// cheap when nothing has changed.
void RankedUi::_layout_panel()
{
    if (!_panel->isVisible()) return;
    const bool on_phone = phone();
    const Metrics& m = on_phone ? PHONE : DESKTOP;
    const QRectF visible = rect();
    const QRectF area = on_phone && stage.safe_rect ? stage.safe_rect() : visible;
    _veil->setGeometry(visible.toRect());
    double scale = m.base;
    double width = 0, wanted = 0, footer_h = 0;
    // Two passes because the values depend on each other: the scale limits the width, the width
    // decides how the text wraps, and the wrapped height sets the scale. The second pass starts
    // from the scale the first one found.
    for (int pass = 0; pass < 2; ++pass) {
        width = std::min(460.0, (area.width() - 16) / scale);
        // 44 and 68 are twice the `side` margin of the phone and the desktop measures.
        _box_widget->setMinimumWidth(int(width - (on_phone ? 44 : 68)));
        footer_h = _footer->isVisible() ? _footer->minimumSizeHint().height() + 10 : 0;
        wanted = _box_widget->minimumSizeHint().height() + footer_h + m.top + m.bottom;
        // Desktop, area 700 high: a wanted height of 588 gives 688 / 648, about 1.06, and all of
        // it fits. A wanted height of 1000 gives 0.65, which is raised to 0.8.
        scale = std::clamp((area.height() - 12) / (wanted + m.room), m.smallest, m.base);
        scale = std::min(m.base, scale);
    }
    // In the second case above the height is cut to 688 / 0.8 - 60 = 800, and the remaining 200
    // are reached by scrolling.
    const double height = std::min(wanted, (area.height() - 12) / scale - m.room);
    const QSizeF size(width * scale, height * scale);
    QPointF at(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
    // Moves the panel down by half of `room`, so that the panel and the free space above it are
    // centred together.
    at.ry() += m.room * scale / 2;
    _scale = scale;
    const QRect r = QRectF(at, size).toRect();
    // Skipped when equal, so the frequent calls do not set off a new layout each time.
    if (_panel->geometry() != r) _panel->setGeometry(r);
    const int side = int(m.side * scale);
    _panel->layout()->setContentsMargins(side, int(m.top * scale), side, int(m.bottom * scale));
    _scroll->setMinimumHeight(int(std::max(40.0, height - m.top - m.bottom - footer_h)));
    _frame->set_compact(on_phone);
    _frame->set_scale(scale);
    _frame->set_frame_rect(QRectF(r));
    _frame->show();
    // The frame is a sibling of the panel, so it has to be stacked below it or it would cover the
    // content.
    _frame->stackUnder(_panel);
}

void RankedUi::layout_hud(const QRectF& board, bool mobile, bool portrait, const QRectF& safe,
                          const QRectF& top_slot, const QRectF& bottom_slot)
{
    _strips->layout_hud(board, mobile, portrait, safe, top_slot, bottom_slot);
}

// Only visible parts are laid out again; the hidden ones get their size when `_show` next brings
// them up.
void RankedUi::resizeEvent(QResizeEvent*)
{
    _veil->setGeometry(rect());
    if (_art_panel->isVisible()) _art_panel->layout(size());
    if (_search_art->isVisible()) _search_art->layout(size());
    if (_mobile_art->isVisible()) _mobile_art->layout();
    _layout_panel();
}

// Connects the hooks to any object that offers methods of these names, without knowing its class.
// Old hooks are cleared first, so a null card simply unbinds. A hook whose method is missing stays
// empty, and callers have to test it before use.
void StageHooks::bind_card(QObject* card)
{
    card_hover = nullptr;
    card_unhover = nullptr;
    card_toggle = nullptr;
    if (!card) return;
    const QMetaObject* meta = card->metaObject();
    const auto offers = [meta](const char* signature) {
        // `indexOfMethod` compares normalized text, in which `const QString&` is written
        // `QString`. It sees only signals, slots and invokable methods.
        return meta->indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0;
    };
    // Guarded, since the hooks may outlive the card: once it is deleted they do nothing.
    QPointer<QObject> target(card);
    if (offers("hover(QString,QVariantMap,QRect)"))
        card_hover = [target](const QString& key, const QVariantMap& info, const QRect& rect) {
            if (target) QMetaObject::invokeMethod(target, "hover", Q_ARG(QString, key), Q_ARG(QVariantMap, info), Q_ARG(QRect, rect));
        };
    if (offers("unhover(QString)"))
        card_unhover = [target](const QString& key) {
            if (target) QMetaObject::invokeMethod(target, "unhover", Q_ARG(QString, key));
        };
    if (offers("toggle(QString,QVariantMap,QRect)"))
        card_toggle = [target](const QString& key, const QVariantMap& info, const QRect& rect) {
            if (target) QMetaObject::invokeMethod(target, "toggle", Q_ARG(QString, key), Q_ARG(QVariantMap, info), Q_ARG(QRect, rect));
        };
}

}  // namespace ranked
