#pragma once

#include <QString>

namespace standin {

// The server's own checks of what a player types: it never trusts the client's cleaning.
// Names: invisible and control characters removed, then 3 to 20 of A-Z a-z 0-9 "_".
// Status lines: those characters blanked, blanks collapsed, at most 40 characters.
class AccountRules {
public:
    inline static constexpr int NICKNAME_MIN = 3;
    inline static constexpr int NICKNAME_MAX = 20;
    inline static constexpr int STATUS_MAX = 40;

    static QString clean_nickname(const QString& text);
    // The Portuguese reason a cleaned name is refused, or empty when it is fine.
    static QString nickname_error(const QString& cleaned);
    // The key names are unique by: two names that differ only in case are the same name.
    static QString nickname_key(const QString& cleaned) { return cleaned.toLower(); }
    static QString clean_status(const QString& text);

    inline static constexpr int PASSWORD_MIN = 8;
    inline static constexpr int PASSWORD_MAX_BYTES = 72;
    // One "@", something without blanks or "@" on either side, and a dot in the domain.
    static bool valid_email(const QString& trimmed);
    // The one form an address is stored and looked up in: trimmed, NFKC, case-folded. Empty
    // when it holds a format, control or invisible character (so one address can never be two
    // accounts) or is not a valid address.
    static QString normal_email(const QString& typed);
    // Empty when the password may be stored, else the auth service's English reason.
    static QString password_problem(const QString& password);
};

}  // namespace standin
