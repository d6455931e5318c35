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
class OrdersContext;
class UiContext;

/// What every screen is built with: references to the engine and to the modules the shell owns. A
/// screen owns none of them, and every callback it hands to one of them goes through its guard()
/// (engine/scene/Scene.h), since they all outlive it.
struct ScreenServices {
    engine::Engine& engine;
    AppContext& app;
    ContentContext& content;
    UiContext& ui;
    ErrorPresenter& errors;
    /// The one door to the basket and the order: what screens read of them and the operations they
    /// ask for.
    BasketAccess& basket;
    /// The other order modules (exchange, history, account, the shop's order data); never the basket
    /// itself.
    OrdersContext& orders;
    engine::NativeLayer& natives;
};

} // namespace velmora::app
