/*
 * Replaces characters one for one in a copy, so a command keeps its length: a CR LF pair becomes
 * two spaces.
 */
#include "analysis/engine_transport.h"

namespace analysis {

QString EngineTransport::one_line(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const auto cat = c.category();
        if (cat == QChar::Other_Control || cat == QChar::Separator_Line ||
            cat == QChar::Separator_Paragraph || c == QChar(0x85)) {
            c = u' ';
        }
    }
    return out;
}

}  // namespace analysis
