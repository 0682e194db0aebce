/*
 * Cleans and judges the text a player types, with no state and no access to the store. Names go
 * through clean_nickname first and then nickname_error, which expects the cleaned form; an empty
 * error means accepted. Addresses are brought to one form by normal_email, which ends with the
 * valid_email check.
 */
#include "standin/account_rules.h"

#include <QRegularExpression>

#include "protocol/text.h"

namespace standin {

namespace {

// The characters the chats count as showing nothing.
bool removed_from_name(char32_t c)
{
    return protocol::text::hidden(c);
}

bool blanked_in_status(char32_t c)
{
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x61C || c == 0x180E ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xE000 && c <= 0xF8FF) ||
           (c >= 0xFFF9 && c <= 0xFFFB);
}

}  // namespace

QString AccountRules::clean_nickname(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Working on code points keeps a surrogate pair together, so a character beyond U+FFFF is
    // judged whole. Blanks inside the name stay and are left for nickname_error to refuse.
    for (char32_t c : text.toUcs4()) {
        if (!removed_from_name(c)) out.append(QString::fromUcs4(&c, 1));
    }
    return out.trimmed();
}

QString AccountRules::nickname_error(const QString& cleaned)
{
    if (cleaned.isEmpty()) return QStringLiteral("Digite um nome.");
    const qsizetype length = cleaned.toUcs4().size();
    if (length < NICKNAME_MIN || length > NICKNAME_MAX)
        return QStringLiteral("O nome precisa ter entre 3 e 20 caracteres.");
    // The length test alone would let "José" through with its 4 characters; this loop refuses it
    // at the "é".
    for (QChar c : cleaned) {
        const char16_t u = c.unicode();
        const bool plain =
            (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
        if (!plain)
            return QStringLiteral("Use apenas letras, números e _ (sem espaços nem acentos).");
    }
    return {};
}

QString AccountRules::clean_status(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (blanked_in_status(c)) c = U' ';
        out.append(QString::fromUcs4(&c, 1));
    }
    // One pass only shortens a run of blanks, so it repeats until no pair is left: four become
    // two, then one.
    while (out.contains(QStringLiteral("  ")))
        out.replace(QStringLiteral("  "), QStringLiteral(" "));
    return out.trimmed();
}

bool AccountRules::valid_email(const QString& trimmed)
{
    static const QRegularExpression RULE(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return trimmed.size() <= 254 && RULE.match(trimmed).hasMatch();
}

QString AccountRules::normal_email(const QString& typed)
{
    // The folding comes before the checks, so they see the text that would be stored: a full-width
    // "A" is already a plain "a" here.
    const QString folded = typed.trimmed().normalized(QString::NormalizationForm_KC).toCaseFolded();
    for (char32_t c : folded.toUcs4()) {
        const auto category = QChar::category(c);
        if (removed_from_name(c) || category == QChar::Other_Format ||
            category == QChar::Other_Control || category == QChar::Other_Surrogate ||
            category == QChar::Other_PrivateUse || category == QChar::Other_NotAssigned ||
            QChar::isSpace(c) || c == 0x115F || c == 0x1160 || c == 0x2800)
            return {};
    }
    return valid_email(folded) ? folded : QString();
}

QString AccountRules::password_problem(const QString& password)
{
    if (password.toUcs4().size() < PASSWORD_MIN)
        return QStringLiteral("Password should be at least 8 characters.");
    // The upper limit counts UTF-8 bytes, not characters: 40 letters "é" take 80 bytes and are
    // refused.
    if (password.toUtf8().size() > PASSWORD_MAX_BYTES)
        return QStringLiteral("Password cannot be longer than 72 bytes.");
    return {};
}

}  // namespace standin
