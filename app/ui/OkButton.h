// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

namespace velmora::app {

class SimpleButton;
class UiContext;

/// The OK button of every dialog: its id, by which the driver and the tests press it, and its
/// picture at its size.
struct OkButton {
    static constexpr const char* Id = "buttonOk";
    static constexpr const char* Picture = "large/btn-ok-en.png";
    static constexpr double Width = 93.5;
    static constexpr double Height = 34;

    /// The push button with that picture (tinted while pressed); `pressed` runs when a touch that
    /// began on it is released on it.
    static std::unique_ptr<SimpleButton> create(UiContext& ui, std::function<void()> pressed);
};

} // namespace velmora::app
