/*
 * Links the message service to the conversation screen: the service's signals arrive here and end
 * as a rebuild, a change to a widget already in place, a notice or a toast. A rebuild is asked for
 * through the hub's show(); FriendsDmScreen::build() then hands over its widgets by set_view() and
 * calls built(), which may start the countdown that tick() ends by scrolling. What must outlive a
 * rebuild, such as the draft and the area's height, is kept here and not in the widgets. The
 * widgets are held through QPointer, so one that a rebuild destroyed reads as null.
 */
#include "social/friends_dm.h"

#include <QAbstractButton>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "friends/dm_service.h"
#include "friends/friends_service.h"
#include "platform/shown_time.h"
#include "social/friends_dm_screen.h"
#include "social/social_ui.h"

namespace social {

namespace dm = protocol::dm;

FriendsDm::FriendsDm(SocialUi& hub, friends::DmService& service)
    : QObject(&hub), _hub(hub), _service(service), _area_h(FriendsDmScreen::AREA_FIRST)
{
    using S = friends::DmService;
    connect(&service, &S::history_arrived, this, &FriendsDm::_on_history);
    connect(&service, &S::message_added, this, &FriendsDm::_on_added);
    connect(&service, &S::message_elsewhere, this,
            [this](const QString&, const QString& nickname) { _on_elsewhere(nickname); });
    connect(&service, &S::failed, this, &FriendsDm::_on_failed);
    // The header follows the peer's presence without a rebuild.
    if (friends::FriendsService* f = hub.friends())
        connect(f, &friends::FriendsService::presence_changed, this,
                [this](const QStringList& uids) {
                    // Other screens have no such header, and the uid check skips changes that
                    // concern only other people.
                    if (_presence && _on_show() && uids.contains(_service.peer_id()))
                        _presence->setText(presence_line());
                });
    connect(&service, &S::failed_elsewhere, this, [this](const QString& message) {
        if (!_hub.is_open()) return;
        _hub.notice_text(message.isEmpty() ? friends::FriendsService::FAILED.toString() : message);
    });
}

bool FriendsDm::_on_show() const
{
    return _hub.is_open() && _hub.screen() == QLatin1String("dm");
}

DmBubbles::Bubble FriendsDm::bubble_of(const dm::Message& m) const
{
    DmBubbles::Bubble b;
    b.message = m;
    b.own = _service.is_own(m);
    QString name = b.own ? QStringLiteral("Você")
                         : _service.peer().value(QStringLiteral("nickname")).toString();
    if (name.isEmpty()) name = QStringLiteral("amigo");
    const QString time = DmBubbles::local_time_text(m.created_at, _zone);
    b.head = time.isEmpty() ? name : name + QStringLiteral("  ·  ") + time;
    return b;
}

void FriendsDm::open(const QString& uid, const QJsonObject& peer, const QString& back_to)
{
    if (uid.isEmpty()) return;
    _back_to = back_to.isEmpty() ? QStringLiteral("list") : back_to;
    _draft.clear();
    // Armed, so the first build ends at the newest message; a countdown left from the conversation
    // before is dropped.
    _to_end_armed = true;
    _end_in = -1;
    // Taken once here, so the built bubbles and those appended later use the same zone.
    _zone = platform::shown_zone();
    // A failed send leaves the error in place of the messages; the screen is built once.
    _service.open(uid, peer);
    // Comes after the service's open(), since the build reads the peer, the loading state and the
    // error from the service.
    _hub.show(QStringLiteral("dm"));
}

void FriendsDm::close()
{
    _service.close();
    _draft.clear();
    _end_in = -1;
    // With the pointers null, a later tick or answer touches no widget of the old screen.
    set_view({});
}

// The draft is left alone whatever the result: _on_added() empties it when a message comes with
// `confirmed`, so text that was refused can be edited and sent again.
void FriendsDm::send()
{
    if (!_input || !_service.is_open()) return;
    switch (_service.send(_input->text())) {
        case friends::DmService::Sent::TooLong:
            _hub.notice_text(friends::DmService::TOO_LONG.toString().arg(dm::DM_MAX));
            break;
        case friends::DmService::Sent::NotSent:
            _hub.notice_text(friends::DmService::NOT_SENT.toString());
            break;
        case friends::DmService::Sent::Nothing:
        case friends::DmService::Sent::Sent:
            // The field empties when the server sends the message back.
            break;
    }
}

void FriendsDm::set_view(const View& view)
{
    _scroll = view.scroll;
    _list = view.list;
    _empty = view.empty;
    _input = view.input;
    _send = view.send;
    _presence = view.presence;
}

// presence_of() wins; only when it gives nothing is the peer looked up in the friend list, whose
// record may carry a presence. With neither, the line is just "Conversa privada".
QString FriendsDm::presence_line() const
{
    const QString uid = _service.peer_id();
    QString state;
    if (const friends::FriendsService* f = _hub.friends()) {
        state = f->presence_of(uid);
        if (state.isEmpty()) {
            for (const QJsonObject& r : f->friends())
                if (r.value(QStringLiteral("user_id")).toString() == uid)
                    state = r.value(QStringLiteral("presence")).toString();
        }
    }
    QString line = QStringLiteral("Conversa privada");
    if (!state.isEmpty()) line += QStringLiteral(" · ") + FriendsStyle::presence_text(state);
    return line;
}

void FriendsDm::built()
{
    if (_to_end_armed) {
        _end_in = int(END_FRAMES);
    } else {
        // Right after an older page: the view stays at the top, where those messages are.
        _end_in = -1;
        // The skip serves one build only: the next one goes to the end again unless another older
        // page disarms it.
        _to_end_armed = true;
    }
}

// With END_FRAMES at 2, the first call after built() leaves 1; the second reaches 0, resets to -1
// and scrolls. The wait leaves time for new widgets to be laid out, as the bar's maximum is
// outdated before that.
void FriendsDm::tick()
{
    if (_end_in < 0) return;
    if (--_end_in > 0) return;
    _end_in = -1;
    _to_end();
}

void FriendsDm::_to_end()
{
    if (!_scroll) return;
    // Runs a pending layout before the maximum is read, so that a bubble just appended can count
    // in it.
    if (QWidget* content = _scroll->widget())
        if (QLayout* l = content->layout()) l->activate();
    QScrollBar* bar = _scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void FriendsDm::_on_history(bool newest)
{
    if (!_on_show()) return;
    // Must be set before the rebuild, because built() reads it to choose between the end and the
    // top.
    _to_end_armed = newest;
    _hub.show(QStringLiteral("dm"));
    if (newest) _service.mark_read();
}

void FriendsDm::_on_added(const dm::Message& m, bool own, bool confirmed)
{
    if (!_on_show()) {
        // Held while the report question is asked: shown when the conversation comes back.
        if (!own) {
            _on_elsewhere(_service.peer().value(QStringLiteral("nickname")).toString());
        }
        return;
    }
    // Appended in place, which leaves the field and the scroll area as they are. A list built
    // during loading or after an error is hidden, so it is shown as well.
    if (_list) {
        _list->append(bubble_of(m));
        _list->show();
    }
    if (_empty) _empty->hide();
    _end_in = int(END_FRAMES);
    if (confirmed) {
        // Emptied of anything typed since the send too: the field held what was sent.
        _draft.clear();
        if (_input) _input->clear();
        _hub.notice_text({});
    }
    if (!own) _service.mark_read();
}

void FriendsDm::_on_elsewhere(const QString& nickname)
{
    _hub.show_toast(QStringLiteral("Nova mensagem de %1.")
                        .arg(nickname.isEmpty() ? QStringLiteral("um amigo") : nickname));
}

void FriendsDm::_on_failed(const QString& message, bool opening)
{
    if (_on_show()) {
        // The rebuilt screen takes the text from the service's error(), so `message` is not used
        // in this case.
        if (opening)
            _hub.show(QStringLiteral("dm"));  // the error stands in place of the messages
        else
            _hub.notice_text(message);  // the text stays in the field
        return;
    }
    if (_hub.is_open())
        _hub.notice_text(message.isEmpty() ? friends::FriendsService::FAILED.toString() : message);
}

}  // namespace social
