#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "analysis/analysis_report.h"
#include "analysis/match_record.h"

namespace analysis {

// `veldor --analyse FILE.json`: analyses a stored game from the command line and prints the
// report. FILE is a match record, a match history entry, a match history file (the entry
// `--index N`, newest first) or a stored report ({record, report}).
// Options: --engines N (1..4), --depth D, --ms T, --deterministic, --json.
class AnalyseCli {
public:
    inline static constexpr char FLAG[] = "--analyse";
    // Stored files are small; anything larger is not one of ours.
    inline static constexpr qint64 MAX_FILE_BYTES = 8 * 1024 * 1024;

    static bool wanted(int argc, char** argv);
    // Runs inside a QCoreApplication; the process exit code.
    static int run(const QStringList& arguments);

    // The record a file holds, or the reason there is none.
    static std::optional<MatchRecord> read_record(const QString& path, int index, QString* error);
    // The report as Portuguese text, one line per move and a summary per colour.
    static QString report_text(const MatchRecord& record, const AnalysisReport& report);
};

}  // namespace analysis
