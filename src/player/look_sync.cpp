#include "player/look_sync.h"

#include <QTimer>
#include <algorithm>

#include "account/account_service.h"
#include "monetization/entitlements.h"
#include "platform/frame_clock.h"
#include "platform/ini_settings.h"
#include "player/avatar_catalog.h"
#include "player/look.h"

namespace player {

namespace {

const char* const KEYS[] = {"avatar_id", "badge", "title", "frame"};

// A look nobody chose yet: the account was made and never dressed.
bool untouched(const QJsonObject& look)
{
    const auto v = [&](const char* k) { return look.value(QLatin1String(k)).toString(); };
    const auto plain = [](const QString& s) { return s.isEmpty() || s == QLatin1String("auto"); };
    return (v("avatar_id").isEmpty() || v("avatar_id") == AvatarCatalog::DEFAULT_ID) &&
           plain(v("badge")) && plain(v("title")) &&
           (plain(v("frame")) || v("frame") == QLatin1String("liga"));
}

}  // namespace

LookSync::LookSync(Look* look, const QString& sync_file, platform::FrameClock* clock)
    : QObject(look), _look(look), _file(sync_file)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    if (clock) {
        connect(clock, &platform::FrameClock::ticked, this, &LookSync::advance);
    } else {
        _timer = new QTimer(this);
        _timer->setSingleShot(true);
        connect(_timer, &QTimer::timeout, this, [this] {
            _left = -1;
            push();
        });
    }
    connect(look, &Look::changed, this, [this] {
        if (_account && _account->has_profile()) schedule();
    });
    if (monetization::Entitlements* e = look->entitlements())
        connect(e, &monetization::Entitlements::changed, this, [this] {
            if (differs()) schedule();
        });
}

void LookSync::bind(account::AccountService* account)
{
    if (_account == account) return;
    if (_account) disconnect(_account, nullptr, this, nullptr);
    _account = account;
    if (!account) return;
    connect(account, &account::AccountService::cosmetics_state, this, &LookSync::on_server_look);
    connect(account, &account::AccountService::cosmetics_failed, this,
            [this](const QString& code, const QString&, const QString& field) {
                on_refused(code, field);
            });
    connect(account, &account::AccountService::cosmetics_saved, this, &LookSync::on_saved);
}

void LookSync::schedule(double wait_s)
{
    _left = wait_s;
    if (_timer) _timer->start(int(wait_s * 1000));
}

void LookSync::advance(double delta)
{
    if (_timer || _left < 0) return;
    _left -= delta;
    if (_left <= 1e-9) {
        _left = -1;
        push();
    }
}

QString LookSync::_user() const
{
    return _account ? _account->user_id() : QString();
}

QJsonObject LookSync::last_pushed() const
{
    return _last_pushed.value(_user());
}

bool LookSync::synced_before(const QString& user_id) const
{
    return platform::IniSettings(_file).bool_value(QString::fromLatin1(SECTION), user_id, false);
}

bool LookSync::_local_pending() const
{
    return waiting() || !_in_flight.isEmpty();
}

bool LookSync::differs() const
{
    if (!_account || !_account->has_profile() || _server_look.isEmpty()) return false;
    const QJsonObject mine = _look->public_look();
    for (const char* k : KEYS) {
        if (_skip_avatar && qstrcmp(k, "avatar_id") == 0) continue;
        const QLatin1String key(k);
        if (mine.value(key).toString() != _server_look.value(key).toString()) return true;
    }
    return false;
}

void LookSync::push()
{
    if (!_account || !_account->has_profile()) return;
    if (!_server_look.isEmpty() && !differs()) return;
    QJsonObject look = _look->public_look();
    if (_skip_avatar) look.remove(QStringLiteral("avatar_id"));
    // One look on its way at a time; the same look twice in a row is not sent.
    if (!_in_flight.isEmpty() && look == _in_flight) return;
    if (!_account->set_cosmetics(look)) return;  // nothing is remembered of a failed send
    _in_flight = look;
    _in_flight_user = _user();
}

void LookSync::on_saved()
{
    if (_in_flight.isEmpty()) return;
    // The server now holds what was sent, so a later return to the earlier look differs.
    _last_pushed.insert(_in_flight_user, _in_flight);
    if (_in_flight_user == _user())
        for (auto it = _in_flight.constBegin(); it != _in_flight.constEnd(); ++it)
            _server_look.insert(it.key(), it.value());
    _in_flight = {};
    _backoff_s = 0;
    // A change made while the look was on its way goes out now.
    if (differs()) schedule();
}

void LookSync::on_refused(const QString& code, const QString& field)
{
    _last_pushed.remove(_in_flight_user.isEmpty() ? _user() : _in_flight_user);
    _in_flight = {};
    if (code == QLatin1String("rate_limited")) {
        _backoff_s = _backoff_s <= 0 ? WAIT_S * 2 : std::min(MAX_BACKOFF_S, _backoff_s * 2);
        schedule(_backoff_s);
        return;
    }
    if (field == QLatin1String("avatar_id") && !_skip_avatar) {
        _skip_avatar = true;
        schedule();
    }
}

void LookSync::on_server_look(const QJsonObject& look)
{
    if (!_account) return;
    _server_look = look;
    const QString uid = _user();
    if (uid.isEmpty()) return;
    if (_seen.contains(uid)) {
        // A look changed elsewhere; a local change on its way wins and goes out as planned.
        if (!_local_pending() && differs()) _look->adopt(look);
        return;
    }
    _seen.insert(uid);
    platform::IniSettings file(_file);
    const bool known = file.bool_value(QString::fromLatin1(SECTION), uid, false);
    if (!known) file.set_value(QString::fromLatin1(SECTION), uid, true);
    // A device new to this account takes the account's look, unless nobody ever chose one:
    // then the device's own choices are the account's first look.
    if (!known && untouched(look)) {
        schedule();
        return;
    }
    _look->adopt(look);
}

}  // namespace player
