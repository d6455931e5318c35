// SPDX-License-Identifier: MIT
#include "app/screens/start/LaunchPicture.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

// Runs a table of devices through LaunchPicture::choose and compares the returned path, width and
// height with each row. The properties stay the same for all rows, so only the device decides:
// rows on the iPhone platform expect a picture 320 wide, the others the size of the visible area.
struct PictureCase {
    const char* name;
    const char* platform;
    const char* model;
    int pixelHeight;
    double scale;
    const char* path;
    double width, height;
};

void PrintTo(const PictureCase& row, std::ostream* out)
{
    *out << row.name;
}

class LaunchPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(LaunchPictures, FollowPlatformAndScreen)
{
    const PictureCase& c = GetParam();
    DeviceInfo device;
    device.platformName = c.platform;
    device.model = c.model;
    device.screenPixelHeight = c.pixelHeight;
    device.contentScale = c.scale;
    // The area is 340 by 520 with an origin away from zero; the android and desktop rows expect
    // exactly 340 by 520, so an origin that leaked into the size would show.
    const Properties properties(VisibleArea{-10, -20, 340, 520}, false, "");
    const LaunchPicture picture = LaunchPicture::choose(device, properties);
    EXPECT_EQ(picture.path, c.path);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
}

// The two iPad rows differ only in scale: at 2 the plain default.png is still expected, at 3 the
// @2x one, both drawn at 320 by 480.
INSTANTIATE_TEST_SUITE_P(
    Devices, LaunchPictures,
    ::testing::Values(
        PictureCase{"tallIPhone", DeviceInfo::IPhone, "iPhone", 1136, 2, "graphics/default-568h@2x.png", 320,
                    568},
        PictureCase{"shortIPhoneHd", DeviceInfo::IPhone, "iPhone", 480, 3, "graphics/default@2x.png", 320,
                    480},
        PictureCase{"tallIPad", DeviceInfo::IPhone, "iPad", 2048, 2, "graphics/default.png", 320, 480},
        PictureCase{"iPadHd", DeviceInfo::IPhone, "iPad", 2048, 3, "graphics/default@2x.png", 320, 480},
        PictureCase{"android", DeviceInfo::Android, "Pixel", 2400, 3, "graphics/splash.png", 340, 520},
        PictureCase{"desktop", "linux", "PC", 1080, 2, "graphics/splash.png", 340, 520}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace velmora::app
