#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace premium {

// The season pass state as the card and the panel read it, absent fields at their defaults.
struct PassView {
    bool held = false;
    bool available = false;
    QString name;
    int level = 0;
    int levels = 30;
    int main_levels = 30;
    int xp = 0;
    int per_level = 150;
    bool club = false;
    bool has_ends = false;
    int ends_in_s = 0;
    bool boost = false;
    int boost_ends_in_s = 0;
    int rule_win = 30, rule_play = 10, rule_mission = 50, rule_daily = 20;

    // `absent_available`: the card counts a missing `available` as on, the panel as off.
    static PassView read(const QJsonObject& state, bool absent_available);

    bool maxed() const { return level >= levels; }
    // The XP inside the current level, within 0..per level (full once maxed).
    int xp_in_level() const;
    double fraction() const;
    QString level_text() const;
    QString next_line() const;

    // "1 dia e 1h", "0h 59min".
    static QString left(int seconds);
    // The card's "faltam 2 dias" / "termina em 1h".
    static QString days_text(int seconds);
    static QString reward_text(const QJsonValue& reward);
    static QString kind_label(const QString& kind);
};

}  // namespace premium
