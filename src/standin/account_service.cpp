/*
 * Answers the account and guest messages of a link. answer() finds the handler by message type;
 * the handler checks who the link is signed in as, cleans the input with AccountRules, writes to
 * the store and replies. _auth and _guest_auth fill in the link's identity, and the other handlers
 * read its user_id, so a link has to sign in before it can change a profile. After a change of
 * name or photo, the fresh state is pushed to the account's links and the profile_changed hook is
 * called if one is set.
 */
#include "standin/account_service.h"

#include <QDateTime>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "protocol/account.h"
#include "protocol/link.h"
#include "standin/account_rules.h"
#include "standin/accounts.h"
#include "standin/connection_gate.h"
#include "standin/links.h"
#include "standin/log.h"
#include "standin/look_rules.h"
#include "standin/secrets.h"
#include "standin/standin_config.h"
#include "standin/store.h"

namespace standin {

namespace account = protocol::account;

namespace {

const QString TAKEN = QStringLiteral("Esse nome já está sendo usado.");
const QString NEED_ACCOUNT = QStringLiteral("Entre na sua conta para continuar.");
const QString NEED_PROFILE = QStringLiteral("Crie seu perfil primeiro.");

// The time is written in UTC with a trailing "Z": 0 gives "1970-01-01T00:00:00Z".
QString iso(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

// A missing field and one that is not a string both come back as an empty string, so handlers need
// only one test for "not given".
QString str(const QJsonObject& msg, const char* key)
{
    return msg.value(QLatin1String(key)).toString();
}

// The three photo kinds the client's picker writes.
QString image_type(const QByteArray& data)
{
    // The kind is told from the leading bytes of the data itself, so nothing the client says about
    // the type counts. An empty result means none of the three.
    if (data.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("image/png");
    if (data.startsWith("\xff\xd8\xff")) return QStringLiteral("image/jpeg");
    // RIFF is a container shared with other formats such as WAV, so bytes 8 to 11 must also read
    // "WEBP". The size test keeps shorter data from being taken for one.
    if (data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    return {};
}

// Returns nothing, so a handler can refuse and leave in one statement. next_change_at is filled
// only by the name cooldown.
void refuse(const Call& call, const char* code, const QString& message,
            const QString& next_change_at = {})
{
    call.reply(account::write(account::Error{QString::fromLatin1(code), message, next_change_at}));
}

}  // namespace

// The config, store and accounts are held by reference and must outlive the service.
AccountService::AccountService(const StandinConfig& config, Store& store, Accounts& accounts)
    : _config(config), _store(store), _accounts(accounts)
{
    const StandinLimits& l = config.limits;
    // The period is one hour in milliseconds, the same unit as the now_ms() handed to allow().
    _new_guests.configure(l.guest_new_burst, l.guest_new_per_hour, 3600 * 1000);
}

QList<QLatin1StringView> AccountService::prefixes() const
{
    return {account::PREFIX, account::GUEST_PREFIX};
}

bool AccountService::answer(const Call& call)
{
    using Handler = void (AccountService::*)(const Call&);
    // The table is built once and shared by all calls. A new message type needs its row here, or
    // answer() returns false for it.
    static const QList<std::pair<QLatin1StringView, Handler>> HANDLERS{
        {account::AUTH, &AccountService::_auth},
        {account::GUEST_AUTH, &AccountService::_guest_auth},
        {account::LOGOUT, &AccountService::_logout},
        {account::CREATE_PROFILE, &AccountService::_create_profile},
        {account::CHECK_NICKNAME, &AccountService::_check_nickname},
        {account::CHANGE_NICKNAME, &AccountService::_change_nickname},
        {account::SET_STATUS, &AccountService::_set_status},
        {account::AVATAR_UPLOAD, &AccountService::_avatar_upload},
        {account::AVATAR_CLEAR, &AccountService::_avatar_clear},
        {account::DELETE, &AccountService::_delete},
    };
    for (const auto& [type, handler] : HANDLERS) {
        if (call.type != type) continue;
        (this->*handler)(call);
        return true;
    }
    // No reply is sent for an unknown type; the false tells the caller that this service did not
    // handle it.
    return false;
}

void AccountService::_auth(const Call& call)
{
    Link& link = call.link;
    const QString token = str(call.message, "access_token");
    const qint64 now = _config.now_s();
    // Tokens are looked up by digest, so the raw token is not passed to the store. An empty token
    // skips the lookup and ends as invalid_token.
    const auto found = token.isEmpty() ? std::nullopt
                                       : _store.find_token(QStringLiteral("access"),
                                                           Secrets::token_digest(token), now);
    const auto user = found ? _store.user_by_id(found->user_id) : std::nullopt;
    // Cleared before the outcome is known, so a failed or suspended sign-in does not leave the
    // link on the account it had before.
    link.user_id.clear();
    if (!user)
        return refuse(call, "invalid_token",
                      QStringLiteral("Sessão expirada. Entre na conta de novo."));
    // The suspended text is both flag and message: when it is not empty, the account is suspended
    // and the player is shown that text.
    if (!user->suspended.isEmpty()) {
        call.reply(
            {{protocol::TYPE, account::SUSPENDED}, {QStringLiteral("message"), user->suspended}});
        return;
    }
    // From here the link acts for the account. The session and its expiry come from the token's
    // record, and the guest digest is dropped so that the link does not carry two identities.
    link.user_id = user->id;
    link.authenticated = true;
    link.session_id = found->session_id;
    link.expires_at = found->expires_at;
    link.guest_digest.clear();
    call.reply(account::write(_accounts.state(user->id)));
}

void AccountService::_guest_auth(const Call& call)
{
    Link& link = call.link;
    account::GuestState state;
    state.casual_modes = _accounts.modes.casual;
    state.leagues_preview = _config.leagues_preview;
    // A link already signed in to an account keeps it: the answer only says so, without a nickname
    // or token, and no guest is created.
    if (!link.user_id.isEmpty()) {
        state.account = true;
        call.reply(account::write(state));
        return;
    }
    QString token = str(call.message, "token");
    std::optional<QString> nickname;
    // The size limit is tested before hashing. A token over 200 characters is treated like an
    // unknown one and leads to a new guest.
    if (!token.isEmpty() && token.size() <= 200)
        nickname = _store.guest_nickname(Secrets::token_digest(token));
    if (!nickname) {
        // New guests are bounded per address; a known guest token always gets in.
        if (!_new_guests.allow(link.address, _config.now_ms())) {
            call.reply(protocol::link::write(protocol::link::Error{
                QStringLiteral("rate_limited"),
                QStringLiteral("Muitas tentativas. Aguarde um pouco e tente de novo."),
                {}}));
            return;
        }
        // The raw token goes only into the reply, while the store gets its digest. The client has
        // to send it back to be the same guest next time.
        token = Secrets::random_token();
        // The upper bound is exclusive, so names run from Convidado1000 to Convidado9999. Two
        // guests may draw the same name; the digest is what tells them apart.
        nickname =
            QStringLiteral("Convidado%1").arg(QRandomGenerator::system()->bounded(1000, 10000));
        _store.add_guest(Secrets::token_digest(token), *nickname, _config.now_s());
    }
    // Known and new guests meet here, and both get their token back in the reply.
    link.guest_digest = Secrets::token_digest(token);
    link.authenticated = true;
    state.nickname = *nickname;
    state.token = token;
    call.reply(account::write(state));
}

// Needs no account: a link that is not signed in gets the same answer.
void AccountService::_logout(const Call& call)
{
    call.link.user_id.clear();
    call.link.session_id.clear();
    call.reply(protocol::message(account::LOGGED_OUT));
}

// Success has no reply of its own; the client learns of it from the state pushed at the end.
void AccountService::_create_profile(const Call& call)
{
    const QString& user_id = call.link.user_id;
    const QJsonObject& msg = call.message;
    if (user_id.isEmpty()) return refuse(call, "auth_required", NEED_ACCOUNT);
    if (_store.profile(user_id))
        return refuse(call, "profile_error", QStringLiteral("Seu perfil já existe."));
    const QString name = AccountRules::clean_nickname(str(msg, "nickname"));
    if (const QString problem = AccountRules::nickname_error(name); !problem.isEmpty())
        return refuse(call, "nickname_invalid", problem);
    QString avatar = msg.value(protocol::looks::AVATAR_ID).toString();
    // The default goes through the same ownership check as a chosen avatar.
    if (avatar.isEmpty()) avatar = QStringLiteral("warrior");
    if (const QString problem =
            LookRules::refusal(protocol::looks::AVATAR_ID, avatar, _accounts.owner(user_id));
        !problem.isEmpty())
        return refuse(call, "profile_error", problem);
    // Codes that do not have their form are dropped, not stored.
    static const QRegularExpression REF(QStringLiteral("^[A-HJ-NP-Z2-9]{7}$"));
    static const QRegularExpression CREATOR(QStringLiteral("^[A-Z0-9]{3,20}$"));
    // The code's alphabet leaves out I, O, 0 and 1: "ABC2345" is kept, while "ABC1234" becomes
    // empty because of its 1. A bad code does not stop the profile from being created.
    const QString ref = REF.match(str(msg, "ref")).hasMatch() ? str(msg, "ref") : QString();
    const QString creator =
        CREATOR.match(str(msg, "creator")).hasMatch() ? str(msg, "creator") : QString();

    Store::Profile p;
    p.user_id = user_id;
    p.nickname = name;
    p.avatar_id = avatar;
    // The name was not looked up beforehand; whether it is free is decided by this write. An
    // earlier _check_nickname answer reserves nothing, so Taken can still come back here.
    const Store::Write written =
        _store.create_profile(p, AccountRules::nickname_key(name), str(msg, "terms").left(200), ref,
                              creator, _config.now_s());
    if (written == Store::Write::Taken) return refuse(call, "nickname_taken", TAKEN);
    if (written != Store::Write::Ok)
        return refuse(call, "profile_error", QStringLiteral("Não foi possível criar o perfil."));
    // The hook runs before the push, so what it changes for this account can already show in the
    // state sent.
    if (profile_created) profile_created(user_id, ref);
    _accounts.push_state(user_id);
}

// Works without an account too. The reply carries the cleaned name, which may differ from what was
// typed, and "available" is true exactly when "error" is empty.
void AccountService::_check_nickname(const Call& call)
{
    const QString name = AccountRules::clean_nickname(str(call.message, "nickname"));
    QString problem = AccountRules::nickname_error(name);
    if (problem.isEmpty() &&
        _store.nickname_taken(AccountRules::nickname_key(name), call.link.user_id))
        problem = TAKEN;
    call.reply({{protocol::TYPE, account::NICKNAME_CHECK},
                {QStringLiteral("nickname"), name},
                {QStringLiteral("available"), problem.isEmpty()},
                {QStringLiteral("error"), problem}});
}

void AccountService::_change_nickname(const Call& call)
{
    const QString& user_id = call.link.user_id;
    if (user_id.isEmpty()) return refuse(call, "auth_required", NEED_ACCOUNT);
    const auto profile = _store.profile(user_id);
    if (!profile) return refuse(call, "profile_error", NEED_PROFILE);
    const QString name = AccountRules::clean_nickname(str(call.message, "nickname"));
    if (const QString problem = AccountRules::nickname_error(name); !problem.isEmpty())
        return refuse(call, "nickname_invalid", problem);
    // The comparison is exact, so going from "ana" to "Ana" is not "unchanged" and continues to
    // the cooldown, although both share one nickname_key.
    if (name == profile->nickname)
        return refuse(call, "nickname_unchanged", QStringLiteral("Esse já é o seu nome atual."));
    const qint64 now = _config.now_s();
    const qint64 lock = Accounts::NICKNAME_LOCK_S;
    // A changed_at of 0 means the name was never changed, so the first change is not held back.
    // With the lock of 30 days (2,592,000 s), a change at 1,000,000 is refused up to 3,591,999 and
    // allowed from 3,592,000.
    if (profile->nickname_changed_at > 0 && now < profile->nickname_changed_at + lock) {
        const qint64 next = profile->nickname_changed_at + lock;
        return refuse(call, "nickname_cooldown",
                      QStringLiteral("Você só pode trocar o nome de novo em %1.")
                          .arg(QDateTime::fromSecsSinceEpoch(next, Qt::UTC)
                                   .toString(QStringLiteral("dd/MM/yyyy"))),
                      iso(next));
    }
    const Store::Write written =
        _store.change_nickname(user_id, name, AccountRules::nickname_key(name), now);
    if (written == Store::Write::Taken) return refuse(call, "nickname_taken", TAKEN);
    if (written != Store::Write::Ok)
        return refuse(call, "nickname_error", QStringLiteral("Não foi possível trocar o nome."));
    // The lock is counted from the same "now" that was handed to the store, so this date agrees
    // with the one Accounts::state works out later.
    call.reply({{protocol::TYPE, account::NICKNAME_CHANGED},
                {QStringLiteral("nickname"), name},
                {QStringLiteral("next_change_at"), iso(now + lock)}});
    _accounts.push_state(user_id);
    if (profile_changed) profile_changed(user_id);
}

void AccountService::_set_status(const Call& call)
{
    // Status failures have their own message type, so refuse() does not fit here.
    const auto fail = [&](const char* code, const QString& message) {
        call.reply({{protocol::TYPE, account::STATUS_ERROR},
                    {QStringLiteral("code"), QString::fromLatin1(code)},
                    {QStringLiteral("message"), message}});
    };
    const QString& user_id = call.link.user_id;
    if (user_id.isEmpty() || !_store.profile(user_id))
        return fail("profile_required", NEED_PROFILE);
    const QString status = AccountRules::clean_status(str(call.message, "status"));
    // Counted after cleaning, in code points: "a", 45 blanks and "b" shrink to 3 characters and
    // pass. A longer line is refused, not cut.
    if (status.toUcs4().size() > AccountRules::STATUS_MAX)
        return fail("status_too_long",
                    QStringLiteral("Status muito longo (máximo 40 caracteres)."));
    if (!_store.set_status(user_id, status))
        return fail("storage_error", QStringLiteral("Não foi possível salvar o status."));
    call.reply({{protocol::TYPE, account::STATUS_SAVED}, {QStringLiteral("status"), status}});
}

void AccountService::_avatar_upload(const Call& call)
{
    const QString& user_id = call.link.user_id;
    if (user_id.isEmpty()) return refuse(call, "auth_required", NEED_ACCOUNT);
    if (!_store.profile(user_id)) return refuse(call, "profile_error", NEED_PROFILE);
    // Decoding is strict: one character outside the Base64 alphabet refuses the whole upload
    // instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(str(call.message, "data").toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return refuse(call, "avatar_invalid", QStringLiteral("Imagem inválida."));
    // The limit is on the decoded bytes, and exactly 409,600 still passes. That is 546,136
    // characters of padded Base64 in the message.
    if (decoded.decoded.size() > AVATAR_MAX_BYTES)
        return refuse(call, "avatar_too_large", QStringLiteral("A imagem passa de 400 KB."));
    const QString type = image_type(decoded.decoded);
    if (type.isEmpty())
        return refuse(call, "avatar_invalid", QStringLiteral("Use uma imagem PNG, JPG ou WebP."));
    if (!_store.set_avatar(user_id, decoded.decoded, type))
        return refuse(call, "storage_error", QStringLiteral("Não foi possível salvar a foto."));
    // The profile is read again after the write, so the URL is built from the photo just stored.
    call.reply({{protocol::TYPE, account::AVATAR_SAVED},
                {QStringLiteral("avatar_url"), _accounts.avatar_url(*_store.profile(user_id))}});
    _accounts.push_state(user_id);
    if (profile_changed) profile_changed(user_id);
}

void AccountService::_avatar_clear(const Call& call)
{
    const QString& user_id = call.link.user_id;
    if (user_id.isEmpty()) return refuse(call, "auth_required", NEED_ACCOUNT);
    // A false from the store is answered as a missing profile, which is why there is no separate
    // profile check before it.
    if (!_store.clear_avatar(user_id)) return refuse(call, "profile_error", NEED_PROFILE);
    call.reply(
        {{protocol::TYPE, account::AVATAR_SAVED}, {QStringLiteral("avatar_url"), QString()}});
    _accounts.push_state(user_id);
    if (profile_changed) profile_changed(user_id);
}

void AccountService::_delete(const Call& call)
{
    const auto fail = [&](const QString& message) {
        call.reply({{protocol::TYPE, account::DELETE_ERROR}, {QStringLiteral("message"), message}});
    };
    if (call.link.user_id.isEmpty()) return fail(NEED_ACCOUNT);
    const auto profile = _store.profile(call.link.user_id);
    if (!profile) return fail(NEED_PROFILE);
    // The confirmation is cleaned like a name and compared without case, so " ana " confirms the
    // deletion of "Ana".
    const QString typed = AccountRules::clean_nickname(str(call.message, "confirm"));
    if (typed.compare(profile->nickname, Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("O nome digitado não confere com o seu nome público."));
    // This must be a copy: the loop below clears user_id on the links, and a reference into
    // call.link would turn empty halfway and stop matching the account's other links.
    const QString user_id = call.link.user_id;
    // The store goes first. If it fails, nothing else is touched; once it succeeds, a failure in
    // forget is only logged and the player is still told the account is gone.
    if (!_store.delete_user(user_id))
        return fail(QStringLiteral("Não foi possível excluir a conta."));
    // The account's progress and analyses go with it.
    if (forget && !forget(user_id))
        qCWarning(standin_log) << "account deleted, but some of its data could not be removed";
    qCInfo(standin_log) << "account deleted";
    const QJsonObject done{{protocol::TYPE, account::DELETED},
                           {QStringLiteral("message"), QStringLiteral("Conta excluída.")}};
    // Each link signed in to the account is signed out and told, so other open devices do not go
    // on acting for a deleted user. This loop also stands in for a call.reply.
    for (auto it = call.links.all().begin(); it != call.links.all().end(); ++it) {
        if (it->user_id != user_id) continue;
        it->user_id.clear();
        call.links.send(it.key(), done);
    }
}

}  // namespace standin
