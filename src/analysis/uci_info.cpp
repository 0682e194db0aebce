/*
 * Turns one engine "info" line into depth, score, rank and moves. A separate test tells whether a
 * line has both a score and moves; the parser itself does not make that check.
 */
#include "analysis/uci_info.h"

namespace analysis {

namespace {

// An integer word, or the fallback when the word is not one.
int to_int(QStringView word, int fallback)
{
    bool ok = false;
    const int value = word.toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

bool UciInfo::qualifies(QStringView line)
{
    // The space before "pv" matters: without it the keyword "multipv" would pass for a variation.
    return line.startsWith(u"info ") && line.contains(u" pv ") && line.contains(u" score ");
}

UciInfo UciInfo::parse(QStringView line)
{
    UciInfo info;
    const QList<QStringView> words = line.split(u' ', Qt::SkipEmptyParts);
    const qsizetype n = words.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QStringView w = words[i];
        if (w == u"depth" && i + 1 < n) {
            info.depth = to_int(words[++i], 0);
        } else if (w == u"multipv" && i + 1 < n) {
            info.multipv = to_int(words[++i], 1);
        } else if (w == u"score" && i + 2 < n) {
            const QStringView unit = words[i + 1];
            if (unit == u"cp")
                info.cp = to_int(words[i + 2], 0);
            else if (unit == u"mate")
                info.mate = to_int(words[i + 2], 0);
            else
                continue;
            i += 2;
        } else if (w == u"pv") {
            // Moves run to the end of the line, so this uses up all remaining words: "pv e2e4
            // e7e5" gives two moves.
            for (++i; i < n; ++i) info.pv.append(words[i].toString());
        }
    }
    return info;
}

}  // namespace analysis
