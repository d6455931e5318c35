// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace velmora::app {

/// The single error dialog as the content modules and screens see it: a message already looked up in
/// the app's language, and an optional action run when the customer dismisses it. Showing an error
/// hides the waiting dialog, so no error ever waits behind it.
class ErrorPresenter {
public:
    using Dismissed = std::function<void()>;

    virtual ~ErrorPresenter() = default;
    virtual void showError(const std::string& message, Dismissed dismissed = {}) = 0;
    /// The message with a second line under it that says more (what a shop's answer is, say); a
    /// presenter with no room for it shows the message alone.
    virtual void showNotice(const std::string& message, const std::string& detail, Dismissed dismissed = {})
    {
        (void)detail;
        showError(message, std::move(dismissed));
    }
};

} // namespace velmora::app
