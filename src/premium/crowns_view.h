#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace premium {

// The crowns state as the panels read it, every absent field at the client's default. The
// wallet keeps the message whole; this is read afresh at each rebuild.
struct CrownsView {
    struct Rules {
        int win = 10;
        int play = 3;
        int daily = 10;
        int streak3 = 20;
        int streak7 = 50;
        int min_moves = 5;
        int match_cap = 150;
        int club_bonus_pct = 25;
    };
    struct Mission {
        QString id;
        QString title;
        bool done = false;
        int reward = 0;
        double progress = 0;
        double target = 1;
    };
    struct Gain {
        QString label;
        QString at;
        qint64 delta = 0;
    };

    bool empty = true;
    bool available = false;
    qint64 balance = 0;
    int streak = 0;
    bool daily_claimed = false;
    Rules rules;
    QList<Mission> missions;
    int resets_in_s = 0;
    int match_cap = 150;
    int match_today = 0;
    QList<Gain> recent;

    static CrownsView read(const QJsonObject& state);
    int missions_done() const;

    // The texts of the panels, kept here so that each is one place.
    static QString streak_text(int streak, bool daily_claimed);
    static QString next_bonus_text(int streak, const Rules& rules);
    static QString earning_note(const Rules& rules);
    // "%dh%02d" of whole hours and minutes.
    static QString hours_minutes(int seconds);
    // A gain's time in Brasília, "dd/MM hh:mm"; empty for a stamp shorter than 16.
    static QString when(const QString& at);
    // "+N" for a gain, the amount alone for zero or a loss.
    static QString signed_amount(qint64 delta);
};

}  // namespace premium
