/*
 * Decides whether the player may start one more analysis or training session, and keeps the
 * numbers shown beside that choice. While the account is linked to the server, the server counts:
 * request sends a message and receive turns the answer into granted or denied. Otherwise a small
 * per-kind file in the data folder counts the day's uses and request answers at once. Both ways
 * fill the same used, limit and unlimited fields, from which the text methods read. At most one
 * request is open at a time, and an answer, a timeout, a lost link or an account change closes it.
 */
#include "analysis/analysis_access.h"

#include <QDateTime>

#include "account/account_service.h"
#include "monetization/entitlements.h"
#include "online/session.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"
#include "platform/shown_time.h"

namespace analysis {

namespace quotas = protocol::quotas;

// Any kind other than TRAIN is treated as ANALYSIS. The kind is part of the file name and of the
// message types, so the two counters never mix.
AnalysisAccess::AnalysisAccess(const QString& kind, QObject* parent)
    : QObject(parent), _kind(kind == quotas::TRAIN ? kind : QString(quotas::ANALYSIS))
{
    setObjectName(_kind == quotas::TRAIN ? QStringLiteral("TrainingAccess")
                                         : QStringLiteral("AnalysisAccess"));
    _path = platform::DataDir::file(QStringLiteral("dev_%1_quota.cfg").arg(_kind));
    _now = [] { return QDateTime::currentSecsSinceEpoch(); };
    _timeout.setSingleShot(true);
    _timeout.setInterval(REQUEST_TIMEOUT_MS);
    connect(&_timeout, &QTimer::timeout, this, &AnalysisAccess::_give_up);
}

// Call it once the session exists: it registers the three answer types, then follows the account
// and the entitlements. Either pointer may be null; without an account the local file counts. The
// closing call loads the first state.
void AnalysisAccess::setup(online::Session& session, account::AccountService* account,
                           monetization::Entitlements* entitlements)
{
    _account = account;
    _entitlements = entitlements;
    for (QLatin1StringView answer : {quotas::STATE, quotas::GRANTED, quotas::DENIED}) {
        const auto added = session.add_channel(quotas::type(_kind, answer), this);
        if (!added) qWarning("[análise] %s", added.error().c_str());
    }
    if (account) {
        connect(account, &account::AccountService::changed, this,
                &AnalysisAccess::_on_account_changed);
    }
    if (entitlements) {
        connect(entitlements, &monetization::Entitlements::changed, this, [this] {
            // The server's count follows its own grant: a Club granted or ended meanwhile
            // changes its answer, so it is asked again.
            const bool club = _entitlements && _entitlements->granted_club();
            // _asked_club remembers the grant the last status question was based on, so repeated
            // change signals with the same grant send nothing. A change seen during an open
            // request leaves it untouched, and the next signal compares again.
            if (club != _asked_club && _server_counting() && !_dev_local && !_waiting) {
                _asked_club = club;
                _account->send_server({{protocol::TYPE, quotas::type(_kind, quotas::STATUS)}});
            }
            emit state_changed();
        });
    }
    _on_account_changed();
}

bool AnalysisAccess::_server_counting() const
{
    return _account && _account->has_profile() && _account->server_ready();
}

// The day is taken in UTC, so the local count starts over at the same midnight reset_text names:
// 22:30 at UTC-3 already belongs to the next day.
QString AnalysisAccess::_today() const
{
    return QDateTime::fromSecsSinceEpoch(_now(), Qt::UTC).date().toString(QStringLiteral("yyyy-MM-dd"));
}

// Does nothing without an open request, so callers need not check. The waiting flag is cleared
// before the signals go out, which lets a slot send a new request straight away.
void AnalysisAccess::_give_up()
{
    if (!_waiting) return;
    _waiting = false;
    _timeout.stop();
    emit state_changed();
    emit denied(QStringLiteral("offline"), OFFLINE_MESSAGE);
}

void AnalysisAccess::_on_account_changed()
{
    // A request sent for another account, or over a link that is gone, is never answered.
    const QString user = _account ? _account->user_id() : QString();
    if (_waiting && (!_server_counting() || user != _waiting_user)) _give_up();
    if (_waiting) return;  // the same account, still linked: its answer is on the way
    if (_server_counting()) {
        _asked_club = _entitlements && _entitlements->granted_club();
        // _dev_local is not touched here; it is the STATE answer to this question that hands the
        // counting over to the server.
        _account->send_server({{protocol::TYPE, quotas::type(_kind, quotas::STATUS)}});
    } else {
        _load_local();
    }
}

void AnalysisAccess::link_lost()
{
    _give_up();
}

// The numbers are stored and the request is closed before any signal, so a listener that reads the
// state or asks again sees the new values.
void AnalysisAccess::receive(const QJsonObject& message)
{
    const QString type = protocol::type_of(message);
    if (type == quotas::type(_kind, quotas::STATE)) {
        _take_numbers(message);
        _dev_local = false;
        emit state_changed();
    } else if (type == quotas::type(_kind, quotas::GRANTED)) {
        // An answer that comes after the request was given up only updates the numbers: the
        // player has already been told, and a second verdict would surprise them.
        const bool answers = _waiting;
        _take_numbers(message);
        _waiting = false;
        _timeout.stop();
        emit state_changed();
        if (answers) emit granted(message.value(QStringLiteral("unlimited")).toBool());
    } else if (type == quotas::type(_kind, quotas::DENIED)) {
        const bool answers = _waiting;
        // A refusal without numbers must not reach _take_numbers, whose defaults would set used to
        // 0 and the limit to the daily free amount.
        if (message.contains(QStringLiteral("used"))) _take_numbers(message);
        _waiting = false;
        _timeout.stop();
        emit state_changed();
        if (answers) {
            emit denied(message.value(QStringLiteral("code")).toString(),
                        message.value(QStringLiteral("message")).toString());
        }
    }
}

void AnalysisAccess::_take_numbers(const QJsonObject& m)
{
    _unlimited = m.value(QStringLiteral("unlimited")).toBool(false);
    _used = std::max(0, m.value(QStringLiteral("used")).toInt(0));
    // With unlimited use the limit is stored as 0, so any reader of _limit must ask club_unlimited
    // first. A missing limit becomes FREE_PER_DAY and negative numbers become 0.
    _limit = _unlimited ? 0 : std::max(0, m.value(QStringLiteral("limit")).toInt(FREE_PER_DAY));
    const QJsonValue reset = m.value(QStringLiteral("resets_at"));
    _resets_at = reset.isString() ? reset.toString() : QString();
}

// Starts from a full allowance and takes the stored count only if it was written today. The file
// is left as it is on a new day; the next counted use overwrites it.
void AnalysisAccess::_load_local()
{
    _dev_local = true;
    _used = 0;
    _limit = FREE_PER_DAY;
    _unlimited = false;
    _resets_at.clear();
    const platform::IniSettings file(_path);
    if (file.string_value(QStringLiteral("dev"), QStringLiteral("day")) == _today()) {
        _used = std::max(0, file.int_value(QStringLiteral("dev"), QStringLiteral("used")));
    }
    emit state_changed();
}

void AnalysisAccess::request(const QVariantMap& context)
{
    if (_waiting) return;
    if (_server_counting() && !_dev_local) {
        QJsonObject message{{protocol::TYPE, quotas::type(_kind, quotas::REQUEST)}};
        for (const char* key : {"match_id", "mode"}) {
            const QString k = QString::fromLatin1(key);
            if (context.contains(k)) message.insert(k, context.value(k).toString());
        }
        // Set before sending because _give_up ignores a call without an open request: a failed
        // send would otherwise end without any denied signal.
        _waiting = true;
        _waiting_user = _account->user_id();
        if (!_account->send_server(message)) {
            _give_up();
            return;
        }
        _timeout.start();
        return;
    }
    // Read again on each request, so a session left open past midnight UTC gets its new allowance.
    _load_local();
    // Club use is granted without being counted, so the day's free uses are still there if the
    // Club ends.
    if (club_unlimited()) {
        emit granted(true);
        return;
    }
    // With a limit of 3, a count of 2 passes and is saved as 3; the next request is denied.
    if (_used >= _limit) {
        emit denied(
            QStringLiteral("quota"),
            _kind == quotas::TRAIN
                ? QStringLiteral("Você usou seus %1 treinos grátis de hoje.").arg(_limit)
                : QStringLiteral("Você usou suas %1 análises gratuitas de hoje.").arg(_limit));
        return;
    }
    ++_used;
    platform::IniSettings file(_path);
    // The day is saved with the count because _load_local ignores a count from another day.
    file.set_value(QStringLiteral("dev"), QStringLiteral("day"), _today());
    file.set_value(QStringLiteral("dev"), QStringLiteral("used"), _used);
    emit state_changed();
    emit granted(false);
}

bool AnalysisAccess::club_unlimited() const
{
    // The server's Club grant is unlimited at once, before its count answers again.
    if (_unlimited || (_entitlements && _entitlements->granted_club())) return true;
    // The wider club_active test counts only while the local file does; once the server counts,
    // its own answer or grant decides.
    return _dev_local && _entitlements && _entitlements->club_active();
}

int AnalysisAccess::remaining() const
{
    return club_unlimited() ? UNLIMITED_REMAINING : std::max(0, _limit - _used);
}

QString AnalysisAccess::status_line() const
{
    if (club_unlimited()) return QStringLiteral("CLUB · ILIMITADO");
    const int n = remaining();
    if (_kind == quotas::TRAIN) {
        if (n <= 0) return QStringLiteral("VOCÊ USOU SEUS %1 TREINOS GRÁTIS DE HOJE").arg(_limit);
        return QStringLiteral("%1 %2 GRÁTIS RESTANTE%3 HOJE")
            .arg(n)
            .arg(n == 1 ? QStringLiteral("TREINO") : QStringLiteral("TREINOS"))
            .arg(n == 1 ? QString() : QStringLiteral("S"));
    }
    if (n <= 0) return QStringLiteral("VOCÊ USOU SUAS %1 ANÁLISES GRATUITAS DE HOJE").arg(_limit);
    const QString plural = n == 1 ? QString() : QStringLiteral("S");
    // The adjective endings follow the number: 1 gives "1 ANÁLISE GRATUITA RESTANTE HOJE", 2 gives
    // "2 ANÁLISES GRATUITAS RESTANTES HOJE".
    return QStringLiteral("%1 %2 GRATUITA%3 RESTANTE%4 HOJE")
        .arg(n)
        .arg(n == 1 ? QStringLiteral("ANÁLISE") : QStringLiteral("ANÁLISES"), plural, plural);
}

QString AnalysisAccess::counter_text() const
{
    if (club_unlimited()) return QStringLiteral("ILIMITADO");
    return QStringLiteral("%1 / %2").arg(_used).arg(_limit);
}

QString AnalysisAccess::reset_text() const
{
    const QDateTime reset = QDateTime::fromString(_resets_at, Qt::ISODate);
    // The local count has no reset time, so it gets the general text, as does a time that does not
    // parse or is not after the epoch.
    if (_resets_at.isEmpty() || !reset.isValid() || reset.toSecsSinceEpoch() <= 0) {
        return QStringLiteral("renova à meia-noite (UTC)");
    }
    return QStringLiteral("renova às ") + platform::shown_time(reset).toString(QStringLiteral("HH:mm"));
}

}  // namespace analysis
