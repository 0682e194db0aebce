#include <QJsonArray>

#include "server_fixture.h"
#include "standin/service.h"

namespace standin_test {
namespace {

// A service that claims the prefixes it is given and answers nothing.
struct Claims : standin::Service {
    explicit Claims(QList<QLatin1StringView> p) : claimed(std::move(p)) {}
    QList<QLatin1StringView> prefixes() const override { return claimed; }
    bool answer(const standin::Call&) override { return true; }
    QList<QLatin1StringView> claimed;
};

TEST(ServiceTable, TheLongestPrefixWinsAndAWholeTypeCountsAsOne)
{
    Claims account({QLatin1StringView("acct_"), QLatin1StringView("guest_")});
    Claims looks({QLatin1StringView("acct_set_cosmetics")});
    Claims ping({QLatin1StringView("ping")});
    standin::ServiceTable table;
    // Registered shortest first: the order must not matter.
    ASSERT_TRUE(table.add(account));
    ASSERT_TRUE(table.add(looks));
    ASSERT_TRUE(table.add(ping));
    const struct {
        const char* type;
        standin::Service* expected;
    } cases[] = {
        {"acct_set_cosmetics", &looks},
        {"acct_state", &account},
        {"guest_auth", &account},
        {"acct_set_status", &account},
        {"ping", &ping},
        {"acct", nullptr},
        {"pong", nullptr},
        {"", nullptr},
        {"store_get", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.find(QString::fromLatin1(c.type)), c.expected) << c.type;
}

TEST(ServiceTable, APrefixClaimedTwiceIsRefusedAndTheSecondServiceAddsNothing)
{
    Claims shop({QLatin1StringView("crowns_"), QLatin1StringView("store_")});
    Claims rival({QLatin1StringView("chat_"), QLatin1StringView("store_")});
    Claims greedy({QLatin1StringView("bot_"), QLatin1StringView("bot_")});
    Claims empty({QLatin1StringView("")});
    standin::ServiceTable table;
    ASSERT_TRUE(table.add(shop));
    const auto clash = table.add(rival);
    ASSERT_FALSE(clash);
    EXPECT_NE(clash.error().find("store_"), std::string::npos) << clash.error();
    EXPECT_FALSE(table.add(greedy));
    EXPECT_FALSE(table.add(empty));
    EXPECT_EQ(table.find(QStringLiteral("store_buy")), &shop);
    EXPECT_EQ(table.find(QStringLiteral("chat_send")), nullptr);
    EXPECT_EQ(table.find(QStringLiteral("bot_progress")), nullptr);
    EXPECT_EQ(table.size(), 2);
}

using StandinRoutes = ServerFixture;

// A type under a family's prefix that its service does not know is refused like any unknown
// type, with the type echoed.
TEST_F(StandinRoutes, AnUnknownTypeOfAKnownFamilyIsRefused)
{
    auto ws = link();
    for (const char* type : {"acct_nope", "guest_nope", "bot_nope", "ui_nope", "crowns_nope",
                             "store_nope", "analysis_nope", "train_nope", "chat_nope", "pingu"}) {
        const QJsonObject error = ws->ask({{"type", type}}, "error");
        EXPECT_EQ(text(error, "code"), QStringLiteral("unknown_type")) << type;
        EXPECT_EQ(text(error, "request"), QString::fromLatin1(type));
    }
    // The match families answer for their own unknown types.
    EXPECT_EQ(text(ws->ask({{"type", "casual_nope"}}, "casual_error"), "code"),
              QStringLiteral("auth_required"));
}

}  // namespace
}  // namespace standin_test
