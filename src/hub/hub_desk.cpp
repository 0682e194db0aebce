// The desk home: the node tree, the main menu over the painted entries, the account card, the
// chrome around the art and the fit of the design into the window.
#include <QApplication>
#include <QAbstractButton>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"
#include "desk_help/desk_help_column.h"
#include "hub/mobile_home.h"
#include "hub/desk_art.h"
#include "monetization/club_home_entry.h"
#include "platform/fonts.h"

#include "hub/account_card.h"
#include "hub/bot_ladder_page.h"
#include "hub/cached_picture.h"
#include "hub/crowns_entry.h"
#include "hub/design_box.h"
#include "hub/desk_geometry.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "hub/presentation_frame.h"
#include "hub/profile_plate.h"
#include "hub/settings_page.h"
#include "hub/side_chooser.h"
#include "platform/asset_locator.h"
#include "platform/prefetch.h"
#include "premium/pass_home_card.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/kept_drawing.h"
#include "ui_kit/outlined_text.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/scaled_page.h"

namespace hub {

namespace {

using G = DeskGeometry;

void fit_corner_icons(QWidget* canvas, bool follow)
{
    // The corner buttons' icon box is in pixels: in a window smaller than the design it follows
    // the button, or icon and margins would leave the caption no room. The wide home scales
    // them itself from their design values.
    for (auto* b : canvas->findChildren<ui_kit::HudButton*>(Qt::FindDirectChildrenOnly)) {
        const QVariant box = b->property("desk_icon_box");
        if (!box.isValid()) continue;
        b->icon_box = follow ? std::min(box.toDouble(), b->height() * 0.9) : box.toDouble();
        b->update_margins();
        // Below its smallest shrunk size the caption would end in "…": it takes the size that
        // fits, as the rest of the desk's small text does in such a window.
        b->caption_scale = 1.0;
        if (!follow) continue;
        QFont f = b->font();
        f.setPixelSize(ui_kit::HudButton::CAPTION_SIZE);
        const double wide = QFontMetricsF(f).horizontalAdvance(b->text());
        const double room = b->width() - b->margin_left() - b->margin_right();
        if (wide > 0 && room > 0 && wide * 9.0 / ui_kit::HudButton::CAPTION_SIZE > room)
            b->caption_scale = std::floor(ui_kit::HudButton::CAPTION_SIZE * room / wide) /
                               ui_kit::HudButton::CAPTION_SIZE;
    }
}

}  // namespace

void MainHub::_build()
{
    if (_built) return;
    _built = true;
    // 1: the home root stops the pointer; hiding it hides the whole home.
    _root = new QWidget(this);
    _root->setObjectName(QStringLiteral("HomeRoot"));
    _root->setAttribute(Qt::WA_NoSystemBackground);
    _frame = new PresentationFrame(_root);
    _canvas = new ui_kit::ScaledPage(G::DESIGN, _root);
    _canvas->setObjectName(QStringLiteral("ReferenceComposition"));
    // 2: the artwork.
    _forest = new CachedPicture(_canvas);
    _forest->setObjectName(QStringLiteral("ForestArtwork"));
    const QString art = platform::AssetLocator().path(QString::fromLatin1(DeskArt::FOREST_PATH));
    if (!art.isEmpty()) {
        _forest_art = platform::Prefetch::take_or_read(art);
        if (!_forest_art.isNull()) _forest->set_image(_forest_art);
    }
    _canvas->place(_forest, QRectF(QPointF(), G::DESIGN));
    _frame->set_artwork(&_forest_art);
    // The dark cover over the painted menu while another page shows.
    _menu_cover = new QWidget(_canvas);
    _menu_cover->setObjectName(QStringLiteral("RefMenuCover"));
    _menu_cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    _menu_cover->setAttribute(Qt::WA_StyledBackground);
    _menu_cover->setStyleSheet(
        QStringLiteral("#RefMenuCover { background: rgb(11, 21, 43); border-radius: 4px; }"));
    _canvas->place(_menu_cover, G::PC_COVER);
    _menu_cover->hide();
    _build_main_menu();  // 4
    _build_pages();      // 5
    const QList<QWidget*> before_chrome = _canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    _build_account_card();  // 7
    _build_chrome();        // 8
    _build_private_room_entry();
    _fit_chrome_to_window(before_chrome);
    refresh_club();
    _sync_menu_cover();
    _build_mobile();
    qApp->installEventFilter(this);
}

void MainHub::_build_main_menu()
{
    auto* menu = new DesignBox(G::PC_COVER.size(), _canvas);
    _main_menu = menu;
    _main_menu->setObjectName(QStringLiteral("MainMenu"));
    _canvas->place(_main_menu, G::PC_COVER);
    _pages.insert(QString::fromLatin1(PAGE_MAIN), _main_menu);
    const std::function<void()> actions[11] = {
        [this] { show_page(QString::fromLatin1(PAGE_BOT)); },
        [this] { emit play_online_requested(); },
        [this] { emit ranked_requested(); },
        [this] { _open_desk_page(QStringLiteral("ranking")); },
        [this] { open_marcha(); },
        [this] { open_xeque(); },
        [this] { emit friends_requested(); },
        [this] { show_page(QString::fromLatin1(PAGE_SETTINGS)); },
        [this] { _open_desk_page(QStringLiteral("about")); },
        [this] { _open_desk_page(QStringLiteral("history")); },
        [this] { emit quit_requested(); },
    };
    for (int i = 0; i < 11; ++i) {
        auto* entry = new MenuEntry(QString::fromUtf8(G::TITLES[std::size_t(i)]),
                                    QString::fromUtf8(G::SUBTITLES[std::size_t(i)]), _main_menu);
        entry->setObjectName(QStringLiteral("MainAction%1").arg(i));
        entry->set_action(actions[i]);
        entry->set_after_press([this] { play_ui_cue(); });
        // A hotspot over its painted place, lit by a cut of the same artwork.
        const QRectF r = G::PC_MENU[std::size_t(i)];
        menu->place(entry, r.translated(-G::PC_COVER.topLeft()));
        if (!_forest_art.isNull()) entry->set_art(_forest_art.copy(r.toAlignedRect()));
        else entry->set_art({});
        _menu.append(entry);
    }
}

void MainHub::_build_account_card()
{
    _card = new AccountCard(_canvas);
    _canvas->place(_card, G::ACCOUNT_CARD);
    connect(_card, &QPushButton::clicked, this, [this] {
        emit account_requested();
        play_ui_cue();
    });
    _card->set_logged(_card_logged);
}

void MainHub::_build_chrome()
{
    // 1: the profile plate.
    _plate = new ProfilePlate(this, _canvas);
    _canvas->place(_plate, ProfilePlate::outer_rect());
    connect(_plate, &ProfilePlate::profile_requested, this, [this] { open_profile(); });
    _plate->set_name(player_name);
    _refresh_league_widgets();
    // 2: the Club entry.
    auto* club = new monetization::ClubHomeEntry(_canvas);
    club->over_art = true;
    club->bind_clock(frame_clock());
    _club_entry = club;
    // Centred on the painted plaque; the entry scales its 330 × 62 art measures with itself.
    _canvas->place(club, G::CLUB.adjusted(8, 8, -8, -8));
    connect(club, &QPushButton::clicked, this, [this] {
        open_premium();
        play_ui_cue();
    });
    // 2b: the season pass card under the squares; the wide home finds it by its name.
    auto* pass = new premium::PassHomeCard(_canvas);
    // Connected first, so the doors follow the window the hub now lies in before the card
    // opens the pass through them.
    connect(pass, &QPushButton::clicked, this, [this] {
        crowns_doors(*this);
        play_ui_cue();
    });
    pass->setup(&crowns_doors(*this), QStringLiteral("card"));
    _canvas->place(pass, premium::PassHomeCard::box_for(G::PASS_CARD));
    // 3: the sound button and the top squares; the fullscreen square comes with the stage's
    // controller (attach_screen_mode) and takes the second place.
    _sound_button = make_top_button(QStringLiteral("sound_on"), QString(), {}, 62);
    _sound_button->setObjectName(QStringLiteral("SoundButton"));
    connect(_sound_button, &QPushButton::clicked, this, [this] { open_home_volume(_sound_button); });
    ui_kit::HudButton* squares[] = {
        _sound_button,
        nullptr,
        make_top_button(QStringLiteral("trophy"), QStringLiteral("Ranking"),
                        [this] { open_leaderboard(); }),
        make_top_button(QStringLiteral("chat"), QStringLiteral("Chat global"),
                        [this] { open_global_chat(); }),
        make_top_button(QStringLiteral("crown"), QStringLiteral("Coroas: —"),
                        [this] { open_crowns(); }),
        make_mail_button(62),
        make_top_button(QStringLiteral("support"), QStringLiteral("Falar com o suporte"),
                        [this] { open_support(); }),
    };
    squares[4]->setObjectName(QStringLiteral("CrownsTopButton"));
    for (int i = 0; i < 7; ++i) {
        if (!squares[i]) continue;
        squares[i]->setParent(_canvas);
        _canvas->place(squares[i], G::top_square(i));
    }
    // 4: the community button.
    const QImage frame(platform::AssetLocator().path(QString::fromLatin1(DeskArt::TOP_FRAME_PC)));
    auto* community = make_community_button(G::COMMUNITY.size().toSize(), frame, 22);
    community->setParent(_canvas);
    _canvas->place(community, G::COMMUNITY, 22);
    // 4b: the help column in the left column.
    const bool app = desk_help::DeskHelpColumn::app_download_wanted(
        user_args.value_or(QCoreApplication::arguments().mid(1)), ui_kit::PlatformTags::current());
    const auto addresses = [this] {
        return desk_help::DeskHelpColumn::Addresses{
            product.whatsapp_number, product.whatsapp_message, product.app_download_url};
    };
    for (const auto& help : desk_help::DeskHelpColumn::build(_canvas, app, addresses))
        _canvas->place(help.button, help.design);
    // 5: the sound glyph.
    _refresh_sound_button();
}

void MainHub::_build_pages()
{
    _bot_page = new BotLadderPage(this, _canvas);
    connect(_bot_page, &BotLadderPage::local_play_requested, this, &MainHub::play_local_requested);
    _canvas->place(_bot_page, ArtPage::COVER);
    _pages.insert(QString::fromLatin1(PAGE_BOT), _bot_page);
    // The framed side page stays hidden on the desk: the side chooser overlay shows instead.
    auto* side_page = new QWidget(_canvas);
    side_page->setObjectName(QStringLiteral("SidePage"));
    _canvas->place(side_page, QRectF(620, 200, 450, 500));
    side_page->hide();
    _pages.insert(QString::fromLatin1(PAGE_BOT_SIDE), side_page);
    _side = new SideChooser(_root);
    _side->animated = _clock != nullptr;
    connect(_side, &SideChooser::side_chosen, this, [this](const QString& side) {
        play_ui_cue();
        emit play_bot_requested(selected_difficulty, side);
    });
    connect(_side, &SideChooser::back_requested, this, [this] {
        play_ui_cue();
        back();
    });
    connect(_bot_page, &BotLadderPage::challenged, this, [this](const QString& id) {
        if (!bot_progress() || !bot_progress()->is_unlocked(id)) return;
        const auto entry = bot::BotLadder::entry(id);
        selected_difficulty = id;
        _side->set_opponent(QStringLiteral("Adversário: ") + (entry ? entry->name : id));
        show_page(QString::fromLatin1(PAGE_BOT_SIDE));
    });
    _settings = new SettingsPage(this, _canvas);
    _canvas->place(_settings, ArtPage::COVER);
    _pages.insert(QString::fromLatin1(PAGE_SETTINGS), _settings);
    for (QWidget* p : {static_cast<QWidget*>(_bot_page), static_cast<QWidget*>(_settings)})
        p->hide();
    _build_profile_page();
    _build_more_pages();
}

void MainHub::_fit_chrome_to_window(const QList<QWidget*>& before)
{
    // Every control laid along the art's edges since `before`; the plate counts by its frame,
    // not its soft under-plate.
    _chrome_fit.add(_plate, G::PROFILE_FRAME.translated(G::PROFILE_BODY.topLeft()));
    for (QWidget* w : _canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != _plate && !before.contains(w) && !ui_kit::ScaledPage::placed_rect(w).isNull())
            _chrome_fit.add(w);
    }
}

QWidget* MainHub::canvas_widget() const
{
    return _canvas;
}

void MainHub::adopt_ambience(QWidget* fx, QWidget* spirit, const QRectF& spirit_rect)
{
    if (!_canvas) return;
    if (fx) {
        fx->setParent(_canvas);
        fx->setAttribute(Qt::WA_TransparentForMouseEvents);
        _canvas->place(fx, QRectF(QPointF(), G::DESIGN));
        fx->stackUnder(_menu_cover);
    }
    if (spirit) {
        spirit->setParent(_canvas);
        spirit->setAttribute(Qt::WA_TransparentForMouseEvents);
        _canvas->place(spirit, spirit_rect);
        spirit->stackUnder(_menu_cover);
    }
}

double MainHub::desk_scale() const
{
    return _canvas ? _canvas->scale() : 1.0;
}

QPointF MainHub::desk_offset() const
{
    return _canvas ? _canvas->position() : QPointF();
}

void MainHub::resizeEvent(QResizeEvent*)
{
    _layout();
}

void MainHub::_layout()
{
    if (!_root) return;
    _root->setGeometry(rect());
    _frame->setGeometry(_root->rect());
    _canvas->setGeometry(_root->rect());
    // A phone held in landscape showing the desk home gets the wide home.
    MobileHome* phone = mobile_home();
    const bool wide = phone && phone->desk_home_on() && wide_home::WideHome::applies(size(), true);
    // The wide home keeps the desk places it found, so it finds the controls at home; so does
    // a phone whose own pages are in front.
    const bool desk_shown = !phone || phone->desk_home_on();
    if (!desk_shown || (wide && !_wide.on())) {
        _chrome_fit.restore(_canvas);
        fit_corner_icons(_canvas, false);
    }
    _wide.set_on(_canvas, wide);
    if (wide) {
        _wide.layout(_canvas, size());
    } else {
        const DeskFit fit = DeskFit::of(size());
        _canvas->set_mapping(fit.scale, fit.offset);
        if (desk_shown) {
            _chrome_fit.apply(_canvas, size());
            fit_corner_icons(_canvas, true);
        }
    }
    _frame->set_art_rect(QRectF(_canvas->position(), G::DESIGN * _canvas->scale()));
    if (_side) _side->setGeometry(_root->rect());
    _layout_mobile();
}

void MainHub::_sync_menu_cover()
{
    if (!_menu_cover) return;
    const bool main_page = page == QLatin1String(PAGE_MAIN);
    _menu_cover->setVisible(!main_page);
    if (!main_page) _menu_cover->stackUnder(_main_menu);
    QWidget* shown = _pages.value(page);
    const bool wide = !main_page && shown && qobject_cast<ArtPage*>(shown);
    const bool keep = main_page || !wide;
    if (_card) {
        _card->set_kept(keep);
        _card->raise();
    }
}

void MainHub::set_account_card(const QString& title, const QString& subtitle, bool logged_in)
{
    _card_logged = logged_in;
    if (!_card) return;
    _card->set_texts(title, subtitle, logged_in);
    _card->set_avatar(logged_in ? avatar_texture() : QImage());
}

QString MainHub::account_card_title() const
{
    return _card ? _card->title() : QString();
}

QString MainHub::account_card_subtitle() const
{
    return _card ? _card->subtitle() : QString();
}

bool MainHub::eventFilter(QObject* watched, QEvent* event)
{
    // Enter presses the focused button of the home, as Space does.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* b = qobject_cast<QAbstractButton*>(watched);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat() &&
            b && b->isEnabled() && isAncestorOf(b) && !qobject_cast<MenuEntry*>(b)) {
            b->click();
            return true;
        }
    }
    // The status editor's input hook: a press anywhere but the input or the pencil saves (when
    // the input has focus) or closes the editor, and then goes on to what it hit.
    if (_plate && _plate->editing() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)) {
        // One press reaches the filter once for every widget it climbs through; act once.
        const auto stamp = static_cast<QInputEvent*>(event)->timestamp();
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && !w->isWindow() && stamp != _last_press_stamp) {
            _last_press_stamp = stamp;
            if (!_plate->is_editor_part(w)) _plate->outside_press();
        }
    }
    return CanvasLayer::eventFilter(watched, event);
}

}  // namespace hub
