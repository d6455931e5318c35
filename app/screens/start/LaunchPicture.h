// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/DeviceInfo.h"
#include "app/core/Properties.h"

#include <string>

namespace velmora::app {

/// The start screen's launch picture, chosen by platform and screen, centred on the content area.
struct LaunchPicture {
    std::string path; ///< below the resource folder
    double width = 0;
    double height = 0;

    /// On the iPhone platform the tall picture for an "iPhone" taller than 480 pixels, the double-size
    /// one while the "-hd" picture variant is in use, else the plain one; elsewhere the splash
    /// picture at the visible area's size.
    static LaunchPicture choose(const DeviceInfo& device, const Properties& properties);
};

} // namespace velmora::app
