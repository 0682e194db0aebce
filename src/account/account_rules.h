#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringView>

namespace account {

// The account service's pure rules: what a typed e-mail, password, player name and status line
// must look like, how an answer of the authentication service becomes a Portuguese line, and
// the small address and PKCE helpers of the Google sign-in. No state, no I/O.
class AccountRules {
public:
    inline static constexpr int PASSWORD_MIN = 8;
    inline static constexpr int PASSWORD_MAX_BYTES = 72;
    inline static constexpr int NICKNAME_MIN = 3;
    inline static constexpr int NICKNAME_MAX = 20;
    inline static constexpr int STATUS_MAX = 40;
    inline static constexpr double TOKEN_REFRESH_SKEW_S = 120.0;

    static bool valid_email(const QString& text);
    // The first failing rule's text, or empty. A null confirmation equals the password.
    static QString password_error(const QString& password, const QString& confirmation);
    static QString password_error(const QString& password)
    {
        return password_error(password, password);
    }

    // The player's line for a failed request (status 0 is a transport failure).
    static QString auth_error_text(int status, const QJsonObject& body);
    // The short code for the usage tracker: "<code> http_<status>" or "http_<status>".
    static QString error_code(int status, const QJsonObject& body);

    static QString clean_nickname(const QString& text);
    static QString nickname_error(const QString& cleaned);
    static QString clean_status(const QString& text);

    // True when `expires_at` is above 0 and `now` has reached it less the skew.
    static bool session_refresh_due(double now, double expires_at);

    // The HTTP origin of a WebSocket address ("wss://h:1/p" -> "https://h:1"); other forms give
    // the empty text.
    static QString http_base(const QString& address);
    // S256: base64url(SHA-256(verifier)) without "=".
    static QString pkce_challenge(const QString& verifier);
    // The social app whose built-in browser the user agent names, or empty.
    static QString in_app_browser(const QString& user_agent);
    // "ios", "android" or empty.
    static QString mobile_os(const QString& user_agent);

    // Splits "a=1&b=2" (no leading "?" or "#") into URI-decoded values; each pair at its first
    // "=". "+" stays as it is.
    static QJsonObject split_query(const QString& text);
};

}  // namespace account
