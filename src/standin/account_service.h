#pragma once

#include <QString>
#include <functional>

#include "standin/rate_limiter.h"
#include "standin/service.h"

namespace standin {

class Accounts;
struct StandinConfig;

// The account family on a link ("acct_", "guest_"): signing the link in to an account
// ("acct_auth", answered by "acct_state") or as a guest ("guest_auth", answered by
// "guest_state"), signing out, and the profile: its creation, the name (checked, and locked
// for 30 days after a change), the status line, the photo (size and kind checked) and the
// account's deletion. Every rule the client relies on is checked again here.
class AccountService : public Service {
public:
    inline static constexpr qsizetype AVATAR_MAX_BYTES = 409600;

    AccountService(const StandinConfig& config, Store& store, Accounts& accounts);

    // Removes the account's data kept outside the store (its deletion); false when some
    // could not be removed.
    std::function<bool(const QString& user_id)> forget;
    // The account's public name or photo changed.
    std::function<void(const QString& user_id)> profile_changed;
    // A profile was created, with the invitation code it named (of the code's form, or empty).
    std::function<void(const QString& user_id, const QString& ref)> profile_created;

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

private:
    void _auth(const Call& call);
    void _guest_auth(const Call& call);
    void _logout(const Call& call);
    void _create_profile(const Call& call);
    void _check_nickname(const Call& call);
    void _change_nickname(const Call& call);
    void _set_status(const Call& call);
    void _avatar_upload(const Call& call);
    void _avatar_clear(const Call& call);
    void _delete(const Call& call);

    const StandinConfig& _config;
    Store& _store;
    Accounts& _accounts;
    RateLimiter _new_guests;
};

}  // namespace standin
