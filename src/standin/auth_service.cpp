#include "standin/auth_service.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "standin/account_rules.h"
#include "standin/log.h"
#include "standin/private_files.h"
#include "standin/secrets.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace standin {

namespace {

using Status = QHttpServerResponder::StatusCode;

// The status appears twice, as the HTTP status and as the number in the body, so a client that
// reads only the JSON still learns it. `code` must be plain Latin-1 text, and `message` is shown
// as it is given.
QHttpServerResponse error(Status status, const char* code, const QString& message)
{
    QJsonObject body{{QStringLiteral("code"), int(status)},
                     {QStringLiteral("error_code"), QString::fromLatin1(code)},
                     {QStringLiteral("msg"), message}};
    return QHttpServerResponse(body, status);
}

// The refresh grant's refusal carries the OAuth form too, so either reading finds it.
QHttpServerResponse invalid_grant(const QString& message)
{
    QJsonObject body{{QStringLiteral("code"), 400},
                     {QStringLiteral("error"), QStringLiteral("invalid_grant")},
                     {QStringLiteral("error_code"), QStringLiteral("refresh_token_not_found")},
                     {QStringLiteral("error_description"), message},
                     {QStringLiteral("msg"), message}};
    return QHttpServerResponse(body, Status::BadRequest);
}

// The brute-force and busy refusal: the client's error table reads "rate limit".
QHttpServerResponse rate_limited(qint64 retry_after_s)
{
    QJsonObject body{
        {QStringLiteral("code"), 429},
        {QStringLiteral("error_code"), QStringLiteral("over_request_rate_limit")},
        {QStringLiteral("msg"), QStringLiteral("Request rate limit reached, try again later")},
        {QStringLiteral("retry_after"), retry_after_s}};
    QHttpServerResponse r(body, Status::TooManyRequests);
    // The same wait goes into the header and the body, in whole seconds, so generic HTTP clients
    // and readers of the JSON agree.
    r.setHeader(QByteArrayLiteral("Retry-After"), QByteArray::number(retry_after_s));
    return r;
}

// A body that is not JSON, or is JSON but not an object (a list, for instance), becomes an empty
// object. Handlers then read missing fields as empty strings and refuse them through their
// ordinary field checks, so no separate parse error exists.
QJsonObject json_body(const QHttpServerRequest& request)
{
    const QJsonDocument doc = QJsonDocument::fromJson(request.body());
    return doc.isObject() ? doc.object() : QJsonObject{};
}

// Only the title is escaped here. `inner` goes in as markup, so a caller that puts request data
// into it must escape that data first, as the forms do with their hidden token and request id.
// Both values go into one arg() call, which fills the places in a single pass, so a "%2" inside
// the title is not replaced by `inner`.
QHttpServerResponse page(const QString& title, const QString& inner, Status status = Status::Ok)
{
    const QString html = QStringLiteral(
                             "<!doctype html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
                             "<title>%1</title></head><body style=\"font-family:sans-serif;"
                             "max-width:28em;margin:3em auto\"><h1>%1</h1>%2</body></html>")
                             .arg(title.toHtmlEscaped(), inner);
    return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), html.toUtf8(),
                               status);
}

QHttpServerResponse redirect(const QString& location)
{
    // 303 makes the browser follow with a GET even after a form post, so the consent form is not
    // posted again to the return address. The Location may carry tokens or a code, hence no-store
    // below.
    QHttpServerResponse r(QByteArrayLiteral("text/plain"), QByteArray(), Status::SeeOther);
    r.setHeader(QByteArrayLiteral("Location"), location.toUtf8());
    r.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    return r;
}

// A fragment or query of key=value pairs, each value percent-encoded.
QString pairs(const QList<std::pair<QString, QString>>& items)
{
    // Values are encoded down to unreserved characters, so "a b&c" becomes "a%20b%26c" and cannot
    // split a pair. Keys are written as they are and must therefore be plain names.
    QStringList out;
    for (const auto& [k, v] : items)
        out << k + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(v));
    return out.join(u'&');
}

// Appends to an address that may already have a query: "/cb" gives "/cb?code=x" and "/cb?a=1"
// gives "/cb?a=1&code=x". `query` must already be encoded, as pairs() leaves it.
QString with_query(const QString& address, const QString& query)
{
    return address + (address.contains(u'?') ? u'&' : u'?') + query;
}

// Same scheme, host and port as the site, and a path at or below the site's path (whole
// segments: "/jogo" covers "/jogo/x", never "/jogo.evil").
bool under_site(const QUrl& url, const QUrl& site)
{
    if (!site.isValid() || site.host().isEmpty() || !url.isValid()) return false;
    if (url.scheme() != site.scheme() || url.host() != site.host()) return false;
    // An address without a port counts as using its scheme's default, so an https address with
    // ":443" and one without a port match. The schemes are already known to be equal here, so one
    // default serves both sides.
    const int default_port = site.scheme() == QLatin1String("https") ? 443 : 80;
    if (url.port(default_port) != site.port(default_port)) return false;
    // Dot segments are resolved before comparing. With the base "/jogo", the path "/jogo/../x"
    // turns into "/x" and is refused, where a plain prefix test on the raw text would accept it.
    const QString path = url.adjusted(QUrl::NormalizePathSegments).path();
    const QString base = site.adjusted(QUrl::NormalizePathSegments).path();
    if (base.isEmpty() || base == QLatin1String("/")) return true;
    // A base written with its closing slash also covers the folder itself: "/jogo/" accepts
    // "/jogo/x" and "/jogo", but not "/jogo2".
    if (base.endsWith(u'/')) return path.startsWith(base) || path == base.chopped(1);
    return path == base || path.startsWith(base + u'/');
}

// Compares exact names only; other spellings of a loopback address are not recognised.
// _return_address uses it to accept a program listening on the user's own machine, whatever its
// port or path.
bool loopback_host(const QString& host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") ||
           host == QLatin1String("::1");
}

// The public view of an account, used by the session replies and the user endpoints. It is built
// field by field, so a new field in Store::User, such as the password hash today, stays out of the
// replies until it is added here.
QJsonObject user_json(const Store::User& user)
{
    // Written in UTC: a `created_at` of 0 comes out as 1970-01-01T00:00:00Z, whatever time zone
    // the machine is set to.
    const QString created =
        QDateTime::fromSecsSinceEpoch(user.created_at, Qt::UTC).toString(Qt::ISODate);
    return {{QStringLiteral("id"), user.id},
            {QStringLiteral("aud"), QStringLiteral("authenticated")},
            {QStringLiteral("role"), QStringLiteral("authenticated")},
            {QStringLiteral("email"), user.email},
            {QStringLiteral("app_metadata"),
             QJsonObject{{QStringLiteral("provider"), user.provider},
                         {QStringLiteral("providers"), QJsonArray{user.provider}}}},
            {QStringLiteral("user_metadata"), QJsonObject{}},
            {QStringLiteral("created_at"), created}};
}

// Hash workers yield to the event loop when the machine is busy, so that a burst of sign-ins
// never slows the links down. Once per worker thread.
void lower_priority()
{
#ifdef Q_OS_LINUX
    // On Linux the nice value belongs to a thread, so passing the kernel's thread id slows this
    // worker and leaves the event loop alone. The thread_local initialiser makes the call on a
    // worker's first job only. A failure is ignored, since the hash works at normal priority too.
    thread_local const bool lowered =
        ::setpriority(PRIO_PROCESS, pid_t(::syscall(SYS_gettid)), 10) == 0;
    Q_UNUSED(lowered);
#endif
}

}  // namespace

AuthService::AuthService(QObject* parent) : QObject(parent)
{
}

AuthService::~AuthService()
{
    // Hashes still running finish here; their answers are never delivered.
    _pool.clear();
    // The running jobs use `this`, so the members must outlive them. clear() first drops the jobs
    // that have not started, which keeps the wait down to the hashes already under way.
    _pool.waitForDone();
}

void AuthService::Later::answer(const QHttpServerResponse& response)
{
    // The client may have hung up while its password was being hashed; the answer is then dropped.
    if (socket) response.write(std::move(responder));
}

// Turns a responder into something that worker callbacks can share and answer later. After this
// call the handler's own responder is moved from, so nothing may be written through it any more,
// not even an early refusal.
AuthService::LaterPtr AuthService::_later(QHttpServerResponder&& responder)
{
    // Taken before the responder is moved into the Later, because afterwards the local one can no
    // longer be asked for it.
    QTcpSocket* socket = responder.socket();
    if (_gate && socket) _gate->hold(socket);
    return std::make_shared<Later>(Later{std::move(responder), socket});
}

// The answer when _off_loop takes no more work. It has the same shape as the guard's refusal, with
// a wait of one second, as a place may free up after a single hash.
QHttpServerResponse AuthService::_busy()
{
    return rate_limited(1);
}

// Runs `work` on a worker and then `done` back on this object's thread. Returns false, having run
// neither, when running and waiting jobs together reach the worker count plus password_queue: with
// 2 workers and a queue of 8, the eleventh job is turned away. The caller must then answer the
// request itself. A negative queue setting counts as 0.
bool AuthService::_off_loop(std::function<void()> work, std::function<void()> done)
{
    // Password hashing takes a tenth of a second on purpose: it must never hold the event loop
    // that every link and request shares.
    if (_jobs >= _pool.maxThreadCount() + std::max(0, _config->limits.password_queue)) return false;
    // Counted before the pool gets the job and given back in the queued call below. Both happen on
    // the object's thread, so the counter needs no lock.
    ++_jobs;
    _pool.start([this, work = std::move(work), done = std::move(done)] {
        lower_priority();
        if (_before_hash) _before_hash();
        work();
        // The queued call brings the result back to the event loop. `done` may therefore use the
        // store, the guard and the signals, while `work` must keep to the values it captured.
        QMetaObject::invokeMethod(
            this,
            [this, done] {
                --_jobs;
                done();
            },
            Qt::QueuedConnection);
    });
    return true;
}

// Time comes from the config's clock and not from the system directly, so token lifetimes, mail
// marks and consents all follow one clock that can be replaced.
qint64 AuthService::_now() const
{
    return _config->now_s();
}

// Keeps pointers to `config` and `store`, so both must outlive the service. It has to run once
// before start(), which uses the config, the budget and the routes prepared here.
void AuthService::setup(const StandinConfig& config, Store& store, ConnectionBudget* budget)
{
    _config = &config;
    _store = &store;
    _budget = ConnectionBudget::shared_or_own(budget, _own_budget, config.limits.max_connections,
                                              config.limits.max_connections_per_address);
    // Built with the same number of iterations as real passwords, so that checking against it
    // costs as much. _password_grant uses it for addresses that have no password.
    _dummy = Secrets::decoy_hash(config.password_iterations);
    _guard.configure(config.limits);
    // Two workers at most by default: sign-ins are rare, and every busy core is one the event
    // loop may have to wait for.
    _pool.setMaxThreadCount(config.limits.password_workers > 0
                                ? config.limits.password_workers
                                : std::clamp(QThread::idealThreadCount() / 4, 1, 2));
    using M = QHttpServerRequest::Method;
    // Turns a pointer to a member into the plain callable the router wants. The callables keep
    // `this`, so the route table must not be used after the service is gone.
    const auto bind = [this](auto method) {
        return [this, method](const QHttpServerRequest& r) { return (this->*method)(r); };
    };
    // The paths that hash a password answer later, from a worker's result.
    const auto later = [this](auto method) {
        return [this, method](const QHttpServerRequest& r, QHttpServerResponder&& out) {
            (this->*method)(r, std::move(out));
        };
    };
    _http.route(QStringLiteral("/auth/v1/signup"), M::Post, later(&AuthService::_signup));
    _http.route(QStringLiteral("/auth/v1/token"), M::Post, later(&AuthService::_token));
    _http.route(QStringLiteral("/auth/v1/recover"), M::Post, bind(&AuthService::_recover));
    _http.route(QStringLiteral("/auth/v1/verify"), M::Get, bind(&AuthService::_verify));
    _http.route(QStringLiteral("/auth/v1/verify"), M::Post, later(&AuthService::_verify_form));
    _http.route(QStringLiteral("/auth/v1/user"), M::Get, bind(&AuthService::_get_user));
    _http.route(QStringLiteral("/auth/v1/user"), M::Put, later(&AuthService::_put_user));
    _http.route(QStringLiteral("/auth/v1/logout"), M::Post, bind(&AuthService::_logout));
    _http.route(QStringLiteral("/auth/v1/authorize"), M::Get, bind(&AuthService::_authorize));
    _http.route(QStringLiteral("/auth/v1/consent"), M::Post, bind(&AuthService::_consent));
}

chess::Result<int> AuthService::start(int port)
{
    // The gate is a child of this object and is freed with it. It needs the budget that setup()
    // chose.
    _gate = new ConnectionGate(*_budget, _config->limits.request_timeout_ms, _config->now_ms, this);
    const quint16 bound = _gate->open(QHostAddress(_config->listen_address), quint16(port),
                                      _config->limits.listen_backlog);
    if (bound == 0)
        return chess::Result<int>::failure("auth service cannot listen on port " +
                                           std::to_string(port));
    _http.bind(_gate);
    // The port really bound is kept, not the one asked for, because origin() puts it into the
    // links that are mailed out.
    _port = bound;
    return _port;
}

// The base of the mailed links. It depends on the port stored by start(), so it is of use only
// once that has succeeded.
QString AuthService::origin() const
{
    return QStringLiteral("http://%1:%2").arg(client_host(_config->listen_address)).arg(_port);
}

QString AuthService::outbox_path() const
{
    return QDir(_config->data_dir).filePath(QStringLiteral("mail/outbox.jsonl"));
}

// An empty key is refused before the comparison. Otherwise a config without a publishable key
// would let in requests that send no key at all.
bool AuthService::_key_ok(const QHttpServerRequest& request) const
{
    const QByteArray key = request.value(QByteArrayLiteral("apikey"));
    return !key.isEmpty() && key == _config->publishable_key.toUtf8();
}

// Resolves the Authorization header to the account and the session id its token belongs to.
// Nothing comes back for another scheme, an empty token, a token the store does not find as valid
// now, or an account that no longer exists. Callers turn all of these into the same 401.
std::optional<std::pair<Store::User, QString>> AuthService::_bearer(
    const QHttpServerRequest& request)
{
    const QByteArray header = request.value(QByteArrayLiteral("Authorization"));
    if (!header.startsWith("Bearer ")) return std::nullopt;
    // "Bearer " is seven characters long, so "Bearer abc" leaves "abc".
    const QString token = QString::fromUtf8(header.mid(7)).trimmed();
    if (token.isEmpty()) return std::nullopt;
    const auto found =
        _store->find_token(QStringLiteral("access"), Secrets::token_digest(token), _now());
    if (!found) return std::nullopt;
    auto user = _store->user_by_id(found->user_id);
    if (!user) return std::nullopt;
    return std::make_pair(*user, found->session_id);
}

// Issues a fresh access and refresh token. An empty `session_id` opens a new session, while the
// refresh grant passes the old one on. The id thus stays the same through refreshes, and logout or
// a password change can still address the whole session. The tokens themselves appear only in the
// returned object, as the store is given their digests.
QJsonObject AuthService::_new_session(const Store::User& user, const QString& session_id)
{
    const qint64 now = _now();
    const QString session = session_id.isEmpty() ? Secrets::random_hex(16) : session_id;
    const QString access = Secrets::random_token();
    const QString refresh = Secrets::random_token();
    // The token record is account, session, expiry and an extra text. The extra is used only by
    // "pkce_code" records, which keep the challenge there.
    _store->add_token(QStringLiteral("access"), Secrets::token_digest(access),
                      {user.id, session, now + _config->access_lifetime_s, {}});
    _store->add_token(QStringLiteral("refresh"), Secrets::token_digest(refresh),
                      {user.id, session, now + _config->refresh_lifetime_s, {}});
    return {{QStringLiteral("access_token"), access},
            {QStringLiteral("token_type"), QStringLiteral("bearer")},
            {QStringLiteral("expires_in"), _config->access_lifetime_s},
            {QStringLiteral("expires_at"), now + _config->access_lifetime_s},
            {QStringLiteral("refresh_token"), refresh},
            {QStringLiteral("user"), user_json(user)}};
}

// Decides where a browser may be sent with tokens. The requested address is used only if it is
// strict http or https, has no user name or password part, and is on loopback or under the
// configured site. Everything else, an empty request included, falls back to the site address. The
// result is empty only when no site is configured, and callers treat that as having no page to
// return to.
QString AuthService::_return_address(const QString& requested) const
{
    const QUrl url(requested, QUrl::StrictMode);
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!requested.isEmpty() && url.isValid() && web && url.userInfo().isEmpty()) {
        if (loopback_host(url.host())) return requested;
        if (under_site(url, QUrl(_config->site_url, QUrl::StrictMode))) return requested;
    }
    return _config->site_url;
}

// Appends one compact JSON object per line to the outbox file in place of sending a mail. It
// returns false before writing anything if the folder or file cannot be made private or opened.
// The log gets only the kind, because the address is personal and the link works like a password.
bool AuthService::_mail(const QString& email, const QString& kind, const QString& link)
{
    const QString path = outbox_path();
    // The outbox holds live links: only the owner may read it, from its first byte on.
    if (!private_folder(QFileInfo(path).absolutePath()) || !private_file(path)) return false;
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) return false;
    const QJsonObject line{{QStringLiteral("at"), _now()},
                           {QStringLiteral("to"), email},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("link"), link}};
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    qCInfo(standin_log) << "mail written:" << kind;
    return true;
}

// Checks the request on the event loop, cheapest test first, so that a bad address, a weak
// password or a known account costs no hash. _signup_hashed finishes the job once the hash is
// there.
void AuthService::_signup(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    // Captures the responder by reference and moves it out, so it can be used once and only before
    // _later takes the responder below.
    const auto refuse = [&](const QHttpServerResponse& r) { r.write(std::move(responder)); };
    if (!_key_ok(request))
        return refuse(error(Status::Unauthorized, "no_api_key", "Invalid API key"));
    const QJsonObject body = json_body(request);
    const QString email =
        AccountRules::normal_email(body.value(QStringLiteral("email")).toString());
    const QString password = body.value(QStringLiteral("password")).toString();
    if (email.isEmpty())
        return refuse(error(Status::BadRequest, "validation_failed",
                            QStringLiteral("Unable to validate email address: invalid format")));
    if (const QString problem = AccountRules::password_problem(password); !problem.isEmpty())
        return refuse(error(Status::UnprocessableEntity, "weak_password", problem));
    if (_store->user_by_email(email))
        return refuse(error(Status::UnprocessableEntity, "user_already_exists",
                            QStringLiteral("User already registered")));
    // Read now and captured by value, because the request object is not available when the hash
    // comes back.
    const QString redirect =
        request.query().queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded);
    const LaterPtr later = _later(std::move(responder));
    // The worker fills this and the callback reads it. The callback is queued only after the work
    // is done, so the two never touch it at the same time.
    auto hash = std::make_shared<Secrets::PasswordHash>();
    const int iterations = _config->password_iterations;
    const bool queued = _off_loop(
        [hash, password, iterations] { *hash = Secrets::hash_password(password, iterations); },
        [this, later, hash, email, redirect] {
            later->answer(_signup_hashed(email, *hash, redirect));
        });
    if (!queued) later->answer(_busy());
}

// Runs on the event loop after the hash. Without mail confirmation the answer is a full session;
// with it, the answer is only the user object, and a "confirm" token goes out by mail, to be
// redeemed in _verify.
QHttpServerResponse AuthService::_signup_hashed(const QString& email,
                                                const Secrets::PasswordHash& hash,
                                                const QString& redirect)
{
    Store::User user;
    user.id = Secrets::random_uuid();
    user.email = email;
    user.provider = QStringLiteral("email");
    user.password = hash;
    user.confirmed = !_config->confirm_email;
    user.created_at = _now();
    const Store::Write written = _store->create_user(user);
    // The address was free when _signup looked, but another signup may have taken it during the
    // hash. The store's own answer decides, and the reply is the same as for the earlier check.
    if (written == Store::Write::Taken)
        return error(Status::UnprocessableEntity, "user_already_exists",
                     QStringLiteral("User already registered"));
    if (written != Store::Write::Ok)
        return error(Status::InternalServerError, "unexpected_failure",
                     QStringLiteral("Database error saving new user"));
    qCInfo(standin_log) << "signup";
    if (user.confirmed) return QHttpServerResponse(_new_session(user));

    const QString token = Secrets::random_token();
    _store->add_token(QStringLiteral("confirm"), Secrets::token_digest(token),
                      {user.id, {}, _now() + _config->recovery_lifetime_s, {}});
    const QString back = _return_address(redirect);
    _mail(email, QStringLiteral("signup"),
          origin() + QStringLiteral("/auth/v1/verify?") +
              pairs({{QStringLiteral("token"), token},
                     {QStringLiteral("type"), QStringLiteral("signup")},
                     {QStringLiteral("redirect_to"), back}}));
    return QHttpServerResponse(user_json(user));
}

// Chooses the handler by the grant_type in the query, while the credentials come from the JSON
// body. Only the password grant hashes and so needs a Later; the other grants answer at once.
void AuthService::_token(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    if (!_key_ok(request))
        return error(Status::Unauthorized, "no_api_key", "Invalid API key")
            .write(std::move(responder));
    const QString grant = request.query().queryItemValue(QStringLiteral("grant_type"));
    const QJsonObject body = json_body(request);
    if (grant == QLatin1String("password"))
        return _password_grant(body, ConnectionBudget::key(request.remoteAddress()),
                               _later(std::move(responder)));
    if (grant == QLatin1String("refresh_token"))
        return _refresh_grant(body).write(std::move(responder));
    if (grant == QLatin1String("pkce")) return _pkce_grant(body).write(std::move(responder));
    error(Status::BadRequest, "validation_failed", QStringLiteral("unsupported_grant_type"))
        .write(std::move(responder));
}

// Asks the guard first, so a held-off attempt costs no hash. The check then runs against the
// stored hash or the decoy, and _password_checked turns the outcome into an answer.
void AuthService::_password_grant(const QJsonObject& body, const QString& address, LaterPtr later)
{
    const QString email =
        AccountRules::normal_email(body.value(QStringLiteral("email")).toString());
    const QString password = body.value(QStringLiteral("password")).toString();
    const SigninGuard::Verdict verdict = _guard.check(email, address, _now());
    if (verdict.refused) {
        qCInfo(standin_log) << "password grant held off";
        return later->answer(rate_limited(verdict.retry_after_s));
    }
    const auto user = email.isEmpty() ? std::nullopt : _store->user_by_email(email);
    const bool has_password = user && !user->password.key.isEmpty();
    // An unknown address and an account without a password, such as one made through the Google
    // consent, are checked against the decoy. They take as long as a wrong password, so the time
    // of the answer does not tell them apart. Their empty `user_id` makes _password_checked refuse
    // even if the decoy should match.
    const Secrets::PasswordHash stored = has_password ? user->password : _dummy;
    const QString user_id = has_password ? user->id : QString();
    // Everything is captured by value because the check may start from the timer, after this
    // function has returned. The place in the pool is asked for only then, so an attempt that is
    // still waiting does not use up the queue.
    const auto check = [this, later, email, address, password, stored, user_id] {
        auto match = std::make_shared<bool>(false);
        const bool queued = _off_loop(
            [match, password, stored] { *match = Secrets::verify_password(password, stored); },
            [this, later, match, email, address, user_id] {
                later->answer(_password_checked(email, address, user_id, *match));
            });
        if (!queued) later->answer(_busy());
    };
    // Past the first failures every attempt waits a little longer.
    if (verdict.delay_ms > 0)
        QTimer::singleShot(verdict.delay_ms, this, check);
    else
        check();
}

QHttpServerResponse AuthService::_password_checked(const QString& email, const QString& address,
                                                   const QString& user_id, bool match)
{
    // The account is read again, since it may have been changed or removed while the hash was
    // running. The refusal below is the same for a wrong password, an unknown address and a
    // vanished account, and each of them counts as a failure.
    const auto user = match && !user_id.isEmpty() ? _store->user_by_id(user_id) : std::nullopt;
    if (!user) {
        _guard.failed(email, address, _now());
        qCInfo(standin_log) << "password grant refused";
        return error(Status::BadRequest, "invalid_credentials",
                     QStringLiteral("Invalid login credentials"));
    }
    // Reported before the confirmation test: the password was right, so an unconfirmed account
    // does not collect failures.
    _guard.succeeded(email, address);
    if (!user->confirmed)
        return error(Status::BadRequest, "email_not_confirmed",
                     QStringLiteral("Email not confirmed"));
    qCInfo(standin_log) << "password grant";
    return QHttpServerResponse(_new_session(*user));
}

// A refresh token works once: it is taken from the store here, and the answer carries a new pair
// under the same session id. A client must save the new refresh token, as sending the old one
// again ends in invalid_grant.
QHttpServerResponse AuthService::_refresh_grant(const QJsonObject& body)
{
    const QString token = body.value(QStringLiteral("refresh_token")).toString();
    if (token.isEmpty()) return invalid_grant(QStringLiteral("Refresh Token Not Found"));
    const auto found =
        _store->take_token(QStringLiteral("refresh"), Secrets::token_digest(token), _now());
    const auto user = found ? _store->user_by_id(found->user_id) : std::nullopt;
    if (!user)
        return invalid_grant(QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    qCInfo(standin_log) << "refresh grant";
    return QHttpServerResponse(_new_session(*user, found->session_id));
}

// Swaps the code that _consent put into the return address for a session. The code alone is not
// enough: the verifier must produce the challenge that was stored with it when the sign-in began.
QHttpServerResponse AuthService::_pkce_grant(const QJsonObject& body)
{
    const QString code = body.value(QStringLiteral("auth_code")).toString();
    const QString verifier = body.value(QStringLiteral("code_verifier")).toString();
    if (code.isEmpty() || verifier.isEmpty())
        return error(Status::BadRequest, "validation_failed",
                     QStringLiteral(
                         "invalid request: both auth code and code verifier should be non-empty"));
    // The code is spent before the verifier is compared, so a wrong verifier uses it up and a
    // second guess finds nothing.
    const auto found =
        _store->take_token(QStringLiteral("pkce_code"), Secrets::token_digest(code), _now());
    if (!found)
        return error(Status::NotFound, "flow_state_not_found",
                     QStringLiteral("invalid flow state, no valid flow state found"));
    if (Secrets::code_challenge(verifier) != found->extra)
        return error(
            Status::BadRequest, "bad_code_verifier",
            QStringLiteral("code challenge does not match previously saved code verifier"));
    const auto user = _store->user_by_id(found->user_id);
    if (!user) return error(Status::NotFound, "user_not_found", QStringLiteral("User not found"));
    qCInfo(standin_log) << "pkce grant";
    return QHttpServerResponse(_new_session(*user));
}

QHttpServerResponse AuthService::_recover(const QHttpServerRequest& request)
{
    if (!_key_ok(request)) return error(Status::Unauthorized, "no_api_key", "Invalid API key");
    const QString email =
        AccountRules::normal_email(json_body(request).value(QStringLiteral("email")).toString());
    if (email.isEmpty())
        return error(Status::BadRequest, "validation_failed",
                     QStringLiteral("Unable to validate email address: invalid format"));
    // The same limit and the same answer whether or not the address has an account.
    const qint64 now = _now();
    // Marks older than the interval hold nothing back any more.
    for (auto it = _last_mail.begin(); it != _last_mail.end();)
        it = now - *it >= MAIL_INTERVAL_S ? _last_mail.erase(it) : std::next(it);
    // After the sweep only marks younger than the interval remain. With an interval of 60 and a
    // mark at second 100, a request at 159 is refused, while one at 160 finds the mark erased and
    // goes through.
    if (_last_mail.contains(email) && now - _last_mail.value(email) < MAIL_INTERVAL_S)
        return error(Status::TooManyRequests, "over_email_send_rate_limit",
                     QStringLiteral(
                         "For security purposes, you can only request this once every 60 seconds"));
    // Marked before the account is looked up, so an address without an account is held back in the
    // same way as one with an account.
    _last_mail.insert(email, now);
    if (const auto user = _store->user_by_email(email)) {
        const QString token = Secrets::random_token();
        _store->add_token(QStringLiteral("recovery"), Secrets::token_digest(token),
                          {user->id, {}, now + _config->recovery_lifetime_s, {}});
        const QString back = _return_address(
            request.query().queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded));
        _mail(email, QStringLiteral("recovery"),
              origin() + QStringLiteral("/auth/v1/verify?") +
                  pairs({{QStringLiteral("token"), token},
                         {QStringLiteral("type"), QStringLiteral("recovery")},
                         {QStringLiteral("redirect_to"), back}}));
    }
    qCInfo(standin_log) << "recover";
    return QHttpServerResponse(QJsonObject{});
}

// Opened from a mailed link. With a return address, the link is spent and the browser is sent
// there with a new session. Without one, a signup link shows a confirmation page and a recovery
// link shows a form that posts to _verify_form.
QHttpServerResponse AuthService::_verify(const QHttpServerRequest& request)
{
    const QUrlQuery q = request.query();
    const QString token = q.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    const QString type = q.queryItemValue(QStringLiteral("type"));
    const QString back =
        _return_address(q.queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded));
    // A type other than "signup" maps to "recovery" for the moment. The test below turns unknown
    // types away before `kind` is used.
    const QString kind =
        type == QLatin1String("signup") ? QStringLiteral("confirm") : QStringLiteral("recovery");
    if (type != QLatin1String("signup") && type != QLatin1String("recovery"))
        return page(QStringLiteral("Link inválido"), QStringLiteral("<p>Link inválido.</p>"),
                    Status::BadRequest);

    // Looked up but not taken yet, because the recovery form shown at the end must find the same
    // token still valid when it is posted.
    const auto found = _store->find_token(kind, Secrets::token_digest(token), _now());
    const auto user = found ? _store->user_by_id(found->user_id) : std::nullopt;
    if (!user) {
        const QString problem =
            pairs({{QStringLiteral("error"), QStringLiteral("access_denied")},
                   {QStringLiteral("error_code"), QStringLiteral("otp_expired")},
                   {QStringLiteral("error_description"),
                    QStringLiteral("Email link is invalid or has expired")}});
        // The error travels in the fragment, as the session would, so the page at the return
        // address reads success and failure from the same place.
        if (!back.isEmpty()) return redirect(back + u'#' + problem);
        return page(QStringLiteral("Link expirado"),
                    QStringLiteral("<p>Este link é inválido ou expirou.</p>"), Status::BadRequest);
    }
    if (kind == QLatin1String("confirm")) _store->set_confirmed(user->id);
    if (!back.isEmpty()) {
        // The link signs the browser in; the page adopts the session from the fragment.
        _store->take_token(kind, Secrets::token_digest(token), _now());
        const QJsonObject s = _new_session(*user);
        // A browser keeps the part after "#" to itself and does not send it to the server of that
        // page, so the tokens stay out of its request logs.
        return redirect(
            back + u'#' +
            pairs({{QStringLiteral("access_token"),
                    s.value(QStringLiteral("access_token")).toString()},
                   {QStringLiteral("expires_in"), QString::number(_config->access_lifetime_s)},
                   {QStringLiteral("refresh_token"),
                    s.value(QStringLiteral("refresh_token")).toString()},
                   {QStringLiteral("token_type"), QStringLiteral("bearer")},
                   {QStringLiteral("type"), type}}));
    }
    // Only a signup link ends here. Its token is spent now, while a recovery token has to survive
    // until the form comes back.
    if (kind == QLatin1String("confirm")) {
        _store->take_token(kind, Secrets::token_digest(token), _now());
        return page(QStringLiteral("E-mail confirmado"),
                    QStringLiteral("<p>Pronto! Volte ao VELDOR e entre na sua conta.</p>"));
    }
    // No page to return to: the new password is chosen right here.
    return page(QStringLiteral("Nova senha"),
                QStringLiteral("<form method=\"post\" action=\"/auth/v1/verify\">"
                               "<input type=\"hidden\" name=\"token\" value=\"%1\">"
                               "<p><label>Nova senha <input type=\"password\" name=\"password\" "
                               "minlength=\"8\" required></label></p>"
                               "<p><button type=\"submit\">SALVAR</button></p></form>")
                    .arg(token.toHtmlEscaped()));
}

// Receives the form shown by _verify. The password rules and the token are checked first, so
// neither a bad password nor a dead link costs a hash, and a rejected password leaves the link
// usable for another try.
void AuthService::_verify_form(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    // Form posts write a space as "+" and a real plus as "%2B", and QUrlQuery does not turn "+"
    // into a space. Replacing it before the values are decoded keeps both: "a+b%2Bc" is read as "a
    // b+c".
    const QUrlQuery form(QString::fromUtf8(request.body()).replace(u'+', u' '));
    const QString token = form.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    const QString password = form.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded);
    if (const QString problem = AccountRules::password_problem(password); !problem.isEmpty())
        return page(QStringLiteral("Nova senha"),
                    QStringLiteral("<p>A senha precisa ter de 8 caracteres a 72 bytes.</p>"),
                    Status::UnprocessableEntity)
            .write(std::move(responder));
    const auto expired = [] {
        return page(QStringLiteral("Link expirado"),
                    QStringLiteral("<p>Este link é inválido ou expirou.</p>"), Status::BadRequest);
    };
    const QString digest = Secrets::token_digest(token);
    if (!_store->find_token(QStringLiteral("recovery"), digest, _now()))
        return expired().write(std::move(responder));
    const LaterPtr later = _later(std::move(responder));
    auto hash = std::make_shared<Secrets::PasswordHash>();
    const int iterations = _config->password_iterations;
    const bool queued = _off_loop(
        [hash, password, iterations] { *hash = Secrets::hash_password(password, iterations); },
        [this, later, hash, digest, expired] {
            // The link is spent only now, so two posts of one form cannot both use it.
            const auto found = _store->take_token(QStringLiteral("recovery"), digest, _now());
            if (!found || !_store->user_by_id(found->user_id)) return later->answer(expired());
            _store->set_password(found->user_id, *hash);
            // A reset is for a lost or stolen password: every session ends.
            _store->drop_user_tokens(found->user_id);
            emit sessions_ended(found->user_id, {});
            qCInfo(standin_log) << "password reset";
            later->answer(page(
                QStringLiteral("Senha salva"),
                QStringLiteral("<p>Senha salva. Volte ao VELDOR e entre com a nova senha.</p>")));
        });
    // A busy answer leaves the token unspent, so the same form can be sent again.
    if (!queued) later->answer(_busy());
}

QHttpServerResponse AuthService::_get_user(const QHttpServerRequest& request)
{
    if (!_key_ok(request)) return error(Status::Unauthorized, "no_api_key", "Invalid API key");
    const auto found = _bearer(request);
    if (!found)
        return error(Status::Unauthorized, "bad_jwt",
                     QStringLiteral("invalid JWT: token is expired or unknown"));
    return QHttpServerResponse(user_json(found->first));
}

// Changes the password of the account behind the bearer token, the only field read here. A body
// without "password" changes nothing and gets the user back as it is.
void AuthService::_put_user(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    const auto now_answer = [&](const QHttpServerResponse& r) { r.write(std::move(responder)); };
    if (!_key_ok(request))
        return now_answer(error(Status::Unauthorized, "no_api_key", "Invalid API key"));
    const auto found = _bearer(request);
    if (!found)
        return now_answer(error(Status::Unauthorized, "bad_jwt",
                                QStringLiteral("invalid JWT: token is expired or unknown")));
    // Copied together with the session id, because the callback needs both after the request is
    // gone. The session id tells which device keeps its tokens.
    const Store::User user = found->first;
    const QString session = found->second;
    const QJsonObject body = json_body(request);
    if (!body.contains(QStringLiteral("password")))
        return now_answer(QHttpServerResponse(user_json(user)));
    const QString password = body.value(QStringLiteral("password")).toString();
    if (const QString problem = AccountRules::password_problem(password); !problem.isEmpty())
        return now_answer(error(Status::UnprocessableEntity, "weak_password", problem));
    const LaterPtr later = _later(std::move(responder));
    struct Outcome {
        bool same = false;
        Secrets::PasswordHash hash;
    };
    auto out = std::make_shared<Outcome>();
    const Secrets::PasswordHash old = user.password;
    const int iterations = _config->password_iterations;
    const bool queued = _off_loop(
        [out, old, password, iterations] {
            // The comparison and the new hash share one job, so a change takes a single place in
            // the queue although it may cost two hashes. An account that has no password yet skips
            // the comparison and simply gets its first one.
            out->same = !old.key.isEmpty() && Secrets::verify_password(password, old);
            if (!out->same) out->hash = Secrets::hash_password(password, iterations);
        },
        [this, later, out, user, session] {
            if (out->same)
                return later->answer(error(
                    Status::UnprocessableEntity, "same_password",
                    QStringLiteral("New password should be different from the old password.")));
            Store::User changed = user;
            changed.password = out->hash;
            if (!_store->set_password(user.id, changed.password))
                return later->answer(error(Status::InternalServerError, "unexpected_failure",
                                           QStringLiteral("Database error updating user")));
            // Whoever knew the old password is out everywhere but on this device.
            _store->drop_user_tokens(user.id, session);
            emit sessions_ended(user.id, session);
            qCInfo(standin_log) << "password updated";
            later->answer(QHttpServerResponse(user_json(changed)));
        });
    if (!queued) later->answer(_busy());
}

// Ends the session of the bearer token only; other sessions of the account go on. The signal
// carries the session id, so whatever holds something open for that session can let go of it.
QHttpServerResponse AuthService::_logout(const QHttpServerRequest& request)
{
    if (!_key_ok(request)) return error(Status::Unauthorized, "no_api_key", "Invalid API key");
    const auto found = _bearer(request);
    if (!found)
        return error(Status::Unauthorized, "bad_jwt",
                     QStringLiteral("invalid JWT: token is expired or unknown"));
    _store->drop_session(found->second);
    emit session_ended(found->second);
    qCInfo(standin_log) << "logout";
    return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(), Status::NoContent);
}

QHttpServerResponse AuthService::_authorize(const QHttpServerRequest& request)
{
    const QUrlQuery q = request.query();
    if (q.queryItemValue(QStringLiteral("provider")) != QLatin1String("google"))
        return error(Status::BadRequest, "validation_failed",
                     QStringLiteral("Unsupported provider: provider is not enabled"));
    const QString requested = q.queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded);
    // An overlong address is treated as not allowed instead of falling back to the site. This also
    // bounds the text that each open consent keeps in memory.
    const QString back = requested.size() > _config->limits.max_redirect_chars
                             ? QString()
                             : _return_address(requested);
    if (back.isEmpty())
        return page(QStringLiteral("Endereço de retorno inválido"),
                    QStringLiteral("<p>O endereço de retorno não é permitido.</p>"),
                    Status::BadRequest);
    const QString challenge =
        q.queryItemValue(QStringLiteral("code_challenge"), QUrl::FullyDecoded);
    const QString method = q.queryItemValue(QStringLiteral("code_challenge_method")).toLower();
    // With a challenge the method must be given as S256, in either letter case; a missing method
    // is refused too. Without a challenge the method is ignored and _consent later returns tokens
    // directly.
    if (!challenge.isEmpty() && method != QLatin1String("s256"))
        return error(Status::BadRequest, "validation_failed",
                     QStringLiteral("Unsupported code challenge method"));
    // An S256 challenge is 43 characters; the standard allows at most 128.
    if (challenge.size() > 128)
        return error(Status::BadRequest, "validation_failed",
                     QStringLiteral("Code challenge too long"));

    const qint64 now = _now();
    // Expired requests are cleared first, so abandoned forms do not count against the cap. One
    // whose expiry equals the current second is still kept, matching the test in _consent.
    for (auto it = _consents.begin(); it != _consents.end();)
        it = it->expires_at < now ? _consents.erase(it) : std::next(it);
    const int cap = _config->limits.max_consents;
    // A cap of 0 or less means no limit. With a cap of 3, the fourth request is refused while
    // three are open.
    if (cap > 0 && _consents.size() >= cap) {
        qCWarning(standin_log) << "authorize refused: too many open consents";
        QHttpServerResponse busy =
            page(QStringLiteral("Muitos pedidos"),
                 QStringLiteral("<p>Há pedidos de login demais abertos. Tente de novo em alguns "
                                "minutos.</p>"),
                 Status::TooManyRequests);
        // No open request lasts longer than this, so the wait covers even the newest one.
        busy.setHeader(QByteArrayLiteral("Retry-After"), QByteArray::number(CODE_LIFETIME_S));
        return busy;
    }
    const QString id = Secrets::random_token();
    _consents.insert(id, {back, challenge, now + CODE_LIFETIME_S});
    qCInfo(standin_log) << "authorize";
    return page(QStringLiteral("Entrar com o Google"),
                QStringLiteral("<p>Servidor local do VELDOR: escolha a conta Google de teste.</p>"
                               "<form method=\"post\" action=\"/auth/v1/consent\">"
                               "<input type=\"hidden\" name=\"request\" value=\"%1\">"
                               "<p><label>E-mail <input type=\"email\" name=\"email\" required>"
                               "</label></p><p><button name=\"action\" value=\"allow\">CONTINUAR"
                               "</button> <button name=\"action\" value=\"deny\" formnovalidate>"
                               "CANCELAR</button></p></form>")
                    .arg(id.toHtmlEscaped()));
}

QHttpServerResponse AuthService::_consent(const QHttpServerRequest& request)
{
    const QUrlQuery form(QString::fromUtf8(request.body()).replace(u'+', u' '));
    const QString id = form.queryItemValue(QStringLiteral("request"), QUrl::FullyDecoded);
    // take() removes the entry, so a request can be answered once, whatever the answer is. An
    // unknown id gives an empty Consent, and since _authorize stores no empty return address, the
    // test below sends it to the same page as an expired one.
    const Consent consent = _consents.take(id);
    if (consent.redirect.isEmpty() || consent.expires_at < _now())
        return page(QStringLiteral("Pedido expirado"),
                    QStringLiteral("<p>Volte ao VELDOR e tente de novo.</p>"), Status::BadRequest);
    const QString email = AccountRules::normal_email(
        form.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded));
    const bool allow = form.queryItemValue(QStringLiteral("action")) == QLatin1String("allow");
    // Cancelling and an address that does not pass normal_email both return to the caller as
    // access_denied, and only the description differs. The request is used up either way, so the
    // sign-in has to start again.
    if (!allow || email.isEmpty()) {
        const QString problem = pairs(
            {{QStringLiteral("error"), QStringLiteral("access_denied")},
             {QStringLiteral("error_code"), QStringLiteral("access_denied")},
             {QStringLiteral("error_description"),
              allow ? QStringLiteral("Invalid email") : QStringLiteral("User denied access")}});
        // Follows the form that success would take: the query when a code was expected, the
        // fragment when tokens were.
        return redirect(consent.challenge.isEmpty() ? consent.redirect + u'#' + problem
                                                    : with_query(consent.redirect, problem));
    }

    std::optional<Store::User> user = _store->user_by_email(email);
    if (!user) {
        // The account gets no password, so the password grant goes to the decoy for it until one
        // is set through _put_user or a recovery link.
        Store::User fresh;
        fresh.id = Secrets::random_uuid();
        fresh.email = email;
        fresh.provider = QStringLiteral("google");
        fresh.created_at = _now();
        if (_store->create_user(fresh) != Store::Write::Ok)
            return page(QStringLiteral("Erro"), QStringLiteral("<p>Tente de novo.</p>"),
                        Status::InternalServerError);
        user = fresh;
    } else if (!user->confirmed) {
        // Google vouches for the address.
        _store->set_confirmed(user->id);
    }
    qCInfo(standin_log) << "consent given";
    if (!consent.challenge.isEmpty()) {
        const QString code = Secrets::random_token();
        // The challenge is stored as the token's extra text, and _pkce_grant compares it with the
        // verifier. The code stands for no session yet; one is made only when the code is
        // exchanged.
        _store->add_token(QStringLiteral("pkce_code"), Secrets::token_digest(code),
                          {user->id, {}, _now() + CODE_LIFETIME_S, consent.challenge});
        return redirect(with_query(consent.redirect, pairs({{QStringLiteral("code"), code}})));
    }
    // Without a challenge there is no exchange step, so the session is made here and its tokens go
    // back in the fragment, as in _verify.
    const QJsonObject s = _new_session(*user);
    return redirect(
        consent.redirect + u'#' +
        pairs(
            {{QStringLiteral("access_token"), s.value(QStringLiteral("access_token")).toString()},
             {QStringLiteral("expires_in"), QString::number(_config->access_lifetime_s)},
             {QStringLiteral("refresh_token"), s.value(QStringLiteral("refresh_token")).toString()},
             {QStringLiteral("token_type"), QStringLiteral("bearer")},
             {QStringLiteral("provider_token"), QString()}}));
}

}  // namespace standin
