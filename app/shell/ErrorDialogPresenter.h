// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/ErrorPresenter.h"

#include <string>
#include <utility>
#include <vector>

namespace velmora::app {

class ErrorDialog;

/// Errors of the contexts and screens, shown in the process's one error dialog. The shell builds it
/// before the contexts and attaches the dialog once the interface exists, so an error raised in
/// between waits for the dialog instead of being lost; detached at shutdown, it shows nothing more.
class ErrorDialogPresenter : public ErrorPresenter {
public:
    void attach(ErrorDialog* dialog);
    void showError(const std::string& message, Dismissed dismissed) override;
    void showNotice(const std::string& message, const std::string& detail, Dismissed dismissed) override;

private:
    ErrorDialog* m_dialog = nullptr;
    struct Waiting {
        std::string message;
        std::string detail;
        Dismissed dismissed;
    };
    std::vector<Waiting> m_waiting;
};

} // namespace velmora::app
