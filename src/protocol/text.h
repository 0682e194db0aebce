#pragma once

#include <QString>

// What a player may write, checked the same way on both sides: the client before it sends,
// the server before it keeps or passes a text on.
namespace protocol::text {

// Characters that show nothing: controls, soft hyphens, zero-width and joiner characters,
// variation selectors, fillers and the bidi marks. A name loses them.
bool hidden(char32_t c);
// Bidi embeddings, overrides and isolates: they turn the text after them around.
bool turns(char32_t c);
// Whether a trimmed text may go out: something is left once the hidden and format characters
// and blanks are taken out, nothing turns it around, and it holds no control character (line
// breaks and tabs are let through when `breaks_ok`).
bool fit(const QString& trimmed, bool breaks_ok = false);

}  // namespace protocol::text
