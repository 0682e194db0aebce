// Random bytes and tokens: the asked length, never repeated, every byte value as likely.

#include <gtest/gtest.h>

#include <QSet>
#include <array>

#include "standin/secrets.h"

using standin::Secrets;

TEST(StandinSecrets, RandomBytesHaveTheAskedLength)
{
    for (const int n : {0, 1, 2, 3, 4, 5, 15, 16, 17, 32, 33})
        EXPECT_EQ(Secrets::random_bytes(n).size(), n) << n;
    EXPECT_TRUE(Secrets::random_bytes(-1).isEmpty());
}

TEST(StandinSecrets, TokensAreNeverRepeated)
{
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString token = Secrets::random_token();
        // 32 bytes, base64url without padding.
        EXPECT_EQ(token.size(), 43);
        EXPECT_FALSE(seen.contains(token)) << token.toStdString();
        seen.insert(token);
    }
}

TEST(StandinSecrets, EveryByteValueIsAsLikely)
{
    // 256,000 bytes: each value is expected 1,000 times (standard deviation about 31). Odd
    // lengths take the tail of the last word too.
    std::array<int, 256> counts{};
    for (int i = 0; i < 8000; ++i)
        for (const char c : Secrets::random_bytes(i % 2 ? 31 : 33)) ++counts[quint8(c)];
    for (int v = 0; v < 256; ++v) {
        EXPECT_GT(counts[size_t(v)], 800) << v;
        EXPECT_LT(counts[size_t(v)], 1200) << v;
    }
}
