/*
 * Runs the friends hub as a single panel whose body is thrown away and built again for each named
 * screen. `show` records the name in `_screen` and builds that screen; the service signals wired
 * in `_connect` become redraws or notices, mostly depending on which screen is up. The frame tick
 * counts down the toast, the request card and the list's refresh, and keeps the layout current.
 * Toast and card are handled apart from the body and can appear while the hub is hidden. `setup`
 * has to come first, because the layer and panel do not exist before it.
 */
#include "social/social_ui.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "account/account_service.h"
#include "friends/dm_service.h"
#include "friends/friends_service.h"
#include "friends/invite_service.h"
#include "friends/referral_service.h"
#include "platform/canvas_layer.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "profile/player_portrait.h"
#include "social/friends_confirm.h"
#include "social/friends_dm.h"
#include "social/friends_dm_screen.h"
#include "social/friends_inbox_screen.h"
#include "social/friends_invite_screens.h"
#include "social/friends_list_screen.h"
#include "social/friends_pictures.h"
#include "social/friends_profile_page.h"
#include "social/friends_ref_screen.h"
#include "social/friends_request_card.h"
#include "social/friends_rows.h"
#include "social/friends_shell.h"
#include "social/friends_toast.h"
#include "social/invite_link.h"
#include "ui_kit/art_button.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/kit.h"
#include "ui_kit/nine_slice_picture.h"

namespace social {

namespace {

// From these screens `back` closes the hub; from the others it leads to another screen.
const char* const ROOT_SCREENS[] = {"list", "inbox", "invite_friends"};

}  // namespace

SocialUi::SocialUi(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

SocialUi::~SocialUi() = default;

void SocialUi::setup(friends::FriendsService* friends, account::AccountService* account,
                     AvatarFor avatar_for, Around around, QWidget* host)
{
    // The layer marks a finished setup. Going on would build a second shell and connect every
    // service signal twice.
    if (_layer) {
        qWarning("[amigos] setup called twice");
        return;
    }
    _friends = friends;
    _account = account;
    _avatar_for = std::move(avatar_for);
    _around = around;
    _pictures = new FriendsPictures(this);
    _pictures->setup(_avatar_for, around.hub);
    if (around.hub) {
        if (QObject* source = around.hub->peer_avatar_source()) {
            // The source is known only as a QObject, so the match is made by name at run time.
            // Renaming `_peer_ready`, or taking it out of the slots, would still compile but break
            // this link.
            connect(source, SIGNAL(peer_avatar_ready(QString)), this, SLOT(_peer_ready(QString)));
        }
    }
    if (!host) host = qobject_cast<QWidget*>(parent());
    _build_on(host);
    _connect();
    // `hide_ui` and not `close`, so that no `closed` signal goes out for a hub that was never
    // opened.
    hide_ui();
}

void SocialUi::_peer_ready(const QString& uid)
{
    if (_pictures) _pictures->refresh(uid);
}

void SocialUi::_build_on(QWidget* host)
{
    _shell = new FriendsShell(host, _around.clock, _around.layout, this);
    _layer = _shell->layer();
    _toast = _shell->toast();
    connect(_shell->chrome_back(), &QAbstractButton::clicked, this, [this] { back(); });
    // Lets `eventFilter` see the host's size changes.
    if (host) host->installEventFilter(this);
    // Escape takes the same path as the back button, one screen at a time, so from an inner screen
    // it does not close the hub at once.
    ui_kit::EscStack::register_member(_layer,
                                      {.esc_open = [this] { return is_open(); },
                                       .esc_layer = [] { return platform::LAYER_FRIENDS_PANEL; },
                                       .esc_close = [this] { back(); }});
}

// Called once, from `setup`. The referral and invite services can be exchanged later, so their
// setters make and drop their own connections.
void SocialUi::_connect()
{
    if (_around.clock) connect(_around.clock, &platform::FrameClock::ticked, this, &SocialUi::tick);
    if (_friends) {
        using F = friends::FriendsService;
        connect(_friends, &F::list_changed, this, [this] {
            _redraw_if({"inbox", "list", "invite_friends"});
        });
        connect(_friends, &F::search_arrived, this, [this] {
            // `show` also brings the panel up, so without this test a late answer would open a hub
            // the player has closed.
            if (is_open()) show(QStringLiteral("search"));
        });
        connect(_friends, &F::profile_changed, this, [this] { _redraw_if({"profile"}); });
        connect(_friends, &F::ok, this, [this](const QString& action) { _on_ok(action); });
        connect(_friends, &F::report_ok, this, [this] {
            if (_screen == QLatin1String("confirm")) show(QStringLiteral("profile"));
            notice_text(friends::FriendsService::REPORTED.toString(),
                        QColor(FriendsStyle::SUCCESS));
        });
        connect(_friends, &F::error, this,
                [this](const QString& code, const QString& message) { _on_error(code, message); });
        connect(_friends, &F::event_request_received, this, &SocialUi::show_request_card);
        connect(_friends, &F::event_request_accepted, this, [this](const QJsonObject& user) {
            QString nick = user.value(QStringLiteral("nickname")).toString();
            if (nick.isEmpty()) nick = QStringLiteral("Alguém");
            show_toast(QStringLiteral("%1 aceitou seu pedido de amizade.").arg(nick));
        });
        connect(_friends, &F::presence_changed, this, &SocialUi::_on_presence);
        connect(_friends, &F::reconnecting_changed, this, [this](bool on) {
            if (!is_open()) return;
            const QString text = friends::FriendsService::RECONNECTING.toString();
            if (on) {
                notice_text(text, QColor(FriendsStyle::GOLD));
                return;
            }
            // Clears the line only if it still holds the reconnecting text; a notice written since
            // then stays.
            if (notice() == text) notice_text({});
            if (_screen == QLatin1String("list")) request_list();
        });
        connect(_friends, &F::look_changed, this, &SocialUi::_on_look);
        connect(_friends, &F::notice, this, [this](const QString& text, const QString& colour) {
            if (is_open()) notice_text(text, QColor(QStringLiteral("#") + colour));
        });
        connect(_friends, &F::unread_changed, this, &SocialUi::unread_changed);
    }
    if (_account) {
        connect(_account, &account::AccountService::notice, this,
                [this](const QString& text, bool is_error) {
                    if (is_open() && is_error && !_account->has_profile()) notice_text(text);
                });
        // Covers a hub opened before the account was ready: the list is asked for when the account
        // changes, as long as none is held.
        connect(_account, &account::AccountService::changed, this, [this] {
            if (is_open() && _screen == QLatin1String("list") && _friends && !_friends->has_list())
                request_list();
        });
    }
}

// --- entry points ---

void SocialUi::open()
{
    if (!_layer) return;
    // The order matters. `request_list` writes its waiting notice only when `_screen` is "list",
    // onto the line that `show` has just made, and `_style.wide` is current only after `show` has
    // dressed the panel.
    notice_text({});
    show(QStringLiteral("list"));
    request_list();
    if (_style.wide) _shell->start_fade();
}

void SocialUi::open_inbox()
{
    // Going through `open` also asks for the list; its arrival redraws the inbox through
    // `list_changed`.
    open();
    show(QStringLiteral("inbox"));
}

void SocialUi::open_profile(const QString& uid, bool from_search)
{
    if (!_friends || uid.isEmpty()) return;
    // The service's `profile_changed` builds the loading page (the screen is "profile" by
    // then), and a failed send's notice lands on that page.
    const int before = _builds;
    _screen = QStringLiteral("profile");
    _friends->open_profile(uid, from_search);
    // An unchanged count means that no signal built the page during the call, as happens while the
    // hub is hidden, since `_redraw_if` does nothing then. If the count went from 7 to 8 the page
    // is already up, and a second build would wipe its notice.
    if (_builds == before) show(QStringLiteral("profile"));
}

void SocialUi::set_dms(friends::DmService* dms)
{
    // The old conversation object goes first. With a null service none replaces it, and `open_dm`
    // then does nothing.
    delete _dm;
    _dm = dms ? new FriendsDm(*this, *dms) : nullptr;
}

void SocialUi::open_dm(const QString& uid, const QJsonObject& peer, const QString& back_to)
{
    if (!_layer || !_dm || uid.isEmpty()) return;
    notice_text({});
    _dm->open(uid, peer, back_to);
}

void SocialUi::close_dm()
{
    if (!_dm) {
        show(QStringLiteral("list"));
        return;
    }
    // Read before closing, so the way back does not depend on what `close` leaves behind.
    QString to = _dm->back_to();
    _dm->close();
    // Back to a profile only while one is held.
    if (to == QLatin1String("profile") && !(_friends && !_friends->profile_id().isEmpty()))
        to = QStringLiteral("list");
    // Any other name falls back to the list: a conversation marked to return to "search" ends on
    // "list".
    if (to != QLatin1String("profile") && to != QLatin1String("inbox")) to = QStringLiteral("list");
    show(to);
    if (to != QLatin1String("profile")) request_list();
}

void SocialUi::send_dm()
{
    if (_dm && _screen == QLatin1String("dm")) _dm->send();
}

QJsonObject SocialUi::dm_peer() const
{
    return _dm ? _dm->service().peer() : QJsonObject();
}

void SocialUi::open_ref()
{
    if (!_layer) return;
    if (!is_open()) open();
    notice_text({});
    // The kept answer is emptied first, so the page waits for the server's fresh one.
    const bool sent = _referral && _referral->request();
    show(QStringLiteral("ref"));
    // A link being brought back already says so.
    if (!sent && notice().isEmpty()) notice_text(QString::fromUtf8(FriendsRefScreen::NO_LINK));
}

void SocialUi::set_referral(friends::ReferralService* referral,
                            std::shared_ptr<const InviteLink> links)
{
    // Keeps late answers of the replaced service from redrawing the page. A null `links` leaves
    // the earlier link object in use.
    if (_referral) disconnect(_referral, nullptr, this, nullptr);
    _referral = referral;
    if (links) _links = std::move(links);
    if (!referral) return;
    connect(referral, &friends::ReferralService::info_changed, this,
            [this] { _redraw_if({"ref"}); });
    connect(referral, &friends::ReferralService::refused, this, [this](const QString& message) {
        if (is_open() && _screen == QLatin1String("ref") && !message.isEmpty())
            notice_text(message);
    });
}

friends::ReferralService* SocialUi::referral() const
{
    return _referral;
}

const InviteLink& SocialUi::invite_link() const
{
    // Made on first use when `set_referral` brought none, so the returned reference is valid in
    // either case.
    if (!_links) _links = std::make_shared<const InviteLink>();
    return *_links;
}

void SocialUi::open_invite(const QJsonObject& peer)
{
    _invite_peer = peer;
    _invite_sending = false;
    // Taken before `show` overwrites `_screen`. Any screen but the list returns to the profile;
    // while a picker game is set, `back` goes to the friend picker and passes over this value.
    _invite_return =
        _screen == QLatin1String("list") ? QStringLiteral("list") : QStringLiteral("profile");
    show(QStringLiteral("invite_pick"));
}

void SocialUi::open_invite_picker(const QString& game)
{
    if (!_layer) return;
    // Stays set across the invite screens until `close` clears it. Besides naming the game, it
    // decides where `back` leads and whether a sent invitation closes the hub.
    _picker_game = game;
    _invite_sending = false;
    notice_text({});
    show(QStringLiteral("invite_friends"));
    request_list();
}

void SocialUi::set_invites(friends::InviteService* invites)
{
    if (_invites) disconnect(_invites, nullptr, this, nullptr);
    _invites = invites;
    if (!invites) return;
    connect(invites, &friends::InviteService::sent, this,
            [this] { _on_invite_answer(true, {}); });
    connect(invites, &friends::InviteService::refused, this,
            [this](const QString& message) { _on_invite_answer(false, message); });
}

void SocialUi::pick_invite_friend(const QJsonObject& peer)
{
    // For these two games the table is chosen on a screen of its own; with any other game the
    // friend goes straight to the pick screen.
    if (_picker_game == QLatin1String("marcha") || _picker_game == QLatin1String("xeque")) {
        _invite_peer = peer;
        _invite_return = QStringLiteral("invite_friends");
        show(QStringLiteral("invite_table"));
        return;
    }
    open_invite(peer);
}

void SocialUi::send_invite(const QString& mode, const QString& game, const QString& table)
{
    // One invitation at a time: the mark holds until the server answers.
    if (_invite_sending) return;
    const bool card_game = _picker_game == QLatin1String("marcha") ||
                           _picker_game == QLatin1String("xeque");
    // Raised before `show`, so the screen is built with the mark already set. `_on_presence` reads
    // it too, to leave the picker alone meanwhile.
    _invite_sending = true;
    // A choice on the table screen waits on the friend picker.
    show(card_game && _screen != QLatin1String("invite_pick") ? QStringLiteral("invite_friends")
                                                              : QStringLiteral("invite_pick"));
    const QString uid = _invite_peer.value(QStringLiteral("user_id")).toString();
    if (_invites && _invites->send_invite(uid, mode, game, table)) return;
    // Nothing went out, so no answer will come to lower the mark. It is lowered before the
    // rebuild, and the notice is written after it because `show` starts with a fresh line.
    _invite_sending = false;
    show(card_game ? QStringLiteral("invite_friends") : QStringLiteral("invite_pick"));
    notice_text(friends::FriendsService::NOT_SENT.toString());
}

void SocialUi::_on_invite_answer(bool sent, const QString& message)
{
    // Only the picker's own screens take the answer; elsewhere it is the card's.
    if (!is_open() ||
        (_screen != QLatin1String("invite_pick") && _screen != QLatin1String("invite_friends")))
        return;
    _invite_sending = false;
    if (sent) {
        // An invitation that began at the game's picker ends the visit, and the hub closes. One
        // begun from the list or a profile goes back there with a success line.
        if (!_picker_game.isEmpty()) {
            close();
            return;
        }
        show(_invite_return.isEmpty() ? QStringLiteral("list") : _invite_return);
        notice_text(QStringLiteral("Convite enviado para %1.")
                        .arg(_invite_peer.value(QStringLiteral("nickname")).toString()),
                    QColor(FriendsStyle::SUCCESS));
        return;
    }
    show(_screen == QLatin1String("invite_friends") ? QStringLiteral("invite_friends")
                                                    : QStringLiteral("invite_pick"));
    notice_text(message.isEmpty() ? QStringLiteral("Não foi possível convidar.") : message);
}

void SocialUi::search(const QString& query)
{
    if (_friends) _friends->search(query);
}

bool SocialUi::is_open() const
{
    return _shell && _shell->shown();
}

void SocialUi::hide_ui()
{
    if (!_layer) return;
    // A conversation is held only while it is on the hub.
    if (_dm && _dm->service().is_open()) _dm->close();
    // With an empty name the screen tests in the signal handlers and in `tick` no longer match,
    // and `back` returns at once.
    _screen.clear();
    _shell->hide_panel();
    if (_search_field) _search_field->clearFocus();
}

void SocialUi::close()
{
    // Forgets the picker's game, so the next invitation from a profile does not follow the
    // picker's path. `closed` is emitted last, when the hub is already hidden.
    _picker_game.clear();
    hide_ui();
    emit closed();
}

int SocialUi::total_unread() const
{
    return _friends ? _friends->total_unread() : 0;
}

void SocialUi::notice_text(const QString& text, const QColor& colour)
{
    // The line belongs to the current body. Text meant to be seen after a change of screen must be
    // set after `show`, which replaces the line; an empty text hides it.
    if (!_notice) return;
    _notice->setText(text);
    QPalette pal = _notice->palette();
    pal.setColor(QPalette::WindowText, colour);
    _notice->setPalette(pal);
    _notice->setVisible(!text.isEmpty());
    if (_shell) _shell->invalidate();
}

QString SocialUi::notice() const
{
    return _notice ? _notice->text() : QString();
}

void SocialUi::show_toast(const QString& text)
{
    if (!_toast) return;
    _toast->set_text(text);
    // A new toast replaces the text of one still showing and starts the time over.
    _toast_left = TOAST_S;
    _toast->show();
    _toast->raise();
    _shell->to_front();
    _place_cards();
}

void SocialUi::show_request_card(const QJsonObject& who)
{
    if (!_layer) return;
    // One card at a time. The old one is deleted later, not at once, because `_place_cards` passes
    // that card's own `who()` to this method and the new card is built from it.
    if (_card) {
        _card->hide();
        _card->deleteLater();
    }
    _card = new FriendsRequestCard(who, *_pictures, FriendsLayout::framed_scale(_shell->phone()),
                                   _layer);
    _card_uid = who.value(QStringLiteral("user_id")).toString();
    // Both counters also start over when `_place_cards` makes the card again for another scale.
    _card_left = CARD_S;
    _card_age = 0;
    // The callback keeps its own guarded pointer, because `_card` may be a newer card by the time
    // it runs. For the same reason `_card` is cleared below only if it is still this one.
    QPointer<FriendsRequestCard> card = _card;
    _card->answered = [this, card](const QString& action) {
        if (!card) return;
        act(action, card->user_id());
        if (_card == card) _card = nullptr;
        card->hide();
        card->deleteLater();
    };
    _card->show();
    _card->raise();
    _shell->to_front();
    _place_cards();
}

// --- screens ---

friends::FriendsService* SocialUi::friends() const
{
    return _friends;
}

account::AccountService* SocialUi::account() const
{
    return _account;
}

void SocialUi::set_search_field(QLineEdit* field)
{
    _search_field = field;
}

QWidget* SocialUi::panel() const
{
    return _shell ? _shell->panel() : nullptr;
}

double SocialUi::fade() const
{
    return _shell ? _shell->fade() : 1.0;
}

void SocialUi::show(const QString& which)
{
    if (!_shell) return;
    // `open_profile` compares this count to learn whether a signal has already built the page.
    ++_builds;
    _screen = which;
    _clear_body();
    // Everything below is measured in this style, so it is fetched before the first widget is
    // made.
    _style = _shell->dress(_kind);

    _body = new QWidget;
    _body->setObjectName(QStringLiteral("FriendsBody"));
    _body->setAttribute(Qt::WA_TranslucentBackground);
    _body_layout = new QVBoxLayout(_body);
    _body_layout->setContentsMargins(0, 0, 0, 0);
    _body_layout->setSpacing(_style.px(BODY_SPACING));
    _body_layout->setAlignment(Qt::AlignTop);
    FriendsRows rows(_style, *_pictures, _body, _body_layout);
    rows.open_profile = [this](const QString& uid) {
        // The screen is read when the row is pressed, and the flag goes to the service, so `back`
        // can later return to the search results.
        open_profile(uid, _screen == QLatin1String("search"));
    };
    if (!_style.wide) _header(rows);
    // 5. The notice line, then the screen's own content.
    _notice = _style.label({}, 15, QColor(FriendsStyle::ERROR), true, _body);
    _notice->setObjectName(QString::fromLatin1(NOTICE_NAME));
    // A hidden widget takes no room in the layout, so the line costs no space until it has text.
    _notice->hide();
    rows.add(_notice);
    if (_friends && _friends->reconnecting())
        notice_text(friends::FriendsService::RECONNECTING.toString(), QColor(FriendsStyle::GOLD));
    // Built after the notice, so that a screen's builder can write its own text over the
    // reconnecting line.
    _build_body(rows);
    _body_layout->addStretch(1);
    _shell->set_body(_body, _style);
    _shell->show_panel(_style.wide);
    _layout();
}

void SocialUi::_clear_body()
{
    // The pointers cleared below lead into the old body and must not be used after it is handed
    // back. Until `show` makes a new line, `notice_text` does nothing and `notice` is empty.
    _shell->set_body(nullptr, _style);
    _body = nullptr;
    _body_layout = nullptr;
    _notice = nullptr;
    _search_field = nullptr;
}

void SocialUi::_header(FriendsRows& rows)
{
    const FriendsStyle& s = _style;
    auto* row = new QWidget(_body);
    row->setObjectName(QStringLiteral("FriendsHeader"));
    // One cell: the back button at the left, the title plate in the middle of the whole row.
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* back_button = s.button(QStringLiteral("VOLTAR"), false, true,
                                 QStringLiteral("btn_vermelho"), QStringLiteral("back_door"), row);
    back_button->setObjectName(QString::fromLatin1(BACK_NAME));
    back_button->setMinimumWidth(s.px(112));
    connect(back_button, &QAbstractButton::clicked, this, [this] { back(); });
    const int plate_w = s.px(s.narrow ? 170 : 200);
    auto* plate = ui_kit::Kit::plate(QStringLiteral("placa_titulo"), plate_w, s.px(42), 40, row);
    plate->setFixedSize(plate_w, s.px(42));
    auto* title = new QLabel(QStringLiteral("AMIGOS"), plate);
    title->setFont(ui_kit::Kit::font_bold(s.px(s.narrow ? 17 : 19)));
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, QColor(ui_kit::Kit::GOLD));
    title->setPalette(pal);
    title->setAlignment(Qt::AlignCenter);
    // The label is shorter than the plate at the bottom, which lifts the centred title by half the
    // difference: with `s.px(2)` equal to 2 it sits one pixel higher.
    title->setGeometry(plate->rect().adjusted(0, 0, 0, -s.px(2)));
    if (s.narrow) {
        // No room to centre the plate on the whole row: it takes the middle of what is left.
        grid->addWidget(back_button, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(plate, 0, 1, Qt::AlignCenter);
        grid->setColumnStretch(1, 1);
    } else {
        grid->addWidget(plate, 0, 0, Qt::AlignCenter);
        grid->addWidget(back_button, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    row->setMinimumHeight(std::max(back_button->height(), plate->height()));
    rows.add(row);
}

void SocialUi::_build_body(FriendsRows& rows)
{
    // A name without a branch here yields a body with just the notice line. A new screen needs a
    // branch, and another in `back` unless it returns to the list.
    if (_screen == QLatin1String("list"))
        FriendsListScreen::build_list(*this, rows);
    else if (_screen == QLatin1String("search"))
        FriendsListScreen::build_search(*this, rows);
    else if (_screen == QLatin1String("inbox"))
        FriendsInboxScreen::build(*this, rows);
    else if (_screen == QLatin1String("profile"))
        FriendsProfilePage::build(*this, rows);
    else if (_screen == QLatin1String("confirm"))
        FriendsConfirm::build(*this, rows);
    else if (_screen == QLatin1String("invite_pick"))
        FriendsInviteScreens::build_pick(*this, rows);
    else if (_screen == QLatin1String("invite_friends"))
        FriendsInviteScreens::build_friends(*this, rows);
    else if (_screen == QLatin1String("invite_table"))
        FriendsInviteScreens::build_table(*this, rows);
    else if (_screen == QLatin1String("dm"))
        FriendsDmScreen::build(*this, rows);
    else if (_screen == QLatin1String("ref"))
        FriendsRefScreen::build(*this, rows);
}

void SocialUi::back()
{
    // A copy, since `show` and `close` both change `_screen`.
    const QString s = _screen;
    if (s.isEmpty()) return;
    for (const char* root : ROOT_SCREENS) {
        if (s == QLatin1String(root)) {
            close();
            return;
        }
    }
    if (s == QLatin1String("search") || s == QLatin1String("ref")) {
        show(QStringLiteral("list"));
    } else if (s == QLatin1String("profile")) {
        // False without a service, which is what lets the next statement use `_friends` unchecked.
        // With no last query there are no results to go back to, so the list is shown.
        const bool from_search =
            _friends && _friends->profile().value(QStringLiteral("from_search")).toBool();
        show(from_search && !_friends->last_query().isEmpty() ? QStringLiteral("search")
                                                              : QStringLiteral("list"));
    } else if (s == QLatin1String("confirm")) {
        show(_question.back_to.isEmpty() ? QStringLiteral("profile") : _question.back_to);
    } else if (s == QLatin1String("dm")) {
        close_dm();
    } else if (s == QLatin1String("invite_pick")) {
        show(!_picker_game.isEmpty() ? QStringLiteral("invite_friends") : _invite_return);
    } else if (s == QLatin1String("invite_table")) {
        show(QStringLiteral("invite_friends"));
    } else {
        show(QStringLiteral("list"));
    }
}

void SocialUi::ask(const QString& action, const QString& uid, const QString& title,
                   const QString& text, const QString& back_to)
{
    // Stored before `show`, so the question is in place when the confirm screen is built. An empty
    // `back_to` makes `back` go to the profile.
    _question = {action, uid, title, text, back_to};
    show(QStringLiteral("confirm"));
}

bool SocialUi::act(const QString& action, const QString& uid)
{
    return _friends && _friends->act(action, uid);
}

void SocialUi::request_list()
{
    // Reset even when the request then fails, so `tick` tries again after a full interval and not
    // on every frame.
    _refresh_left = REFRESH_S;
    const bool sent = _friends && _friends->request_list();
    // While the link is being brought back, "Reconectando…" already says why.
    if (!sent && _screen == QLatin1String("list") && !(_friends && _friends->reconnecting()))
        notice_text(QString::fromUtf8(CONNECTING), QColor(FriendsStyle::GOLD));
}

// --- answers ---

void SocialUi::_redraw_if(std::initializer_list<const char*> screens)
{
    // A redraw must not open a hidden hub, which `show` would do.
    if (!is_open()) return;
    for (const char* s : screens) {
        if (_screen == QLatin1String(s)) {
            // The notice line outlives the rebuild: it says what the player asked for.
            const QString text = notice();
            const QColor colour = _notice ? _notice->palette().color(QPalette::WindowText)
                                          : QColor(FriendsStyle::ERROR);
            show(_screen);
            // A line written during the rebuild, such as the reconnecting text, wins over the
            // saved one.
            if (notice().isEmpty() && !text.isEmpty()) notice_text(text, colour);
            return;
        }
    }
}

void SocialUi::_on_ok(const QString& action)
{
    // A hidden hub has an empty `_screen`, so an action answered from the request card opens no
    // screen here.
    const QString text = friends::FriendsService::success_text(action);
    if (_screen == QLatin1String("profile") || _screen == QLatin1String("confirm"))
        show(QStringLiteral("profile"));
    else if (_screen == QLatin1String("search"))
        show(QStringLiteral("search"));
    notice_text(text, QColor(FriendsStyle::SUCCESS));
}

void SocialUi::_on_error(const QString& code, const QString& message)
{
    // The player card speaks the same family: an answer to it never opens a hidden hub.
    if (!is_open()) return;
    if (code == QLatin1String("reverse_pending"))
        show(QStringLiteral("profile"));
    else if (code == QLatin1String("not_found") && _screen == QLatin1String("profile"))
        show(QStringLiteral("profile"));
    notice_text(message.isEmpty() ? friends::FriendsService::FAILED.toString() : message);
}

void SocialUi::_on_presence(const QStringList& uids)
{
    if (!is_open() || uids.isEmpty()) return;
    if (_screen == QLatin1String("list") || _screen == QLatin1String("invite_friends")) {
        // The picker keeps its disabled rows while an invitation is being sent.
        if (_screen == QLatin1String("invite_friends") && _invite_sending) return;
        _redraw_if({"list", "invite_friends"});
    } else if (_screen == QLatin1String("profile") && _friends) {
        const QJsonObject p = _friends->profile();
        // A change of presence redraws the profile only when it concerns the player shown and that
        // player is a friend.
        if (uids.contains(p.value(QStringLiteral("user_id")).toString()) &&
            p.value(QStringLiteral("relation")).toString() == QLatin1String("friend"))
            _redraw_if({"profile"});
    }
}

void SocialUi::_on_look(const QString& uid, const QJsonObject& look)
{
    for (QJsonObject* peer : {&_invite_peer}) {
        // An invited peer is a copy held by the hub, so a new look has to be merged in by hand.
        // Keys absent from `look` keep their values.
        if (peer->value(QStringLiteral("user_id")).toString() != uid) continue;
        for (auto it = look.begin(); it != look.end(); ++it) peer->insert(it.key(), it.value());
    }
    // Pictures come first, so the rows rebuilt next already find the new look.
    _pictures->refresh(uid, look);
    _redraw_if({"list", "profile", "search", "invite_friends"});
}

// --- frames and layout ---

bool SocialUi::eventFilter(QObject* watched, QEvent* event)
{
    // The window's size change reaches the layout at once, clock or not.
    if (event->type() == QEvent::Resize && _layer && watched == _layer->parentWidget()) {
        if (is_open())
            _layout();
        else
            _place_cards();
    }
    // The base filter returns false, so the host still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void SocialUi::tick(double delta)
{
    // 1. The toast.
    if (_toast && !_toast->isHidden()) {
        _toast_left -= delta;
        if (_toast_left <= 0) _toast->hide();
    }
    // 2. The request card.
    _tick_card(delta);
    // 3. The list's refresh.
    if (is_open() && _screen == QLatin1String("list")) {
        // `request_list` sets the time again, so a spent interval brings one request.
        _refresh_left -= delta;
        if (_refresh_left <= 0) request_list();
    }
    // 4. The conversation's view, the layout, and the wide page's fade.
    if (_dm && _screen == QLatin1String("dm")) _dm->tick();
    if (is_open()) {
        _shell->step_fade(delta);
        _layout();
    }
}

void SocialUi::_tick_card(double delta)
{
    if (!_card) return;
    _card_left -= delta;
    _card_age += delta;
    bool gone = _card_left <= 0;
    // The event can come ahead of the list that contains the request. Without the grace time, a
    // list still lacking it would remove the card on the next tick. Afterwards a missing request
    // means it was settled elsewhere.
    if (!gone && _card_age >= CARD_GRACE_S && _friends && _friends->has_list()) {
        gone = std::none_of(_friends->received().begin(), _friends->received().end(),
                            [this](const QJsonObject& r) {
                                return r.value(QStringLiteral("user_id")).toString() == _card_uid;
                            });
    }
    if (gone) {
        _card->hide();
        _card->deleteLater();
        // Cleared at once, because the object itself lives on until the event loop deletes it.
        _card = nullptr;
    }
}

void SocialUi::_layout()
{
    if (!_shell || !_body) return;
    const QSizeF visible = _shell->visible();
    if (FriendsLayout::kind(visible, _shell->phone()) != _kind) {
        // Another kind of layout needs other widgets, not just other positions. `show` ends by
        // calling `_layout`, so this pass stops here. The temporary Latin-1 copy lives until the
        // call returns, which keeps the pointer valid.
        _redraw_if({_screen.toLatin1().constData()});
        return;
    }
    // The wide page's widgets are made at a fixed scale, so a new scale means a rebuild. The
    // tolerance stops rounding noise from causing one on every tick.
    if (_style.wide && std::abs(FriendsLayout::wide(visible).scale - _style.scale) > 1e-6) {
        _redraw_if({_screen.toLatin1().constData()});
        return;
    }
    // A conversation that was fitted anew changes the body's measure, so the shell is told before
    // it places the body.
    if (_screen == QLatin1String("dm") && FriendsDmScreen::fit(*this, _body)) _shell->invalidate();
    _shell->place(_style, _body);
    _place_cards();
}

void SocialUi::_place_cards()
{
    if (!_shell) return;
    const double scale = FriendsLayout::framed_scale(_shell->phone());
    // A card made for another scale (the phone layout came or went) is made again.
    if (_card && std::abs(_card->scale() - scale) > 1e-6) {
        // The new card is made at the current scale, and `show_request_card` comes back here to
        // place it, so this call has nothing more to do.
        show_request_card(_card->who());
        return;
    }
    _shell->place_cards(_card, scale);
}

}  // namespace social
