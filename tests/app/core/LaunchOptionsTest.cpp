// SPDX-License-Identifier: MIT
#include "app/core/LaunchOptions.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

// Turns argument lists into launch options and checks three outcomes: recognised options stored
// with the rest handed on, a bad value reported as an error text, and a start time broken into
// calendar fields. The options are meaningful after ok() holds, so the tests on good input assert
// it before they read any field.
TEST(LaunchOptions, ReadsTheCoreOptionsAndLeavesTheRest)
{
    // Both spellings, a separate value and name=value, are mixed here. The platform comes twice,
    // android and then iPhone OS, and the later one wins.
    const auto result =
        parseLaunchOptions({"--drive", "--config", "c.json", "--documents=/tmp/docs", "--platform", "android",
                            "--locale", "de_AT", "--content-scale", "2.5", "--fast", "--platform=iPhone OS"});
    ASSERT_TRUE(result.ok()) << result.error;
    const LaunchOptions& o = result.options;
    EXPECT_EQ(o.configPath, std::filesystem::path("c.json"));
    EXPECT_EQ(o.documentsDir, std::filesystem::path("/tmp/docs"));
    EXPECT_EQ(o.device.platformName, "iPhone OS");
    EXPECT_EQ(o.device.localeLanguage, "de_AT");
    EXPECT_EQ(o.device.contentScale, 2.5);
    EXPECT_FALSE(o.device.uiLanguage);
    EXPECT_EQ(o.rest, (std::vector<std::string>{"--drive", "--fast"}));
}

TEST(LaunchOptions, BadValuesAreErrors)
{
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--config"}, "--config needs a value"},
        {{"--content-scale", "big"}, "--content-scale: invalid value \"big\""},
        {{"--content-scale", "-1"}, "--content-scale: invalid value \"-1\""},
        {{"--screen-height=12px"}, "--screen-height: invalid value \"12px\""},
        {{"--clock", "2024-03-07 18:00"}, "--clock: invalid value \"2024-03-07 18:00\""},
        {{"--clock", "2024-02-30T18:00"}, "--clock: invalid value \"2024-02-30T18:00\""},
        {{"--clock", "2024-03-07T24:00"}, "--clock: invalid value \"2024-03-07T24:00\""},
        {{"--clock", "2024-03-07T18:00Z"}, "--clock: invalid value \"2024-03-07T18:00Z\""},
        {{"--clock", "soon", "--config"}, "--clock: invalid value \"soon\""},
    };
    for (const auto& [arguments, error] : cases)
        EXPECT_EQ(parseLaunchOptions(arguments).error, error);
}

TEST(LaunchOptions, ClockStartsAtALocalTime)
{
    const auto result = parseLaunchOptions({"--clock=2024-02-29T18:59"});
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_TRUE(result.options.clockStart);
    const std::tm& start = *result.options.clockStart;
    // std::tm counts years from 1900 and months from 0, so 2024-02 is stored as 124 and 1.
    EXPECT_EQ(start.tm_year, 124);
    EXPECT_EQ(start.tm_mon, 1);
    EXPECT_EQ(start.tm_mday, 29);
    EXPECT_EQ(start.tm_hour, 18);
    EXPECT_EQ(start.tm_min, 59);
}

} // namespace
} // namespace velmora::app
