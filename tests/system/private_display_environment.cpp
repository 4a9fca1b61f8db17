// Every program of these tests runs on an X server of its own (see PrivateDisplay).

#include <gtest/gtest.h>

#include <memory>

#include "support/private_display.h"

namespace {

class PrivateDisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        display = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(display->started()) << "Xvfb did not start";
    }
    void TearDown() override { display.reset(); }

private:
    std::unique_ptr<PrivateDisplay> display;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new PrivateDisplayEnvironment);

}  // namespace
