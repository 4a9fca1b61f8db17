/*
 * Gives tests a common folder for what they leave behind, and file names made from the test's own
 * name.
 */
#include "support/last_seen.h"

#include <algorithm>

std::filesystem::path lastSeenFolder()
{
    const std::filesystem::path folder =
        std::filesystem::path(KRALLO_BINARY_DIR) / "screenshots" / "last-seen";
    std::filesystem::create_directories(folder);
    return folder;
}

std::string testFileName(const ::testing::TestInfo* info)
{
    std::string name = info == nullptr ? "no-test"
                                       : std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names; Sizes/Font.Draws/0 becomes
    // Sizes_Font.Draws_0, one file and not a path.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

std::string currentTestName()
{
    return testFileName(::testing::UnitTest::GetInstance()->current_test_info());
}
