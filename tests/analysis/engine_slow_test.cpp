#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "analysis/engine.h"
#include "engine_test_support.h"

// Cases that have to sit out one of the driver's fixed time limits.
namespace analysis {
namespace {

TEST(EngineTimeLimits, UnconfirmedConfigureAnswersFalse)
{
    Engine engine(QStringLiteral("bot"));
    engine.set_transport_factory(
        test::fake_engine({QStringLiteral("--mode"), QStringLiteral("noready")}, 4000, 200));
    ASSERT_EQ(test::wait_for(engine.start()), QStringLiteral("Fake Engine 0.1"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(test::wait_for(engine.configure({{QStringLiteral("MultiPV"), 2}})));
    EXPECT_GE(clock.elapsed(), Engine::CONFIGURE_WAIT_MS);
    EXPECT_FALSE(engine.busy());
    EXPECT_TRUE(engine.engine_ready());  // the engine itself stays up
}

}  // namespace
}  // namespace analysis
