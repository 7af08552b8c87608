// Every test runs in its own engine context: set up before the test's fixture, shut down after it,
// so no test sees what another left in a cache, on the stage or in the settings. The parts a
// program adds (PerTestPart.h) come and go inside it.
#include <gtest/gtest.h>

#include <cstdlib>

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
    // Run by hand, a test gets what CTest's environment gives it: no display, no sound card, and
    // shared pictures in the build folder rather than the pictures folder of whoever runs it.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("XDG_PICTURES_DIR", WP_TEST_PICTURES_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContext);
    return RUN_ALL_TESTS();
}
