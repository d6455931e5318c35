// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace velmora::engine {
class Runtime;
}

namespace velmora::shop {

/// Starts asynchronous work and runs the Qt event loop until the work calls `finish`, moving the
/// engine clock with wall time meanwhile so that the engine's time-outs fire. The shop's tools do
/// one request after another; this is how each waits for its answer.
void waitUntilFinished(engine::Runtime& runtime,
                       const std::function<void(std::function<void()> finish)>& start);

/// Lets the event loop run for a while, as a command that polls does between two looks.
void pauseFor(int milliseconds);

} // namespace velmora::shop
