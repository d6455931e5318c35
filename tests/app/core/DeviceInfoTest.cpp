// SPDX-License-Identifier: MIT
#include "app/core/DeviceInfo.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

// Checks how device facts are put together from the real system and optional overrides, and what
// follows from the platform name. A device built without overrides serves as the yardstick for
// fields whose values differ from machine to machine. The second test sets the platform alone and
// reads the derived values.
TEST(DeviceInfo, OverridesReplaceOnlyWhatTheyName)
{
    const DeviceInfo system = systemDeviceInfo({}, 2, 960);
    const DeviceInfo phone = systemDeviceInfo({.platformName = std::string(DeviceInfo::IPhone),
                                               .model = std::string("iPhone"),
                                               .uiLanguage = std::string("fr-FR"),
                                               .contentScale = 3.0},
                                              2, 960);
    EXPECT_EQ(phone.platformName, "iPhone OS");
    EXPECT_EQ(phone.model, "iPhone");
    EXPECT_EQ(phone.uiLanguage, "fr-FR");
    // The override of 3.0 wins over the scale of 2 passed in, while the height of 960 has no
    // override and comes through unchanged.
    EXPECT_EQ(phone.contentScale, 3.0);
    EXPECT_EQ(phone.screenPixelHeight, 960);
    EXPECT_EQ(phone.localeLanguage, system.localeLanguage);
    EXPECT_EQ(phone.uniqueId, system.uniqueId);
    EXPECT_FALSE(system.uniqueId.empty());

    // The languages asked again later keep the same overrides.
    const DeviceLanguages now = systemLanguages({.uiLanguage = std::string("fr-FR")});
    EXPECT_EQ(now.ui, "fr-FR");
    EXPECT_EQ(now.locale, system.localeLanguage);
}

TEST(DeviceInfo, PlatformDecidesPushOsAndWidgetLook)
{
    // linux is neither of the two phones and is treated like the iPhone in both respects.
    const std::tuple<const char*, const char*, WidgetLook> cases[] = {
        {DeviceInfo::Android, "android", WidgetLook::HoloLight},
        {DeviceInfo::IPhone, "ios", WidgetLook::Ios7},
        {"linux", "ios", WidgetLook::Ios7},
    };
    for (const auto& [platform, pushOs, look] : cases) {
        // The other fields keep their defaults, so both answers rest on the platform name alone.
        const DeviceInfo device{.platformName = platform};
        EXPECT_EQ(device.pushOs(), pushOs) << platform;
        EXPECT_EQ(device.widgetLook(), look) << platform;
    }
}

} // namespace
} // namespace velmora::app
