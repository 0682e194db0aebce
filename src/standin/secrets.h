#pragma once

#include <QByteArray>
#include <QString>

namespace standin {

// Random tokens and password hashes. Tokens are opaque: 32 random bytes from the system's
// cryptographic source, base64url. Only their SHA-256 is stored, so a copied database holds
// no usable token. Passwords are kept as PBKDF2-HMAC-SHA256 with a random 16-byte salt.
class Secrets {
public:
    inline static constexpr int TOKEN_BYTES = 32;
    inline static constexpr int SALT_BYTES = 16;
    inline static constexpr int KEY_BYTES = 32;
    // Settings choose the count (tests use few); below this nothing is accepted at all.
    inline static constexpr int MIN_ITERATIONS = 1;

    struct PasswordHash {
        QByteArray salt;
        QByteArray key;
        int iterations = 0;
    };

    static QByteArray random_bytes(int count);
    static QString random_token();
    // Lower-case hex of `bytes` random bytes (claim codes, user ids).
    static QString random_hex(int bytes);
    // A random version 4 UUID text, the form account ids take.
    static QString random_uuid();
    static QString token_digest(const QString& token);
    static PasswordHash hash_password(const QString& password, int iterations);
    // A hash no password matches, with a real hash's cost to check: what an address without
    // an account is checked against, so both take the same time. Made without deriving a key.
    static PasswordHash decoy_hash(int iterations);
    static bool verify_password(const QString& password, const PasswordHash& stored);
    // base64url(SHA-256(verifier)) without padding, the S256 code challenge.
    static QString code_challenge(const QString& verifier);
};

}  // namespace standin
