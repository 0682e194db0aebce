/*
 * Answers lookups on the fixed league table and builds display entries from it. Unknown ids become
 * -1 in index_of, and each caller decides what that means. Only the unlocked flag depends on the
 * profile; the rest of an entry comes from the table and the theme mapping.
 */
#include "league/catalog.h"

#include <QJsonArray>
#include <QJsonValue>
#include <algorithm>

namespace league {

namespace {

// A league is unlocked up to the highest league reached, or when its theme was granted
// separately (the unlock list holds theme ids, not league ids).
bool is_unlocked(int index, const QJsonObject& profile)
{
    const QJsonValue highest = profile.value(QStringLiteral("highest_league"));
    // A missing, non-text or unknown league counts as index 0, so the first league is always
    // unlocked. With "prata" (index 3), leagues 0 to 3 are open.
    const int highest_index =
        highest.isString() ? std::max(0, Catalog::index_of(highest.toString())) : 0;
    if (index <= highest_index) return true;

    const QJsonValue unlocked = profile.value(QStringLiteral("unlocked_cosmetics"));
    // The list is searched by theme: "gold" opens "ouro" even when the highest league is lower.
    const QString theme = Catalog::theme_for(Catalog::IDS[index]);
    if (!unlocked.isArray()) {
        // The default list holds only "classic" and "wood".
        return theme == u"classic" || theme == u"wood";
    }
    for (const QJsonValue& item : unlocked.toArray()) {
        if (item.isString() && item.toString() == theme) return true;
    }
    return false;
}

}  // namespace

int Catalog::index_of(QStringView id)
{
    // The match is exact and case-sensitive: "ouro" gives 4, "Ouro" gives -1.
    for (int i = 0; i < COUNT; ++i) {
        if (IDS[i] == id) return i;
    }
    return -1;
}

QString Catalog::id_at(int index)
{
    if (index < 0 || index >= COUNT) return {};
    return IDS[index].toString();
}

QString Catalog::name_at(int index)
{
    if (index < 0 || index >= COUNT) return {};
    return NAMES[index].toString();
}

QString Catalog::theme_for(QStringView id)
{
    if (id == u"madeira") return QStringLiteral("wood");
    if (id == u"ferro") return QStringLiteral("iron");
    if (id == u"prata") return QStringLiteral("silver");
    if (id == u"ouro") return QStringLiteral("gold");
    return id.toString();
}

QList<Catalog::Entry> Catalog::entries(const QJsonObject& profile)
{
    QList<Entry> out;
    out.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i) out.append(_entry_at(i, profile));
    return out;
}

Catalog::Entry Catalog::entry(QStringView id, const QJsonObject& profile)
{
    // Turns the -1 of an unknown id into index 0, since _entry_at does not check its index.
    return _entry_at(std::max(0, index_of(id)), profile);
}

Catalog::Entry Catalog::_entry_at(int index, const QJsonObject& profile)
{
    Entry e;
    e.league_id = IDS[index].toString();
    e.display_name = NAMES[index].toString();
    e.badge = e.league_id;
    // Pieces, board and environment share one theme; "platina" has no mapping and keeps its own
    // id.
    e.piece_theme = theme_for(IDS[index]);
    e.board_theme = e.piece_theme;
    e.environment_theme = e.piece_theme;
    e.unlocked = is_unlocked(index, profile);
    return e;
}

}  // namespace league
