// SPDX-License-Identifier: MIT
#include "app/shell/ErrorDialogPresenter.h"

#include "app/ui/ErrorDialog.h"

namespace velmora::app {

void ErrorDialogPresenter::attach(ErrorDialog* dialog)
{
    m_dialog = dialog;
    if (!m_dialog)
        return;
    // In order: the dialog keeps the last message and action, as it would have.
    for (auto& [message, dismissed] : std::exchange(m_waiting, {}))
        showError(message, std::move(dismissed));
}

void ErrorDialogPresenter::showError(const std::string& message, Dismissed dismissed)
{
    if (!m_dialog) {
        m_waiting.emplace_back(message, std::move(dismissed));
        return;
    }
    engine::RecordCallback callBack;
    if (dismissed)
        callBack = [dismissed = std::move(dismissed)](const engine::Record&) {
            dismissed();
        };
    m_dialog->getInstance(message, std::move(callBack));
}

} // namespace velmora::app
