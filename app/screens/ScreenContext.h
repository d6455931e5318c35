// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::engine {
class Engine;
class NativeLayer;
} // namespace velmora::engine

namespace velmora::app {

class AppContext;
class BasketAccess;
class ContentContext;
class ErrorPresenter;
class UiContext;

/// What every screen is built with: the process-wide modules, the shared interface and the engine.
struct ScreenContext {
    engine::Engine& engine;
    AppContext& app;
    ContentContext& content;
    UiContext& ui;
    ErrorPresenter& errors;
    BasketAccess& basket;
    engine::NativeLayer& natives;
};

} // namespace velmora::app
