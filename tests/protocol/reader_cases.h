#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chess/result.h"

inline void PrintTo(const QJsonObject& o, std::ostream* os)
{
    *os << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

namespace protocol_test {

// A reader and its writer as one step: the message read, then written again; or the reason
// it was refused.
using RoundTrip = std::function<chess::Result<QJsonObject>(const QJsonObject&)>;

template <class Read, class Write>
RoundTrip round_trip(Read read, Write write)
{
    return [read, write](const QJsonObject& m) -> chess::Result<QJsonObject> {
        const auto r = read(m);
        if (!r) return chess::Result<QJsonObject>::failure(r.error());
        return write(*r);
    };
}

// A broken copy of a good message, and the word the refusal must name.
struct Break {
    std::string what;
    std::function<void(QJsonObject&)> apply;
    std::string named;
};

inline Break wrong_type(const char* type)
{
    return {std::string("type ") + type, [type](QJsonObject& m) { m.insert("type", type); },
            "type"};
}
inline Break without(const char* key)
{
    return {std::string("without ") + key, [key](QJsonObject& m) { m.remove(key); }, key};
}
inline Break with(const char* key, const QJsonValue& value, const char* what = "odd value")
{
    return {std::string(key) + ": " + what, [key, value](QJsonObject& m) { m.insert(key, value); },
            key};
}

// One reader: a message as its writer writes it, which must read back to itself, and
// broken copies, each of which must be refused with a problem naming the field.
struct ReaderCase {
    std::string name;
    QJsonObject good;
    RoundTrip round;
    std::vector<Break> breaks;
};

inline void check(const std::vector<ReaderCase>& cases)
{
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto back = c.round(c.good);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, c.good);
        for (const Break& b : c.breaks) {
            QJsonObject broken = c.good;
            b.apply(broken);
            const auto refused = c.round(broken);
            EXPECT_FALSE(refused) << b.what << " was read";
            if (!refused) {
                EXPECT_NE(refused.error().find(b.named), std::string::npos)
                    << b.what << ": " << refused.error();
            }
        }
    }
}

// The compact JSON text of a written message, for pinning the wire's exact shape.
inline std::string wire(const QJsonObject& m)
{
    return QJsonDocument(m).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace protocol_test
