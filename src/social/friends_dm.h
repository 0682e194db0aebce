#pragma once

#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QTimeZone>

#include "platform/shown_time.h"
#include "social/friends_dm_bubbles.h"

namespace friends {
class DmService;
}

namespace social {

class SocialUi;

// The friends hub's side of the direct messages: opening and leaving a conversation, sending
// the field's text, and what each answer of the service does to the screen on show (a page
// rebuilds it, a new message adds its bubble, a peer's message elsewhere shows the toast). It
// keeps what the screen needs across rebuilds: the typed text, the message area's height and
// whether the view goes to the newest message.
class FriendsDm : public QObject {
    Q_OBJECT

public:
    static constexpr double END_FRAMES = 2;

    FriendsDm(SocialUi& hub, friends::DmService& service);

    friends::DmService& service() const { return _service; }

    void open(const QString& uid, const QJsonObject& peer, const QString& back_to);
    // Leaves the conversation; where to is the hub's (the return given at opening).
    void close();
    void send();
    QString back_to() const { return _back_to; }

    // The screen's pieces the answers reach without a rebuild.
    struct View {
        QScrollArea* scroll = nullptr;
        DmBubbles* list = nullptr;
        QWidget* empty = nullptr;
        QLineEdit* input = nullptr;
        QAbstractButton* send = nullptr;
        QLabel* presence = nullptr;
    };
    void set_view(const View& view);
    DmBubbles* list() const { return _list; }
    // A message as its bubble shows it: the player's own or the peer's, with the local time.
    DmBubbles::Bubble bubble_of(const protocol::dm::Message& m) const;
    QScrollArea* scroll() const { return _scroll; }
    QLineEdit* input() const { return _input; }

    QString draft() const { return _draft; }
    void set_draft(const QString& text) { _draft = text; }
    // The message area's height, logical.
    int area_height() const { return _area_h; }
    void set_area_height(int h) { _area_h = h; }

    // One frame: the view goes to the newest message two frames after it was asked to.
    void tick();
    // The screen was built: unless an older page just came, the view goes to the end.
    void built();
    // The header's line: "Conversa privada" and the peer's presence when one is known.
    QString presence_line() const;

private:
    void _on_history(bool newest);
    void _on_added(const protocol::dm::Message& m, bool own, bool confirmed);
    void _on_elsewhere(const QString& nickname);
    void _on_failed(const QString& message, bool opening);
    void _to_end();
    bool _on_show() const;

    SocialUi& _hub;
    friends::DmService& _service;
    QString _back_to = QStringLiteral("list");
    QString _draft;
    int _area_h;
    bool _to_end_armed = true;
    int _end_in = -1;  // frames until the view goes to the end; below 0: not asked

    // The zone the game shows its times in, taken at each opening.
    QTimeZone _zone = platform::shown_zone();

    QPointer<QScrollArea> _scroll;
    QPointer<DmBubbles> _list;
    QPointer<QWidget> _empty;
    QPointer<QLineEdit> _input;
    QPointer<QAbstractButton> _send;
    QPointer<QLabel> _presence;
};

}  // namespace social
