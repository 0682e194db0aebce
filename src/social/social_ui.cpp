#include "social/social_ui.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "account/account_service.h"
#include "friends/friends_service.h"
#include "platform/asset_locator.h"
#include "platform/canvas_layer.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "profile/player_portrait.h"
#include "social/friends_confirm.h"
#include "social/friends_inbox_screen.h"
#include "social/friends_list_screen.h"
#include "social/friends_pending_screens.h"
#include "social/friends_pictures.h"
#include "social/friends_profile_page.h"
#include "social/friends_request_card.h"
#include "social/friends_rows.h"
#include "social/friends_toast.h"
#include "ui_kit/art_button.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/kit.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/nine_slice_picture.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/touch_scroll.h"

namespace social {

namespace {

// The dark shade over the whole window; it swallows the pointer.
class Shade : public QWidget {
public:
    explicit Shade(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QColor c(FriendsStyle::SHADE);
        c.setAlphaF(FriendsStyle::SHADE_ALPHA);
        p.fillRect(rect(), c);
    }
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent*) override {}
};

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
            connect(source, SIGNAL(peer_avatar_ready(QString)), this, SLOT(_peer_ready(QString)));
        }
    }
    if (!host) host = qobject_cast<QWidget*>(parent());
    _build_on(host);
    _connect();
    hide_ui();
}

void SocialUi::_peer_ready(const QString& uid)
{
    if (_pictures) _pictures->refresh(uid);
}

void SocialUi::_build_on(QWidget* host)
{
    _layer = new platform::CanvasLayer(platform::LAYER_FRIENDS_PANEL, host);
    _layer->setObjectName(QStringLiteral("FriendsLayer"));
    _shade = new Shade(_layer);
    _shade->setObjectName(QString::fromLatin1(SHADE_NAME));

    _panel = new QWidget(_layer);
    _panel->setObjectName(QString::fromLatin1(PANEL_NAME));
    _frame = new ui_kit::NineSlicePicture(_panel);
    _page = new ui_kit::PictureNode(_panel);
    _page->set_fit(ui_kit::PictureNode::Fit::Stretch);
    _page->setAttribute(Qt::WA_TransparentForMouseEvents);
    _frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    _scroll = new QScrollArea(_panel);
    _scroll->setObjectName(QString::fromLatin1(SCROLL_NAME));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _scroll->viewport()->setAutoFillBackground(false);
    // No style sheet here: it would reach every row built in the body, and polishing
    // each one costs more than building it.
    QPalette clear = _scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    _scroll->setPalette(clear);
    _scroll->setAutoFillBackground(false);
    if (_around.clock) ui_kit::TouchScroll::attach(_scroll, _around.clock, _around.layout);

    _chrome = new QWidget(_layer);
    _chrome->setObjectName(QString::fromLatin1(CHROME_NAME));
    _chrome_back = new ui_kit::ArtButton(_chrome);
    _chrome_back->setObjectName(QStringLiteral("FriendsChromeBack"));
    _chrome_back->set_look(ui_kit::ArtButton::State::Hover,
                           ui_kit::ArtButton::Look::glow(QColor(255, 240, 200, 34), 14));
    _chrome_back->set_look(ui_kit::ArtButton::State::Pressed,
                           ui_kit::ArtButton::Look::glow(QColor(0, 0, 0, 60), 14));
    _chrome_back->setFocusPolicy(Qt::NoFocus);
    _chrome_back->setCursor(Qt::PointingHandCursor);
    connect(_chrome_back, &QAbstractButton::clicked, this, [this] { back(); });

    _toast = new FriendsToast(_layer);
    // A child made under a parent already on screen stays hidden until shown itself; the
    // layer shows for good, and its pieces show and hide.
    _layer->show();
    if (host) host->installEventFilter(this);
    ui_kit::EscStack::register_member(
        _layer, {.esc_open = [this] { return is_open(); },
                 .esc_layer = [] { return platform::LAYER_FRIENDS_PANEL; },
                 .esc_close = [this] { back(); }});
}

void SocialUi::_connect()
{
    if (_around.clock) connect(_around.clock, &platform::FrameClock::ticked, this, &SocialUi::tick);
    if (_friends) {
        using F = friends::FriendsService;
        connect(_friends, &F::list_changed, this, [this] {
            _redraw_if({"inbox", "list", "invite_friends"});
        });
        connect(_friends, &F::search_arrived, this, [this] {
            if (is_open()) show(QStringLiteral("search"));
        });
        connect(_friends, &F::profile_changed, this, [this] { _redraw_if({"profile"}); });
        connect(_friends, &F::ok, this, [this](const QString& action) { _on_ok(action); });
        connect(_friends, &F::report_ok, this, [this] {
            if (_screen == QLatin1String("confirm")) show(QStringLiteral("profile"));
            notice_text(friends::FriendsService::REPORTED.toString(), QColor(FriendsStyle::SUCCESS));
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
    notice_text({});
    show(QStringLiteral("list"));
    request_list();
    if (_style.wide) {
        _fade = 0;
        _fading = true;
        _apply_fade();
    }
}

void SocialUi::open_inbox()
{
    open();
    show(QStringLiteral("inbox"));
}

void SocialUi::open_profile(const QString& uid, bool from_search)
{
    if (!_friends || uid.isEmpty()) return;
    show(QStringLiteral("profile"));
    // The service emits its notice (a failed send) after the loading page is built.
    _friends->open_profile(uid, from_search);
    if (_screen != QLatin1String("profile")) show(QStringLiteral("profile"));
}

void SocialUi::open_dm(const QString& uid, const QJsonObject& peer, const QString& back_to)
{
    _dm_id = uid;
    _dm_peer = peer;
    _dm_return = back_to;
    show(QStringLiteral("dm"));
}

void SocialUi::close_dm()
{
    const QString to = _dm_return.isEmpty() ? QStringLiteral("list") : _dm_return;
    _dm_id.clear();
    show(to);
    if (to == QLatin1String("list") || to == QLatin1String("inbox")) request_list();
}

void SocialUi::open_ref()
{
    show(QStringLiteral("ref"));
}

void SocialUi::open_invite(const QJsonObject& peer)
{
    _invite_peer = peer;
    _invite_return = _screen == QLatin1String("list") ? QStringLiteral("list")
                                                      : QStringLiteral("profile");
    show(QStringLiteral("invite_pick"));
}

void SocialUi::open_invite_picker(const QString& game)
{
    if (!_layer) return;
    _picker_game = game;
    notice_text({});
    show(QStringLiteral("invite_friends"));
    request_list();
}

void SocialUi::search(const QString& query)
{
    if (_friends) _friends->search(query);
}

bool SocialUi::is_open() const
{
    return _panel && !_panel->isHidden();
}

void SocialUi::hide_ui()
{
    if (!_layer) return;
    _screen.clear();
    _shade->hide();
    _panel->hide();
    _chrome->hide();
    if (_search_field) _search_field->clearFocus();
    _fading = false;
    _fade = 1;
    _apply_fade();
}

void SocialUi::close()
{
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
    if (!_notice) return;
    _notice->setText(text);
    QPalette pal = _notice->palette();
    pal.setColor(QPalette::WindowText, colour);
    _notice->setPalette(pal);
    _notice->setVisible(!text.isEmpty());
    _laid_body_h = -1;
}

QString SocialUi::notice() const
{
    return _notice ? _notice->text() : QString();
}

void SocialUi::show_toast(const QString& text)
{
    if (!_toast) return;
    _toast->set_text(text);
    _toast_left = TOAST_S;
    _toast->show();
    _toast->raise();
    _place_cards();
}

void SocialUi::show_request_card(const QJsonObject& who)
{
    if (!_layer) return;
    if (_card) _card->deleteLater();
    _card = new FriendsRequestCard(who, *_pictures, FriendsLayout::framed_scale(_phone()), _layer);
    _card_uid = who.value(QStringLiteral("user_id")).toString();
    _card_left = CARD_S;
    _card_age = 0;
    QPointer<FriendsRequestCard> card = _card;
    _card->answered = [this, card](const QString& action) {
        if (!card) return;
        act(action, card->user_id());
        if (_card == card) _card = nullptr;
        card->deleteLater();
    };
    _card->show();
    _card->raise();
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
    return _panel;
}

void SocialUi::show(const QString& which)
{
    if (!_layer) return;
    _screen = which;
    _clear_body();
    _kind = FriendsLayout::kind(_visible(), _phone());
    _style.wide = _kind == FriendsLayout::Kind::Wide;
    _style.narrow = _kind == FriendsLayout::Kind::Narrow;
    if (_style.wide) {
        _style.scale = FriendsLayout::wide(_visible()).scale;
        if (_page->image().isNull()) {
            const QString path = platform::AssetLocator().path(QString::fromLatin1(PAGE_ART));
            if (!path.isEmpty()) _page->load(path);
        }
    } else {
        _style.scale = FriendsLayout::framed_scale(_phone());
        // The kit's painel_amigos carries a side column this one-column body has no use
        // for; both framed layouts wear the clean frame, each at its own scale.
        const QString kind = QStringLiteral("painel_amigos_clean");
        const double k = (_style.narrow ? 0.3 : ui_kit::Kit::COMPACT_SCALE) * _style.scale;
        _frame->set_frame(ui_kit::Kit::box(kind, k));
    }
    _frame->setVisible(!_style.wide);
    _page->setVisible(_style.wide);
    _chrome_back->setObjectName(_style.wide ? QString::fromLatin1(BACK_NAME)
                                            : QStringLiteral("FriendsChromeBack"));

    _body = new QWidget;
    _body->setObjectName(QStringLiteral("FriendsBody"));
    _body->setAttribute(Qt::WA_TranslucentBackground);
    _body_layout = new QVBoxLayout(_body);
    _body_layout->setContentsMargins(0, 0, 0, 0);
    _body_layout->setSpacing(_style.px(BODY_SPACING));
    _body_layout->setAlignment(Qt::AlignTop);
    FriendsRows rows(_style, *_pictures, _body, _body_layout);
    rows.open_profile = [this](const QString& uid) {
        open_profile(uid, _screen == QLatin1String("search"));
    };
    if (!_style.wide) _header(rows);
    // 5. The notice line, then the screen's own content.
    _notice = _style.label({}, 15, QColor(FriendsStyle::ERROR), true, _body);
    _notice->setObjectName(QString::fromLatin1(NOTICE_NAME));
    _notice->hide();
    rows.add(_notice);
    if (_friends && _friends->reconnecting())
        notice_text(friends::FriendsService::RECONNECTING.toString(), QColor(FriendsStyle::GOLD));
    _build_body(rows);
    _body_layout->addStretch(1);
    if (_style.wide) _body->setMinimumWidth(_style.px(FriendsLayout::wide(_visible()).body_min_w));
    _scroll->setWidget(_body);

    _shade->show();
    _panel->show();
    _chrome->setVisible(_style.wide);
    _laid_body_h = -1;
    _laid_for = {};
    _layout();
}

void SocialUi::_clear_body()
{
    // A button of the old body may be the one whose press rebuilt it: free it later.
    if (QWidget* old = _scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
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
    if (_screen == QLatin1String("list")) FriendsListScreen::build_list(*this, rows);
    else if (_screen == QLatin1String("search")) FriendsListScreen::build_search(*this, rows);
    else if (_screen == QLatin1String("inbox")) FriendsInboxScreen::build(*this, rows);
    else if (_screen == QLatin1String("profile")) FriendsProfilePage::build(*this, rows);
    else if (_screen == QLatin1String("confirm")) FriendsConfirm::build(*this, rows);
    else FriendsPendingScreens::build(*this, rows, _screen);
}

void SocialUi::back()
{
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
    _question = {action, uid, title, text, back_to};
    show(QStringLiteral("confirm"));
}

bool SocialUi::act(const QString& action, const QString& uid)
{
    return _friends && _friends->act(action, uid);
}

void SocialUi::request_list()
{
    _refresh_left = REFRESH_S;
    const bool sent = _friends && _friends->request_list();
    if (!sent && _screen == QLatin1String("list"))
        notice_text(QString::fromUtf8(CONNECTING), QColor(FriendsStyle::GOLD));
}

// --- answers ---

void SocialUi::_redraw_if(std::initializer_list<const char*> screens)
{
    if (!is_open()) return;
    for (const char* s : screens) {
        if (_screen == QLatin1String(s)) {
            // The notice line outlives the rebuild: it says what the player asked for.
            const QString text = notice();
            const QColor colour = _notice ? _notice->palette().color(QPalette::WindowText)
                                          : QColor(FriendsStyle::ERROR);
            show(_screen);
            if (notice().isEmpty() && !text.isEmpty()) notice_text(text, colour);
            return;
        }
    }
}

void SocialUi::_on_ok(const QString& action)
{
    const QString text = friends::FriendsService::success_text(action);
    if (_screen == QLatin1String("profile") || _screen == QLatin1String("confirm"))
        show(QStringLiteral("profile"));
    else if (_screen == QLatin1String("search"))
        show(QStringLiteral("search"));
    notice_text(text, QColor(FriendsStyle::SUCCESS));
}

void SocialUi::_on_error(const QString& code, const QString& message)
{
    if (code == QLatin1String("reverse_pending")) show(QStringLiteral("profile"));
    else if (code == QLatin1String("not_found") && _screen == QLatin1String("profile"))
        show(QStringLiteral("profile"));
    notice_text(message.isEmpty() ? friends::FriendsService::FAILED.toString() : message);
}

void SocialUi::_on_presence(const QStringList& uids)
{
    if (!is_open() || uids.isEmpty()) return;
    if (_screen == QLatin1String("list") || _screen == QLatin1String("invite_friends")) {
        _redraw_if({"list", "invite_friends"});
    } else if (_screen == QLatin1String("profile") && _friends) {
        const QJsonObject p = _friends->profile();
        if (uids.contains(p.value(QStringLiteral("user_id")).toString()) &&
            p.value(QStringLiteral("relation")).toString() == QLatin1String("friend"))
            _redraw_if({"profile"});
    }
}

void SocialUi::_on_look(const QString& uid, const QJsonObject& look)
{
    for (QJsonObject* peer : {&_dm_peer, &_invite_peer}) {
        if (peer->value(QStringLiteral("user_id")).toString() != uid) continue;
        for (auto it = look.begin(); it != look.end(); ++it) peer->insert(it.key(), it.value());
    }
    _pictures->refresh(uid, look);
    _redraw_if({"list", "profile", "search", "invite_friends"});
}

// --- frames and layout ---

bool SocialUi::eventFilter(QObject* watched, QEvent* event)
{
    // The window's size change reaches the layout at once, clock or not.
    if (event->type() == QEvent::Resize && _layer && watched == _layer->parentWidget()) {
        if (is_open()) _layout();
        else _place_cards();
    }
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
        _refresh_left -= delta;
        if (_refresh_left <= 0) request_list();
    }
    // 4. The layout, and the wide page's fade.
    if (is_open()) {
        if (_fading) {
            _fade = std::min(1.0, _fade + delta / FADE_S);
            if (_fade >= 1.0) _fading = false;
            _apply_fade();
        }
        _layout();
    }
}

void SocialUi::_tick_card(double delta)
{
    if (!_card) return;
    _card_left -= delta;
    _card_age += delta;
    bool gone = _card_left <= 0;
    if (!gone && _card_age >= CARD_GRACE_S && _friends && _friends->has_list()) {
        gone = std::none_of(_friends->received().begin(), _friends->received().end(),
                            [this](const QJsonObject& r) {
                                return r.value(QStringLiteral("user_id")).toString() == _card_uid;
                            });
    }
    if (gone) {
        _card->deleteLater();
        _card = nullptr;
    }
}

void SocialUi::_apply_fade()
{
    // Eased out: fast at first, settling at the end.
    const double shown = 1.0 - (1.0 - _fade) * (1.0 - _fade);
    for (QWidget* w : {_shade, _panel, _chrome}) {
        if (!w) continue;
        if (_fade >= 1.0) {
            w->setGraphicsEffect(nullptr);
            continue;
        }
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(w);
            w->setGraphicsEffect(effect);
        }
        effect->setOpacity(shown);
    }
}

QSizeF SocialUi::_visible() const
{
    const QWidget* host = _layer ? _layer->parentWidget() : nullptr;
    return host ? QSizeF(host->size()) : QSizeF(1280, 720);
}

bool SocialUi::_phone() const
{
    return _around.layout && _around.layout->active();
}

QRectF SocialUi::_area() const
{
    const QRectF visible(QPointF(0, 0), _visible());
    if (!_phone()) return visible;
    return _around.layout->safe_rect(visible, _layer ? _layer->window() : nullptr);
}

void SocialUi::_layout()
{
    if (!_layer || !_body) return;
    const QSizeF visible = _visible();
    if (FriendsLayout::kind(visible, _phone()) != _kind) {
        _redraw_if({_screen.toLatin1().constData()});
        return;
    }
    if (_style.wide && std::abs(FriendsLayout::wide(visible).scale - _style.scale) > 1e-6) {
        _redraw_if({_screen.toLatin1().constData()});
        return;
    }
    _place_panel();
    _place_cards();
}

void SocialUi::_style_bar()
{
    if (_bar_styled) return;
    _bar_styled = true;
    _scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #0a0f1a; width: 12px; margin: 2px;"
        " border-radius: 5px; }"
        "QScrollBar::handle:vertical { background: qlineargradient(x1:0, y1:0, x2:1,"
        " y2:0, stop:0 #f2c66d, stop:1 #8f5e18); min-height: 36px; border-radius: 5px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
}

void SocialUi::_place_panel()
{
    _style_bar();
    const QSizeF visible = _visible();
    _shade->setGeometry(QRect(QPoint(0, 0), visible.toSize()));
    const FriendsStyle& s = _style;
    if (s.wide) {
        if (_laid_for == visible) return;
        _laid_for = visible;
        const FriendsLayout::Wide w = FriendsLayout::wide(visible);
        const QRect panel = w.panel.toRect();
        _panel->setGeometry(panel);
        _page->setGeometry(_panel->rect());
        auto px = [&](const QRectF& r) {
            return QRect(s.px(r.x()), s.px(r.y()), s.px(r.width()), s.px(r.height()));
        };
        _scroll->setGeometry(px(w.content));
        _chrome->setGeometry(panel);
        const QRect back = px(w.back);
        _chrome_back->setGeometry(back);
        _chrome->setMask(QRegion(back));
        return;
    }
    // Framed: the panel grows with its body up to the area.
    const QRectF area = _area();
    const QMarginsF fm = _frame->frame().content_margins();
    const double margin = (fm.top() + fm.bottom()) / s.scale;
    const double inner_w =
        (std::min(FriendsLayout::PANEL_MAX_W, (area.width() - 16) / s.scale) -
         FriendsLayout::BODY_INSET) * s.scale;
    if (_laid_body_h < 0 || _laid_for != visible) {
        _laid_for = visible;
        const int w = int(inner_w) - (_scroll->verticalScrollBar()->isVisible()
                                          ? _scroll->verticalScrollBar()->width()
                                          : 0);
        _laid_body_h = _body_layout->hasHeightForWidth() ? _body_layout->totalHeightForWidth(w)
                                                         : _body->sizeHint().height();
        const FriendsLayout::Framed f =
            FriendsLayout::framed(area, _phone(), _laid_body_h / s.scale, margin);
        _panel->setGeometry(f.panel.toRect());
        _frame->setGeometry(_panel->rect());
        const double m = std::max(50.0, margin + 6);
        _scroll->setGeometry(QRect(s.px(FriendsLayout::BODY_INSET / 2), s.px(m / 2),
                                   s.px(f.scroll.width()), s.px(f.scroll.height())));
    }
}

void SocialUi::_place_cards()
{
    if (!_layer) return;
    const QRectF area = _area();
    const bool phone = _phone();
    const double scale = FriendsLayout::framed_scale(phone);
    double top = area.top();
    if (_toast && !_toast->isHidden()) {
        const QRectF r = FriendsLayout::top_card(area, phone, FriendsLayout::TOAST_MAX_W, 0);
        _toast->fit(scale, int(r.width()));
        _toast->move(int(r.x()), int(r.y()));
        _toast->raise();
        top = r.y() + _toast->height();
    }
    if (_card) {
        if (std::abs(_card->scale() - scale) > 1e-6) {
            show_request_card(_card->who());
            return;
        }
        QRectF r = FriendsLayout::top_card(area, phone, FriendsLayout::CARD_MAX_W, 0);
        const int w = int(r.width());
        const int h = _card->layout()->hasHeightForWidth() ? _card->layout()->totalHeightForWidth(w)
                                                           : _card->sizeHint().height();
        _card->setGeometry(int(r.x()), int(std::max(r.y(), top + 8 * (top > area.top()))), w, h);
        _card->raise();
    }
}

}  // namespace social
