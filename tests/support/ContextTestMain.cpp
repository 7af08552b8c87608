// Every test runs in its own engine context: set up before the test's fixture, shut down after it,
// so no test sees what another left in a cache, on the stage or in the settings. The parts a
// program adds (PerTestPart.h) come and go inside it.
#include <gtest/gtest.h>

#include "engine/platform/ContextSetup.h"
#include "support/PerTestPart.h"

namespace {

class FreshContext : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        eng::setupContext();
        SetUpPerTestParts();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        TearDownPerTestParts();
        eng::shutdownContext();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContext);
    return RUN_ALL_TESTS();
}
