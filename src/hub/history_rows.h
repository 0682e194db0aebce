#pragma once

#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <array>
#include <functional>
#include <optional>

#include "analysis/match_record.h"
#include "platform/shown_time.h"

namespace hub {

// What the history page reads of the stage: the match history's entries, the analysis
// summary of a game, whether its report file is still there, and the two ways into the
// analysis screens (each false when it could not open).
struct HistoryLinks {
    std::function<QJsonArray()> entries;
    std::function<QJsonObject(const analysis::MatchRecord&)> summary_for;
    std::function<bool(const QJsonObject&)> has_report;
    std::function<bool(const analysis::MatchRecord&)> open_analysis;
    std::function<bool(const QJsonObject&)> open_report;
    // The training screen on a list of exercise moves, outside the daily quota.
    std::function<bool(const QJsonArray&)> open_training;
};

struct HistoryFilter {
    const char* id;
    const char* text;
    const char* icon;
};

// The texts, colours and actions of one history row, for the desk art row and the compact
// phone row alike.
struct HistoryRow {
    QJsonObject entry;
    bool chess = true;
    bool lost = false;     // loss or abandon, never for a local game
    bool dimmed = false;   // a draw or a local game
    QString result;        // "VITÓRIA", "PARTIDA LOCAL" ...
    QRgb result_colour = 0;
    bool bot = false;
    QString mode_line;     // "CONTRA COMPUTADOR" or the mode name in capitals
    QString icon;          // the mode's icon art
    QString name_line;     // "vs  " and the opponent, or the mode name
    QString date;
    QString pawn_icon;     // chess only
    QString info;
    bool has_summary = false;
    QString precision;     // "precisão 87%"
    bool can_review = false;
    std::optional<analysis::MatchRecord> record;
    bool can_analyze = false;  // a record with at least 2 moves
    QJsonObject summary;
    // The compact form: the head, its colour and the further lines.
    QString head;
    QRgb head_colour = 0;
    QStringList lines;
};

class HistoryRows {
public:
    static const std::array<HistoryFilter, 7>& filters();
    static QString EMPTY_TEXT();
    static QString QUOTA_TIP();
    static bool passes(const QJsonObject& entry, const QString& filter);
    static QString icon_for(const QString& mode);
    // Finish time (or start time, or 0) as "dd/mm/yyyy hh:mm" in the given zone; the player's
    // own clock by default.
    static QString date_text(const QJsonObject& entry, const QTimeZone& zone = platform::shown_zone());
    static HistoryRow row(const QJsonObject& entry, const HistoryLinks& links,
                          const QTimeZone& zone = platform::shown_zone());
    // The entries of `filter`, in the history's order.
    static QList<QJsonObject> pick(const QJsonArray& entries, const QString& filter);

    // A label's text and size so that it fits `width` less 4: the size falls one pixel at a
    // time down to `min_px`, then the text loses characters and gains "…".
    struct Fit {
        int px;
        QString text;
    };
    static Fit fit(const QString& text, double width, int px, int min_px,
                   const std::function<QFont(int)>& font);
};

}  // namespace hub
