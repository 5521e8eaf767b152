/*
 * Checks that of two Tester components spawned together, only the first is left a frame later.
 */
#include "assets/tester.h"

#include "support/engine_test.h"

namespace {

using TesterTest = Testing::EngineTest;

TEST_F(TesterTest, TheFirstOneStays) {
    const auto first = Spawn<PLIX::ZoruvARO::Tester>(), second = Spawn<PLIX::ZoruvARO::Tester>();
    Step();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

}  // namespace
