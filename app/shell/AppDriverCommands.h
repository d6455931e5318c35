// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::engine {
class Driver;
class Engine;
} // namespace velmora::engine

namespace velmora::app {

class LocalPushPlugin;

/// Registers the app's own driver commands:
///   goto  {"scene": name, "page": n (optional), "params": {...} (optional)}  shows a registered
///         screen with those navigation parameters (texts, numbers, flags; a composition screen takes
///         its product as a product id in `target`); the gallery opens at the page, also when it is
///         already shown. Answers the current scene's name (and for the gallery its page and number
///         of pages).
void registerAppDriverCommands(engine::Driver& driver, engine::Engine& engine);

/// Registers `notify` {"message": text, "data": object (optional), "active": bool (optional)}: a
/// remote notification arriving through the desktop's push plugin, as the push service would send it.
void registerNotifyCommand(engine::Driver& driver, LocalPushPlugin& push);

} // namespace velmora::app
