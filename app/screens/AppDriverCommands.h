// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::engine {
class Driver;
class Engine;
} // namespace velmora::engine

namespace velmora::app {

/// Registers the app's own driver commands:
///   goto  {"scene": name, "page": n (optional)}  shows a registered screen; the gallery opens at the
///         page, also when it is already shown. Answers the current scene's name
///         (and for the gallery its page and number of pages).
void registerAppDriverCommands(engine::Driver& driver, engine::Engine& engine);

} // namespace velmora::app
