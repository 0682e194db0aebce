#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace analysis {

// One "info" line of a UCI engine, read word by word. Only the fields the driver uses are
// kept; every other word (seldepth, nodes, bound words, …) is passed over. A keyword at the
// end of the line without its value leaves that field at its default.
struct UciInfo {
    int depth = 0;
    int cp = 0;
    int mate = 0;
    int multipv = 1;  // 1 when the line does not say
    QStringList pv;

    // Lines worth reading: "info " lines that carry both a score and a variation. This
    // passes over depth-0 mate reports, "info string" and progress lines.
    static bool qualifies(QStringView line);
    static UciInfo parse(QStringView line);

    friend bool operator==(const UciInfo&, const UciInfo&) = default;
};

}  // namespace analysis
