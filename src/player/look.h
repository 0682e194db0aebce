#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "player/look_rules.h"

namespace account {
class AccountService;
}
namespace bot {
class BotProgress;
}
namespace monetization {
class Entitlements;
}
namespace platform {
class FrameClock;
}

namespace player {

class LookSync;
class Standing;
class Wallet;

// The player's look, node "PlayerLook": the chosen avatar, badge, title and frame, the rules
// that say which of them the player may wear (avatar unlocks and their hints, what each
// badge, title and frame needs), the look worn in effect, and the Public look other players
// are sent. Its sync with the account (node "CosmeticsSync") is its child.
//
// `changed` follows a local choice; `adopted` follows the server's look taken in its place.
// The home keeps the choices in its preferences file and hands them back with `restore`.
class Look : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PlayerLook";

    struct Choices {
        QString avatar = QStringLiteral("warrior");
        QString badge = QStringLiteral("auto");
        QString title = QStringLiteral("auto");
        QString frame;  // empty: automatic

        friend bool operator==(const Choices&, const Choices&) = default;
    };
    // What the rules read: the memberships, the owned items, the league reached and the ladder
    // wins. Any may be null, which holds nothing. The sync waits on `clock` when there is one.
    struct Sources {
        monetization::Entitlements* entitlements = nullptr;
        const Wallet* wallet = nullptr;
        const Standing* standing = nullptr;
        const bot::BotProgress* bot_progress = nullptr;
        platform::FrameClock* clock = nullptr;
        // Where the sync remembers which users this device synced (cosmetics_sync.cfg).
        QString sync_file;
    };
    // Why an avatar was not put on.
    enum class Pick { Worn, Unknown, Locked, NoArt };

    explicit Look(QObject* parent = nullptr);

    void setup(const Sources& sources);
    // The account the look is synced with; null unbinds. The account's grant of membership
    // reaches the entitlements from here, before the look of the same state message.
    void bind_account(account::AccountService* account);

    const Choices& choices() const { return _choices; }
    QString avatar() const { return _choices.avatar; }
    // The stored choice of "badge", "title" or (any other kind) the frame; "auto" for an
    // automatic frame.
    QString choice(const QString& kind) const;
    // The choices read back from the home's file: no signal, nothing pushed.
    void restore(const Choices& choices) { _choices = choices; }

    // The player's own rights, and the part of them the server granted.
    Holdings holdings() const;
    Holdings granted() const;
    bool founder() const;
    bool club() const;
    bool legend() const;

    bool avatar_unlocked(const QString& id) const;
    QString avatar_lock_hint(const QString& id) const;
    bool allowed(const QString& kind, const QString& id) const;
    // The avatar shown for the own portrait: the chosen one, or the default for a founder or
    // Club avatar the player no longer holds.
    QString shown_avatar() const;
    // The badge, title or frame worn in effect.
    QString current(const QString& kind) const;
    // What other players are sent: only what the server granted travels.
    QJsonObject public_look() const;

    // Puts the avatar on, unless it is unknown, locked (the one worn is always accepted) or
    // without art.
    Pick choose_avatar(const QString& id);
    // Sets a badge, title or frame ("auto" allowed); false for an unlisted or locked one.
    bool set_choice(const QString& kind, const QString& id);
    // The server's look replaces the choices it names (the sync decides when).
    void adopt(const QJsonObject& look);

    LookSync* sync() const { return _sync; }
    monetization::Entitlements* entitlements() const { return _src.entitlements; }

signals:
    void changed();
    void adopted();

private:
    Sources _src;
    Choices _choices;
    LookSync* _sync = nullptr;
    QPointer<account::AccountService> _account;
};

}  // namespace player
