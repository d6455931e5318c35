// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/DeviceInfo.h"
#include "engine/widgets/PickerWheel.h"

namespace velmora::app {

/// Gives a picker wheel the colours of the platform's look: the light holographic wheel marks its
/// band with blue rules, the iOS 7 wheel with thin grey ones and fades the rows around it more.
void applyWidgetLook(engine::PickerWheel::Options& wheel, WidgetLook look);

} // namespace velmora::app
