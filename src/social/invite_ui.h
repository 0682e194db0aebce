#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "protocol/invites.h"

class QLabel;
class QVBoxLayout;
class QWidget;

namespace account {
class AccountService;
}
namespace friends {
class InviteService;
}
namespace platform {
class CanvasLayer;
class FrameClock;
}  // namespace platform
namespace profile {
class PortraitHub;
}
namespace ui_kit {
class ArtButton;
class MobileLayout;
}  // namespace ui_kit

namespace social {

class FriendsPictures;

// What the card reads around it; each may be null (tests, or a stage without them).
struct InviteUiAround {
    profile::PortraitHub* hub = nullptr;  // peer photos and the player portrait's pictures
    platform::FrameClock* clock = nullptr;
    const ui_kit::MobileLayout* layout = nullptr;
};

// The invitation card, node `InviteUI`: the one invitation the player has, sent or received,
// over a dimmed screen on UI layer 67, with its countdown and the buttons to accept, decline or
// cancel; when it ends, one line says how for 3.5 s. The server keeps the invitation and
// decides when it expires: every message re-synchronises the countdown, and at zero the card
// waits for the server's word. It starts nothing itself; an accepted match arrives through the
// messages of its mode. `hidden_when` keeps it out of sight during matches; it goes on
// counting meanwhile and shows again afterwards if the invitation is still held.
class InviteUI : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "InviteUI";
    inline static constexpr char LAYER_NAME[] = "InviteLayer";
    inline static constexpr char CARD_NAME[] = "InviteCard";
    inline static constexpr char HEADING_NAME[] = "InviteHeading";
    inline static constexpr char WHO_NAME[] = "InviteWho";
    inline static constexpr char MODE_NAME[] = "InviteMode";
    inline static constexpr char COUNTDOWN_NAME[] = "InviteCountdown";
    inline static constexpr char STATUS_NAME[] = "InviteStatus";
    inline static constexpr char FINAL_NAME[] = "InviteFinal";
    inline static constexpr char ACCEPT_NAME[] = "InviteAccept";
    inline static constexpr char DECLINE_NAME[] = "InviteDecline";
    inline static constexpr char CANCEL_NAME[] = "InviteCancel";
    inline static constexpr double FLASH_S = 3.5;
    inline static constexpr int PORTRAIT = 52;
    inline static constexpr double CARD_MAX_W = 460;
    inline static constexpr double DESKTOP_SCALE = 1.4;
    using AvatarFor = std::function<QImage(const QString&)>;
    using Invite = protocol::invites::Invite;
    using Around = InviteUiAround;

    explicit InviteUI(QObject* parent = nullptr);
    ~InviteUI() override;

    // Builds the layer over the parent widget (or `host`) and listens to `invites` and
    // `account`; `hidden_when` answers whether the card must stay hidden now.
    void setup(friends::InviteService* invites, account::AccountService* account,
               AvatarFor avatar_for, std::function<bool()> hidden_when, Around around = {},
               QWidget* host = nullptr);

    bool has_invite() const { return _invite.has_value(); }
    QString role() const { return _invite ? _invite->role : QString(); }
    const std::optional<Invite>& invite() const { return _invite; }
    qint64 left_ms() const { return qint64(_left_ms); }
    bool starting() const { return _starting; }
    double flash_left() const { return _flash_left; }
    // The card and its dim are on screen.
    bool shown() const;
    QWidget* card() const { return _card; }

    void accept();
    void decline();
    void cancel();

    // One frame of `delta` seconds: the countdown or the final line, and the visibility.
    void tick(double delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _connect();
    void _take(const Invite& invite);
    void _on_updated(const Invite& invite);
    void _on_refused(const QString& message, const QString& invite_id);
    void _end(const QString& text);
    void _clear();

    double _scale() const;
    void _build();
    void _build_final(const QString& text);
    void _refresh_buttons();
    void _status(const QString& text, bool error);
    void _write_countdown();
    void _update_visibility();
    void _layout();

    QPointer<friends::InviteService> _invites;
    QPointer<account::AccountService> _account;
    AvatarFor _avatar_for;
    std::function<bool()> _hidden_when;
    Around _around;
    FriendsPictures* _pictures = nullptr;

    platform::CanvasLayer* _layer = nullptr;
    QWidget* _dim = nullptr;
    QWidget* _card = nullptr;  // rebuilt for each invitation and for the final line
    QLabel* _countdown = nullptr;
    QLabel* _status_line = nullptr;
    QList<ui_kit::ArtButton*> _buttons;
    double _built_scale = 0;
    bool _covering = false;

    std::optional<Invite> _invite;
    double _left_ms = 0;  // milliseconds
    bool _starting = false;
    double _flash_left = 0;
};

}  // namespace social
