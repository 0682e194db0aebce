/*
 * Draws all its randomness from the system generator through `random_bytes` and shapes it into
 * tokens, hex text, UUIDs and salts. Passwords go through a slow salted derivation whose salt and
 * iteration count are kept beside the key, because `verify_password` must repeat it exactly.
 * Tokens get a plain SHA-256, so the same token always gives the same digest.
 */
#include "standin/secrets.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QUuid>
#include <algorithm>
#include <cstring>
#include <vector>

namespace standin {

QByteArray Secrets::random_bytes(int count)
{
    if (count <= 0) return {};
    // Whole words in one call: the system source may be the CPU's generator, which costs about
    // a microsecond a call on a virtual machine; a call per byte made every new guest's token
    // cost 30 us on the game's thread.
    std::vector<quint32> words((size_t(count) + 3) / 4);
    // The size is rounded up to whole words: 5 bytes take (5 + 3) / 4 = 2 words, and the 3 spare
    // bytes are left out of the copy below.
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    QByteArray out(count, Qt::Uninitialized);
    std::memcpy(out.data(), words.data(), size_t(count));
    return out;
}

QString Secrets::random_token()
{
    // 32 bytes become 43 characters once the padding is dropped, all of them usable in a URL.
    return QString::fromLatin1(
        random_bytes(TOKEN_BYTES)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString Secrets::random_hex(int bytes)
{
    return QString::fromLatin1(random_bytes(bytes).toHex());
}

QString Secrets::random_uuid()
{
    QByteArray b = random_bytes(16);
    // Fixes the version in the high half of byte 6 and the variant in the top two bits of byte 8:
    // 0xFF becomes 0x4F and 0xBF. The other 122 bits stay random.
    b[6] = char((b[6] & 0x0F) | 0x40);
    b[8] = char((b[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(b).toString(QUuid::WithoutBraces);
}

QString Secrets::token_digest(const QString& token)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

Secrets::PasswordHash Secrets::hash_password(const QString& password, int iterations)
{
    PasswordHash h;
    h.iterations = std::max(iterations, MIN_ITERATIONS);
    h.salt = random_bytes(SALT_BYTES);
    h.key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                               h.salt, h.iterations, KEY_BYTES);
    return h;
}

Secrets::PasswordHash Secrets::decoy_hash(int iterations)
{
    PasswordHash h;
    h.iterations = std::max(iterations, MIN_ITERATIONS);
    h.salt = random_bytes(SALT_BYTES);
    // The key has the usual length, so checking against it runs the same derivation as a real
    // record.
    h.key = random_bytes(KEY_BYTES);
    return h;
}

bool Secrets::verify_password(const QString& password, const PasswordHash& stored)
{
    // An empty stored key would otherwise compare equal to an empty derived one and accept every
    // password.
    if (stored.salt.isEmpty() || stored.key.isEmpty() || stored.iterations <= 0) return false;
    const QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                           stored.salt, stored.iterations, stored.key.size());
    // Constant-time comparison: the time taken says nothing about how much matched.
    if (key.size() != stored.key.size()) return false;
    // Differences gather over all bytes without an early exit; one differing bit leaves `diff`
    // nonzero.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < key.size(); ++i) diff |= uchar(key[i]) ^ uchar(stored.key[i]);
    return diff == 0;
}

QString Secrets::code_challenge(const QString& verifier)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace standin
