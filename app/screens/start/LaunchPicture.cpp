// SPDX-License-Identifier: MIT
#include "app/screens/start/LaunchPicture.h"

#include "engine/display/ImageVariants.h"

namespace velmora::app {

// Picks the picture by early returns whose order matters: an "iPhone" 1136 pixels tall gets the
// 568-high picture before the "-hd" test is reached, while one of exactly 480 goes on to that
// test.
LaunchPicture LaunchPicture::choose(const DeviceInfo& device, const Properties& properties)
{
    if (!device.isIPhone())
        return {"graphics/splash.png", properties.width(), properties.height()};
    if (device.model == "iPhone" && device.screenPixelHeight > 480)
        return {"graphics/default-568h@2x.png", 320, 568};
    if (engine::ImageVariants::forScale(device.contentScale).suffix == "-hd")
        return {"graphics/default@2x.png", 320, 480};
    return {"graphics/default.png", 320, 480};
}

} // namespace velmora::app
