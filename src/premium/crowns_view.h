#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "protocol/crowns.h"

namespace premium {

// The crowns state as the panels read it, through the protocol's reader (every absent field at
// its default). The wallet keeps the message whole; this is read afresh at each rebuild.
struct CrownsView : protocol::crowns::State {
    using Rules = protocol::crowns::Rules;
    using Mission = protocol::crowns::Mission;
    using Gain = protocol::crowns::Gain;

    // No state held at all (not even a balance).
    bool empty = true;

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
