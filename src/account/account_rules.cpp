/*
 * Pure rules for the account code: they clean and check user text, turn service errors into
 * messages or short report codes, and derive addresses, PKCE challenges and browser facts from
 * strings. Nothing here keeps state, so the functions can be called in any order, except that
 * nickname_error expects the result of clean_nickname. In the functions that return an error text,
 * an empty string means the input passed.
 */
#include "account/account_rules.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

namespace account {

namespace {

// Both ends of a range are included; a pair with equal ends matches a single code point.
bool in_ranges(char32_t c, std::initializer_list<std::pair<char32_t, char32_t>> ranges)
{
    for (const auto& [lo, hi] : ranges)
        if (c >= lo && c <= hi) return true;
    return false;
}

// Invisible, control and direction characters that would let two names look alike.
bool nickname_strip(char32_t c)
{
    return in_ranges(c, {{0x0000, 0x001F},
                         {0x007F, 0x009F},
                         {0x00AD, 0x00AD},
                         {0x034F, 0x034F},
                         {0x061C, 0x061C},
                         {0x180E, 0x180E},
                         {0x200B, 0x200F},
                         {0x202A, 0x202E},
                         {0x2060, 0x206F},
                         {0xFE00, 0xFE0F},
                         {0xFEFF, 0xFEFF},
                         {0x3164, 0x3164},
                         {0xFFA0, 0xFFA0}});
}

// Differs from nickname_strip on purpose of use: matches become spaces instead of vanishing. It
// adds the private use area and 0xFFF9 to 0xFFFB, but leaves variation selectors (0xFE00 to
// 0xFE0F) in place, which emoji use.
bool status_blank(char32_t c)
{
    return in_ranges(c, {{0x0000, 0x001F},
                         {0x007F, 0x009F},
                         {0x00AD, 0x00AD},
                         {0x061C, 0x061C},
                         {0x180E, 0x180E},
                         {0x200B, 0x200F},
                         {0x202A, 0x202E},
                         {0x2060, 0x206F},
                         {0xFEFF, 0xFEFF},
                         {0xE000, 0xF8FF},
                         {0xFFF9, 0xFFFB}});
}

// The order of keys is the priority. Empty strings and values that are neither text nor number
// fall through to the next key, and a numeric code such as 400 comes back as "400".
QString text_of(const QJsonObject& body, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QJsonValue v = body.value(QLatin1String(key));
        if (v.isString() && !v.toString().isEmpty()) return v.toString();
        if (v.isDouble()) return QString::number(v.toDouble());
    }
    return {};
}

}  // namespace

bool AccountRules::valid_email(const QString& text)
{
    static const QRegularExpression rule(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return rule.match(text.trimmed()).hasMatch();
}

QString AccountRules::password_error(const QString& password, const QString& confirmation)
{
    if (password.isEmpty()) return QStringLiteral("Digite a nova senha.");
    // The minimum counts code points but the maximum counts UTF-8 bytes, where a letter such as
    // "ç" takes two.
    if (password.toUcs4().size() < PASSWORD_MIN)
        return QStringLiteral("A senha precisa ter pelo menos %1 caracteres.").arg(PASSWORD_MIN);
    if (password.toUtf8().size() > PASSWORD_MAX_BYTES)
        return QStringLiteral("A senha pode ter no máximo %1 caracteres.").arg(PASSWORD_MAX_BYTES);
    // A null confirmation skips the comparison. An empty but non-null one is compared and fails.
    if (!confirmation.isNull() && password != confirmation)
        return QStringLiteral("As senhas não conferem.");
    return {};
}

QString AccountRules::auth_error_text(int status, const QJsonObject& body)
{
    if (status == 0) return QStringLiteral("Sem conexão com o serviço de contas. Tente novamente.");
    const QString code = text_of(body, {"error_code", "code", "error"});
    const QString message = text_of(body, {"msg", "error_description", "message"});
    // Code and message are joined in lower case so that one search covers both; the words below
    // must be lower case too.
    const QString text = (code + QLatin1Char(' ') + message).toLower();
    const auto has = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (text.contains(QLatin1String(w))) return true;
        return false;
    };
    // The first match wins, so order matters. This test stands ahead of the 401 one so that a
    // wrong password answered with 401 is not shown as an expired session.
    if (has({"invalid_credentials", "invalid login"}))
        return QStringLiteral("E-mail ou senha incorretos.");
    if (has({"email_not_confirmed", "not confirmed"}))
        return QStringLiteral("Confirme seu e-mail antes de entrar (veja sua caixa de entrada).");
    if (has({"user_already_exists", "already registered"}))
        return QStringLiteral("Já existe uma conta com este e-mail. Use ENTRAR.");
    if (has({"weak_password", "password should"}))
        return QStringLiteral("Senha fraca: use pelo menos 8 caracteres, com letras e números.");
    if (has({"same_password", "different from the old"}))
        return QStringLiteral("A nova senha precisa ser diferente da atual.");
    if (has({"reauthentication"}))
        return QStringLiteral("Por segurança, entre na conta de novo e tente outra vez.");
    if (status == 401 || has({"bad_jwt", "session_not_found", "invalid jwt"}))
        return QStringLiteral("Sessão expirada. Entre na conta de novo.");
    if (has({"over_email_send_rate_limit", "rate limit"}))
        return QStringLiteral("Muitas tentativas. Aguarde um pouco e tente de novo.");
    if (has({"validation_failed", "invalid format"}))
        return QStringLiteral("Verifique o e-mail digitado.");
    return QStringLiteral("Não foi possível concluir (%1). Tente novamente.").arg(status);
}

// Builds a short code for reports. An error_code of "bad jwt" with status 401 gives "bad_jwt
// http_401", and a body without a code gives "http_401".
QString AccountRules::error_code(int status, const QJsonObject& body)
{
    QString code = text_of(body, {"error_code", "code", "error"}).trimmed();
    for (QChar& c : code) {
        const bool ok = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
        // Leaves ASCII letters, digits and "_" only, so the space before the status is the single
        // separator.
        if (!ok) c = QLatin1Char('_');
    }
    code = code.left(40);
    const QString http = QStringLiteral("http_%1").arg(status);
    return code.isEmpty() ? http : code + QLatin1Char(' ') + http;
}

QString AccountRules::clean_nickname(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Walks code points, not UTF-16 units, so characters outside the basic plane are not split in
    // two.
    for (const char32_t c : text.toUcs4())
        if (!nickname_strip(c)) out.append(QString::fromUcs4(&c, 1));
    // Trimmed last, because removing an invisible character at the edge can expose a space behind
    // it.
    return out.trimmed();
}

QString AccountRules::nickname_error(const QString& cleaned)
{
    if (cleaned.isEmpty()) return QStringLiteral("Digite um nome.");
    const qsizetype length = cleaned.toUcs4().size();
    // The message has its limits written out, so a change to NICKNAME_MIN or NICKNAME_MAX needs a
    // change to the text.
    if (length < NICKNAME_MIN || length > NICKNAME_MAX)
        return QStringLiteral("O nome precisa ter entre 3 e 20 caracteres.");
    for (const QChar c : cleaned) {
        const bool ok = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
        if (!ok) return QStringLiteral("Use apenas letras, números e _ (sem espaços nem acentos).");
    }
    return {};
}

QString AccountRules::clean_status(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        out.append(status_blank(c) ? QStringLiteral(" ") : QString::fromUcs4(&c, 1));
    while (out.contains(QLatin1String("  "))) out.replace(QLatin1String("  "), QLatin1String(" "));
    return out.trimmed();
}

bool AccountRules::session_refresh_due(double now, double expires_at)
{
    // An expires_at of 0 means no known expiry and is never due. Otherwise the refresh falls due
    // TOKEN_REFRESH_SKEW_S seconds before the expiry.
    return expires_at > 0.0 && now >= expires_at - TOKEN_REFRESH_SKEW_S;
}

QString AccountRules::http_base(const QString& address)
{
    const QString a = address.trimmed();
    QString rest;
    QString scheme;
    if (a.startsWith(QLatin1String("wss://"))) {
        scheme = QStringLiteral("https://");
        rest = a.mid(6);
    } else if (a.startsWith(QLatin1String("ws://"))) {
        scheme = QStringLiteral("http://");
        rest = a.mid(5);
    } else {
        return {};
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0) rest.truncate(slash);
    if (rest.isEmpty()) return {};
    return scheme + rest;
}

// The SHA-256 digest of the verifier in URL-form base64 without padding, as the S256 method
// requires. Its 32 bytes always give 43 characters.
QString AccountRules::pkce_challenge(const QString& verifier)
{
    const QByteArray digest =
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(
        digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString AccountRules::in_app_browser(const QString& user_agent)
{
    const auto any = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (user_agent.contains(QLatin1String(w))) return true;
        return false;
    };
    // Matching is case-sensitive and the first hit wins, so an agent naming both Instagram and
    // FBAN is reported as Instagram.
    if (any({"Instagram"})) return QStringLiteral("Instagram");
    if (any({"FBAN", "FBAV", "FB_IAB", "FBIOS"})) return QStringLiteral("Facebook");
    if (any({"Barcelona"})) return QStringLiteral("Threads");
    if (any({"TikTok", "musical_ly", "BytedanceWebview"})) return QStringLiteral("TikTok");
    if (any({"Line/"})) return QStringLiteral("Line");
    return {};
}

QString AccountRules::mobile_os(const QString& user_agent)
{
    if (user_agent.contains(QLatin1String("iPhone")) ||
        user_agent.contains(QLatin1String("iPad")) || user_agent.contains(QLatin1String("iPod")))
        return QStringLiteral("ios");
    if (user_agent.contains(QLatin1String("Android"))) return QStringLiteral("android");
    return {};
}

// Splits at the first "=" of each pair before decoding, so an encoded "&" or "=" stays inside its
// value. "a=1&b&c=x=y" gives a "1", b empty and c "x=y". A repeated key keeps its last value. A
// "+" is left as it is, which is why the redirect code replaces it in descriptions.
QJsonObject AccountRules::split_query(const QString& text)
{
    QJsonObject out;
    for (const QString& pair : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? pair : pair.left(eq);
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        out.insert(QUrl::fromPercentEncoding(key.toUtf8()),
                   QUrl::fromPercentEncoding(value.toUtf8()));
    }
    return out;
}

}  // namespace account
