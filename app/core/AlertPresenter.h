// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmora::app {

/// Shows a native alert; the host binds it to the engine's alerts.
class AlertPresenter {
public:
    /// The 1-based number of the button pressed.
    using Closed = std::function<void(int button)>;

    virtual ~AlertPresenter() = default;
    virtual void showAlert(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, Closed closed = {}) = 0;
};

} // namespace velmora::app
