#pragma once

#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "social/friends_layout.h"
#include "social/friends_style.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace account {
class AccountService;
}
namespace friends {
class DmService;
class FriendsService;
class InviteService;
class ReferralService;
}
namespace platform {
class CanvasLayer;
class FrameClock;
}  // namespace platform
namespace profile {
class PortraitHub;
}
namespace ui_kit {
class MobileLayout;
}

namespace social {

class FriendsDm;
class FriendsPictures;
class FriendsRequestCard;
class FriendsRows;
class FriendsShell;
class FriendsToast;
class InviteLink;

// What the friends hub reads around it; each may be null (tests, or a stage without them).
struct SocialUiAround {
    profile::PortraitHub* hub = nullptr;  // peer photos and `avatar_texture_for`
    platform::FrameClock* clock = nullptr;
    const ui_kit::MobileLayout* layout = nullptr;
};

// The friends hub, node `SocialUI`: one panel on UI layer 66 in which the player keeps friends,
// answers requests, searches players and reads their profiles. The state is the friends
// service's; this draws it, one screen at a time, and sends only through that service.
//
// Screens and the way back (VOLTAR or Escape):
//   list, inbox, invite_friends -> closes the hub
//   search, ref -> list
//   profile -> search when opened from the results and a query is held, else list
//   confirm -> the question's return screen
//   dm -> where the conversation was opened from
//   invite_pick -> invite_friends with a picker game, else where the invitation started
//   invite_table -> invite_friends
// Three layouts: narrow (below 700 wide, or a phone in portrait) and framed (a phone in
// landscape) in a kit frame with a header row; wide, on the painted page with its back plate.
// The toast and the request card belong to the layer and show with the panel hidden too.
class SocialUi : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "SocialUI";
    inline static constexpr char PANEL_NAME[] = "FriendsPanel";
    inline static constexpr char CHROME_NAME[] = "FriendsChrome";
    inline static constexpr char SHADE_NAME[] = "FriendsShade";
    inline static constexpr char SCROLL_NAME[] = "FriendsScroll";
    inline static constexpr char BACK_NAME[] = "FriendsBack";
    inline static constexpr char NOTICE_NAME[] = "FriendsNotice";
    inline static constexpr char SEARCH_NAME[] = "FriendSearch";
    inline static constexpr double REFRESH_S = 20.0;
    inline static constexpr double TOAST_S = 4.5;
    inline static constexpr double CARD_S = 20.0;
    inline static constexpr double CARD_GRACE_S = 2.0;
    inline static constexpr int BODY_SPACING = 8;
    inline static constexpr char CONNECTING[] = "Conectando sua conta ao servidor...";
    using AvatarFor = std::function<QImage(const QString&)>;

    using Around = SocialUiAround;

    explicit SocialUi(QObject* parent = nullptr);
    ~SocialUi() override;

    // Builds the layer over the parent widget (or over `host` when given) and connects.
    void setup(friends::FriendsService* friends, account::AccountService* account,
               AvatarFor avatar_for, Around around = {}, QWidget* host = nullptr);

    void open();
    void open_inbox();
    void open_profile(const QString& uid, bool from_search = false);
    void open_dm(const QString& uid, const QJsonObject& peer = {},
                 const QString& back_to = QStringLiteral("list"));
    void close_dm();
    // Sends the conversation field's text.
    void send_dm();
    // The direct messages' channel, for the conversations.
    void set_dms(friends::DmService* dms);
    FriendsDm* dm() const { return _dm; }
    // Opens the hub when closed, empties the kept referral answer, shows "ref", asks again.
    void open_ref();
    // The referral channel and the invitation links the page passes on (this build's own
    // when none are given).
    void set_referral(friends::ReferralService* referral,
                      std::shared_ptr<const InviteLink> links = {});
    friends::ReferralService* referral() const;
    const InviteLink& invite_link() const;
    void open_invite(const QJsonObject& peer);
    void open_invite_picker(const QString& game);
    // The invitations' channel, for the picker's sends and their answers.
    void set_invites(friends::InviteService* invites);
    // Sends the invitation of `invite_peer`; nothing while one is being sent.
    void send_invite(const QString& mode, const QString& game = QStringLiteral("chess"),
                     const QString& table = QStringLiteral("bots"));
    // The picker's CONVIDAR beside a friend: the rhythms for chess, else the table screen.
    void pick_invite_friend(const QJsonObject& peer);
    bool invite_sending() const { return _invite_sending; }
    void search(const QString& query);
    Q_INVOKABLE bool is_open() const;
    void hide_ui();
    void close();
    bool esc_open() const { return is_open(); }
    void esc_close() { back(); }
    int total_unread() const;
    void notice_text(const QString& text, const QColor& colour = QColor(FriendsStyle::ERROR));
    QString notice() const;
    void show_toast(const QString& text);
    void show_request_card(const QJsonObject& who);

    // One frame of `delta` seconds: the toast, the request card, the refresh, the layout.
    void tick(double delta);

    // --- for the screens ---
    QString screen() const { return _screen; }
    void show(const QString& which);
    // Goes back one step (the table above).
    void back();
    // Asks before removing, blocking or reporting; the answer returns to `back_to`.
    void ask(const QString& action, const QString& uid, const QString& title, const QString& text,
             const QString& back_to = QStringLiteral("profile"));
    bool act(const QString& action, const QString& uid);
    void request_list();
    friends::FriendsService* friends() const;
    account::AccountService* account() const;
    FriendsPictures* pictures() const { return _pictures; }
    const FriendsStyle& style() const { return _style; }
    struct Question {
        QString action, user_id, title, text, back_to;
    };
    const Question& question() const { return _question; }
    QString picker_game() const { return _picker_game; }
    QJsonObject dm_peer() const;
    QJsonObject invite_peer() const { return _invite_peer; }
    void set_search_field(QLineEdit* field);
    FriendsLayout::Kind layout_kind() const { return _kind; }
    bool wide_now() const { return _style.wide; }
    platform::CanvasLayer* layer() const { return _layer; }
    FriendsShell* shell() const { return _shell; }
    const Around& around() const { return _around; }
    QWidget* panel() const;
    FriendsToast* toast() const { return _toast; }
    FriendsRequestCard* request_card() const { return _card; }
    double fade() const;

signals:
    void unread_changed(int total);
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // The home hub's peer photo arrived.
    void _peer_ready(const QString& uid);

private:
    void _build_on(QWidget* host);
    void _connect();
    void _clear_body();
    void _build_body(FriendsRows& rows);
    void _header(FriendsRows& rows);
    void _layout();
    void _place_cards();
    void _on_presence(const QStringList& uids);
    void _on_ok(const QString& action);
    void _on_error(const QString& code, const QString& message);
    void _on_look(const QString& uid, const QJsonObject& look);
    void _on_invite_answer(bool sent, const QString& message);
    void _redraw_if(std::initializer_list<const char*> screens);
    void _tick_card(double delta);

    QPointer<friends::FriendsService> _friends;
    QPointer<account::AccountService> _account;
    AvatarFor _avatar_for;
    Around _around;
    FriendsPictures* _pictures = nullptr;

    FriendsShell* _shell = nullptr;
    platform::CanvasLayer* _layer = nullptr;
    QWidget* _body = nullptr;
    QVBoxLayout* _body_layout = nullptr;
    QLabel* _notice = nullptr;
    QPointer<QLineEdit> _search_field;
    FriendsToast* _toast = nullptr;
    FriendsRequestCard* _card = nullptr;

    FriendsStyle _style;
    FriendsLayout::Kind _kind = FriendsLayout::Kind::Wide;
    QString _screen;
    int _builds = 0;  // screens built so far
    double _refresh_left = REFRESH_S;
    double _toast_left = 0;

    QString _card_uid;
    double _card_left = 0;
    double _card_age = 0;

    Question _question;
    QString _picker_game;
    QString _invite_return = QStringLiteral("list");
    QJsonObject _invite_peer;
    QPointer<friends::InviteService> _invites;
    bool _invite_sending = false;
    FriendsDm* _dm = nullptr;
    QPointer<friends::ReferralService> _referral;
    mutable std::shared_ptr<const InviteLink> _links;
};

}  // namespace social
