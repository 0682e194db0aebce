/*
 * Shows the one invitation the player holds as a card over a dimmed screen and sends the player's
 * answer to the invite service. After setup(), the service's signals feed _take(), _on_updated()
 * and _on_refused(), which keep the held invitation, its remaining time, the starting flag and the
 * time left for the closing line. From that state _build() makes the full card and _build_final()
 * the one-line card, both placed by _layout(). Each tick() advances the running time and lets
 * _update_visibility() decide again whether the layer shows. The buttons only send requests; the
 * card closes on what the service reports.
 */
#include "social/invite_ui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "account/account_service.h"
#include "friends/invite_service.h"
#include "platform/canvas_layer.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "social/friends_box.h"
#include "social/friends_pictures.h"
#include "social/friends_style.h"
#include "ui_kit/art_button.h"
#include "ui_kit/kit.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/web_text_field.h"

namespace social {

namespace {

namespace wire = protocol::invites;

const QString STARTING_TEXT = QStringLiteral("Iniciando partida…");
const QString NOT_SENT_TEXT = QStringLiteral("Sem conexão. Tente de novo.");
const QString FAILED_TEXT = QStringLiteral("Não foi possível concluir.");

// The dim under the card: the whole screen, in the hub's night shade.
class InviteDim : public QWidget {
public:
    explicit InviteDim(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("InviteDim"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The alpha is set at paint time, so about 38 percent of the screen below still shows
        // through.
        QColor shade(FriendsStyle::SHADE);
        shade.setAlphaF(0.62);
        p.fillRect(rect(), shade);
    }
};

// The card's plate: a solid night ground under the kit frame, so it reads over anything.
class InviteCard : public QWidget {
public:
    InviteCard(double scale, QWidget* parent) : QWidget(parent), _scale(scale)
    {
        setObjectName(QString::fromLatin1(InviteUI::CARD_NAME));
        FriendsStyle s;
        s.scale = scale;
        // The frame is a child widget of the card and is resized with it; its art is scaled by the
        // same factor as the rest of the card.
        _frame = new FriendsBox(ui_kit::Kit::box(QStringLiteral("caixa_linha"),
                                                 s.art_scale(QStringLiteral("caixa_linha"))),
                                this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath plate;
        const double r = 10 * _scale;
        // Inset by two pixels so that the fill stays within the frame's outer edge. At scale 1.4
        // the corner radius is 14.
        plate.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), r, r);
        p.fillPath(plate, QColor(0x0d, 0x14, 0x24, 250));
    }
    void resizeEvent(QResizeEvent*) override
    {
        _frame->setGeometry(rect());
        // Keeps the frame beneath the labels and buttons, which are its siblings.
        _frame->lower();
    }

private:
    double _scale;
    QWidget* _frame = nullptr;
};

// Puts the person into the JSON form that the pictures helper takes. An empty avatar id becomes
// "warrior", and an empty photo address becomes JSON null instead of an empty string.
QJsonObject record_of(const wire::Person& p)
{
    return {{QStringLiteral("user_id"), p.user_id},
            {QStringLiteral("nickname"), p.nickname},
            {QStringLiteral("avatar_id"), p.avatar_id.isEmpty() ? QStringLiteral("warrior")
                                                                : p.avatar_id},
            {QStringLiteral("avatar_url"),
             p.avatar_url.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(p.avatar_url)},
            {QStringLiteral("badge"), p.badge},
            {QStringLiteral("frame"), p.frame}};
}

QString mode_line(const wire::Invite& i)
{
    if (i.game == wire::MARCHA)
        return i.table == wire::ONLINE
                   ? QStringLiteral("MARCHA REAL · ONLINE · vocês em dupla na fila")
                   : QStringLiteral("MARCHA REAL · vocês em dupla contra 2 bots");
    if (i.game == wire::XEQUE)
        return i.table == wire::ONLINE
                   ? QStringLiteral("XEQUE · ONLINE · vocês dois na fila, cada um por si")
                   : QStringLiteral("XEQUE · vocês dois + 2 bots, cada um por si");
    // Any game other than the two above is described by its mode name and minutes: "Blitz" with 5
    // gives "BLITZ · 5 min · Casual (sem PL)".
    return QStringLiteral("%1 · %2 min · Casual (sem PL)").arg(i.mode_name.toUpper()).arg(i.minutes);
}

QString final_text(const wire::Invite& i)
{
    // The server's own wording wins over the fixed texts. An accepted invitation does not get this
    // far, because _on_updated() clears the card first.
    if (!i.message.isEmpty()) return i.message;
    if (i.status == wire::DECLINED) return QStringLiteral("Convite recusado.");
    if (i.status == wire::CANCELLED) return QStringLiteral("Convite cancelado.");
    if (i.status == wire::EXPIRED) return QStringLiteral("O convite expirou.");
    if (i.status == wire::FAILED) return QStringLiteral("Não foi possível iniciar a partida.");
    return QStringLiteral("Convite encerrado.");
}

}  // namespace

InviteUI::InviteUI(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

InviteUI::~InviteUI()
{
    // The cover on the web text fields is registered under this object, so it has to be released
    // here if the card goes away while showing.
    if (_covering) ui_kit::WebTextField::set_covered(this, false);
}

void InviteUI::setup(friends::InviteService* invites, account::AccountService* account,
                     AvatarFor avatar_for, std::function<bool()> hidden_when, Around around,
                     QWidget* host)
{
    // The layer doubles as the mark that setup has run. A second pass would build another layer
    // and connect the signals twice, which would run each handler twice.
    if (_layer) {
        qWarning("[convites] setup called twice");
        return;
    }
    _invites = invites;
    _account = account;
    _avatar_for = std::move(avatar_for);
    _hidden_when = std::move(hidden_when);
    _around = around;
    _pictures = new FriendsPictures(this);
    _pictures->setup(_avatar_for, around.hub);
    // The cast gives null when the parent is not a widget; the steps below that need a host check
    // for it.
    if (!host) host = qobject_cast<QWidget*>(parent());
    // The dim takes every click under the card.
    _layer = new platform::CanvasLayer(platform::LAYER_INVITATION_CARD, host,
                                       platform::CanvasLayer::Input::Block);
    _layer->setObjectName(QString::fromLatin1(LAYER_NAME));
    _dim = new InviteDim(_layer);
    _layer->hide();
    // The layer has to follow its host's size; eventFilter() does that on each resize.
    if (host) host->installEventFilter(this);
    _connect();
}

void InviteUI::_connect()
{
    if (_around.clock) connect(_around.clock, &platform::FrameClock::ticked, this, &InviteUI::tick);
    if (_invites) {
        using S = friends::InviteService;
        connect(_invites, &S::sent, this, &InviteUI::_take);
        connect(_invites, &S::received, this, &InviteUI::_take);
        connect(_invites, &S::updated, this, &InviteUI::_on_updated);
        // A snapshot replaces what is known: an empty list drops the held invitation without a
        // closing line, and from a longer list the first entry is shown.
        connect(_invites, &S::snapshot, this, [this](const QList<Invite>& list) {
            if (list.isEmpty())
                _clear();
            else
                _take(list.first());
        });
        connect(_invites, &S::refused, this, &InviteUI::_on_refused);
    }
    if (_account) {
        connect(_account, &account::AccountService::changed, this, [this] {
            // Without a profile there is nobody to answer for, so the invitation is dropped at
            // once.
            if (!_account->has_profile()) _clear();
        });
    }
}

bool InviteUI::shown() const
{
    return _layer && _layer->isVisible();
}

// --- messages ---

void InviteUI::_take(const Invite& invite)
{
    if (invite.id.isEmpty()) return;
    // Whether this message is about the invitation already on the card. It must be worked out
    // before _invite is overwritten below.
    const bool same = _invite && _invite->id == invite.id;
    const bool had_final = !_invite && _flash_left > 0;
    _invite = invite;
    // The remaining time is taken afresh from each message, so drift in the local countdown does
    // not build up. A negative value counts as zero.
    _left_ms = double(std::max<qint64>(0, invite.expires_in_ms));
    _starting = invite.status == wire::STARTING;
    _flash_left = 0;
    // The existing card is kept only for a repeat message about the same invitation. Otherwise it
    // is rebuilt, since names, mode and buttons depend on the invitation, and the closing card has
    // no countdown label.
    if (!same || had_final || !_card || !_countdown) {
        _build();
    } else {
        _refresh_buttons();
        _write_countdown();
    }
    // Comes after the build, because a new card starts with an empty, hidden status line.
    if (_starting) _status(STARTING_TEXT, false);
    _update_visibility();
}

void InviteUI::_on_updated(const Invite& invite)
{
    if (invite.id.isEmpty()) return;
    // While one invitation is held, updates about another are ignored. With none held, an open one
    // is taken up as if it had just arrived.
    if (_invite && _invite->id != invite.id) return;
    if (wire::is_open(invite.status)) {
        _take(invite);
        return;
    }
    if (!_invite) return;  // a final status with nothing held
    // Acceptance closes the card without a closing line, since the match itself comes next.
    if (invite.status == wire::ACCEPTED) {
        _clear();
        return;
    }
    _end(final_text(invite));
}

void InviteUI::_on_refused(const QString& message, const QString& invite_id)
{
    if (!_invite || !shown()) return;
    // While an acceptance is under way, a refusal counts even if its id differs from the held one,
    // so the card cannot stay stuck on the starting text. At other times the ids must match.
    if (invite_id != _invite->id && !_starting) return;
    _starting = false;
    _refresh_buttons();
    _status(message.isEmpty() ? FAILED_TEXT : message, true);
}

void InviteUI::_end(const QString& text)
{
    // The invitation goes first: tick() counts the closing line down only when none is held. The
    // line then stays for 3.5 seconds of frame time.
    _invite.reset();
    _starting = false;
    _flash_left = FLASH_S;
    _build_final(text);
    _update_visibility();
}

void InviteUI::_clear()
{
    // The card widget is left in place but hidden. The next _take() finds no held invitation and
    // builds a new one.
    _invite.reset();
    _starting = false;
    _flash_left = 0;
    _update_visibility();
}

// --- buttons ---

void InviteUI::accept()
{
    if (!_invite || _invite->role != wire::RECIPIENT || _starting) return;
    // Set before the request leaves, so a second click is ignored and the buttons are already
    // disabled. If the request cannot be sent, the flag is taken back and the buttons work again.
    _starting = true;
    _refresh_buttons();
    _status(STARTING_TEXT, false);
    if (_invites && _invites->accept(_invite->id)) return;
    _starting = false;
    _refresh_buttons();
    _status(NOT_SENT_TEXT, true);
}

void InviteUI::decline()
{
    if (!_invite || _invite->role != wire::RECIPIENT || _starting) return;
    // The card waits for the server's update; only a request that never left says so.
    if (!_invites || !_invites->decline(_invite->id)) _status(NOT_SENT_TEXT, true);
}

// The mirror of decline() for the sender. Nothing is removed here: the invitation stays held until
// an update arrives.
void InviteUI::cancel()
{
    if (!_invite || _invite->role != wire::SENDER || _starting) return;
    if (!_invites || !_invites->cancel(_invite->id)) _status(NOT_SENT_TEXT, true);
}

// --- frames ---

void InviteUI::tick(double delta)
{
    if (_invite) {
        // May run below zero; _write_countdown() then shows 0 s. Reaching zero does not end the
        // invitation, and the card stays until a message does.
        _left_ms -= delta * 1000.0;
        _write_countdown();
    } else if (_flash_left > 0) {
        _flash_left -= delta;
        if (_flash_left <= 0) _flash_left = 0;
    }
    // Asked on each frame because hidden_when() gives no signal when its answer changes. This is
    // also what hides the card once the closing line has run out.
    _update_visibility();
}

void InviteUI::_update_visibility()
{
    if (!_layer) return;
    // There must be something to show, an invitation or a closing line, and the hiding callback
    // must not object. Without a callback the card is free to show.
    const bool want = (_invite || _flash_left > 0) && !(_hidden_when && _hidden_when());
    if (want != _layer->isVisible()) {
        _layer->setVisible(want);
        // Placed again on showing, since the safe area may have changed while the card was hidden.
        if (want) _layout();
    }
    // The text fields are told only when the answer changes, and _covering remembers what they
    // were last told so that the destructor can undo it.
    if (want != _covering) {
        _covering = want;
        ui_kit::WebTextField::set_covered(this, want);
    }
}

bool InviteUI::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && _layer && watched == _layer->parentWidget() &&
        _card) {
        // A card made for another scale (the phone layout came or went) is made again.
        if (std::abs(_scale() - _built_scale) > 1e-6) {
            if (_invite) {
                _build();
            } else if (auto* line = _card->findChild<QLabel*>(QString::fromLatin1(FINAL_NAME))) {
                // text() returns a copy, so it stays valid although _build_final() deletes the
                // label it came from.
                _build_final(line->text());
            }
        }
        _layout();
    }
    return QObject::eventFilter(watched, event);
}

// --- drawing ---

double InviteUI::_scale() const
{
    return _around.layout && _around.layout->active() ? 1.0 : DESKTOP_SCALE;
}

void InviteUI::_build()
{
    if (!_layer || !_invite) return;
    // Deleting the card deletes its labels and buttons as well, so the button list is emptied with
    // it. The label pointers are replaced further down, before anything reads them.
    delete _card;
    _buttons.clear();
    const Invite& i = *_invite;
    const bool recipient = i.role == wire::RECIPIENT;
    _built_scale = _scale();
    FriendsStyle s;
    s.scale = _built_scale;
    _card = new InviteCard(s.scale, _layer);
    auto* lay = new QVBoxLayout(_card);
    lay->setContentsMargins(s.px(16), s.px(14), s.px(16), s.px(14));
    lay->setSpacing(s.px(8));

    // 1-5. The other player, the heading, who, the mode and the countdown.
    auto* top = new QHBoxLayout;
    top->setSpacing(s.px(12));
    // The card shows the other side: the sender to a recipient, the recipient to a sender.
    const QJsonObject other = record_of(recipient ? i.from : i.to);
    top->addWidget(_pictures->avatar(_card, other, s.px(PORTRAIT), false), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(s.px(2));
    auto* heading = s.line(recipient ? QStringLiteral("CONVITE PARA PARTIDA")
                                     : QStringLiteral("CONVITE ENVIADO"),
                           16, QColor(FriendsStyle::GOLD), _card);
    heading->setObjectName(QString::fromLatin1(HEADING_NAME));
    texts->addWidget(heading);
    QString nick = other.value(QStringLiteral("nickname")).toString();
    // A person without a nickname still gets a readable line: "Alguém te convidou".
    if (nick.isEmpty()) nick = QStringLiteral("Alguém");
    auto* who = s.label(recipient ? QStringLiteral("%1 te convidou").arg(nick)
                                  : QStringLiteral("Para %1").arg(nick),
                        15, QColor(FriendsStyle::CREAM), false, _card);
    who->setObjectName(QString::fromLatin1(WHO_NAME));
    texts->addWidget(who);
    auto* mode = s.label(mode_line(i), 13, QColor(FriendsStyle::DIM), false, _card);
    mode->setObjectName(QString::fromLatin1(MODE_NAME));
    texts->addWidget(mode);
    _countdown = s.label({}, 14, QColor(FriendsStyle::GOLD), false, _card);
    _countdown->setObjectName(QString::fromLatin1(COUNTDOWN_NAME));
    texts->addWidget(_countdown);
    top->addLayout(texts, 1);
    lay->addLayout(top);

    // 6. The status line, hidden until something is said in it.
    _status_line = s.label({}, 14, QColor(FriendsStyle::ERROR), true, _card);
    _status_line->setObjectName(QString::fromLatin1(STATUS_NAME));
    _status_line->hide();
    lay->addWidget(_status_line);

    // 7. The buttons.
    auto* row = new QHBoxLayout;
    row->setSpacing(s.px(10));
    // Makes one button, wires its click to the given method and adds it to _buttons, so that
    // _refresh_buttons() can disable the whole row while a match is starting.
    const auto add = [&](const QString& text, bool primary, const char* name, void (InviteUI::*step)()) {
        auto* b = s.button(text, primary, false, {}, {}, _card);
        b->setObjectName(QString::fromLatin1(name));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // With a minimum of one pixel, the text does not dictate the width and the buttons can
        // share a narrow phone row.
        b->setMinimumWidth(1);
        connect(b, &QAbstractButton::clicked, this, step);
        row->addWidget(b);
        _buttons.append(b);
    };
    if (recipient) {
        add(QStringLiteral("ACEITAR"), true, ACCEPT_NAME, &InviteUI::accept);
        add(QStringLiteral("RECUSAR"), false, DECLINE_NAME, &InviteUI::decline);
    } else {
        add(QStringLiteral("CANCELAR CONVITE"), false, CANCEL_NAME, &InviteUI::cancel);
    }
    lay->addLayout(row);

    // The label and the button states are filled from current values before the layout is
    // measured, so the first picture is already right.
    _write_countdown();
    _refresh_buttons();
    // A child widget added to a parent that is already visible stays hidden until it is shown
    // explicitly.
    _card->show();
    _layout();
}

void InviteUI::_build_final(const QString& text)
{
    if (!_layer) return;
    delete _card;
    _buttons.clear();
    // These labels went with the old card. Null makes _write_countdown() and _status() return
    // early, and makes _take() build a full card for the next invitation.
    _countdown = nullptr;
    _status_line = nullptr;
    _built_scale = _scale();
    FriendsStyle s;
    s.scale = _built_scale;
    _card = new InviteCard(s.scale, _layer);
    auto* lay = new QVBoxLayout(_card);
    lay->setContentsMargins(s.px(20), s.px(22), s.px(20), s.px(22));
    auto* line = s.label(text, 17, QColor(FriendsStyle::CREAM), true, _card);
    line->setObjectName(QString::fromLatin1(FINAL_NAME));
    lay->addWidget(line);
    _card->show();
    _layout();
}

void InviteUI::_refresh_buttons()
{
    for (ui_kit::ArtButton* b : std::as_const(_buttons)) b->setEnabled(!_starting);
}

void InviteUI::_status(const QString& text, bool error)
{
    // The closing card has no status line, so a message for it is dropped.
    if (!_status_line) return;
    _status_line->setText(text);
    QPalette pal = _status_line->palette();
    pal.setColor(QPalette::WindowText,
                 QColor(error ? FriendsStyle::ERROR : FriendsStyle::GOLD));
    _status_line->setPalette(pal);
    _status_line->setVisible(!text.isEmpty());
    // Showing, hiding or rewrapping the line changes the card's height, so the card is measured
    // and centred again.
    _layout();
}

void InviteUI::_write_countdown()
{
    if (!_countdown || !_invite) return;
    // Rounded up, so 1200 ms reads 2 s and 1 s stays until the time has fully run out.
    const int seconds = int(std::ceil(std::max(0.0, _left_ms) / 1000.0));
    const QString text = _invite->role == wire::RECIPIENT
                             ? QStringLiteral("Expira em %1 s").arg(seconds)
                             : QStringLiteral("Aguardando resposta · %1 s").arg(seconds);
    // Runs on each frame while the text changes about once a second, so the comparison spares
    // needless repaints.
    if (_countdown->text() != text) _countdown->setText(text);
}

void InviteUI::_layout()
{
    if (!_layer || !_card) return;
    QWidget* host = _layer->parentWidget();
    const QRectF screen(QPointF(0, 0), host ? QSizeF(host->size()) : QSizeF(_layer->size()));
    const bool phone = _around.layout && _around.layout->active();
    // On a phone the card is centred in the safe rectangle, while the dim below still covers the
    // whole screen.
    const QRectF area = phone ? _around.layout->safe_rect(screen, _layer->window()) : screen;
    _dim->setGeometry(screen.toRect());
    const double scale = _built_scale > 0 ? _built_scale : _scale();
    // The limit of 460 applies before scaling. On a 1280 pixel desktop at scale 1.4 the card is
    // 644 wide and starts at x 318; on a phone area of 360 at scale 1.0 it is 344, leaving 8 on
    // each side.
    const double w_logical = std::min(CARD_MAX_W, (area.width() - 16) / scale);
    const int w = std::max(1, int(std::lround(w_logical * scale)));
    _card->layout()->activate();
    // The height depends on the width, because wrapped text needs more lines on a narrow card. A
    // layout without such a rule returns a value that is not positive, and the size hint is used
    // instead; the minimum height holds in both cases.
    const int for_width = _card->layout()->heightForWidth(w);
    const int h = std::max(for_width > 0 ? for_width : _card->layout()->sizeHint().height(),
                           _card->layout()->minimumSize().height());
    const double x = area.x() + (area.width() - w) / 2.0;
    // Centred vertically, but a card taller than the area starts 8 pixels below its top edge, so
    // the heading stays visible and any overflow goes off the bottom.
    const double y = std::max(area.y() + 8, area.y() + (area.height() - h) / 2.0);
    _card->setGeometry(int(std::lround(x)), int(std::lround(y)), w, h);
    // The dim is a sibling in the same layer, so the card is brought to the front to stay visible
    // and clickable.
    _card->raise();
}

}  // namespace social
