// SPDX-License-Identifier: MIT
#include "app/core/LaunchOptions.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

TEST(LaunchOptions, ReadsTheCoreOptionsAndLeavesTheRest)
{
    const auto result =
        parseLaunchOptions({"--drive", "--config", "c.json", "--documents=/tmp/docs", "--platform", "android",
                            "--locale", "de_AT", "--content-scale", "2.5", "--fast"});
    ASSERT_TRUE(result.ok()) << result.error;
    const LaunchOptions& o = result.options;
    EXPECT_EQ(o.configPath, std::filesystem::path("c.json"));
    EXPECT_EQ(o.documentsDir, std::filesystem::path("/tmp/docs"));
    EXPECT_EQ(o.device.platformName, "android");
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
    };
    for (const auto& [arguments, error] : cases)
        EXPECT_EQ(parseLaunchOptions(arguments).error, error);
}

} // namespace
} // namespace velmora::app
