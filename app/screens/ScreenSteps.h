// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Record.h"

#include <functional>
#include <memory>
#include <string>

namespace velmora::engine {
class Runtime;
class Scene;
class SceneManager;
} // namespace velmora::engine

namespace velmora::app {

/// Removes the screen shown before `self`, so that the next visit builds it anew.
void removePreviousScreen(engine::SceneManager& scenes, const std::string& self);

/// Goes to the screen with a slide over the shared slide time.
void slideTo(engine::SceneManager& scenes, const std::string& scene, const char* slide,
             engine::Record params = {});

/// Runs the call in 1 ms (the next frame), unless `screen` has been removed by then: navigation
/// asked for from a row or a dialog waits until the touch that asked for it is finished.
void afterThisFrame(const engine::Scene& screen, engine::Runtime& runtime, std::function<void()> call);

} // namespace velmora::app
