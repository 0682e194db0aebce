/*
 * Checks and packs profile requests as JSON messages and passes them to send_server. A true result
 * means the message was handed over, not that the server agreed. Text is cleaned through
 * AccountRules before it is sent, so what was checked is what travels. A refusal is shown through
 * a notice or a failure signal in some operations and is a bare false in others.
 */
#include "account/account_service.h"

#include "account/account_rules.h"
#include "account/account_wire.h"
#include "protocol/looks.h"

// Profile operations sent over the game-server link.
namespace account {

using namespace wire;
namespace acct = protocol::account;

// --- profile operations --------------------------------------------------------------------

void AccountService::create_profile(const QString& nickname, const QString& avatar)
{
    // Cleaning comes before the check because nickname_error expects cleaned text.
    const QString cleaned = AccountRules::clean_nickname(nickname);
    const QString error = AccountRules::nickname_error(cleaned);
    if (!error.isEmpty()) {
        emit notice(error, true);
        return;
    }
    // The name that passed the rule is the name sent.
    QJsonObject msg{
        {TYPE, acct::CREATE_PROFILE},
        {QStringLiteral("nickname"), cleaned},
        {QStringLiteral("avatar_id"), avatar.isEmpty() ? DEFAULT_AVATAR.toString() : avatar}};
    // Terms, referral and creator are added only when present, so the server sees a missing key
    // rather than an empty one. The two invite callbacks may be unset, hence the test before each
    // call.
    if (_terms_accepted) msg.insert(QStringLiteral("terms"), TERMS_VERSION.toString());
    const QString ref = _options.invites.stored_code ? _options.invites.stored_code() : QString();
    if (!ref.isEmpty()) msg.insert(QStringLiteral("ref"), ref);
    const QString creator =
        _options.invites.stored_creator ? _options.invites.stored_creator() : QString();
    if (!creator.isEmpty()) msg.insert(QStringLiteral("creator"), creator);
    if (!send_server(msg)) {
        emit notice(CONNECTING_NOTICE.toString(), true);
        return;
    }
    // Set only after the message was handed over. A failed send leaves both flags alone, so the
    // stored creator code is still there for the next attempt.
    _creating_profile = true;
    if (!creator.isEmpty()) _creator_to_clear = true;
}

bool AccountService::check_nickname(const QString& nickname)
{
    // Cleans the name but does not run nickname_error, so the length and letter rules are not
    // applied on this path.
    return send_server(
        QJsonObject{{TYPE, acct::CHECK_NICKNAME},
                    {QStringLiteral("nickname"), AccountRules::clean_nickname(nickname)}});
}

// Failures arrive as nickname_failed with "nickname_invalid" for a broken rule or "offline" for a
// failed send, along with the false result.
bool AccountService::change_nickname(const QString& nickname)
{
    const QString cleaned = AccountRules::clean_nickname(nickname);
    const QString error = AccountRules::nickname_error(cleaned);
    if (!error.isEmpty()) {
        emit nickname_failed(QStringLiteral("nickname_invalid"), error, QString());
        return false;
    }
    if (!send_server(
            QJsonObject{{TYPE, acct::CHANGE_NICKNAME}, {QStringLiteral("nickname"), cleaned}})) {
        emit nickname_failed(QStringLiteral("offline"), CONNECTING_NOTICE.toString(), QString());
        return false;
    }
    return true;
}

bool AccountService::set_status(const QString& text)
{
    if (!has_profile()) return false;
    const QString cleaned = AccountRules::clean_status(text);
    // Counts code points after cleaning, so an emoji outside the basic plane counts as one and
    // outer spaces do not count. An empty status passes.
    if (cleaned.toUcs4().size() > AccountRules::STATUS_MAX) {
        emit status_failed(QStringLiteral("status_too_long"),
                           QStringLiteral("Status muito longo (máximo %1 caracteres).")
                               .arg(AccountRules::STATUS_MAX));
        return false;
    }
    return send_server(QJsonObject{{TYPE, acct::SET_STATUS}, {QStringLiteral("status"), cleaned}});
}

bool AccountService::upload_avatar(const QByteArray& bytes)
{
    // The limit applies to the raw bytes. Base64 makes the message a third larger: 300 bytes
    // travel as 400 characters.
    if (bytes.isEmpty() || bytes.size() > AVATAR_MAX_BYTES) return false;
    return send_server(
        QJsonObject{{TYPE, acct::AVATAR_UPLOAD},
                    {QStringLiteral("data"), QString::fromLatin1(bytes.toBase64())}});
}

bool AccountService::clear_avatar()
{
    return send_server(protocol::message(acct::AVATAR_CLEAR));
}

bool AccountService::set_cosmetics(const QJsonObject& look)
{
    if (!has_profile()) return false;
    protocol::looks::Change change;
    for (QLatin1StringView key : protocol::looks::SLOTS) {
        // Slots absent from look stay unset in the change, and keys outside SLOTS are ignored.
        // Values that are not strings are converted, so the number 7 becomes "7".
        if (!look.contains(key)) continue;
        const QJsonValue v = look.value(key);
        *change.slot(key) = v.isString() ? v.toString() : v.toVariant().toString();
    }
    return send_server(protocol::looks::write(change));
}

bool AccountService::claim_bot_victory(const QString& bot_id, const QString& human_color,
                                       const QStringList& moves)
{
    return send_server(QJsonObject{
        {TYPE, acct::BOT_VICTORY},
        {QStringLiteral("bot_id"), bot_id},
        {QStringLiteral("human_color"), human_color},
        {QStringLiteral("moves"), QJsonArray::fromStringList(moves)},
    });
}

bool AccountService::delete_account(const QString& confirmation)
{
    // Needs both a session and a profile. The confirmation text goes out as typed, without a check
    // here.
    if (!signed_in() || !has_profile()) return false;
    return send_server(
        QJsonObject{{TYPE, acct::DELETE}, {QStringLiteral("confirm"), confirmation}});
}

}  // namespace account
