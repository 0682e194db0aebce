#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QVariantMap>
#include <functional>

#include "bot/local_clock.h"

namespace account {
class AccountService;
}

namespace bot {

class Controller;

// Shows a game against the computer to the match HUD the way an online match is shown: the
// seats, the clock, the status and a resign action, read from the bot controller. The person's
// seat carries the best ranked standing of the account; the bot's seat the ladder entry (or a
// plain "BOT" for a free difficulty).
class BotView : public QObject {
    Q_OBJECT

public:
    inline static constexpr QStringView MODE_NAME = u"Contra o computador";

    explicit BotView(QObject* parent = nullptr);

    // `resign_bot` is the stage's resignation of a bot match (may be empty); `account` may be
    // null (no account: league 0, 0 points).
    void setup(Controller& controller, std::function<void()> resign_bot,
               account::AccountService* account = nullptr);

    char human_color() const;
    QString status() const;
    const LocalClock& clock() const;
    QString mode_name() const { return MODE_NAME.toString(); }
    bool in_match() const;
    void resign();

    // The seat of that colour: {"league", "pl"} for the person; {"nickname", "league", "pl",
    // "connected", "sub", "avatar_id"} for the bot.
    QVariantMap player(char color) const;

private:
    QVariantMap _person() const;
    QVariantMap _bot() const;

    QPointer<Controller> _controller;
    QPointer<account::AccountService> _account;
    std::function<void()> _resign_bot;
    LocalClock _idle_clock;
};

}  // namespace bot
