// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace velmora::app {

/// The single error dialog as the content modules and screens see it: a message already looked up in
/// the app's language, and an optional action run when the customer dismisses it. Showing an error
/// hides the waiting dialog, so no error ever waits behind it.
class ErrorPresenter {
public:
    using Dismissed = std::function<void()>;

    virtual ~ErrorPresenter() = default;
    virtual void showError(const std::string& message, Dismissed dismissed = {}) = 0;
};

} // namespace velmora::app
