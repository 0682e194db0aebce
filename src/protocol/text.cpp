/*
 * Decides which characters are invisible or turn text around, and from that whether a text may be
 * sent.
 */
#include "protocol/text.h"

#include <QChar>
#include <QList>

namespace protocol::text {

bool hidden(char32_t c)
{
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x34F || c == 0x61C ||
           c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
           c == 0x3164 || c == 0xFFA0;
}

bool turns(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool fit(const QString& trimmed, bool breaks_ok)
{
    bool shows = false;
    // Works on whole code points, so a character stored as two UTF-16 units is judged once.
    for (const char32_t c : trimmed.toUcs4()) {
        // Has to come before the hidden() test: U+202E is in both sets and would be skipped there
        // instead of refusing the text.
        if (turns(c)) return false;
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control) {
            if (!(breaks_ok && (c == U'\n' || c == U'\t'))) return false;
            continue;
        }
        if (hidden(c) || category == QChar::Other_Format || QChar::isSpace(c) ||
            c == 0x115F || c == 0x1160 || c == 0x2800)
            continue;
        shows = true;
    }
    return shows;
}

}  // namespace protocol::text
