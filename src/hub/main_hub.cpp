// The hub's shell: start-up, the page model with its fade and back rule, the openers and the
// top-row factories. The desk itself is built in hub_desk.cpp, the sound in hub_sound.cpp,
// the account and preferences in hub_account.cpp.
#include "hub/main_hub.h"
#include "hub/premium_home_link.h"
#include "premium/premium_hub.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QPushButton>

#include "account/account_service.h"
#include "hub/account_card.h"
#include "hub/bot_ladder_page.h"
#include "hub/cached_picture.h"
#include "hub/crowns_entry.h"
#include "premium/crowns_doors.h"
#include "hub/desk_art.h"
#include "hub/menu_entry.h"
#include "hub/notice_modal.h"
#include "hub/paint_cache.h"
#include "hub/profile_plate.h"
#include "hub/settings_page.h"
#include "hub/side_chooser.h"
#include "monetization/entitlements.h"
#include "party/table_host.h"
#include "player/look.h"
#include "player/standing.h"
#include "player/wallet.h"
#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "social/community_link.h"
#include "social/instagram_link.h"
#include "audio/game_audio.h"
#include "ui_kit/hud_button.h"
#include "xeque/xeque_ui.h"
#include "marcha/marcha_access.h"
#include "marcha/marcha_ui.h"

namespace hub {

// Construction only sets the layer, the input mode and the object name. Preferences, signal
// connections and widgets come with start(), which is why the methods here test members such as
// _root, _plate and _clock before using them.
MainHub::MainHub(QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_HOME_HUB, parent, platform::CanvasLayer::Input::PassEmpty)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

MainHub::~MainHub() = default;

void MainHub::start(audio::AudioBuses* buses, const HubServices& services,
                    const QString& prefs_path, platform::FrameClock* clock)
{
    // Once the home is built, a further call returns before it touches a member: the connections
    // below are not doubled, and the services, path or clock passed then are ignored.
    if (_built) return;
    _buses = buses;
    _clock = clock;
    _services = services;
    _prefs_path = prefs_path.isEmpty()
                      ? platform::DataDir::file(QString::fromLatin1(HomePreferences::FILE_NAME))
                      : prefs_path;
    // This has to come before the preferences are loaded, since their checks call the catalogs.
    // Catalogs set before start() are kept.
    if (!_catalogs) _catalogs = &avatar_looks();
    _load_preferences();  // 2
    _apply_buses();       // 3
    // The membership and the owned items change what the looks may show.
    if (entitlements())
        connect(entitlements(), &monetization::Entitlements::changed, this, &MainHub::refresh_club);
    if (wallet()) connect(wallet(), &player::Wallet::store_changed, this, &MainHub::refresh_club);
    if (standing())
        connect(standing(), &player::Standing::changed, this, &MainHub::_on_standing_changed);
    // Connected after _load_preferences(), which hands stored choices to the look. Changes made
    // during that load therefore do not reach these slots before _build() has run.
    if (look()) {
        connect(look(), &player::Look::changed, this, &MainHub::_on_look_changed);
        connect(look(), &player::Look::adopted, this, &MainHub::_on_look_adopted);
    }
    _start_photo();
    // Without a clock tick() is not connected here, so nothing would move a fade forward.
    // _fade_in() allows for that by starting the fade at its end.
    if (_clock) connect(_clock, &platform::FrameClock::ticked, this, &MainHub::tick);
    _build();  // 9
    qInfo().noquote() << QStringLiteral("VELDOR Rivoru versão %1").arg(QLatin1String(APP_VERSION));
    _layout();                                // 10
    // Must follow _build(): show_page() returns early for an id that neither _pages nor the phone
    // home knows.
    show_page(QString::fromLatin1(PAGE_MAIN));  // 11
}

// Pages.

void MainHub::open_home()
{
    // The root and the hub are hidden separately by hide_hub(), so both have to be shown again.
    // The page open before hiding is not restored; the home starts on the main page.
    if (_root) _root->show();
    show();
    raise();
    show_page(QString::fromLatin1(PAGE_MAIN));
}

void MainHub::hide_hub()
{
    if (_root) _root->hide();
    hide();
}

bool MainHub::is_home_visible() const
{
    // Before a root exists, the hub's own visibility decides alone.
    return isVisible() && (!_root || _root->isVisible());
}

// The back rule has two levels: the side chooser returns to the bot ladder, and any other page
// returns to main. On main itself it shows main again, and page_changed is emitted once more.
void MainHub::back()
{
    show_page(page == QLatin1String(PAGE_BOT_SIDE) ? QString::fromLatin1(PAGE_BOT)
                                                   : QString::fromLatin1(PAGE_MAIN));
}

// The one way to change page. An id that is not known leaves the current page, its focus and
// `page` as they were, and emits nothing; showing the current page again runs all the steps anew.
void MainHub::show_page(const QString& id)
{
    // Done before the id is checked, so the status editor closes even when the page is then
    // refused.
    if (_plate) _plate->close_status_editor();  // 1
    // The phone home may know ids that have no widget in _pages. Such an id passes, hides every
    // page in _pages and leaves `shown` null below.
    if (!_pages.contains(id) && !_mobile_knows(id)) return;  // 3
    page = id;                                  // 4
    for (auto it = _pages.constBegin(); it != _pages.constEnd(); ++it) {
        // The side page stays hidden on the desk: its overlay shows in its place.
        const bool shown = it.key() == id && it.key() != QLatin1String(PAGE_BOT_SIDE);
        it.value()->setVisible(shown);
    }
    QWidget* shown = _pages.value(id);
    const bool full_art = qobject_cast<ArtPage*>(shown) != nullptr;
    // Any page lies over the home's controls, framed ones too: the controls made after the pages
    // would otherwise show through where they overlap it (the account card is raised again below).
    if (shown && id != QLatin1String(PAGE_MAIN)) shown->raise();  // 5
    _sync_menu_cover();            // 6
    _sync_ticker_cover();
    // The home's art under the page's solid middle is covered at once: it is not drawn there.
    if (full_art && _forest) _forest->add_cover(static_cast<ArtPage*>(shown)->picture());
    // Pages that are not an ArtPage appear at once. Switching to one does not stop a fade already
    // running; tick() carries that on to its end.
    if (full_art) _fade_in(shown);  // 9
    _mirror_to_mobile(id);
    // Called on every page change and not just for the side page, so the chooser also learns when
    // it is left.
    if (_side) _side->sync(id == QLatin1String(PAGE_BOT_SIDE));  // 13
    _page_shown(id);
    // The keyboard starts on the page's first control.
    if (id == QLatin1String(PAGE_MAIN)) {
        if (!_menu.isEmpty() && isVisible() && !_menu.first()->hasFocus()) {
            // Focus already held by a control inside the hub is left there. The first menu entry
            // takes it only when it lies elsewhere or nowhere.
            QWidget* focus = QApplication::focusWidget();
            if (!focus || !isAncestorOf(focus)) _menu.first()->setFocus(Qt::OtherFocusReason);
        }
    } else if (id == QLatin1String(PAGE_BOT_SIDE) && _side) {
        _side->focus_first();
    } else if (id == QLatin1String(PAGE_BOT) && _bot_page && _bot_page->focus_open_bot()) {
        // The keyboard starts on the bot to challenge.
    } else if (shown) {
        // The first control that takes keyboard focus, in tab order.
        for (QWidget* w = shown->nextInFocusChain(); w && w != shown; w = w->nextInFocusChain()) {
            // Visibility is asked relative to the page, so a control still qualifies while the hub
            // itself is hidden. The focus chain is a ring through the whole window, hence the
            // isAncestorOf() test; coming round to `shown` ends the search without a match.
            if (shown->isAncestorOf(w) && w->isVisibleTo(shown) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    // Emitted last, so listeners find `page`, the visible widgets and the focus already settled.
    emit page_changed(id);
}

// Starts the fade of a page, reusing an opacity effect left from a fade that had not finished. A
// single page is tracked at a time: a new call takes over _fading and _fade.
void MainHub::_fade_in(QWidget* page_widget)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(page_widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(page_widget);
        page_widget->setGraphicsEffect(effect);
    }
    _fading = page_widget;
    _fade = _clock ? 0.0 : 1.0;
    // Applied now and not at the next tick. With a clock the page starts at opacity 0 instead of
    // flashing fully drawn for a frame; without one the fade finishes here and the effect is
    // removed.
    _apply_fade();
}

void MainHub::_apply_fade()
{
    // _fading is a QPointer, so it is also null when the page was deleted in the middle of its
    // fade.
    if (!_fading) return;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(_fading->graphicsEffect());
    // Ease out: fast at first, settling at the end.
    const double t = std::clamp(_fade, 0.0, 1.0);
    // Halfway through the time the page is already at 0.75: 1 - 0.5 * 0.5. At a quarter it is at
    // 0.4375.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);
    if (t >= 1.0) {
        // A finished fade removes the effect: one merely switched off keeps the window from
        // drawing on screen what the page shows after it.
        if (effect) _fading->setGraphicsEffect(nullptr);
        // Clearing this stops tick() from working on the fade. setGraphicsEffect(nullptr) has
        // deleted the effect, so the next _fade_in() makes a new one.
        _fading = nullptr;
        return;
    }
    if (effect) effect->setOpacity(eased);
}

void MainHub::tick(double delta)
{
    if (_fading) {
        // `delta` is in seconds, as PAGE_FADE_S is. At 0.016 per tick each step adds about 0.089,
        // so the fade of 0.18 s ends on the twelfth tick. The cap makes the last step land on
        // exactly 1.0, the value that ends the fade.
        _fade = std::min(1.0, _fade + delta / PAGE_FADE_S);
        _apply_fade();
    }
    if (_side) _side->tick(delta);
    _tick_pages(delta);
}

// Openers.

NoticeModal* MainHub::_notice_modal()
{
    // One modal, made on first use, serves show_notice(), ask() and the community choice. It is a
    // child of the hub's parent when there is one, else of the hub.
    if (!_notice) {
        _notice = new NoticeModal(parentWidget() ? parentWidget() : this);
        _notice->setup(this, QStringLiteral("AVISO"), _clock);
    }
    return _notice;
}

void MainHub::show_notice(const QString& title, const QString& text)
{
    _notice_modal()->show_notice(title, text);
}

void MainHub::ask(const QString& title, const QString& text, const QString& yes_text,
                  const QString& no_text, std::function<void()> action,
                  std::function<void()> no_action)
{
    _notice_modal()->ask(title, text, yes_text, no_text, std::move(action), std::move(no_action));
}

QWidget* MainHub::notice_widget() const
{
    return _notice;
}

QString MainHub::notice_title() const
{
    // A notice that was closed still exists, so visibility is tested too: a closed one reads as an
    // empty title.
    return _notice && _notice->isVisible() ? _notice->title_label()->text() : QString();
}

QString MainHub::notice_text() const
{
    return _notice && _notice->isVisible() ? _notice->text_label()->text() : QString();
}

void MainHub::_not_yet(const QString& title, const QString& what)
{
    show_notice(title, what + QStringLiteral("\n\nEssa parte do VELDOR Rivoru chega em uma "
                                             "próxima versão do jogo."));
}

void MainHub::open_community()
{
    // Called for its effect alone: it makes sure _notice exists before the direct use below.
    _notice_modal();
    _notice->ask_two(QStringLiteral("COMUNIDADE"),
                     QStringLiteral("DISCORD: desafios, torneios e suporte.\nINSTAGRAM: "
                                    "@veldor.rivoru\n\nO app escolhido abre fora do jogo."),
                     QStringLiteral("DISCORD"),
                     [this] {
                         // An empty or refused address in the settings leaves the player
                         // told, not with a button that does nothing.
                         if (!social::CommunityLink::open(product.discord_url))
                             _not_yet(QStringLiteral("DISCORD"),
                                      QStringLiteral("O convite da comunidade VELDOR no Discord "
                                                     "ainda não está disponível."));
                     },
                     QStringLiteral("INSTAGRAM"), [this] { open_instagram(); },
                     QStringLiteral("AGORA NÃO"));
}

void MainHub::open_instagram()
{
    if (!social::InstagramLink::open(product.instagram_url))
        _not_yet(QStringLiteral("INSTAGRAM"),
                 QStringLiteral("A página do VELDOR no Instagram ainda não está disponível."));
}

void MainHub::open_premium(const QString& page_id)
{
    // The profile pages send a locked store title or emote to its store tab.
    if (page_id.startsWith(u"store_")) {
        // mid(6) drops the prefix "store_", so "store_titles" opens the tab "titles".
        if (crowns_store_offered()) open_store(page_id.mid(6));
        else _not_yet(QStringLiteral("LOJA DE COROAS"),
                      QStringLiteral("A loja de coroas ainda não está aberta."));
        // Store ids end here whether or not the store is offered, so the premium overlay is not
        // made for them.
        return;
    }
    if (!_premium) _premium = new premium::PremiumHub(new PremiumHomeLink(this), this);
    _premium->open(page_id);
}

bool MainHub::crowns_store_offered() const
{
    return wallet() && wallet()->offered();
}

void MainHub::open_store(const QString& tab)
{
    crowns_doors(*this).open_store(tab);
}

void MainHub::open_crowns()
{
    crowns_doors(*this).open_panel();
}

void MainHub::open_messages()
{
    emit messages_requested();
}

void MainHub::open_xeque()
{
    // The mode's extra content comes with the program outside the browser: nothing to fetch.
    party::TableHost* host = table_host;
    if (!host) return;
    // `xeque` is a QPointer and turns null when the screen is deleted; the next opening then makes
    // and connects a new one.
    auto* screen = qobject_cast<xeque::XequeUi*>(xeque.data());
    if (!screen) {
        screen = new xeque::XequeUi(parentWidget());
        screen->setup(host);
        xeque = screen;
        // Connected only when the screen is made, so reopening it does not add a second handler.
        // The lambda keeps the host of that moment, even if table_host changes later.
        connect(screen, &party::PartyScreen::closed, this, [host] { host->cover_home(false); });
    }
    // The home is covered before the screen opens and uncovered by its closed signal; the two
    // calls must stay paired.
    host->cover_home(true);
    screen->open();
}

void MainHub::open_marcha()
{
    party::TableHost* host = table_host;
    if (!host) return;
    // A screen already kept here stays (the stage's tests put a table of their own).
    if (marcha && !qobject_cast<marcha::MarchaUi*>(marcha.data())) return;
    auto* screen = qobject_cast<marcha::MarchaUi*>(marcha.data());
    if (!screen) {
        // The hub needs a parent here: the stage is both the screen's parent and the place where
        // the day's access is looked up, among direct children only.
        screen = new marcha::MarchaUi(parentWidget());
        // The day's access is the stage's service, a child node of its own name.
        screen->setup(host, parentWidget()->findChild<marcha::MarchaAccess*>(
                                QString::fromLatin1(marcha::MarchaAccess::NODE_NAME),
                                Qt::FindDirectChildrenOnly));
        marcha = screen;
        connect(screen, &party::PartyScreen::closed, this, [host] { host->cover_home(false); });
    }
    host->cover_home(true);
    screen->open();
}

// Top row.

ui_kit::HudButton* MainHub::make_top_button(const QString& glyph, const QString& tip,
                                            std::function<void()> action, int side)
{
    auto* b = ui_kit::HudButton::make(glyph, {}, {}, this);
    // The name is the glyph with a capital plus a suffix: "mail" gives "MailTopButton". button()
    // finds buttons by this name, so changing a glyph also changes the name to look for.
    b->setObjectName(glyph.left(1).toUpper() + glyph.mid(1) + QStringLiteral("TopButton"));
    b->setMinimumSize(side, side);
    b->resize(side, side);
    b->setToolTip(tip);
    // The two frames are read once per run.
    static const QImage pc(platform::AssetLocator().path(QString::fromLatin1(DeskArt::TOP_FRAME_PC)));
    static const QImage cel(platform::AssetLocator().path(QString::fromLatin1(DeskArt::TOP_FRAME_CEL)));
    // Exactly 62 selects the first frame; any other side takes the second.
    const QImage& frame = side == 62 ? pc : cel;
    if (!frame.isNull()) b->set_frame(frame, 14.0);
    // The action runs before the cue. An empty action is allowed and leaves a button that only
    // plays the cue.
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
        if (action) action();
        play_ui_cue();
    });
    return b;
}

ui_kit::HudButton* MainHub::make_mail_button(int side)
{
    auto* b = make_top_button(QStringLiteral("mail"), QStringLiteral("Mensagens"),
                              [this] { open_messages(); }, side);
    b->setObjectName(QStringLiteral("MailTopButton"));
    b->set_badge(_unread);
    // The list holds QPointers, so a mail button may be deleted without being taken out;
    // set_unread() skips the null entries.
    _mail_buttons.append(b);
    return b;
}

ui_kit::HudButton* MainHub::make_community_button(QSize size, const QImage& frame, int font_px)
{
    auto* b = ui_kit::HudButton::make(QStringLiteral("community"), QStringLiteral("COMUNIDADE"),
                                      {}, this);
    b->setObjectName(QStringLiteral("CommunityButton"));
    b->caption_shrinks = true;
    b->setMinimumSize(size);
    b->resize(size);
    b->setToolTip(QStringLiteral("Comunidade VELDOR no Discord"));
    // The icon box follows the height: a button 60 px high gets 54.
    b->icon_box = size.height() * 0.9;
    b->setProperty("desk_icon_box", b->icon_box);
    QFont f = platform::Fonts::title_font(font_px);
    b->setFont(f);
    if (!frame.isNull()) b->set_frame(frame, 14.0);
    connect(b, &QPushButton::clicked, this, [this] {
        open_community();
        play_ui_cue();
    });
    // The key given to the cache joins hover, pressed state and caption, for example
    // "1|0|COMUNIDADE" with the mouse over the button.
    new PaintCache(b, [b] {
        return QStringLiteral("%1|%2|%3").arg(b->underMouse()).arg(b->isDown()).arg(b->text());
    });
    return b;
}

void MainHub::set_unread(int n)
{
    // Kept as well as shown, so that a mail button made later starts with the current count.
    _unread = n;
    // Zero or less gives the plain tip, 1 the singular and 3 "3 mensagens novas".
    const QString tip = n <= 0  ? QStringLiteral("Mensagens")
                        : n == 1 ? QStringLiteral("%1 mensagem nova").arg(n)
                                 : QStringLiteral("%1 mensagens novas").arg(n);
    for (const QPointer<ui_kit::HudButton>& b : _mail_buttons) {
        if (!b) continue;
        b->set_badge(n);
        b->setToolTip(tip);
    }
}

QPushButton* MainHub::button(const QString& name) const
{
    // Searches the hub's whole subtree and gives null when no QPushButton bears the name.
    return findChild<QPushButton*>(name);
}

MenuEntry* MainHub::menu_entry(const QString& title) const
{
    for (MenuEntry* e : _menu)
        if (e->title() == title) return e;
    return nullptr;
}

QString MainHub::title_of(const QWidget* button)
{
    if (!button) return {};
    const QVariant t = button->property("title");
    // A "title" property that is set wins even when it is empty; the tooltip is read only when the
    // property is absent.
    return t.isValid() ? t.toString() : button->toolTip();
}

void MainHub::play_ui_cue()
{
    // Looked up afresh at each cue, among the stage's direct children only. With no stage or no
    // such child the cue is silently skipped.
    auto* audio = _stage() ? _stage()->findChild<audio::GameAudio*>(QStringLiteral("GameAudio"),
                                                                   Qt::FindDirectChildrenOnly)
                           : nullptr;
    if (audio) audio->play_cue(QStringLiteral("ui"));
}

}  // namespace hub
