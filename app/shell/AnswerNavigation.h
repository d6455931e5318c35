// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace velmora::engine {
class Runtime;
class SceneManager;
} // namespace velmora::engine

namespace velmora::app {

/// What the customer sees once an answer of the shop is handled (its notice dismissed): an accepted or
/// confirmed order (102, 113) ends on the home page, a proposed period (111) on the order screen that
/// shows it. A screen already shown is built anew through the empty screen. The step waits for the
/// next frame, since it is asked for from a dialog's dismissal.
std::function<void(int code)> answerNavigation(engine::Runtime& runtime, engine::SceneManager& scenes);

} // namespace velmora::app
