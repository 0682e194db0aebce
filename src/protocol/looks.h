#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <array>
#include <optional>

#include "chess/result.h"
#include "protocol/fields.h"

// The player's look: the four slots a player wears, the change a client asks for, and its
// answers. The names carry the account family's prefix: the look is part of the account.
namespace protocol::looks {

inline constexpr QLatin1StringView SET_COSMETICS{"acct_set_cosmetics"};
inline constexpr QLatin1StringView COSMETICS_SAVED{"acct_cosmetics_saved"};
inline constexpr QLatin1StringView COSMETICS_ERROR{"acct_cosmetics_error"};

// The slots, as the keys of every look on the wire (the account state's "cosmetics", a
// change, a player record of a match).
inline constexpr QLatin1StringView AVATAR_ID{"avatar_id"};
inline constexpr QLatin1StringView BADGE{"badge"};
inline constexpr QLatin1StringView TITLE{"title"};
inline constexpr QLatin1StringView FRAME{"frame"};
inline constexpr std::array<QLatin1StringView, 4> SLOTS{AVATAR_ID, BADGE, TITLE, FRAME};

// What a player wears: the account state's "cosmetics".
struct Look {
    QString avatar_id;
    QString badge;
    QString title;
    QString frame;

    // The slot named `key` (one of SLOTS), or null.
    QString* slot(QLatin1StringView key);
    const QString* slot(QLatin1StringView key) const;
    bool operator==(const Look&) const = default;
};

QJsonObject write(const Look& look);
// Every slot present and text.
chess::Result<Look> read_look(const QJsonObject& cosmetics);

// "acct_set_cosmetics": the slots to change; a slot left out stays as it is.
struct Change {
    std::optional<QString> avatar_id;
    std::optional<QString> badge;
    std::optional<QString> title;
    std::optional<QString> frame;

    std::optional<QString>* slot(QLatin1StringView key);
    const std::optional<QString>* slot(QLatin1StringView key) const;
    // `look` with the asked slots replaced.
    Look applied_to(Look look) const;
};

QJsonObject write(const Change& change);
// A present slot must be text; `bad_slot`, when given, receives the first that is not.
chess::Result<Change> read_change(const QJsonObject& message,
                                  QLatin1StringView* bad_slot = nullptr);

// "acct_cosmetics_error": why a change was refused, and the slot it was about (empty: none).
struct CosmeticsError {
    QString code;
    QString message;
    QString field;
};

QJsonObject write(const CosmeticsError& error);
chess::Result<CosmeticsError> read_cosmetics_error(const QJsonObject& message);

}  // namespace protocol::looks
