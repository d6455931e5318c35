// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/ErrorPresenter.h"
#include "app/ui/ErrorDialog.h"

namespace velmora::app {

/// Errors of the content modules and screens, shown in the process's one error dialog.
class ErrorDialogPresenter : public ErrorPresenter {
public:
    explicit ErrorDialogPresenter(ErrorDialog& dialog)
        : m_dialog(dialog)
    {
    }

    void showError(const std::string& message, Dismissed dismissed) override
    {
        engine::RecordCallback callBack;
        if (dismissed)
            callBack = [dismissed = std::move(dismissed)](const engine::Record&) {
                dismissed();
            };
        m_dialog.getInstance(message, std::move(callBack));
    }

private:
    ErrorDialog& m_dialog;
};

} // namespace velmora::app
