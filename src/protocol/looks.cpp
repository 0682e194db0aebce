/*
 * Carries a player's four worn slots, a partial change to them and the refusal of a change to and
 * from JSON. Look and Change have the same four members, so slot() lets one loop over SLOTS read,
 * write or merge either of them by wire key.
 */
#include "protocol/looks.h"

#include "protocol/fields.h"

namespace protocol::looks {

namespace {
constexpr QLatin1StringView CODE{"code"};
constexpr QLatin1StringView MESSAGE{"message"};
constexpr QLatin1StringView FIELD{"field"};
}  // namespace

namespace {

// The member of a four-slot record that `key` names, or null.
template <class Record>
auto* slot_of(Record& r, QLatin1StringView key)
{
    // The type follows the record: a pointer to QString for Look, to an optional for Change, const
    // when the record is const. This needs all four members to share one type.
    decltype(&r.avatar_id) out = nullptr;
    if (key == AVATAR_ID)
        out = &r.avatar_id;
    else if (key == BADGE)
        out = &r.badge;
    else if (key == TITLE)
        out = &r.title;
    else if (key == FRAME)
        out = &r.frame;
    return out;
}

}  // namespace

QString* Look::slot(QLatin1StringView key)
{
    return slot_of(*this, key);
}

const QString* Look::slot(QLatin1StringView key) const
{
    return slot_of(*this, key);
}

QJsonObject write(const Look& look)
{
    return {
        {AVATAR_ID, look.avatar_id}, {BADGE, look.badge}, {TITLE, look.title}, {FRAME, look.frame}};
}

chess::Result<Look> read_look(const QJsonObject& cosmetics)
{
    Fields f = Fields::part(cosmetics, QStringLiteral("cosmetics"));
    Look look;
    // The result of slot() is used unchecked here and in the loops below, which holds because
    // slot_of has a branch for each key in SLOTS. A key added there needs a member and a branch
    // too.
    for (QLatin1StringView key : SLOTS) *look.slot(key) = f.text(key);
    return f.done(std::move(look));
}

std::optional<QString>* Change::slot(QLatin1StringView key)
{
    return slot_of(*this, key);
}

const std::optional<QString>* Change::slot(QLatin1StringView key) const
{
    return slot_of(*this, key);
}

Look Change::applied_to(Look look) const
{
    for (QLatin1StringView key : SLOTS)
        if (const auto& wanted = *slot(key)) *look.slot(key) = *wanted;
    return look;
}

QJsonObject write(const Change& change)
{
    QJsonObject m{{TYPE, SET_COSMETICS}};
    for (QLatin1StringView key : SLOTS)
        if (const auto& wanted = *change.slot(key)) m.insert(key, *wanted);
    return m;
}

chess::Result<Change> read_change(const QJsonObject& message, QLatin1StringView* bad_slot)
{
    Fields f(message, SET_COSMETICS);
    Change change;
    for (QLatin1StringView key : SLOTS) {
        // Noting the state before each read catches the moment it first fails. If badge and frame
        // are both wrong, only badge is reported; if nothing is wrong, bad_slot is left untouched.
        const bool fine = f.ok();
        *change.slot(key) = f.maybe_text(key);
        if (fine && !f.ok() && bad_slot) *bad_slot = key;
    }
    return f.done(std::move(change));
}

QJsonObject write(const CosmeticsError& error)
{
    return {{TYPE, COSMETICS_ERROR},
            {CODE, error.code},
            {MESSAGE, error.message},
            {FIELD, error.field}};
}

chess::Result<CosmeticsError> read_cosmetics_error(const QJsonObject& message)
{
    Fields f(message, COSMETICS_ERROR);
    CosmeticsError e;
    e.code = f.text(CODE);
    e.message = f.text(MESSAGE);
    e.field = f.optional_text(FIELD);
    return f.done(std::move(e));
}

}  // namespace protocol::looks
