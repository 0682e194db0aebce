/*
 * Turns the season pass JSON into plain numbers and the Portuguese texts made from them. `read`
 * fills absent or mistyped fields with defaults; level, XP and time texts are then computed from
 * those numbers alone, while `reward_text` reads the JSON of one reward.
 */
#include "premium/pass_view.h"

#include <algorithm>

namespace premium {

namespace {

// Text, null, an absent key and a number with a fraction all give `fallback`, since toInt accepts
// whole numbers only.
int int_of(const QJsonObject& o, const char* key, int fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? v.toInt(fallback) : fallback;
}

}  // namespace

PassView PassView::read(const QJsonObject& s, bool absent_available)
{
    PassView v;
    v.held = !s.isEmpty();
    v.available = s.value(QStringLiteral("available")).toBool(absent_available);
    v.name = s.value(QStringLiteral("name")).toString();
    v.level = int_of(s, "level", 0);
    v.levels = int_of(s, "levels", 30);
    // Falls back to the `levels` just read, so a pass that names no main levels has no bonus ones.
    v.main_levels = int_of(s, "main_levels", v.levels);
    v.xp = int_of(s, "xp", 0);
    // At least 1, because `fraction` divides by it.
    v.per_level = std::max(1, int_of(s, "xp_per_level", 150));
    v.club = s.value(QStringLiteral("club")).toBool(false);
    v.has_ends = s.value(QStringLiteral("ends_in_s")).isDouble();
    v.ends_in_s = int_of(s, "ends_in_s", 0);
    const QJsonValue boost = s.value(QStringLiteral("xp_boost"));
    v.boost = boost.isObject();
    v.boost_ends_in_s = int_of(boost.toObject(), "ends_in_s", 0);
    const QJsonObject rules = s.value(QStringLiteral("xp_rules")).toObject();
    v.rule_win = int_of(rules, "win", 30);
    v.rule_play = int_of(rules, "play", 10);
    v.rule_mission = int_of(rules, "mission", 50);
    v.rule_daily = int_of(rules, "daily", 20);
    return v;
}

// `xp` counts from the start of the pass: 500 XP at level 3 with 150 per level gives 500 - 450 =
// 50. The clamp covers a level and XP that disagree.
int PassView::xp_in_level() const
{
    if (maxed()) return per_level;
    return std::clamp(xp - level * per_level, 0, per_level);
}

double PassView::fraction() const
{
    return maxed() ? 1.0 : double(xp_in_level()) / double(per_level);
}

// Levels past the main ones count from 1 again: level 32 with 30 main levels of 40 reads "BÔNUS
// 2/10".
QString PassView::level_text() const
{
    if (level <= main_levels) return QStringLiteral("NÍVEL %1/%2").arg(level).arg(main_levels);
    return QStringLiteral("BÔNUS %1/%2").arg(level - main_levels).arg(levels - main_levels);
}

QString PassView::next_line() const
{
    const QString need = maxed() ? QStringLiteral("—") : QString::number((level + 1) * per_level - xp);
    return QStringLiteral("%1 XP para o próximo nível · termina em %2").arg(need, left(ends_in_s));
}

// Minutes show only under a day, padded to two digits: 3900 s gives "1h 05min".
QString PassView::left(int s)
{
    const int days = s / 86400;
    const int hours = (s % 86400) / 3600;
    if (days > 0)
        return QStringLiteral("%1 dia%2 e %3h").arg(days).arg(days == 1 ? QString() : QStringLiteral("s")).arg(hours);
    return QStringLiteral("%1h %2min").arg(hours).arg((s % 3600) / 60, 2, 10, QLatin1Char('0'));
}

// Whole days are rounded down; the last hour still reads "1h", never "0h".
QString PassView::days_text(int s)
{
    const int d = s / 86400;
    if (d >= 1) return QStringLiteral("faltam %1 dia%2").arg(d).arg(d == 1 ? QString() : QStringLiteral("s"));
    return QStringLiteral("termina em %1h").arg(std::max(1, s / 3600));
}

QString PassView::kind_label(const QString& kind)
{
    if (kind == QLatin1String("emote")) return QStringLiteral("EMOTE");
    if (kind == QLatin1String("title")) return QStringLiteral("TÍTULO");
    if (kind == QLatin1String("frame")) return QStringLiteral("MOLDURA");
    if (kind == QLatin1String("avatar")) return QStringLiteral("AVATAR");
    return QStringLiteral("ITEM");
}

// Without a text `item` the reward is crowns alone; with one, crowns are appended only when they
// are a number.
QString PassView::reward_text(const QJsonValue& value)
{
    if (!value.isObject()) return QStringLiteral("—");
    const QJsonObject r = value.toObject();
    const QJsonValue crowns = r.value(QStringLiteral("crowns"));
    if (!r.value(QStringLiteral("item")).isString())
        return QStringLiteral("%1 COROAS").arg(crowns.toInt(0));
    QString text = QStringLiteral("%1: %2").arg(kind_label(r.value(QStringLiteral("kind")).toString()),
                                                r.value(QStringLiteral("name")).toString());
    if (crowns.isDouble()) text += QStringLiteral(" + %1 COROAS").arg(crowns.toInt());
    return text;
}

}  // namespace premium
