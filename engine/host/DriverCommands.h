// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::engine {

class Driver;
class Engine;

/// Registers the engine's own driver commands: tree, tap, advance, wait, screenshot, suspend,
/// resume and quit. Layers above add theirs (text fields, alerts, notifications).
void registerEngineCommands(Driver& driver, Engine& engine);

/// Moves the engine clock by `ms` in frame steps, letting Qt deliver pending events (network
/// answers) between steps, as time would pass on a phone.
void advanceProcessingEvents(Engine& engine, double ms);

} // namespace velmora::engine
